/*
 * Feeds short NC blocks to the interpreter and checks where the tool ends up, which lines were
 * drawn and which modes stay on. Run empties the recorded lines and then passes its blocks on in
 * order. Position and modes carry over from one Run to the next within a test, so the order of the
 * calls matters. A new Interpreter stands at X0 Y0 at height 50.
 */
#include "NcRecorder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using nctest::Interpreter;
using nctest::RecordedLine;

void ExpectAt(const NcInterpreter& nc, double x, double y, double z) {
    EXPECT_NEAR(nc.PosX, x, 1e-9);
    EXPECT_NEAR(nc.PosY, y, 1e-9);
    EXPECT_NEAR(nc.PosZ, z, 1e-9);
}

// Every chord end lies on the circle, the chords join, and the path runs from `from` to `to`.
void ExpectChordsOnCircle(const std::vector<RecordedLine>& lines, double cx, double cy, double r,
                          NcPoint from, NcPoint to) {
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.front().from.x, from.x, 1e-9);
    EXPECT_NEAR(lines.front().from.y, from.y, 1e-9);
    EXPECT_NEAR(lines.back().to.x, to.x, 1e-4);
    EXPECT_NEAR(lines.back().to.y, to.y, 1e-4);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(std::hypot(lines[i].to.x - cx, lines[i].to.y - cy), r, 1e-4) << i;
        EXPECT_EQ(lines[i].style, NcLineStyle::Solid);
        if (i > 0) {
            EXPECT_EQ(lines[i].from, lines[i - 1].to) << i;
        }
    }
}

TEST(NcInterpreter, StraightMovesReadThousandthsAndKeepLeftOutAxes) {
    Interpreter t;
    t.At(0, 0, 0);
    // With a decimal point a number is in whole units, without one in thousandths: Y-3 is -0.003.
    auto lines = t.Run({"G90 G01 X10.5 Y-3"});
    ExpectAt(t.nc, 10.5, -0.003, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, NcWhite);
    EXPECT_EQ(lines[0].style, NcLineStyle::Solid);

    // Reading stops at the opening parenthesis, so Y2. has no effect and Y keeps the -0.003 of the
    // block before.
    lines = t.Run({"G00X1.(RAPID)Y2."});
    ExpectAt(t.nc, 1, -0.003, 0);
    EXPECT_EQ(lines[0].color, NcYellow);
    EXPECT_EQ(lines[0].style, NcLineStyle::Dotted);

    t.At(5, 5, 0);
    t.Run({"G91G01X1.Y1.", "G90"});
    ExpectAt(t.nc, 6, 6, 0);
    EXPECT_TRUE(t.nc.Absolute);
    // Z-2. runs under the G01 still in force. Lower-case words are passed over, so X stays 6.
    t.Run({"Z-2.", "g01x5."});
    ExpectAt(t.nc, 6, 6, -2);
}

TEST(NcInterpreter, ExampleProgramEndsBesideHome) {
    Interpreter t;
    NcProgram program;
    // G28 leaves the tool at (0, 0, 50), and G91G00X5 then adds 5 thousandths. M30 ends the run
    // before the last line, so X100. is not reached and G91 is still on.
    program.SetText("%\r\n"
                    "O0001(SAMPLE)\r\n"
                    "G90G00X10.5Y-3\r\n"
                    "G01Z-1.F100\r\n"
                    "G02X20.5Y-3R5.\r\n"
                    "G03I-5.J0.\r\n"
                    "G00Z5.\r\n"
                    "G81R2.Z-4.X30.Y0.\r\n"
                    "X40.\r\n"
                    "G80\r\n"
                    "G28X10.Y20.\r\n"
                    "G91G00X5\r\n"
                    "M30\r\n"
                    "G90G00X100.Y100.\r\n");
    t.nc.RunState = nsRun;
    t.nc.RunLines(program, program.LineCount(), true);
    ExpectAt(t.nc, 0.005, 0, 50);
    EXPECT_EQ(t.nc.RunState, nsEnd);
    EXPECT_FALSE(t.nc.Absolute);
}

TEST(NcInterpreter, RunLinesGoesOnPastTheEndWhenAsked) {
    Interpreter t;
    NcProgram program;
    program.SetText("G90G00X1.\nM30\nX2.\nX3.\n");
    // The count of 3 takes in X1., M30 and X2. but not X3. With false, M30 does not end the run.
    t.nc.RunLines(program, 3, false);
    ExpectAt(t.nc, 2, 0, 50);
}

