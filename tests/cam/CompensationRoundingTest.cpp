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

} // namespace
} // namespace cam_test
