// Compensated programs judged as a control reads them: from the written, rounded numbers. A side shorter
// than the rounding can carry, a start point split off a side, a corner moved towards the tool: each is
// staged only where rs274 runs the program and the tool keeps off the part, and refused only where it
// would not.
#include "cam/MachiningChecks.h"
#include "support/SanitizerRun.h"

#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

const Outline WideRectangle = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 20), LineElm(40, 20, 0, 20),
                               LineElm(0, 20, 0, 0)};

using CompensationRoundingTest = MachiningFixture;

// Polygons of many sides shorter than the rounding of the written numbers can carry, cut outside with
// compensation from 10 mm beside the middle of a side: a side whose direction the rounding turns by
// more than a control lets pass reads as a concave corner the tool cannot reach.
TEST_F(CompensationRoundingTest, PolygonsOfSidesShorterThanTheRoundingAreCutAsWritten) {
    struct Case {
        const char* what;
        int sides;
        double radius, diameter;
        int decimals;
    };
    const Case cases[] = {
        {"a 600-gon of radius 3, sides 0.031, at 3 decimals", 600, 3, 2, 3},
        {"a 1000-gon of radius 5 at 3 decimals", 1000, 5, 2, 3},
        {"a 1000-gon of radius 50 at 1 decimal", 1000, 50, 6, 1},
        {"a 1000-gon of radius 50 at 3 decimals", 1000, 50, 6, 3},
    };
    for (const Case& c : cases) {
        const Outline outline = RegularPolygonOf(c.sides, c.radius);
        CamPanel.EditDiameter = c.diameter, CamPanel.EditFA = 0, CamPanel.FloatPoint = c.decimals;
        const tgPoint start = Aside(outline[c.sides / 4], 0.5, 10);
        for (Lead lead : {ArcIn, Straight}) {
            for (bool left : {true, false}) {
                SCOPED_TRACE(std::string(c.what) +
                             (lead == Straight ? ", entered square" : ", entered on an arc") +
                             (left ? ", G41" : ", G42"));
                SetLead(lead);
                CamPanel.ToLeftButton = CamPanel.G41Button = left;
                ASSERT_EQ(MillContour(true, outline, start, c.sides / 4), 0);
                CheckClosed(outline, Inside, 0);
                ClearStages(form);
            }
        }
    }
}

// A rectangle cut outside with compensation at 0 and 1 decimal: the start point's foot splits the bottom
// side into pieces the rounding reads well enough, and the start stays there, lead arcs written with R
// at 0 decimals too.
TEST_F(CompensationRoundingTest, AStartPointIsMovedToACornerOnlyWhereItsPieceWouldBeMisread) {
    struct Case {
        tgPoint start;
        int decimals;
    };
    const Case cases[] = {{{20, -10}, 0}, {{3, -10}, 1}, {{20, -10}, 1}, {{3, -10}, 2}};
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    for (const Case& c : cases) {
        for (Lead lead : {Straight, ArcIn, ArcInOut}) {
            for (bool left : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "start (" << c.start.X << ", " << c.start.Y << ") at " << c.decimals
                             << " decimals, lead " << lead << (left ? ", G41" : ", G42"));
                CamPanel.FloatPoint = c.decimals;
                SetLead(lead);
                CamPanel.ToLeftButton = CamPanel.G41Button = left;
                ASSERT_EQ(MillContour(true, WideRectangle, c.start), 0);
                CheckClosed(WideRectangle, Inside, 0);
                ClearStages(form);
            }
        }
    }
}

// An open chain whose corner turns less than a control notices: compensation runs straight on through
// it, a hair nearer the second side than the radius, and the corner moved towards the tool makes up for
// it. The chain is taken as a closed rectangle with the same side is.
TEST_F(CompensationRoundingTest, AnOpenChainWithACornerRunStraightIsTaken) {
    const Outline chain = {LineElm(0, 0, 20, -0.4), LineElm(20, -0.4, 40, 0)};
    CamPanel.EditDiameter = 10, CamPanel.EditFA = 0, CamPanel.FloatPoint = 3;
    CamPanel.G41Button = false;
    ASSERT_EQ(MillOpen(true, chain, {10, 1}, {-10, -10}, {50, -10}), 0);
    CheckOpen(chain, [](double) { return 5.0; });
}

// A side 8 long from the origin at 0.9 rad, a clockwise arc of radius 3.16 on from it turning 1.8 rad, and a
// side 9 long folding back from the arc's end by `fold` past the arc; with `closed`, closed by lines across
// to x = -6, down to y = -2 and back to the origin: a hole on the chain's left.
Outline FoldingBackPastAnArc(double fold, bool closed) {
    const double d = 0.9, r = 3.16, turn = 1.8;
    const tgPoint p{8 * std::cos(d), 8 * std::sin(d)}, c{p.X + r * std::sin(d), p.Y - r * std::cos(d)};
    const double from = d + Pi / 2, to = from - turn, back = d - turn + fold;
    const tgPoint e = OnCircle(c, r, to), f{e.X + 9 * std::cos(back), e.Y + 9 * std::sin(back)};
    Outline chain = {LineElm(0, 0, p.X, p.Y), ArcElm(ckCwArc, c.X, c.Y, r, to, from),
                     LineElm(e.X, e.Y, f.X, f.Y)};
    if (closed)
        chain.insert(chain.end(),
                     {LineElm(f.X, f.Y, -6, f.Y), LineElm(-6, f.Y, -6, -2), LineElm(-6, -2, 0, 0)});
    return chain;
}

