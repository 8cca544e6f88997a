#pragma once

#include <functional>
#include <string>
#include <vector>

// The values of the CAM tab that the NC words, the block frame and the tool-path display read at the
// moment of use. The main window keeps them equal to its controls (same names), so that the machining
// layer needs no window; texts are CP932 as typed.
struct CamPanelValues {
    int FloatPoint = 3;                        // decimal places of every NC number, 0 .. 4
    std::string EditF = "100", EditZF = "100"; // cutting and plunge feed
    std::string EditAZF = "0";                 // approach feed; 0 is a rapid approach
    bool NcRoutCheck = true;                   // arcs with R instead of I and J
    double EditDiameter = 10, EditS = 1000;    // tool diameter, spindle speed
    double EditIZ = 50, EditR = 5;             // retract and approach heights
    double EditBZ = 0, EditEZ = 0, EditQ = 0;  // first Z, final depth, depth per step
    int OilTag = 8;                            // 0 no coolant line
    std::string OilCaption = "M08";            // the coolant line
    std::vector<std::string> ToolHeader{"M01"}, ToolFooter{"M09"};
    bool FinePathButton = false; // tool circles along the whole path
    double EditFA = 0;           // finishing allowance of contour machining
    double EditD = 1;            // the cutter compensation number (D word)
    bool ToLeftButton = true;    // the tool turns left into the contour (CutToLeft)
    bool G41Button = true;       // compensation left of the travel, else right (G42)
    // The entry and exit of contour machining: straight in and out, an arc in and straight out, or
    // (both off) an arc in and an arc out.
    bool MillLineInButton = true, MillArcInButton = false;
    int CycleTag = 81;              // the canned drilling cycle by its G number; 0 plain Z moves
    double EditXY = 1;              // step-over between pocket passes
    double PocketTolEdit = 0.00005; // the geometric resolution of pocket computations
    bool HelicalModeCheck = false;  // pockets plunge along a helix
    double HelicalFacEdit = 1;      // the helix radius in tool radii
};

extern CamPanelValues CamPanel;

// Switches the parameter panel of the CAM tab on or off; the machining commands take their
// parameters through it. Without a window nothing happens.
extern std::function<void(bool on)> EnableParamPanel;
// Shows a pocket tolerance the machining replaced in its edit. Without a window nothing happens.
extern std::function<void(double tolerance)> ShowPocketTol;