TEST(NcInterpreter, RadiusArcsTakeTheirCentreBySignAndDirection) {
    struct Case {
        const char* block;
        double cy;
        std::size_t chords;
    };
    // R 6 over a chord of 10: the centre lies 3.3166 beside the chord's middle.
    const double h = std::sqrt(11.0);
    // G02 with a positive R has its centre below the chord and goes over the top the short way.
    // Half that turn is asin(5/6) = 56.44 degrees, the whole 112.89, which takes 23 steps of 5
    // degrees. A negative R takes the other 247.11 degrees in 50.
    for (Case c : {Case{"G02X10.Y0.R6.", -h, 23},
                   {"G02X10.Y0.R-6.", h, 50},
                   {"G03X10.Y0.R6.", h, 23},
                   {"G03X10.Y0.R-6.", -h, 50}}) {
        Interpreter t;
        t.At(0, 0, 0);
        const auto& lines = t.Run({c.block});
        EXPECT_EQ(lines.size(), c.chords) << c.block;
        ExpectChordsOnCircle(lines, 5, c.cy, 6, {0, 0, 0}, {10, 0, 0});
        ExpectAt(t.nc, 10, 0, 0);
    }
}

TEST(NcInterpreter, HalfCircleByRadiusAndTooShortRadius) {
    Interpreter t;
    t.At(0, 0, 0);
    const auto& lines = t.Run({"G02X10.Y0.R5."});
    ExpectChordsOnCircle(lines, 5, 0, 5, {0, 0, 0}, {10, 0, 0});
    // Clockwise from the left end: over the top. The step of 0.087266462 falls a little short of 5
    // degrees, so a 37th chord of almost no length closes the half turn.
    EXPECT_EQ(lines.size(), 37u);
    EXPECT_NEAR(lines[17].to.y, 5, 0.05);

    t.At(0, 0, 0);
    // The ends are 30 apart but a radius of 5 spans at most 10, so the block draws and moves
    // nothing.
    EXPECT_TRUE(t.Run({"G02X30.Y0.R5."}).empty());
    ExpectAt(t.nc, 0, 0, 0);
}

TEST(NcInterpreter, CentreArcsStayInTheirPlaneAndEndAtTheirEndWord) {
    Interpreter t;
    t.At(0, 0, 7);
    // Z-3. changes neither the height of the chords nor that of the final position.
    const auto& lines = t.Run({"G02X10.Y0.I5.J0.Z-3."});
    ExpectChordsOnCircle(lines, 5, 0, 5, {0, 0, 7}, {10, 0, 7});
    for (const RecordedLine& line : lines) EXPECT_EQ(line.to.z, 7);
    ExpectAt(t.nc, 10, 0, 7);
    // I and J stay relative to the start in incremental mode; the end is relative too.
    t.Run({"G91G03X-10.Y0.I-5.J0."});
    ExpectAt(t.nc, 0, 0, 7);
    // An end word the block leaves out keeps its coordinate.
    t.At(0, 0, 0);
    t.Run({"G90G02X10.I5."});
    ExpectAt(t.nc, 10, 0, 0);
}

TEST(NcInterpreter, ArcWithoutEndWordsIsAFullCircleInPlace) {
    // End words equal to the start, as in the last block, mean a full turn too, not an arc of no
    // length.
    for (const char* block : {"G03I5.J0.", "G02I5.J0.", "G02X0.Y0.I5.J0."}) {
        Interpreter t;
        t.At(0, 0, 0);
        const auto& lines = t.Run({block});
        EXPECT_EQ(lines.size(), 73u) << block; // 72 steps and the closing sliver
        ExpectChordsOnCircle(lines, 5, 0, 5, {0, 0, 0}, {0, 0, 0});
        ExpectAt(t.nc, 0, 0, 0);
        // Counter-clockwise around (5, 0) from (0, 0) goes down first.
        EXPECT_EQ(lines[0].to.y < 0, block[2] == '3') << block;
    }
}

TEST(NcInterpreter, DwellEndsTheBlock) {
    Interpreter t;
    t.At(0, 0, 0);
    EXPECT_TRUE(t.Run({"G04X2.0"}).empty());
    // G01 stands before G04 in its block and still replaces the G00 mode, though the X5. after G04
    // moves nothing.
    EXPECT_TRUE(t.Run({"G00", "G01G04X5."}).empty());
    EXPECT_EQ(t.nc.MotionMode, 1);
    ExpectAt(t.nc, 0, 0, 0);
}