// The chain of FoldingBackPastAnArc with the tool on the arc's outside, which it leaves at a concave corner
// that the control cuts back far round the arc: open, from a start point behind the chain's start to an end
// point beyond its end, both on the tool's side, and as a hole from inside it; tools of 3.175 and 4, folds of
// 2.6 to 3.14 rad, 2 to 4 decimals, arcs by R and by I and J, G41 and G42. At 2 decimals no I and J words of
// the arc whole put its end as near the circle through its start as the writer's bound asks, and halved, the
// arc's cut-back point lay on its first half: rs274 stops at the side after the second ("cannot be reached by
// the tool without gouging"), and the requests were refused (0xB058, 0xB04B) where the program with the arc
// in one block runs clean. Folding back by more than a half turn less 0.05 rad, the control cuts the corner
// back all the same, where the model went round it through the part: refused at every rounding. Each is
// staged, runs in rs274 with the tool as given and a hair smaller and keeps off the part, or is refused where
// the plain program is not clean either; the model of the control agrees with rs274 on the plain program of
// the open chain.
TEST_F(CompensationRoundingTest, AChainFoldingBackPastAnArcIsCutAsTheControlCutsItsCornerBack) {
    REQUIRE_RS274();
    withAHairSmallerTool = true;
    SetLead(Straight);
    CamPanel.EditFA = 0;
    int staged = 0, row = 0;
    for (bool closed : {false, true})
        for (double tool : {3.175, 4.0})
            for (double fold :
                 tool == 4 ? std::vector<double>{2.9, 3.12} : std::vector<double>{2.6, 2.9, 3.05, 3.1, 3.14})
                for (int decimals : {2, 3, 4})
                    for (bool byRadius : {false, true})
                        for (bool left : {true, false}) {
                            // A quarter of the rows where the sanitizers slow the interpreter's runs.
                            if (SanitizerRun && row++ % 4 != 0) continue;
                            SCOPED_TRACE(testing::Message()
                                         << (closed ? "a hole" : "an open chain") << ", tool " << tool
                                         << ", folding back by " << fold << ", " << decimals << " decimals, "
                                         << (byRadius ? "R, " : "I and J, ") << (left ? "G41" : "G42"));
                            CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                            CamPanel.NcRoutCheck = byRadius;
                            CamPanel.ToLeftButton = CamPanel.G41Button = left;
                            const Outline chain = FoldingBackPastAnArc(fold, closed);
                            const double r = tool / 2, side = left ? 1 : -1;
                            int outcome;
                            if (closed) {
                                outcome = MillContour(true, chain, {-2, 11}, 3);
                                if (outcome == 0) CheckClosed(chain, Outside, 0);
                            } else {
                                // G42 runs the chain the other way, the tool on the arc's outside again.
                                const Outline run = left ? chain : Reversed(chain);
                                const tgPoint u = DirectionAt(run.front(), true),
                                              v = DirectionAt(run.back(), false);
                                const tgPoint s0 = ElementStart(run.front()), e0 = ElementEnd(run.back());
                                const tgPoint s{s0.X - 2 * r * u.X - side * 1.5 * r * u.Y,
                                                s0.Y - 2 * r * u.Y + side * 1.5 * r * u.X},
                                    e{e0.X + 2 * r * v.X - side * 1.5 * r * v.Y,
                                      e0.Y + 2 * r * v.Y + side * 1.5 * r * v.X};
                                const tgPoint click = Aside(chain.front(), 0.5, -side * 0.05);
                                outcome = MillOpen(true, chain, click, s, e);
                                if (outcome == 0) CheckOpen(chain, [r](double) { return r; });
                                ExpectTheModelAgrees(PlainRequest(chain, click, s, e));
                            }
                            staged += outcome == 0;
                            ClearStages(form);
                        }
    EXPECT_GT(staged, 0);
}

// A side from the origin to (40, 0), a line or, with `bow`, an arc of radius 200 bowed away from the
// rest; a half circle of radius 20 leaving (40, 0) turned `turn` to the left of that side's end; and a line
// back to the origin. Counter-clockwise.
Outline HalfCircleAtASlightCorner(double turn, bool bow) {
    Outline outline;
    double along = 0; // the direction the first side ends in
    if (bow) {
        const double half = std::asin(20.0 / 200), rise = 200 * std::cos(half);
        outline.push_back(ArcElm(ckCcwArc, 20, rise, 200, -Pi / 2 - half, -Pi / 2 + half));
        along = half;
    } else {
        outline.push_back(LineElm(0, 0, 40, 0));
    }
    const double from = along + turn - Pi / 2; // the half circle's start seen from its centre
    const tgPoint centre{40 - 20 * std::cos(from), -20 * std::sin(from)};
    outline.push_back(ArcElm(ckCcwArc, centre.X, centre.Y, 20, from, from + Pi));
    const tgPoint end = ElementEnd(outline.back());
    outline.push_back(LineElm(end.X, end.Y, 0, 0));
    return outline;
}

// A side and a half circle that meet at a corner a control runs straight through, cut with compensation
// at 3 decimals: the control runs the half circle from where the side left the tool, coming nearer the
// part along it than the tool radius, by more the larger the tool. Each is staged, runs in rs274 and
// keeps the tool off the part, as a corner of that turn between two lines is.
TEST_F(CompensationRoundingTest, ASlightCornerOntoAnArcIsCutLikeOneBetweenTwoLines) {
    struct Case {
        double turn, diameter;
        bool bow, outside;
    };
    const Case cases[] = {
        {0.035, 10, false, true}, {0.03, 20, false, true}, {0.025, 30, false, true},  {0.1, 30, false, true},
        {0.035, 10, true, true},  {0.03, 20, true, true},  {0.035, 10, false, false}, {0.03, 10, true, false},
    };
    CamPanel.EditFA = 0, CamPanel.FloatPoint = 3;
    SetLead(ArcIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << ", tool " << c.diameter
                                        << (c.bow ? ", after an arc" : ", after a line")
                                        << (c.outside ? ", outside (G42)" : ", inside (G41)"));
        const Outline outline = HalfCircleAtASlightCorner(c.turn, c.bow);
        CamPanel.EditDiameter = c.diameter;
        CamPanel.ToLeftButton = CamPanel.G41Button = !c.outside;
        const tgPoint start = c.outside ? tgPoint{20, -40} : tgPoint{28, 12};
        ASSERT_EQ(MillContour(true, outline, start), 0);
        CheckClosed(outline, c.outside ? Inside : Outside, 0);
        ClearStages(form);
    }
}

