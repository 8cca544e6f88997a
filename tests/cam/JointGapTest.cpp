// Shapes as real drawings give them, their joints micrometres apart, machined in every kind exactly as
// the same shapes with their joints closed: the same stages, the programs alike but for the rounding,
// each through rs274 with the tool kept off the part.
#include "cam/CamCase.h"

#include <random>
#include <regex>

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

constexpr double HalfPi = Pi / 2;

// A circle as two half arcs, so that it has joints.
void AddHole(Outline& outline, double cx, double cy, double r) {
    outline.push_back(ArcElm(ckCcwArc, cx, cy, r, 0, Pi));
    outline.push_back(ArcElm(ckCcwArc, cx, cy, r, Pi, 2 * Pi));
}

struct Shape {
    const char* name;
    std::vector<Outline> groups; // the outline first, counter-clockwise, then its holes
};

std::vector<Shape> Shapes() {
    const Outline roundedRect = {LineElm(35, 0, 45, 0),   ArcElm(ckCcwArc, 45, 5, 5, -HalfPi, 0),
                                 LineElm(50, 5, 50, 25),  ArcElm(ckCcwArc, 45, 25, 5, 0, HalfPi),
                                 LineElm(45, 30, 35, 30), ArcElm(ckCcwArc, 35, 25, 5, HalfPi, Pi),
                                 LineElm(30, 25, 30, 5),  ArcElm(ckCcwArc, 35, 5, 5, Pi, 3 * HalfPi)};
    const Outline slot = {LineElm(30, 0, 60, 0), ArcElm(ckCcwArc, 60, 5, 5, -HalfPi, HalfPi),
                          LineElm(60, 10, 30, 10), ArcElm(ckCcwArc, 30, 5, 5, HalfPi, 3 * HalfPi)};
    const Outline plate = {LineElm(30, 0, 70, 0), LineElm(70, 0, 70, 30), LineElm(70, 30, 30, 30),
                           LineElm(30, 30, 30, 0)};
    Outline left, right;
    AddHole(left, 42, 15, 4);
    AddHole(right, 58, 15, 4);
    return {
        {"rounded_rectangle", {roundedRect}}, {"slot", {slot}}, {"plate_with_holes", {plate, left, right}}};
}

const char* const Kinds[] = {"contour-out", "contour-in", "comp-contour", "contour-line", "pocket", "zigzag"};

// The request of the kind on the shape, with the CAM tab's values.
CamCase Request(const Shape& shape, const std::string& kind) {
    CamCase c;
    c.groups = shape.groups;
    c.values = {{"D", 4}, {"FA", 0}, {"XY", 1.5}, {"BZ", 0},   {"EZ", -2},
                {"Q", 1}, {"R", 2},  {"IZ", 10},  {"helix", 0}};
    // Picked a hair inside, as a click would: exactly on a side, the rounding would choose the way round.
    c.pickFirst = true, c.pickAside = -0.01;
    const tgContourElm& first = shape.groups.front().front();
    c.kind = kind, c.variant = "out";
    if (kind == "contour-out" || kind == "contour-in") {
        c.kind = "contour", c.variant = kind.substr(8);
        c.start = Aside(first, 0.5, c.variant == "out" ? 5 : -3);
    } else if (kind == "comp-contour" || kind == "contour-line") {
        c.start = Aside(first, 0.5, 8);
        c.profile = {LineElm(3, 0, 3, -2)};
    } else {
        c.start = Aside(first, 0.5, -3);
        // The zig-zag pocket takes the outline alone: it cuts through the holes.
        if (kind == "zigzag") c.groups.resize(1);
        if (kind == "pocket" && shape.groups.size() > 1) {
            c.kind = "island-pocket";
            for (size_t i = 0; i < shape.groups.size(); ++i) c.picks.push_back(int(i));
        }
    }
    return c;
}

// Opens the outline's joints of the list: at each, the line beside it (after it where both are lines)
// has its end there moved `gap` in a random direction. With `holes`, every hole's second half is turned
// `gap` along its circle as well, which moves both its joints.
std::vector<Outline> Opened(std::vector<Outline> groups, const std::vector<size_t>& joints, double gap,
                            bool holes, std::mt19937& random) {
    std::uniform_real_distribution<double> angle(0, 2 * Pi);
    const auto shift = [&] {
        const double a = angle(random);
        return tgPoint{gap * std::cos(a), gap * std::sin(a)};
    };
    Outline& outline = groups.front();
    for (size_t j : joints) {
        tgContourElm &before = outline[j], &after = outline[(j + 1) % outline.size()];
        const tgPoint v = shift();
        if (after.Kind == ckLine)
            after.X1 += v.X, after.Y1 += v.Y;
        else
            before.X2 += v.X, before.Y2 += v.Y;
    }
    // A hole's second half turned along its circle: one joint opens, the other overlaps.
    for (size_t h = 1; holes && h < groups.size(); ++h) {
        tgContourElm& half = groups[h][1];
        const double turn = (angle(random) < Pi ? gap : -gap) / half.R;
        half.A1 += turn, half.A2 += turn;
    }
    return groups;
}

