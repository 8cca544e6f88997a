#pragma once

#include "core/ImportedText.h"
#include "document/EntityRecord.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The preview panel's own entity store, apart from the drawing: its own kinds, colour codes (0 to 16,
// the drawing's palette index plus one) and layers by name. Coordinates are drawing units, angles
// radians counter-clockwise. Texts and layer names are CP932 bytes.

using TDPoint = tgPoint;
using TArrayDPoint = std::vector<TDPoint>;

enum TPanelKind : uint8_t {
    pkPoint = 0,
    pkLine = 1,
    pkCircle = 2,
    pkArc = 3,
    pkEllipse = 4,
    pkSolid = 5,
    pkPolygon = 6,
    pkCurve = 7,
    pkLinearDim = 8,
    pkDiameterDim = 9,
    pkRadiusDim = 10,
    pkRadiusLeaderDim = 11, // LeaderStart is kept and not drawn
    pkAngleDim = 12,
    pkChamferDim = 13,
    pkText = 14,
    pkLeaderNote = 15,
    pkArrow = 16,
    pkArrow2 = 17, // path P1, P3, P2
    pkArrow3 = 18, // path P1, P4, P3, P2
    pkBalloon = 19,
};

// One stored entity. P1 .. P4 index the point pool; the fields a kind does not use stay 0.
struct TDrawBase {
    uint8_t Kind = 0;
    uint8_t LineType = 0; // pen style: 0 solid .. 4 dash-dot-dot, 5 none, 6 inside frame
    uint8_t Width = 0;    // the source file's width code, carried for the importer
    uint8_t Color = 0;    // panel colour code
    int32_t Layer = 0;    // index into the layer names
    std::string Text;
    int32_t P1 = 0, P2 = 0, P3 = 0, P4 = 0;
    int32_t PointList = 0; // polygons and curves
    uint8_t Closed = 0;
    double Radius = 0;
    double StartAngle = 0, EndAngle = 0; // arcs, StartAngle <= EndAngle
    double Rotation = 0, RadiusX = 0, RadiusY = 0, StartParam = 0, EndParam = 0; // ellipses
    double ExtAngle = 0;           // linear dimensions: direction of the extension lines
    double LeaderStart = 0;        // radius dimensions: where the radius line starts
    double Angle1 = 0, Angle2 = 0; // angle dimensions: the legs
    double Dist1 = 0, Dist2 = 0;   // angle dimensions: where the extension lines start
    double Angle = 0, Height = 0;  // texts
    uint8_t Arrow1 = 0, Arrow2 = 0, Arrow = 0;
};

// The box of what the store shows, in drawing units.
struct PanelBox {
    double MinX, MinY, MaxX, MaxY;
};

class PanelStore {
public:
    std::vector<TDrawBase> Entities; // slots 0 .. EntCount-1 used; grows in blocks
    std::vector<TDPoint> Points;     // slots 0 .. PointCount-1 used; grows in blocks
    std::vector<TArrayDPoint> PointLists;
    std::vector<std::string> LayerNames; // in order of first use
    int32_t EntCount = 0;
    int32_t PointCount = 0;
    // Subtracted from every coordinate when the entities are imported into the drawing.
    double BaseX = 0, BaseY = 0;
    // The characters of the texts and layer names read that CP932 has no code for.
    LostCharacters Lost;

    // A fresh zeroed slot; -1 (after a beep) when no room can be had.
    int32_t NewEntity();
    // The point's index in the pool; -1 (after a beep) when no room can be had.
    int32_t StorePoint(double X, double Y);
    int32_t StorePointList(const TArrayDPoint& points);
    // The index of the name (exact comparison), appended when it is new.
    int32_t LayerIndex(std::string_view Name);
    std::string LayerName(int32_t I) const;
    const std::vector<std::string>& Layers() const { return LayerNames; }
    TDPoint PointAt(int32_t I) const { return Points[static_cast<size_t>(I)]; }
    void PointXY(int32_t I, double& X, double& Y) const;
    int32_t EntityCount() const { return EntCount; }
    // Empties entities, points, lists, layer names and what was lost; the base point stays.
    void Clear();

    // What has been stored so far, and the store brought back to it: a reader that finds its file
    // damaged takes back everything it added.
    struct Mark {
        int32_t Entities, Points;
        size_t Lists, Layers;
    };
    Mark Marked() const { return {EntCount, PointCount, PointLists.size(), LayerNames.size()}; }
    void Rollback(const Mark& mark);

    // Adds the entities of an ASCII DXF file, blocks and dimensions expanded, and sets the base point
    // from its $EXTMIN (0, 0 without). A file that cannot be opened or read to its end adds nothing;
    // ErrorText then says why. A file cut short, whose groups stop before its EOF group, keeps the
    // entities read whole before the cut, and ErrorText says it was cut; with none, it adds nothing and
    // the result is false.
    bool LoadDXF(const std::filesystem::path& FileName, QString& ErrorText);