// Convex polygons of many short sides, drawn or traced, and traced outlines that bend gently, cut outside
// with compensation from a start point well out beside the middle of a side: a control runs each of them
// cleanly, whatever the rounding of the written numbers does to the corners it reads, so each is staged,
// runs in rs274 and keeps the tool off the part. Entered square onto a side shorter than the tool, the
// control cuts the corner of the entry back beyond that side, which it refuses at the next corner it
// notices (0xB04D).
TEST_F(CompensationRoundingTest, ConvexOutlinesOfManyShortSidesAreCutWithCompensation) {
    struct Case {
        int sides;     // of the polygon, or lines of the wavy outline (radius 0)
        double radius; // of the polygon
        double diameter;
        int decimals;
        double away; // of the start point from the middle of its side
        int side;    // beside which the start point lies
        bool square; // entered square too, not only on an arc
        int squareRefusal = 0;
    };
    const Case cases[] = {
        // The requests first seen refused.
        {4000, 50, 6, 3, 20, 0, false},
        {1000, 5, 2, 4, 10, 0, false},
        // Sides from 0.004 to 17 mm long, a third of the way round, at 2 to 4 decimals.
        {36, 5, 2, 2, 10, 12, true},
        {36, 100, 10, 4, 20, 12, true},
        {100, 20, 4, 3, 10, 33, true, 0xB04D},
        {400, 50, 6, 4, 20, 133, true},
        {1000, 20, 4, 2, 20, 333, true},
        {1000, 100, 10, 3, 20, 333, true},
        {2000, 5, 2, 3, 10, 666, true},
        {2000, 50, 8, 4, 20, 666, true},
        {4000, 100, 10, 3, 20, 1333, true},
        {4000, 20, 2, 4, 10, 1333, true},
        {8000, 50, 6, 3, 20, 2666, true},
        {8000, 100, 8, 2, 20, 2666, true},
        {1000, 0, 6, 4, 20, 333, true},
        {1000, 0, 4, 2, 20, 333, true},
        {2000, 0, 6, 3, 20, 0, true},
        {2000, 0, 6, 4, 20, 666, true},
        {4000, 0, 4, 3, 20, 1333, true},
    };
    CamPanel.EditFA = 0;
    for (const Case& c : cases) {
        const Outline outline = c.radius > 0 ? RegularPolygonOf(c.sides, c.radius) : WavyOutline(c.sides);
        CamPanel.EditDiameter = c.diameter, CamPanel.FloatPoint = c.decimals;
        const tgPoint start = Aside(outline[size_t(c.side)], 0.5, c.away);
        for (Lead lead : c.square ? std::vector<Lead>{ArcIn, Straight} : std::vector<Lead>{ArcIn}) {
            for (bool left : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << (c.radius > 0 ? "a polygon" : "a wavy outline") << " of " << c.sides
                             << " sides, radius " << (c.radius > 0 ? c.radius : 50) << ", tool " << c.diameter
                             << ", " << c.decimals << " decimals, start " << c.away << " out beside side "
                             << c.side << (lead == Straight ? ", entered square" : ", entered on an arc")
                             << (left ? ", G41" : ", G42"));
                SetLead(lead);
                CamPanel.ToLeftButton = CamPanel.G41Button = left;
                const int outcome = MillContour(true, outline, start, c.side);
                EXPECT_EQ(outcome, lead == Straight ? c.squareRefusal : 0);
                if (outcome == 0) CheckClosed(outline, Inside, 0);
                ClearStages(form);
            }
        }
    }
}

// The same outlines over the range people draw and write: polygons of radius 1 to 100 with tools of 1 to
// 10, wavy outlines of 500 to 8000 lines, 0 to 4 decimals, the start point beside a side at the start, a
// quarter and half way round. From 2 decimals up an arc entry is staged; a square one is staged or refused
// for a side whose half is shorter than the tool radius (0xB04D). At 0 and 1 decimals the rounding may
// turn sides into concave corners: a refusal there holds only where the plain program of the same contour
// and start point, written with those decimals, does not run in rs274 off the part. Every staged program
// runs in rs274 off the part.
TEST_F(CompensationRoundingTest, ConvexOutlinesAtEveryRoundingAreCutOrRefusedForACauseTheControlShows) {
    REQUIRE_RS274();
    struct Case {
        int sides;     // of the polygon, or lines of the wavy outline (radius 0)
        double radius; // of the polygon
        double diameter;
        int decimals;
    };
    const Case cases[] = {
        {36, 1, 1, 2},    {100, 1, 1, 3},  {400, 10, 1, 4}, {36, 100, 10, 0},
        {1000, 50, 6, 0}, {100, 5, 2, 1},  {400, 20, 4, 1}, {8000, 100, 10, 1},
        {500, 0, 6, 3},   {8000, 0, 4, 2}, {500, 0, 10, 1}, {2000, 0, 6, 0},
    };
    CamPanel.EditFA = 0;
    size_t row = 0;
    for (const Case& c : cases) {
        // A quarter of the rows where the sanitizers slow the interpreter's runs.
        if (test_support::SanitizerRun && row++ % 4 != 0) continue;
        const Outline outline = c.radius > 0 ? RegularPolygonOf(c.sides, c.radius) : WavyOutline(c.sides);
        const double away = std::max(10.0, 2 * c.diameter);
        CamPanel.EditDiameter = c.diameter, CamPanel.FloatPoint = c.decimals;
        for (const int side : {0, c.sides / 4, c.sides / 2}) {
            const tgPoint start = Aside(outline[size_t(side)], 0.5, away);
            const double halfSide = LengthOf(outline[size_t(side)]) / 2;
            for (Lead lead : {ArcIn, Straight})
                for (bool left : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << (c.radius > 0 ? "a polygon" : "a wavy outline") << " of " << c.sides
                                 << " sides, radius " << (c.radius > 0 ? c.radius : 50) << ", tool "
                                 << c.diameter << ", " << c.decimals << " decimals, start beside side "
                                 << side << (lead == Straight ? ", entered square" : ", entered on an arc")
                                 << (left ? ", G41" : ", G42"));
                    SetLead(lead);
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    const int outcome = MillContour(true, outline, start, side);
                    // At 0 and 1 decimals a refusal is questioned as every compensated one is: the plain
                    // program must not run clean.
                    if (outcome == 0) {
                        CheckClosed(outline, Inside, 0);
                    } else if (c.decimals >= 2) {
                        EXPECT_TRUE(lead == Straight && outcome == 0xB04D && halfSide < c.diameter / 2)
                            << std::hex << outcome;
                    }
                    ClearStages(form);
                }
        }
    }
}

