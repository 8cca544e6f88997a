// The pockets against their walls and islands. Every program a pocket command writes must run in rs274,
// and no move below the top of the part, plunges, helices and links included, may bring the tool into
// a wall or an island (grown by the finishing allowance) by more than a thousandth.
#include "cam/CamFixture.h"
#include "cam/RandomOutlines.h"
#include "cam/SweptArea.h"
#include "cam/program/PocketNc.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"
#include "support/SanitizerRun.h"

#include <random>
#include <sstream>

namespace cam_test {
namespace pocket_safety {

using namespace test_support;

// How far the tool may reach into the material.
constexpr double Gouge = 0.001;
// The chords of the outlines and of the offsets, within this of their arcs.
constexpr double OutlineChord = 0.00001;

// A closed outline as drawn (lines, arcs and circles) and as a counter-clockwise polygon whose
// chords lie within OutlineChord of its arcs.
struct Outline {
    std::vector<tgContourElm> elements;
    ClipperLib::Path polygon;
};

// The points of the arc about c from angle a to b (either way round), without its start.
void AddArcPoints(ClipperLib::Path& path, const tgPoint& c, double r, double a, double b) {
    const int n = std::max(2, int(std::fabs(b - a) / std::acos(1 - OutlineChord / r)) + 1);
    for (int i = 1; i <= n; ++i) {
        const double t = a + (b - a) * i / n;
        path.push_back(Int(c.X + r * std::cos(t), c.Y + r * std::sin(t)));
    }
}

Outline CircleOutline(double cx, double cy, double r) {
    Outline o{{ArcElm(ckCircle, cx, cy, r, 0, 2 * Pi)}, {}};
    AddArcPoints(o.polygon, {cx, cy}, r, 0, 2 * Pi);
    return o;
}

// Builds an outline side by side, counter-clockwise.
class OutlineBuilder {
public:
    explicit OutlineBuilder(const tgPoint& from) : at_(from) {
        outline_.polygon.push_back(Int(from.X, from.Y));
    }
    OutlineBuilder& LineTo(const tgPoint& p) {
        outline_.elements.push_back(LineElm(at_.X, at_.Y, p.X, p.Y));
        outline_.polygon.push_back(Int(p.X, p.Y));
        at_ = p;
        return *this;
    }
    // An arc about c to p, counter-clockwise or not.
    OutlineBuilder& ArcTo(const tgPoint& c, const tgPoint& p, bool ccw) {
        const double r = std::hypot(at_.X - c.X, at_.Y - c.Y);
        double a = std::atan2(at_.Y - c.Y, at_.X - c.X), b = std::atan2(p.Y - c.Y, p.X - c.X);
        if (ccw && b <= a) b += 2 * Pi;
        if (!ccw && b >= a) b -= 2 * Pi;
        outline_.elements.push_back(ArcElm(ckCcwArc, c.X, c.Y, r, std::min(a, b), std::max(a, b)));
        AddArcPoints(outline_.polygon, c, r, a, b);
        outline_.polygon.back() = Int(p.X, p.Y);
        at_ = p;
        return *this;
    }
    Outline Done() {
        outline_.polygon.pop_back(); // the first point again
        return outline_;
    }

private:
    tgPoint at_;
    Outline outline_;
};

Outline RectOutline(double x0, double y0, double x1, double y1) {
    return OutlineBuilder({x0, y0})
        .LineTo({x1, y0})
        .LineTo({x1, y1})
        .LineTo({x0, y1})
        .LineTo({x0, y0})
        .Done();
}

enum PocketKind { ContourParallel, Zigzag, Island, ZigzagIslands };

// A pocket to cut: the outline, its islands, the command, the start point and the CAM tab's values.
struct PocketCase {
    std::string what;
    Outline outer;
    std::vector<Outline> islands;
    PocketKind kind = ContourParallel;
    tgPoint start;
    double tool = 4, allowance = 0, step = 1.5;
    double helix = 0; // the helix factor, 0 for straight plunges
};

// The outline's elements: L(x1,y1,x2,y2) for a line, A<kind>(cx,cy,r,a1,a2) for an arc or a circle.
void DescribeElements(std::ostringstream& text, const Outline& outline) {
    for (const tgContourElm& e : outline.elements) {
        if (e.Kind == ckLine)
            text << " L(" << e.X1 << "," << e.Y1 << "," << e.X2 << "," << e.Y2 << ")";
        else
            text << " A" << e.Kind << "(" << e.CX << "," << e.CY << "," << e.R << "," << e.A1 << "," << e.A2
                 << ")";
    }
}

std::string Describe(const PocketCase& c) {
    std::ostringstream text;
    text.precision(10);
    text << c.what << ": kind " << c.kind << ", tool " << c.tool << ", allowance " << c.allowance << ", step "
         << c.step << ", helix " << c.helix << ", start (" << c.start.X << ", " << c.start.Y << "), outer";
    DescribeElements(text, c.outer);
    for (const Outline& island : c.islands) {
        text << ", island";
        DescribeElements(text, island);
    }
    return text.str();
}

// The area in the pocket at least `clearance` from its walls and islands: where the tool centre may go.
ClipperLib::Paths CentreArea(const PocketCase& c, double clearance) {
    ClipperLib::Paths pocket{c.outer.polygon};
    for (const Outline& island : c.islands) {
        pocket.push_back(island.polygon);
        std::reverse(pocket.back().begin(), pocket.back().end());
    }
    return Offset(pocket, -clearance, ClipperLib::etClosedPolygon, OutlineChord);
}

class PocketSafetyTest : public CamFixture {
protected:
    PocketSafetyTest() {
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -4;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
        // Four decimals and arcs by their centres: the rounding of three, and the centre a control finds
        // for a half circle given by its radius, move an arc by more than the check allows.
        CamPanel.FloatPoint = 4;
        CamPanel.NcRoutCheck = false;
    }