    // A JWW drawing: its lines, arcs, circles, ellipses, points and texts outside block definitions,
    // in that order of classes, on layers named by the object's layer number, with the base point at
    // 0, 0. Adds to what the store holds. A file that cannot be read adds nothing, and the result is
    // false with ErrorText saying why.
    bool LoadJWW(const std::filesystem::path& FileName, QString& ErrorText);

    // The adders drop degenerate entities without a trace. Layer is a name, resolved by LayerIndex.
    void AddPoint(uint8_t Color, std::string_view Layer, double X, double Y);
    void AddLine(uint8_t LineType, uint8_t Width, double X1, double Y1, double X2, double Y2, uint8_t Color,
                 std::string_view Layer);
    void AddCircle(uint8_t LineType, uint8_t Width, double CX, double CY, double Radius, uint8_t Color,
                   std::string_view Layer);
    // A start above the end is first taken one turn lower.
    void AddArc(uint8_t LineType, uint8_t Width, double CX, double CY, double Radius, double StartAngle,
                double EndAngle, uint8_t Color, std::string_view Layer);
    void AddEllipse(uint8_t LineType, uint8_t Width, double CX, double CY, double Rotation, double RadiusX,
                    double RadiusY, double StartParam, double EndParam, uint8_t Color,
                    std::string_view Layer);
    void AddSolid(uint8_t Color, std::string_view Layer, double X1, double Y1, double X2, double Y2,
                  double X3, double Y3, double X4, double Y4);
    void AddPolygon(const TArrayDPoint& Points, uint8_t Color, std::string_view Layer);
    void AddCurve(const TArrayDPoint& Points, bool Closed, uint8_t LineType, uint8_t Width, uint8_t Color,
                  std::string_view Layer);
    void AddDim8(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2, double X3,
                 double Y3, double ExtAngle, uint8_t Color, std::string_view Text, std::string_view Layer);
    void AddDim9(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2, double Radius,
                 uint8_t Color, std::string_view Text, std::string_view Layer);
    void AddDim10(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double Radius,
                  double LeaderStart, std::string_view Text, std::string_view Layer);
    void AddDim11(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double Radius,
                  double LeaderStart, std::string_view Text, std::string_view Layer);
    void AddDim12(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2, double Angle1,
                  double Angle2, double Dist1, double Dist2, uint8_t Color, std::string_view Text,
                  std::string_view Layer);
    void AddDim13(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double X3,
                  double Y3, std::string_view Text, std::string_view Layer);
    void AddText(uint8_t Color, std::string_view Text, double X, double Y, double Angle, double Height,
                 std::string_view Layer);
    void AddLeaderNote(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                       std::string_view Text, std::string_view Layer);
    void AddArrow(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                  std::string_view Layer);
    void AddArrow2(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double X3,
                   double Y3, std::string_view Layer);
    void AddArrow3(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double X3,
                   double Y3, double X4, double Y4, std::string_view Layer);
    void AddBalloon(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double Radius,
                    std::string_view Text, std::string_view Layer);

    // The accessors answer false, touching nothing, for an index outside the store. They do not look
    // at the kind: the caller reads it with GetEntityHead first.
    bool GetEntityHead(int32_t I, int32_t& Kind, int32_t& LineType, int32_t& Width, int32_t& Color,
                       std::string& LayerName) const;
    bool GetPoint(int32_t I, double& X, double& Y) const;
    bool GetLine(int32_t I, double& X1, double& Y1, double& X2, double& Y2) const;
    bool GetCircle(int32_t I, double& CX, double& CY, double& Radius) const;
    bool GetArc(int32_t I, double& CX, double& CY, double& Radius, double& StartAngle,
                double& EndAngle) const;
    bool GetEllipse(int32_t I, double& CX, double& CY, double& Rotation, double& RadiusX, double& RadiusY,
                    double& StartParam, double& EndParam) const;
    bool GetSolid(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& X3, double& Y3,
                  double& X4, double& Y4) const;
    bool GetDim8(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& X3, double& Y3,
                 double& ExtAngle, uint8_t& Arrow1, uint8_t& Arrow2, std::string& Text) const;
    bool GetDim9(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& Radius, uint8_t& Arrow1,
                 uint8_t& Arrow2, std::string& Text) const;
    bool GetDim10(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& Radius,
                  double& LeaderStart, uint8_t& Arrow, std::string& Text) const;
    bool GetText(int32_t I, double& X, double& Y, double& Angle, double& Height, std::string& Text) const;

    // The box that fitting the view shows; nothing when no stored entity has one (dimensions and
    // arrows do not count).
    std::optional<PanelBox> EntityBox() const;

private:
    void AddRadiusDim(TPanelKind kind, uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2,
                      double Y2, double Radius, double LeaderStart, std::string_view Text,
                      std::string_view Layer);
    bool Valid(int32_t I) const { return I >= 0 && I < EntCount; }
    // Room for one more entity and n more points, so that the adder that asks cannot fail half-way.
    bool MakeRoom(int n);
    // A new slot of the kind with the head filled and the points stored in P1 .. P4; nothing when there
    // is no room for it and its points.
    TDrawBase* NewOf(TPanelKind kind, std::initializer_list<TDPoint> points, uint8_t LineType, uint8_t Width,
                     uint8_t Color, std::string_view Layer);
};