// A part whose top is a convex curve of radius 28.28 about the origin drawn as lines that turn 0.05 degrees
// each (0.0247 long), from 45 to 135 degrees counter-clockwise; after it a side turned as much again,
// `side` long, then a square concave corner (`concave`) or a convex one of 45 degrees, and the part closed
// down to y = -20, along it and up to the curve's start.
Outline CurveIntoACorner(double side, bool concave) {
    const double radius = 28.28, step = 0.05 * Pi / 180;
    const int lines = int(std::lround(Pi / 2 / step));
    std::vector<tgPoint> corners;
    for (int i = 0; i <= lines; ++i) corners.push_back(OnCircle({0, 0}, radius, Pi / 4 + i * step));
    // The curve's last line runs at its middle's angle and a quarter turn; the side turns a step more.
    const double heading = 3 * Pi / 4 - step / 2 + Pi / 2 + step;
    const tgPoint end = corners.back(), q{end.X + side * std::cos(heading), end.Y + side * std::sin(heading)};
    corners.push_back(q);
    if (concave) {
        const double across = heading - Pi / 2;
        corners.push_back({q.X + 10 * std::cos(across), q.Y + 10 * std::sin(across)});
    }
    corners.push_back({corners.back().X, -20});
    corners.push_back({25, -20});
    corners.push_back({25, 0});
    return Polygon(corners);
}

// The curve of lines turning 0.05 degrees into a side 6 long and a square concave corner, or into a side
// of 0.5 or 1.5 and a convex corner of 45 degrees, cut outside with compensation and tools of 2 and 6,
// from 15 mm below the part or above the curve's middle, G41 and G42, at 2 to 4 decimals: at 4 decimals
// the rounding turns the curve's corners by up to the control's threshold. Each is staged, runs in rs274
// and keeps off the part.
TEST_F(CompensationRoundingTest, ACurveOfSlightCornersIntoASideIsCutAtEveryRounding) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    SetLead(ArcIn);
    int row = 0;
    for (const auto& [side, concave] : {std::pair{6.0, true}, std::pair{0.5, false}, std::pair{1.5, false}}) {
        const Outline part = CurveIntoACorner(side, concave);
        // The line along y = -20, and the curve's line from 90 degrees.
        const size_t bottom = part.size() - 3, middle = 900;
        for (double tool : {2.0, 6.0})
            for (bool below : {true, false})
                for (bool left : {true, false})
                    for (int decimals : {2, 3, 4}) {
                        if (SanitizerRun && row++ % 4 != 0) continue;
                        SCOPED_TRACE(testing::Message()
                                     << "a side of " << side
                                     << (concave ? " into a concave" : " into a convex") << " corner, tool "
                                     << tool << ", from " << (below ? "below" : "above") << ", "
                                     << (left ? "G41" : "G42") << ", " << decimals << " decimals");
                        CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                        CamPanel.ToLeftButton = CamPanel.G41Button = left;
                        const tgPoint start = below ? tgPoint{0, -35} : Aside(part[middle], 0.5, 15);
                        const int element = int(below ? bottom : middle);
                        EXPECT_EQ(MillContour(true, part, start, element), 0);
                        if (!CamStges.empty()) CheckClosed(part, Inside, 0);
                        ExpectTheModelAgrees(PlainRequest(part, start, element));
                        ClearStages(form);
                    }
    }
}

// Traced outlines whose concave bends are no tighter than a radius of 9.6, 3000 lines cut with a tool of
// 10 and 4000 with a tool of 6, outside with compensation from 20 mm beside the middle of line n / 3, on an
// arc and square, G41 and G42, at 2 to 4 decimals. Each is staged, runs in rs274 and keeps off the part;
// but at 2 decimals the rounding leaves corners a tool of 10 cannot reach, and entered square onto a side
// far shorter than the tool the control cuts the way in back beyond it (0xB04D): such refusals the plain
// program confirms.
TEST_F(CompensationRoundingTest, TracedOutlinesWithGentleConcaveBendsAreCutAtEveryRounding) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    int row = 0;
    for (const auto& [lines, tool] : {std::pair{3000, 10.0}, std::pair{4000, 6.0}}) {
        const Outline outline = WavyOutline(lines);
        const tgPoint start = Aside(outline[size_t(lines / 3)], 0.5, 20);
        for (int decimals : {2, 3, 4})
            for (Lead lead : {ArcIn, Straight})
                for (bool left : {true, false}) {
                    if (SanitizerRun && row++ % 4 != 0) continue;
                    SCOPED_TRACE(testing::Message()
                                 << lines << " lines, tool " << tool << ", " << decimals << " decimals"
                                 << (lead == Straight ? ", square" : ", arc") << (left ? ", G41" : ", G42"));
                    CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                    SetLead(lead);
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    const int outcome = MillContour(true, outline, start, lines / 3);
                    ExpectTheModelAgrees(PlainRequest(outline, start, lines / 3));
                    if (outcome == 0)
                        CheckClosed(outline, Inside, 0);
                    else
                        EXPECT_TRUE((decimals == 2 && outcome == 0xB04B) ||
                                    (lead == Straight && outcome == 0xB04D))
                            << std::hex << outcome;
                    ClearStages(form);
                }
    }
}