    int Draw(const Outline& outline) {
        int first = -1;
        for (const tgContourElm& e : outline.elements) {
            const int index = e.Kind == ckLine     ? Line(e.X1, e.Y1, e.X2, e.Y2)
                              : e.Kind == ckCircle ? Circle(e.CX, e.CY, e.R)
                                                   : Arc(e.CX, e.CY, e.R, e.A1, e.A2);
            if (first < 0) first = index;
        }
        return first;
    }

    // A point on the first element of the outline, to pick it by.
    static tgPoint OnFirst(const Outline& outline) {
        const tgContourElm& e = outline.elements.front();
        if (e.Kind == ckLine) return {(e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2};
        const double a = (e.A1 + e.A2) / 2;
        return {e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)};
    }

    // Runs the pocket's command (the zig-zag pocket with islands through its generator, which no
    // command offers): 0 when it wrote a stage, else the one message it showed (-1 for anything else).
    int Cut(const PocketCase& c) {
        ClearDrawing();
        ClearStages(form);
        ui.boxes.clear();
        ToolPos = {};
        CamPanel.EditDiameter = c.tool;
        CamPanel.EditFA = c.allowance;
        CamPanel.EditXY = c.step;
        CamPanel.HelicalModeCheck = c.helix > 0;
        CamPanel.HelicalFacEdit = c.helix;
        const int outer = Draw(c.outer);
        std::vector<int> islands;
        for (const Outline& island : c.islands) islands.push_back(Draw(island));
        if (c.kind == ContourParallel || c.kind == Zigzag) {
            Start(c.kind == Zigzag ? ccZigzagPocket : ccPocket);
            form.CommandEvent(evParams);
            const tgPoint at = OnFirst(c.outer);
            Pick(outer, at.X, at.Y);
            Pair(c.start.X, c.start.Y);
        } else if (c.kind == Island) {
            Start(ccIslandPocket);
            form.CommandEvent(evParams);
            for (size_t i = 0; i <= islands.size(); ++i) {
                const Outline& o = i == 0 ? c.outer : c.islands[i - 1];
                const tgPoint at = OnFirst(o);
                Pick(i == 0 ? outer : islands[i - 1], at.X, at.Y);
                if (Step() != 5) return -1;
                form.CommandEvent(i < islands.size() ? evYes : evNo);
            }
            Pair(c.start.X, c.start.Y);
        } else {
            ToolDiameter = c.tool;
            StartZ = CamPanel.EditBZ, EndZ = CamPanel.EditEZ;
            form.ContourSet = c.outer.elements;
            for (const Outline& island : c.islands)
                form.ContourSet.insert(form.ContourSet.end(), island.elements.begin(), island.elements.end());
            AddStage();
            if (MakePocketNc(form, c.start.X, c.start.Y, false))
                SetStage("zigzag", ToolPos.X, ToolPos.Y, ToolPos.X, ToolPos.Y);
            else
                DropStage();
        }
        if (!CamStges.empty()) return Errors().empty() ? 0 : -1;
        const std::vector<QString> errors = Errors();
        for (int id : {0xB088, 0xB089, 0xB08A, 0xB10A})
            if (errors == std::vector<QString>{Text(id)}) return id;
        return -1;
    }