TEST(NcInterpreter, DrillingCycleMarksEveryHoleFromTheInitialHeight) {
    Interpreter t;
    t.At(10, 10, 50);
    // A hole is three lines: across at the initial height, of no length here, a rapid down to R
    // and a feed to Z. The way back up is not drawn.
    auto lines = t.Run({"G81R5.Z-10.F100"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].from, (NcPoint{10, 10, 50}));
    EXPECT_EQ(lines[1].to, (NcPoint{10, 10, 5}));
    EXPECT_EQ(lines[1].color, NcYellow);
    EXPECT_EQ(lines[1].style, NcLineStyle::Dotted);
    EXPECT_EQ(lines[2].to, (NcPoint{10, 10, -10}));
    EXPECT_EQ(lines[2].color, NcWhite);
    EXPECT_EQ(lines[2].style, NcLineStyle::Solid);

    // The next hole keeps the cycle's R plane.
    lines = t.Run({"X20.Y0."});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, (NcPoint{10, 10, 50}));
    EXPECT_EQ(lines[0].to, (NcPoint{20, 0, 50}));
    EXPECT_EQ(lines[0].style, NcLineStyle::Dotted);
    EXPECT_EQ(lines[1].to, (NcPoint{20, 0, 5}));
    EXPECT_EQ(lines[2].to, (NcPoint{20, 0, -10}));
    ExpectAt(t.nc, 20, 0, 50);

    // A block without X and Y marks the same hole again; G80 ends the cycle.
    EXPECT_EQ(t.Run({"F200"}).size(), 3u);
    EXPECT_EQ(t.Run({"G80", "X30."}).size(), 1u);
    EXPECT_FALSE(t.nc.CycleOn);
}

TEST(NcInterpreter, HomeReturnDrawsToTheIntermediatePointOnly) {
    Interpreter t;
    t.At(3, 4, -1);
    t.nc.Absolute = false;
    // The words of G28 are positions even in incremental mode: the line goes to (10, 20), not (13,
    // 24). The way on to home is not drawn.
    const auto& lines = t.Run({"G28X10.Y20."});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].to, (NcPoint{10, 20, 50}));
    EXPECT_EQ(lines[0].style, NcLineStyle::Dotted);
    ExpectAt(t.nc, 0, 0, 50);
    EXPECT_TRUE(t.nc.Absolute);
}

TEST(NcInterpreter, PositionSettingAndToolLengthBlocksMoveNoFurther) {
    Interpreter t;
    t.At(3, 4, 5);
    EXPECT_TRUE(t.Run({"G92X0Y0Z0"}).empty());
    ExpectAt(t.nc, 0, 0, 0);
    t.Run({"G01X1."});
    ExpectAt(t.nc, 1, 0, 0);
    // In incremental mode the words are positions all the same, not distances to go once more.
    t.Run({"G91G92X10.Y10.Z10."});
    ExpectAt(t.nc, 10, 10, 10);
    // G91 is still on, yet Z50. is the height itself and not 10 + 50 = 60.
    auto lines = t.Run({"G43Z50.H1"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].style, NcLineStyle::Dotted);
    ExpectAt(t.nc, 10, 10, 50);
    EXPECT_EQ(t.nc.InitialZ, 50);
}

TEST(NcInterpreter, MWordsSetTheRunState) {
    struct Case {
        const char* block;
        int state;
    };
    // An M word behind another is read too, as M00 behind M05. M30.9 counts as M30, and M03 leaves
    // the state alone.
    for (Case c : {Case{"M05M00", nsM00}, {"M01", nsM01}, {"M02", nsEnd}, {"M30.9", nsEnd}, {"M03", nsRun}}) {
        Interpreter t;
        t.nc.RunState = nsRun;
        t.Run({c.block});
        EXPECT_EQ(t.nc.RunState, c.state) << c.block;
    }
}

TEST(NcInterpreter, ReplayStartKeepsDistanceAndMotionModes) {
    Interpreter t;
    // The cycle is kept apart from the motion mode: G81 leaves MotionMode at the 1 of the G01
    // before it.
    t.Run({"G91G01X1.Y2.Z3.", "G81Z-1."});
    t.nc.StartReplay(20);
    ExpectAt(t.nc, 0, 0, 20);
    EXPECT_FALSE(t.nc.CycleOn);
    EXPECT_FALSE(t.nc.Absolute);
    EXPECT_EQ(t.nc.MotionMode, 1);
    EXPECT_EQ(t.nc.InitialZ, 20);
}

} // namespace
