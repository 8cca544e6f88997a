#pragma once

#include "nc/NcBlock.h"
#include "nc/NcProgram.h"
#include "platform/Canvas.h"

#include <string_view>

struct NcPoint {
    double x = 0, y = 0, z = 0;
    bool operator==(const NcPoint&) const = default;
};

enum class NcLineStyle { Solid = 0, Dotted = 1, DashDot = 2 };

inline constexpr Color NcYellow = 0x0000FFFF;
inline constexpr Color NcWhite = 0x00FFFFFF;

// Where the interpreter draws the tool path: the view, or a recorder in tests.
class NcLineSink {
public:
    virtual ~NcLineSink() = default;
    virtual void DrawLine3D(const NcPoint& from, const NcPoint& to, Color color, NcLineStyle style) = 0;
    // False lets the interpreter leave out the chords of a circle (in the XY plane at height z) of
    // which the sink would show nothing.
    virtual bool CircleMayShow(double /*cx*/, double /*cy*/, double /*z*/, double /*r*/) { return true; }
};

// The state of a replay: 0 idle, 1 running (or a run suspended), 2 single stepping, 3 a run asked to
// pause; the M words set 4 (M00), 5 (M01) and 6 (end of program).
enum TNcRunState : int { nsIdle = 0, nsRun = 1, nsStep = 2, nsPause = 3, nsM00 = 4, nsM01 = 5, nsEnd = 6 };

// Reads NC blocks one by one and draws the tool path they describe. It is a viewer, not a checker:
// what it does not understand it skips in silence. The modal state lasts from one replay to the next.
class NcInterpreter {
public:
    explicit NcInterpreter(NcLineSink& sink) : sink_(sink) {}

    // The start of every replay: the tool at (0, 0, retract height), no cycle, the feed pen.
    void StartReplay(double retractHeight);
    // Prepares, parses and executes one program line (CP932 bytes).
    void RunLine(std::string_view line);
    // Runs the program's lines from the first up to, not including, `end`; with `stopAtEnd` it stops
    // after the block that ends the program (M02, M30).
    void RunLines(const NcProgram& program, int end, bool stopAtEnd);
    void ExecuteBlock();
    void SetPosition(double x, double y, double z);
    NcPoint Position() const { return {PosX, PosY, PosZ}; }

    NcBlock Block;
    int WordCount = 0;

    bool Absolute = true;
    int MotionMode = 0;
    bool CycleOn = false;
    double CycleDepth = 0;
    // The R plane of the active drilling cycle: the R word of its cycle block, or of a later block.
    double CycleR = 0;
    double InitialZ = 0;
    double PosX = 0, PosY = 0, PosZ = 0;
    Color FeedColor = NcWhite;
    Color PenColor = NcWhite;
    int RunState = nsIdle;
    double RetractHeight = 0;

private:
    void RapidMove();
    void FeedMove();
    void ArcCW();
    void ArcCCW();
    void CircleCW();
    void CircleCCW();
    void DrawToolMark(double x, double y);

    // The word-by-word part of a block; false when a G04 ended the block.
    bool ExecuteWords(bool& returnsHome, bool& axesTaken);
    void ReturnHome();
    void DrillHole();
    void ModalMove();
    NcPoint LinearTarget() const;
    void LineTo(const NcPoint& to, NcLineStyle style);
    void Arc(bool clockwise);
    void Circle(bool clockwise);
    // Chords from `from`, on the circle around (cx, cy) in the direction (c, s) from it, in steps of 5
    // degrees while less than `sweep` is turned, the last one ending at `last`.
    void Chords(NcPoint from, const NcPoint& last, double cx, double cy, double r, double c, double s,
                double sweep, bool clockwise);

    NcLineSink& sink_;
};