    void CutsRandomPockets(unsigned seeds, bool traced, int least, double grid = 0);

    // The stage's program through rs274: it runs, and the tool keeps off the walls and islands (grown by
    // the allowance) below the top of the part: its centre stays where the tool keeps off them.
    testing::AssertionResult KeepsOffTheMaterial(const PocketCase& c) {
        QString failure;
        const QString calls = RunRs274(JoinStages({"%", "G00Z50.0"}, {"M30", "%"}), false, failure, c.tool);
        if (!failure.isEmpty()) return testing::AssertionFailure() << "rs274: " << failure.toStdString();
        const ClipperLib::Paths area = CentreArea(c, c.allowance + c.tool / 2 - Gouge);
        const ClipperLib::Paths lines = CentreLinesBelow(ToolMoves(calls), CamPanel.EditBZ - 1e-6);
        const ClipperLib::Paths outside = LeavesArea(lines, area);
        if (outside.empty()) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the tool reaches into the material at (" << outside[0][0].X / Scale << ", "
               << outside[0][0].Y / Scale << ")";
    }
};

// The first plunge's helix is as wide as the factor asks where that fits about the plunge point, else
// as wide as the room there, and a straight plunge where not even half a tool radius fits.
TEST_F(PocketSafetyTest, TheHelixIsTheWidestThatFitsAboutThePlunge) {
    struct Case {
        double side, factor;
        const char* firstTurn; // the line after the feed down to the top
    };
    const Case cases[] = {
        {20, 2, "X14.0Z-0.25"}, // the factor's helix fits
        {10, 2, "X8.0Z-0.25"},  // as wide as the room
        {10, 1, "X7.0Z-0.25"},
        {4.6, 2, nullptr}, // room for a tenth of the tool radius only: straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", factor " << c.factor);
        PocketCase pocket{
            "helix", RectOutline(0, 0, c.side, c.side), {}, ContourParallel, {c.side / 2, c.side / 2}};
        pocket.helix = c.factor;
        ASSERT_EQ(Cut(pocket), 0);
        const std::vector<std::string>& lines = CamStges.back().NcLines;
        const auto approach = std::find(lines.begin(), lines.end(), "G00Z5.0");
        ASSERT_LT(approach + 2, lines.end());
        if (c.firstTurn) {
            EXPECT_EQ(approach[1], "G01Z0.0F100");
            EXPECT_EQ(approach[2], c.firstTurn);
        } else {
            EXPECT_EQ(approach[1], "G01Z-2.0F100");
        }
    }
}

// Pockets drawn from a fixed seed.
class PocketDraws {
public:
    // With a grid, the corners, centres and sizes drawn lie on it, as people draw them.
    explicit PocketDraws(unsigned seed, double grid = 0) : random_(seed), grid_(grid) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    // A length or coordinate drawn between a and b, on the grid where there is one.
    double Size(double a, double b) { return Snap(Uniform(a, b)); }
    double Snap(double v) const { return grid_ > 0 ? std::round(v / grid_) * grid_ : v; }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    // A star-shaped outline about the origin: lines, arcs bulging out or in, and rounded corners.
    Outline Star() {
        for (;;) {
            const int n = 3 + int(Uniform(0, 5));
            std::vector<tgPoint> corners;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * Pi * (i + Uniform(0.1, 0.9)) / n, radius = Uniform(20, 45);
                corners.push_back({Snap(radius * std::cos(a)), Snap(radius * std::sin(a))});
            }
            // Each side a line (sagitta 0) or an arc; a corner between two lines may be rounded.
            std::vector<double> sagitta(n), fillet(n, 0), trim(n, 0);
            for (double& s : sagitta) s = Chance(0.4) ? (Chance(0.5) ? 1 : -1) * Uniform(0.05, 0.25) : 0;
            for (int i = 0; i < n; ++i) {
                const tgPoint &a = corners[(i + n - 1) % n], &b = corners[i], &c = corners[(i + 1) % n];
                const double turn = std::atan2((b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X),
                                               (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y));
                if (sagitta[(i + n - 1) % n] != 0 || sagitta[i] != 0 || turn <= 0 || !Chance(0.5)) continue;
                fillet[i] = Size(0.5, 8);
                trim[i] = fillet[i] * std::tan(turn / 2);
                const double shorter =
                    std::min(std::hypot(b.X - a.X, b.Y - a.Y), std::hypot(c.X - b.X, c.Y - b.Y));
                if (trim[i] > 0.4 * shorter) fillet[i] = trim[i] = 0;
            }
            const auto along = [&](int i, double d) { // d along side i from its start corner
                const tgPoint &a = corners[i], &b = corners[(i + 1) % n];
                const double l = std::hypot(b.X - a.X, b.Y - a.Y);
                return tgPoint{a.X + d * (b.X - a.X) / l, a.Y + d * (b.Y - a.Y) / l};
            };
            const auto length = [&](int i) {
                return std::hypot(corners[(i + 1) % n].X - corners[i].X,
                                  corners[(i + 1) % n].Y - corners[i].Y);
            };
            OutlineBuilder b(along(0, trim[0]));
            for (int i = 0; i < n; ++i) {
                const int j = (i + 1) % n;
                const tgPoint end = along(i, length(i) - trim[j]);
                if (sagitta[i] == 0) {
                    b.LineTo(end);
                } else {
                    const tgPoint &p = corners[i], &q = corners[j];
                    const double l = length(i), s = std::fabs(sagitta[i]) * l,
                                 r = (l * l / 4 + s * s) / (2 * s);
                    const tgPoint left{-(q.Y - p.Y) / l, (q.X - p.X) / l},
                        m{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
                    const double side = sagitta[i] > 0 ? 1 : -1; // out: the centre lies inside
                    b.ArcTo({m.X + side * (r - s) * left.X, m.Y + side * (r - s) * left.Y}, end,
                            sagitta[i] > 0);
                }
                if (fillet[j] > 0) {
                    const tgPoint &p = corners[i], &q = corners[j];
                    const double l = length(i);
                    const tgPoint left{-(q.Y - p.Y) / l, (q.X - p.X) / l};
                    b.ArcTo({end.X + fillet[j] * left.X, end.Y + fillet[j] * left.Y}, along(j, trim[j]),
                            true);
                }
            }
            Outline o = b.Done();
            ClipperLib::Paths simple;
            ClipperLib::SimplifyPolygon(o.polygon, simple);
            if (simple.size() == 1 && ClipperLib::Orientation(o.polygon)) return o;
        }
    }