// A plate with a slot exactly as wide as the tool cut in from its top edge, its end a half circle of the
// tool's radius, cut outside with compensation: the tool centre runs down the slot's middle to the end's
// centre, stands there while the moved arc, of no radius, passes, and runs back up. A control runs it off
// the part; so, in whole millimetres, with tools of 10 and 6, and at 3 and 4 decimals, it is staged. A
// slot a hair narrower than the tool has no room for it (0xB04B).
TEST_F(CompensationRoundingTest, ASlotExactlyAsWideAsTheToolIsCutWithCompensation) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    for (const double tool : {10.0, 6.0})
        for (const double narrower : {0.0, 0.01})
            for (const int decimals : {3, 4}) {
                const double r = tool / 2 - narrower / 2, depth = 15;
                const Outline plate = {LineElm(0, 0, 60, 0),
                                       LineElm(60, 0, 60, 40),
                                       LineElm(60, 40, 30 + r, 40),
                                       LineElm(30 + r, 40, 30 + r, 40 - depth + r),
                                       ArcElm(ckCwArc, 30, 40 - depth + r, r, Pi, 2 * Pi),
                                       LineElm(30 - r, 40 - depth + r, 30 - r, 40),
                                       LineElm(30 - r, 40, 0, 40),
                                       LineElm(0, 40, 0, 0)};
                CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                for (bool left : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "tool " << tool << ", slot " << 2 * r << " wide, "
                                                    << decimals << " decimals" << (left ? ", G41" : ", G42"));
                    SetLead(ArcIn);
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    const int outcome = MillContour(true, plate, {15, 40 + 2 * tool}, 6);
                    EXPECT_EQ(outcome, narrower > 0 ? 0xB04B : 0) << std::hex << outcome;
                    if (outcome == 0) CheckClosed(plate, Inside, 0);
                    ClearStages(form);
                }
            }
}

// A boss of radius 17.5238 cut outside with compensation, G41 and R words, by a tool of 1.6226 from 2.3
// beside it (a random outline's request). Entered on an arc at 4 decimals, the lead arc's words (R1.7138) and
// the circle's (I and J) are rounded apart: the moved lead arc ends 4 µm short of where the moved circle
// begins, and the control runs the circle from there to its end as written, which lies that near, by the last
// bits of its arithmetic a whole turn or none of it. It was staged as if the control ran those 4 µm and no
// more; now it is refused as a lead arc the control cannot take (0xB04A). Entered straight, or at 2 and 3
// decimals, each is staged and runs with the tool as given and a hair smaller.
TEST_F(CompensationRoundingTest, ACircleTheLeadArcReachesAHairShortOfItsStartIsNotStagedAsRun) {
    REQUIRE_RS274();
    withAHairSmallerTool = true;
    CamPanel.EditDiameter = 1.6226373057887302, CamPanel.EditFA = 0;
    CamPanel.NcRoutCheck = true;
    CamPanel.ToLeftButton = CamPanel.G41Button = true;
    const Outline boss = {ArcElm(ckCircle, 0, 0, 17.523765404438706, 0, 2 * Pi)};
    const tgPoint start{19.808779896267438, -0.064063884176175367};
    for (const Lead lead : {Straight, ArcIn, ArcInOut})
        for (const int decimals : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "lead " << lead << ", " << decimals << " decimals");
            SetLead(lead);
            CamPanel.FloatPoint = decimals;
            const int outcome = MillContour(true, boss, start);
            EXPECT_EQ(outcome, lead != Straight && decimals == 4 ? 0xB04A : 0) << std::hex << outcome;
            if (outcome == 0) CheckClosed(boss, Inside, 0);
            ClearStages(form);
        }
}