// Whether two programs say the same but for numbers within `slack` of each other.
testing::AssertionResult Alike(const std::vector<std::string>& a, const std::vector<std::string>& b,
                               double slack) {
    if (a.size() != b.size()) return testing::AssertionFailure() << a.size() << " lines against " << b.size();
    static const std::regex number("-?[0-9]+\\.?[0-9]*");
    for (size_t i = 0; i < a.size(); ++i) {
        const auto words = [&](const std::string& line) { return std::regex_replace(line, number, "#"); };
        std::vector<double> x, y;
        for (auto m = std::sregex_iterator(a[i].begin(), a[i].end(), number); m != std::sregex_iterator();
             ++m)
            x.push_back(std::stod(m->str()));
        for (auto m = std::sregex_iterator(b[i].begin(), b[i].end(), number); m != std::sregex_iterator();
             ++m)
            y.push_back(std::stod(m->str()));
        bool same = words(a[i]) == words(b[i]) && x.size() == y.size();
        for (size_t k = 0; same && k < x.size(); ++k) same = std::fabs(x[k] - y[k]) <= slack;
        if (!same) return testing::AssertionFailure() << "line " << i << ": " << a[i] << " against " << b[i];
    }
    return testing::AssertionSuccess();
}

struct Row {
    size_t shape;
    const char* kind;
};

class JointGapTest : public CamCaseTest, public testing::WithParamInterface<Row> {
protected:
    // The stage's program, empty with the refusal when none was written.
    std::vector<std::string> Machined(const CamCase& c, int& outcome) {
        outcome = Machine(c);
        return outcome == 0 ? CamStges.back().NcLines : std::vector<std::string>{};
    }
};

TEST_P(JointGapTest, JointsMicrometresApartMachineAsClosedOnes) {
    REQUIRE_RS274();
    const Shape shape = Shapes()[GetParam().shape];
    const CamCase closed = Request(shape, GetParam().kind);
    int outcome = 0;
    const std::vector<std::string> program = Machined(closed, outcome);
    ASSERT_EQ(outcome, 0);
    CheckProgram(closed, false);
    std::mt19937 random(unsigned(GetParam().shape + 1));
    const size_t n = shape.groups.front().size();
    std::vector<size_t> all(n);
    for (size_t j = 0; j < n; ++j) all[j] = j;
    const struct {
        const char* name;
        std::vector<size_t> joints;
        double gap;
        bool holes;
    } variants[] = {
        {"the first joint 0.000001 apart", {0}, 1e-6, false},
        {"two joints 0.00001 apart", {1, n - 1}, 1e-5, true},
        {"every joint 0.0001 apart", all, 1e-4, true},
        {"every joint 0.0004 apart", all, 4e-4, true},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        CamCase opened = closed;
        opened.groups = Opened(closed.groups, v.joints, v.gap, v.holes, random);
        int openedOutcome = -1;
        const std::vector<std::string> written = Machined(opened, openedOutcome);
        ASSERT_EQ(openedOutcome, 0);
        EXPECT_TRUE(Alike(written, program, WrittenUnit() + 2 * v.gap));
        CheckProgram(opened, false);
    }
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (size_t s = 0; s < Shapes().size(); ++s)
        for (const char* kind : Kinds) rows.push_back({s, kind});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndKinds, JointGapTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             std::string name =
                                 std::string(Shapes()[info.param.shape].name) + "_" + info.param.kind;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A joint wider than the chaining tolerance is a break: the contour is refused as not closed.
TEST_F(CamCaseTest, AJointWiderThanTheChainingToleranceIsRefusedAsOpen) {
    const Shape shape = Shapes().front();
    CamCase c = Request(shape, "contour-out");
    std::mt19937 random(1);
    c.groups = Opened(c.groups, {2}, 0.001, false, random);
    EXPECT_EQ(Machine(c), 0xB045);
}

} // namespace
} // namespace cam_test::cam_cases