    // Up to `count` islands, circles and rectangles, each inside the outline and apart from the others
    // by at least 0.3; some gaps come out narrower than the tool.
    std::vector<Outline> Islands(const Outline& outer, int count) {
        std::vector<Outline> islands;
        ClipperLib::Paths taken = Offset({outer.polygon}, -0.3, ClipperLib::etClosedPolygon);
        ClipperLib::Paths room = taken;
        for (int tries = 0; tries < 40 && int(islands.size()) < count; ++tries) {
            const tgPoint c{Size(-35, 35), Size(-35, 35)};
            Outline island;
            if (Chance(0.5)) {
                island = CircleOutline(c.X, c.Y, Size(1.5, 7));
            } else {
                const double w = Size(2, 12), h = Size(2, 12);
                island = RectOutline(c.X - w / 2, c.Y - h / 2, c.X + w / 2, c.Y + h / 2);
            }
            if (AreaOf(Clip({island.polygon}, room, ClipperLib::ctDifference)) > 0) continue;
            islands.push_back(island);
            room = Clip(room, Offset({island.polygon}, 0.3, ClipperLib::etClosedPolygon),
                        ClipperLib::ctDifference);
        }
        return islands;
    }

    // A start point inside the pocket, within `near` of its walls (0: anywhere inside), or outside it.
    tgPoint Start(const PocketCase& c, int where, double near) {
        const ClipperLib::Paths pocket = Clip({c.outer.polygon}, Islands(c), ClipperLib::ctDifference);
        if (where == 2) {
            const double a = Uniform(0, 2 * Pi), d = Uniform(50, 60);
            return {d * std::cos(a), d * std::sin(a)};
        }
        const ClipperLib::Paths core = Offset(pocket, -near, ClipperLib::etClosedPolygon);
        for (int tries = 0; tries < 10000; ++tries) {
            const tgPoint p{Size(-50, 50), Size(-50, 50)};
            const bool in = InArea(pocket, Int(p.X, p.Y)), inCore = InArea(core, Int(p.X, p.Y));
            if (in && (where == 0 || !inCore)) return p;
        }
        return {0, 0};
    }

private:
    static ClipperLib::Paths Islands(const PocketCase& c) {
        ClipperLib::Paths p;
        for (const Outline& island : c.islands) p.push_back(island.polygon);
        return p;
    }
    std::mt19937 random_;
    double grid_;
};

// The seed's curve as a tracer leaves it: hundreds of short lines.
Outline TracedOutline(unsigned seed) {
    const std::vector<tgPoint> points = OutlineDraws(seed).TracedPoints({0, 0});
    OutlineBuilder outline(points.front());
    for (size_t i = 1; i < points.size(); ++i) outline.LineTo(points[i]);
    return outline.LineTo(points.front()).Done();
}

// The pocket of the seed: its shape, kind, tool, start point and plunges; a traced outline takes the
// place of a drawn one, and of the ring.
PocketCase RandomPocket(unsigned seed, bool traced, double grid = 0) {
    PocketDraws draw(seed, grid);
    PocketCase c;
    c.what = "seed " + std::to_string(seed);
    const int kind = int(seed % (traced ? 4 : 5));
    if (kind == 4) {
        // A ring, now and then with an island in it.
        const double outer = draw.Size(15, 40);
        c.outer = CircleOutline(0, 0, outer);
        c.islands.push_back(CircleOutline(0, 0, draw.Size(3, outer - 12)));
        c.kind = Island;
        if (draw.Chance(0.4)) {
            const double rho = (outer + c.islands[0].elements[0].R) / 2, a = draw.Uniform(0, 2 * Pi);
            c.islands.push_back(CircleOutline(draw.Snap(rho * std::cos(a)), draw.Snap(rho * std::sin(a)),
                                              draw.Size(0.5, 2.5)));
        }
    } else {
        c.kind = PocketKind(kind);
        c.outer = traced ? TracedOutline(seed) : draw.Star();
        if (c.kind == Island || c.kind == ZigzagIslands)
            c.islands = draw.Islands(c.outer, 1 + int(draw.Uniform(0, 3)));
    }
    c.tool = grid > 0 ? std::round(draw.Uniform(2, 12)) : draw.Uniform(2, 12);
    c.allowance = seed % 3 == 0 ? draw.Size(0, 0.5) : 0;
    c.step = draw.Snap(draw.Uniform(0.3, 0.9) * c.tool);
    c.helix = seed % 3 == 1 ? 0 : draw.Uniform(0.5, 5);
    c.start = draw.Start(c, int(seed / 5 % 3), c.tool / 2 + c.allowance);
    return c;
}

// Pockets drawn from fixed seeds: at least `least` of them are cut, and each program runs in rs274 and
// keeps the tool off the walls and islands.
void PocketSafetyTest::CutsRandomPockets(unsigned seeds, bool traced, int least, double grid) {
    REQUIRE_RS274();
    int cut = 0;
    for (unsigned seed = 1; seed <= test_support::CasesDrawn(seeds); ++seed) {
        const PocketCase c = RandomPocket(seed, traced, grid);
        SCOPED_TRACE(Describe(c));
        const int outcome = Cut(c);
        if (outcome != 0) {
            EXPECT_EQ(outcome, 0xB088);
            continue;
        }
        ++cut;
        EXPECT_TRUE(KeepsOffTheMaterial(c));
    }
    EXPECT_GE(cut, test_support::LeastOfDrawn(least, seeds));
}

TEST_F(PocketSafetyTest, RandomPockets) {
    CutsRandomPockets(60, false, 48);
}

TEST_F(PocketSafetyTest, RandomTracedPockets) {
    CutsRandomPockets(24, true, 18);
}

// The same pockets drawn as people draw them: corners, centres and sizes on a half-millimetre grid, tools
// of whole millimetres and step-overs of half ones, where the offsets of walls and islands meet exactly.
TEST_F(PocketSafetyTest, RandomPocketsOnAHalfMillimetreGrid) {
    CutsRandomPockets(60, false, 48, 0.5);
}

// The pockets that cut their walls or islands: each is cut, runs in rs274 and keeps the tool off.
TEST_F(PocketSafetyTest, PlungesHelicesAndLinksKeepOffTheWallsAndIslands) {
    REQUIRE_RS274();
    const Outline square10 = RectOutline(0, 0, 10, 10), square20 = RectOutline(0, 0, 20, 20);
    // An outline whose island pocket has a pass with an arc too flat for the kernel to give it a centre.
    Outline flat = OutlineBuilder({24.50640485, 18.10790444})
                       .LineTo({-21.1092056, 36.49516178})
                       .ArcTo({-13.37396459, 16.53814117}, {-32.65486414, 7.244942706}, true)
                       .LineTo({-8.661044423, -18.77304902})
                       .LineTo({17.6772494, -37.26921221})
                       .ArcTo({18.39948074, -36.24076424}, {19.64779174, -36.38582626}, true)
                       .LineTo({25.73914463, 16.03246202})
                       .ArcTo({23.76240615, 16.26217215}, {24.50640485, 18.10790444}, true)
                       .Done();
    flat.elements = {LineElm(24.50640485, 18.10790444, -21.1092056, 36.49516178),
                     ArcElm(ckCcwArc, -13.37396459, 16.53814117, 21.40365915, 1.940563193, 3.590728636),
                     LineElm(-32.65486414, 7.244942706, -8.661044423, -18.77304902),
                     LineElm(-8.661044423, -18.77304902, 17.6772494, -37.26921221),
                     ArcElm(ckCcwArc, 18.39948074, -36.24076424, 1.256711319, -2.183033213, -0.1156877485),
                     LineElm(19.64779174, -36.38582626, 25.73914463, 16.03246202),
                     ArcElm(ckCcwArc, 23.76240615, 16.26217215, 1.990040638, -0.1156877485, 1.187627849)};
    PocketCase cases[] = {
        {"a helix wider than the square", square10, {}, ContourParallel, {5, 5}},
        {"a zig-zag helix wider than the square", square10, {}, Zigzag, {5, 5}},
        {"an island pocket's helix wider than the square", square10, {}, Island, {5, 5}},
        {"no helix fits", RectOutline(0, 0, 4.6, 4.6), {}, ContourParallel, {2.3, 2.3}},
        {"a zig-zag start outside", square20, {}, Zigzag, {40, 10}},
        {"a zig-zag start inside, a millimetre from a side", square20, {}, Zigzag, {1, 10}},
        {"a zig-zag start outside a circle", CircleOutline(0, 0, 20), {}, Zigzag, {40, 30}},
        {"an island in a ring",
         CircleOutline(0, 0, 25),
         {CircleOutline(0, 0, 8), CircleOutline(16.5, 0, 2)},
         Island,
         {40, 0}},
        {"a pass with a flat arc",
         flat,
         {CircleOutline(-27.93903463, 20.61322741, 4.114203385)},
         Island,
         {17.41579051, -11.15889915},
         2.890773606,
         0,
         1.104498624,
         1.837657023},
    };
    cases[0].helix = cases[1].helix = cases[2].helix = cases[3].helix = 2;
    cases[7].step = 3;
    for (const PocketCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        const int outcome = Cut(c);
        EXPECT_EQ(outcome, 0);
        if (outcome == 0) {
            EXPECT_TRUE(KeepsOffTheMaterial(c));
        }
    }
}

// A smooth wavy outline as a trace gives it, a thousand short lines through points of the curve of
// radius 50 + 2 sin(12 a) about the origin (every bend 6 or more in radius): both pockets are cut, run in
// rs274 and keep the tool off the wall.
TEST_F(PocketSafetyTest, TracedOutlinesOfManyLines) {
    REQUIRE_RS274();
    constexpr int n = 1000;
    const auto corner = [](int i) {
        const double a = 2 * Pi * i / n, r = 50 + 2 * std::sin(12 * a);
        return tgPoint{r * std::cos(a), r * std::sin(a)};
    };
    OutlineBuilder wavy(corner(0));
    for (int i = 1; i <= n; ++i) wavy.LineTo(corner(i % n));
    const Outline outline = wavy.Done();
    for (PocketKind kind : {ContourParallel, Zigzag}) {
        const PocketCase c{"a wavy outline of 1,000 lines", outline, {}, kind, {0, 0}, 6, 0, 3};
        SCOPED_TRACE(kind);
        ASSERT_EQ(Cut(c), 0);
        EXPECT_TRUE(KeepsOffTheMaterial(c));
    }
}

} // namespace pocket_safety
} // namespace cam_test