// Chains of arcs of 0.26 and 0.3 mm and lines for a tool of 0.5 at 2 decimals, two of whose arcs meet at a
// corner the control cuts back: the rounding of I and J puts their centres a unit apart, and the moved
// circles, of about the tool's radius, cross past the end of the first arc. The control runs that arc on to
// the crossing, stopping only where the arc then runs further round from where the tool started it than
// written; each of these was refused (0xB058, the last 0xB143), the judge taking a crossing past the arc's
// end for none, where rs274 runs the plain program clean.
const SmallToolChain ArcRunOnToTheCorner[] = {
    {{ArcElm(ckCcwArc, 1.4135856286957873, 35.12233346172868, 0.26000000000000001, -0.60613684969736914,
             0.59386315030263082),
      ArcElm(ckCcwArc, 1.3520397438439531, 35.152693269280292, 0.29999999999999999, 0.39386315030263064,
             1.1938631503026307)},
     {1.9177979280139499, 34.398671479342219},
     {1.3142841454390159, 35.853853480304629},
     false,
     {0, 0},
     Straight,
     1},
    {{LineElm(8.9226989953266624, 39.22743200512538, 10.124552976483486, 39.722959005376119),
      ArcElm(ckCcwArc, 10.025447576433338, 39.963329801607486, 0.26000000000000001, -1.1797298253386082,
             -1.0297298253386082),
      ArcElm(ckCcwArc, 10.017890703674052, 40.005017366329895, 0.29999999999999999, -1.0797298253386032,
             -0.27972982533860313)},
     {9.1302582518932329, 38.711680578282554},
     {10.683788002497471, 39.799204610757457},
     false,
     {65.406999999999996, 262.73899999999998},
     Straight,
     4},
    {{LineElm(7.8168327978404974, 19.425283984643229, 6.9421530292917861, 20.38701955250561),
      ArcElm(ckCwArc, 7.1345001428642618, 20.561955506215352, 0.26000000000000001, -2.5535643160690475,
             -2.4035643160690476),
      ArcElm(ckCwArc, 7.1297441348814585, 20.630417132290358, 0.29999999999999999, -3.1535643160690459,
             -2.3535643160690456)},
     {7.9709231680481469, 18.838556878275931},
     {6.2898889540799736, 21.144420948830465},
     true,
     {-26.581, 102.354},
     Straight,
     1},
    {{LineElm(39.812844232142297, 26.284772847006536, 40.983955647804137, 26.849129163624436),
      ArcElm(ckCcwArc, 40.871084384480561, 27.083351446756804, 0.26000000000000001, -1.1217348595666106,
             -0.97173485956661054),
      ArcElm(ckCcwArc, 40.901123848260141, 27.145054319239382, 0.29999999999999999, -1.1717348595666057,
             -0.37173485956660568)},
     {39.617923903410421, 25.915830760809264},
     {41.610767243953916, 27.073428052002633},
     false,
     {-274.05099999999999, -71.320999999999998},
     Straight,
     4},
    {{LineElm(-0.22918861179256567, -16.003917529054284, -0.22731400566046731, -15.955399899121758),
      ArcElm(ckCcwArc, -0.48712015006614418, -15.945361605987138, 0.26000000000000001, -0.038618418169815746,
             2.3613815818301842),
      ArcElm(ckCwArc, -0.8630156054405167, -15.531207943185196, 0.29999999999999999, -1.6802110717596088,
             -0.88021107175960867)},
     {0.10553585920667485, -16.06427516700294},
     {-1.179663967375947, -15.513249768674271},
     false,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCcwArc, 1.303153559933095, -49.03359777236556, 0.29999999999999999, 2.0611269424652869,
             2.8611269424652868),
      ArcElm(ckCcwArc, 1.2562834364768978, -49.047108573371752, 0.26000000000000001, 2.7611269424652778,
             5.1611269424652777),
      LineElm(1.3690789217811936, -49.281367358681862, 1.4056223472382421, -49.263771718016123)},
     {1.1692078310200646, -48.437555586425546},
     {2.0021596058726199, -49.299585314209203},
     false,
     {-83.936000000000007, -273.54700000000003},
     Straight,
     4},
    {{ArcElm(ckCcwArc, 2.3193814030087685, -36.735044500409209, 0.29999999999999999, 0.84842933761184691,
             1.6484293376118471),
      ArcElm(ckCwArc, 2.2759505730770848, -36.176731180658152, 0.26000000000000001, -2.6931633159779391,
             -1.4931633159779392),
      ArcElm(ckCcwArc, 1.7753412492079357, -36.427569993683797, 0.29999999999999999, 0.47842933761185635,
             1.2784293376118563)},
     {2.7783581762111802, -36.953254778396285},
     {1.3711792111109202, -36.695467607621161},
     true,
     {0, 0},
     Straight,
     1},
    {{ArcElm(ckCcwArc, 20.923635613348999, 44.314646179456602, 0.29999999999999999, -1.8258131336795824,
             -1.0258131336795824),
      ArcElm(ckCcwArc, 20.944371762085218, 44.280440739310492, 0.26000000000000001, -1.0258131336795817,
             -0.52581313367958171),
      ArcElm(ckCcwArc, 20.944861961670906, 44.349065614983481, 0.29999999999999999, -0.72581313367958966,
             0.074186866320410383)},
     {20.513238591587623, 43.464199575456291},
     {21.514949800827868, 44.632739590787978},
     false,
     {0, 0},
     Straight,
     3},
    {{ArcElm(ckCcwArc, 42.663537565645385, 44.564172857577354, 0.26000000000000001, 0.79247959456562178,
             1.3924795945656219),
      ArcElm(ckCcwArc, 42.613621854287899, 44.578435411189552, 0.26000000000000001, 1.1924795945655975,
             1.3424795945655974),
      ArcElm(ckCwArc, 42.740371279928468, 45.12390271827568, 0.29999999999999999, -2.599113059024198,
             -1.7991130590241979)},
     {43.571674263847761, 44.689846212521815},
     {42.32453431450525, 45.546395858104773},
     false,
     {0, 0},
     Straight,
     3},
    {{ArcElm(ckCwArc, -31.854348214517145, 44.508301402623864, 0.26000000000000001, -1.0775562124050544,
             -0.47755621240505436),
      ArcElm(ckCwArc, -31.854348214517149, 44.508301402623864, 0.26000000000000001, -1.2275562124050392,
             -1.0775562124050393),
      ArcElm(ckCcwArc, -31.663065919344696, 43.981990388471054, 0.29999999999999999, 1.924036441184743,
             2.7240364411847429)},
     {-31.239888413330718, 44.202692347101284},
     {-31.703727762955683, 43.783317945061732},
     true,
     {0, 0},
     Straight,
     1},
    {{ArcElm(ckCwArc, -17.789816732329328, -20.258944104550711, 0.26000000000000001, 0.90347919061351722,
             1.5034791906135172),
      ArcElm(ckCwArc, -17.789816732329331, -20.258944104550711, 0.26000000000000001, 0.40347919061351034,
             0.90347919061351034),
      ArcElm(ckCwArc, -17.813467358631168, -20.301605540205866, 0.29999999999999999, -0.29652080938648373,
             0.50347919061351631)},
     {-17.823075457247342, -19.641872564779053},
     {-17.021217292591132, -20.554403142437067},
     true,
     {0, 0},
     Straight,
     4},
    {{ArcElm(ckCwArc, -40.916290396091227, 19.231815211301711, 0.29999999999999999, -1.1291018393217231,
             -0.32910183932172299),
      ArcElm(ckCwArc, -40.875170678763283, 19.205575564514881, 0.26000000000000001, -1.7291018393217166,
             -1.2291018393217166),
      ArcElm(ckCcwArc, -40.963451954041709, 18.65257790047351, 0.29999999999999999, 1.4124908142680765,
             2.2124908142680768)},
     {-40.184349439246581, 19.374695391864584},
     {-41.218132962032122, 18.466201898425307},
     true,
     {-115.711, 51.334000000000003},
     Straight,
     4},
};

// Chains of the same kind, refused where the plain program is not clean either (0xB054, 0xB057, 0xB143,
// 0xB058), and the last, which the judge refused (0xB054) taking the same crossing for none, staged clean.
const SmallToolChain ArcCornerNotRunOn[] = {
    {{ArcElm(ckCwArc, -31.982586514041916, 1.7444224669498323, 0.26000000000000001, -1.4056702377126598,
             0.99432976228734016),
      ArcElm(ckCwArc, -32.046968692745878, 1.7681827052082555, 0.29999999999999999, -2.0056702377126632,
             -1.2056702377126634)},
     {-31.87080870864153, 2.2469130786065428},
     {-32.436342783085408, 1.3840678555888815},
     true,
     {0, 0},
     Straight,
     2},
    {{LineElm(32.991985116274279, 22.246527435077653, 33.027964799718433, 22.25459681136871),
      ArcElm(ckCwArc, 33.084863108839507, 22.000898994233516, 0.26000000000000001, 0.59142146426879716,
             1.7914214642687971),
      ArcElm(ckCwArc, 33.089851387972537, 21.932453899974998, 0.29999999999999999, -0.0085785357312075927,
             0.79142146426879245)},
     {32.489675258091445, 22.612400713482035},
     {33.480112144615909, 21.612394074460305},
     true,
     {0, 0},
     Straight,
     1},
    {{ArcElm(ckCwArc, 23.979217991485029, -0.27899565761480249, 0.29999999999999999, -1.178918196241554,
             -0.37891819624155387),
      ArcElm(ckCcwArc, 24.193119932395032, -0.7965340222747902, 0.26000000000000001, 1.9627744573482377,
             2.462774457348238),
      LineElm(23.990757958156017, -0.63328687411566353, 23.977136217908598, -0.65017245086308628)},
     {24.573226737377659, -0.27079048589348009},
     {24.16240287940531, -1.109497559172115},
     true,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCcwArc, 34.366431227937738, 11.412870030543909, 0.29999999999999999, -2.3813786690608496,
             -1.5813786690608496),
      ArcElm(ckCwArc, 34.360505226875077, 10.852901386322284, 0.26000000000000001, 1.410213984528945,
             1.5602139845289449),
      ArcElm(ckCcwArc, 34.458906646295425, 11.404124540698897, 0.29999999999999999, -1.7613786690608533,
             -0.96137866906085323)},
     {33.703025086730875, 11.140299426806193},
     {34.951924201917286, 11.223437141659819},
     false,
     {0, 0},
     Straight,
     3},
    {{ArcElm(ckCcwArc, 46.435479182365889, 37.94810023637573, 0.26000000000000001, -1.4133004749285527,
             -0.81330047492855273),
      ArcElm(ckCcwArc, 46.455230736556878, 37.964991445966852, 0.26000000000000001, -0.91330047492855349,
             1.4866995250714465),
      ArcElm(ckCwArc, 46.502269454638267, 38.523012376579011, 0.29999999999999999, -2.4548931285183446,
             -1.6548931285183446)},
     {45.941520429767898, 37.381373470984578},
     {46.145961271873098, 38.897431341352444},
     false,
     {0, 0},
     Straight,
     4},
};

// Chains of the same kind whose first arc runs on past its end to the corner the control cuts back, which it
// measures from where the way in leaves the tool: a way in cut back onto the arc starts it that much further
// on. Judged as a chain alone, from the tool a radius beside its start, the arc ran further round than
// written, and each was refused (0xB058) where rs274 runs the plain program clean.
const SmallToolChain FirstArcRunOnFromTheWayIn[] = {
    {{ArcElm(ckCcwArc, -15.980807307560646, 2.1696891134331855, 0.29999999999999999, -1.8610724434046353,
             -1.0610724434046352),
      ArcElm(ckCcwArc, -15.913673306976385, 2.1554539519546951, 0.26000000000000001, -1.2610724434046365,
             -0.76107244340463653)},
     {-16.114385688785134, 1.2264605742912857},
     {-15.153327070017603, 2.3282517911445471},
     false,
     {0, 0},
     Straight,
     1},
    {{ArcElm(ckCcwArc, -37.948553678037335, -9.286748279557667, 0.29999999999999999, -2.3640058965413933,
             -1.5640058965413932),
      ArcElm(ckCcwArc, -37.922317152877106, -9.3278699887165093, 0.26000000000000001, -1.6640058965413793,
             -0.46400589654137936),
      LineElm(-37.689807758217924, -9.4442288362323783, -37.197520326420005, -8.4605352434435428)},
     {-38.518385580945328, -9.7590800026245912},
     {-36.983946247788275, -8.6329771205424315},
     false,
     {0, 0},
     Straight,
     4},
    {{ArcElm(ckCcwArc, 22.655894656448638, -18.182440426395203, 0.29999999999999999, 2.5580499431848578,
             3.3580499431848576),
      ArcElm(ckCcwArc, 22.621134214769715, -18.216661208252347, 0.26000000000000001, -3.0251353639947411,
             -1.8251353639947412),
      LineElm(22.555716716093322, -18.468296958627615, 22.564549259689954, -18.470593146304367)},
     {21.932342965718888, -17.627244584451997},
     {22.641566622642074, -19.055504118289797},
     false,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCcwArc, 28.53054881628745, 10.726847665377591, 0.26000000000000001, 2.4131128144048084,
             3.0131128144048085),
      ArcElm(ckCcwArc, 28.528561609497235, 10.714001817652607, 0.26000000000000001, 2.9631128144048091,
             4.1631128144048093)},
     {27.941536266766573, 11.301044776951324},
     {28.398727723003088, 9.9285344801744859},
     false,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCcwArc, -14.791743964400123, -10.079874417966634, 0.26000000000000001, 2.0477205377487189,
             2.647720537748719),
      ArcElm(ckCcwArc, -14.798190006180965, -10.091162169733932, 0.26000000000000001, 2.5977205377487249,
             2.7477205377487248),
      LineElm(-15.038281805205735, -9.9913827728573743, -15.460425407375793, -11.007155768731398)},
     {-14.845764318113304, -9.4687901674043893},
     {-15.758052210059448, -11.145175806301991},
     false,
     {25.231999999999999, 292.12799999999999},
     Straight,
     4},
    {{ArcElm(ckCcwArc, -48.887250568899567, -37.765239480383407, 0.26000000000000001, 1.8850715856283005,
             2.4850715856283006),
      ArcElm(ckCcwArc, -48.904122516971576, -37.785007490467038, 0.26000000000000001, 2.3850715856282854,
             2.8850715856282854),
      LineElm(-49.155614925414497, -37.719041071013052, -49.157299098639029, -37.72546186486511)},
     {-48.871030323121595, -37.191758149332088},
     {-49.525102110657983, -37.936010462601985},
     false,
     {-297.54500000000002, -18.114000000000001},
     Straight,
     2},
    {{ArcElm(ckCcwArc, 15.063560481355832, -23.729748020810071, 0.26000000000000001, -1.4097717169321715,
             -0.80977171693217154),
      ArcElm(ckCcwArc, 15.073194340316544, -23.721021420319293, 0.26000000000000001, -0.85977171693216814,
             1.5402282830678318),
      ArcElm(ckCcwArc, 15.071971808978178, -23.761002733668491, 0.29999999999999999, 1.5402282830678293,
             2.3402282830678294)},
     {14.600376939117986, -24.395705057826468},
     {14.653168599756631, -23.407263973091453},
     false,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCwArc, 42.124133458463803, -27.555458706765453, 0.26000000000000001, -2.5423767098560224,
             -1.9423767098560225),
      ArcElm(ckCwArc, 42.108421393889742, -27.534756825661759, 0.26000000000000001, -2.5923767098560142,
             -2.4423767098560143),
      ArcElm(ckCwArc, 42.142538756936638, -27.513876080015919, 0.29999999999999999, -3.3923767098560198,
             -2.59237670985602)},
     {42.254569937483502, -28.165830770730206},
     {41.42159987990874, -26.946860588982961},
     true,
     {0, 0},
     Straight,
     1},
    {{ArcElm(ckCwArc, -6.0711661738598979, 23.532702508925897, 0.26000000000000001, -3.1100175955260707,
             -2.5100175955260706),
      ArcElm(ckCwArc, -6.0732838912039746, 23.558605252557829, 0.26000000000000001, -5.4100175955260719,
             -3.010017595526072),
      ArcElm(ckCwArc, -6.0989799768994999, 23.527950543622197, 0.29999999999999999, 0.073167711653513212,
             0.87316771165351326)},
     {-6.522171538055999, 23.237204743066453},
     {-5.2981543783504668, 23.603249805204012},
     true,
     {0, 0},
     Straight,
     3},
    {{ArcElm(ckCcwArc, -27.764573626787904, -36.112978511867809, 0.26000000000000001, -1.713127790973443,
             -1.1131277909734432),
      ArcElm(ckCcwArc, -27.715945557334006, -36.094804092013213, 0.26000000000000001, -1.3131277909734482,
             -0.81312779097344823),
      ArcElm(ckCcwArc, -27.743434743136174, -36.06574648261509, 0.29999999999999999, -0.81312779097344146,
             -0.013127790973441411)},
     {-27.825174783877827, -36.81582937392789},
     {-26.855303914229292, -36.058757657766243},
     false,
     {0, 0},
     Straight,
     3},
};

// Chains of that kind whose way in does not start the first arc far enough on, refused where the plain
// program is not clean either (0xB054, 0xB057, 0xB143; each refused 0xB058 before, as a chain alone).
const SmallToolChain FirstArcNotRunOnFromTheWayIn[] = {
    {{ArcElm(ckCcwArc, -13.145203511966153, 1.7844514497294204, 0.29999999999999999, -2.909449049575358,
             -2.1094490495753577),
      ArcElm(ckCcwArc, -13.124041479866813, 1.719169122456315, 0.26000000000000001, -2.3094490495753597,
             -1.1094490495753597)},
     {-13.621469509562845, 1.9212118761197716},
     {-12.541589687386921, 1.5622191756206407},
     false,
     {0, 0},
     Straight,
     2},
    {{ArcElm(ckCcwArc, 40.263913413029144, -16.565038502272458, 0.29999999999999999, -2.795524648901742,
             -1.995524648901742),
      ArcElm(ckCcwArc, 40.259136611369293, -16.607135313841599, 0.26000000000000001, -2.0455246489017442,
             0.35447535109825568),
      LineElm(40.502972079262904, -16.516889734464524, 40.488337610905539, -16.477348712467396)},
     {39.790059579410183, -16.360298755166955},
     {40.793145319699271, -15.949306784626526},
     false,
     {0, 0},
     Straight,
     4},
    {{ArcElm(ckCcwArc, 30.298611797408558, 30.511142449423726, 0.26000000000000001, 0.36820166962387874,
             0.96820166962387866),
      ArcElm(ckCcwArc, 30.277963120930728, 30.52692436990651, 0.26000000000000001, 0.86820166962387768,
             1.0182016696238776),
      LineElm(30.414436464660792, 30.748227389432085, 30.400747964426071, 30.756668825982235)},
     {30.807052859553938, 30.416250839950276},
     {30.502388551730022, 31.270765113262751},
     false,
     {0, 0},
     Straight,
     2},
};

// Each request is staged, its program run in rs274 with the tool as given and a hair smaller keeping the
// tool off the chain, or refused where the plain program of the request is not clean either; the judge
// agrees with rs274 on the plain program.
TEST_F(CompensationRoundingTest, AnArcWrittenWithIAndJRunsOnPastItsEndToTheCornerTheControlCutsBack) {
    REQUIRE_RS274();
    withAHairSmallerTool = true;
    CutSmallToolChains(ArcRunOnToTheCorner, "run on");
    CutSmallToolChains(ArcCornerNotRunOn, "not run on");
    CutSmallToolChains(FirstArcRunOnFromTheWayIn, "first run on");
    CutSmallToolChains(FirstArcNotRunOnFromTheWayIn, "first not run on");
}

} // namespace
} // namespace cam_test
