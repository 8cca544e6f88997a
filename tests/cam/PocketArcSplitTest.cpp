// Pockets of circles and rounded rectangles as drawings give them: a circle as one element or as arcs
// split anywhere, down to an arc of a hundredth of a degree, and rounded corners split likewise, with
// tools up to the width of the pocket. An arc of nearly a full turn is one kernel curve whose bulge runs
// into the thousands. Wherever Clipper's offset of the outline by the tool radius leaves room, the pocket
// is cut, runs in rs274, keeps the tool off the outline and comes to every piece of its area; where it
// leaves none, the request is refused for want of room.
#include "cam/CamCase.h"
#include "support/SanitizerRun.h"

#include <sstream>

namespace cam_test::arc_split {
namespace {

using cam_cases::CamCase;

constexpr double Degree = Pi / 180;

// A circle about (cx, cy) drawn as arcs, counter-clockwise from the angle `from`, each turning by one of
// the sweeps in degrees, the last closing the turn; no sweeps: one circle element.
Outline SplitCircle(double cx, double cy, double r, double from, const std::vector<double>& sweeps) {
    if (sweeps.empty()) return {ArcElm(ckCircle, cx, cy, r, 0, 2 * Pi)};
    Outline outline;
    double at = from * Degree;
    for (const double sweep : sweeps) {
        outline.push_back(ArcElm(ckCcwArc, cx, cy, r, at, at + sweep * Degree));
        at += sweep * Degree;
    }
    outline.push_back(ArcElm(ckCcwArc, cx, cy, r, at, from * Degree + 2 * Pi));
    return outline;
}

// The 40 x 20 rectangle with corners of radius 5 from (0, 0), counter-clockwise; each corner is drawn as
// arcs split at the sweeps in degrees, the last closing its quarter.
Outline RoundedRectangle(const std::vector<double>& sweeps) {
    const double r = 5, w = 40, h = 20;
    const tgPoint centres[] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
    Outline outline;
    for (int k = 0; k < 4; ++k) {
        const tgPoint& c = centres[k];
        const double from = (k * 90 - 90) * Degree;
        const tgPoint start{c.X + r * std::cos(from), c.Y + r * std::sin(from)};
        const tgPoint& before = centres[(k + 3) % 4];
        const double back = from;
        outline.push_back(
            LineElm(before.X + r * std::cos(back), before.Y + r * std::sin(back), start.X, start.Y));
        double at = from;
        for (const double sweep : sweeps) {
            outline.push_back(ArcElm(ckCcwArc, c.X, c.Y, r, at, at + sweep * Degree));
            at += sweep * Degree;
        }
        outline.push_back(ArcElm(ckCcwArc, c.X, c.Y, r, at, from + Pi / 2));
    }
    return outline;
}

struct Figure {
    std::string what;
    Outline outline;
    tgPoint start;
    double width; // the widest tool that may fit
};

std::vector<Figure> Figures() {
    std::vector<Figure> figures;
    const auto circle = [&](double from, const std::vector<double>& sweeps) {
        std::ostringstream what;
        what << "circle from " << from << " degrees, arcs of";
        for (const double s : sweeps) what << " " << s;
        figures.push_back({what.str(), SplitCircle(30, 20, 10, from, sweeps), {30, 20}, 20});
    };
    circle(0, {});
    for (const double from : {-90.0, 37.0})
        for (const double first : {0.01, 0.1, 90.0, 270.0, 359.9, 359.99}) circle(from, {first});
    circle(-90, {0.01, 179.99});
    circle(-90, {120, 120});
    circle(12.5, {359.98, 0.01});
    for (const std::vector<double>& sweeps :
         {std::vector<double>{}, {0.01}, {1}, {45}, {89.99}, {0.01, 89.98}}) {
        std::ostringstream what;
        what << "rounded rectangle, corners of arcs of";
        for (const double s : sweeps) what << " " << s;
        figures.push_back({what.str(), RoundedRectangle(sweeps), {20, 10}, 20});
    }
    return figures;
}

class PocketArcSplitTest : public cam_cases::CamCaseTest {
protected:
    // The pocket of the figure with the tool, four decimals; 0 when staged and checked, else the refusal.
    int PocketOf(const Figure& f, double tool) {
        CamCase c;
        c.kind = "pocket";
        c.values = {{"D", tool}, {"FA", 0}, {"XY", std::max(0.4 * tool, 0.5)}};
        c.decimals = 4;
        c.start = f.start;
        c.groups = {f.outline};
        const int outcome = Machine(c);
        if (outcome == 0) CheckPocket(c, false, nullptr, CamPanel.EditR);
        return outcome;
    }
};

// The circle of an arc turning 359.9 degrees from -90 and one of 0.1 back to its start, tool 4, step-over
// 2, start at the centre, with the short arc's radius as drawn and 0.0004 off either way: its offset is one
// circle of radius 8, and it is pocketed clean, where it was refused as having no room for the tool.
TEST_F(PocketArcSplitTest, ACircleOfAnArcAndATenthOfADegreeIsPocketed) {
    REQUIRE_RS274();
    for (const double off : {0.0, 0.0004, -0.0004}) {
        SCOPED_TRACE(testing::Message() << "the short arc's radius off by " << off);
        Figure f{"", SplitCircle(0, 0, 10, -90, {359.9}), {0, 0}, 20};
        f.outline.back().R += off;
        CamCase c;
        c.kind = "pocket";
        c.values = {{"D", 4}, {"FA", 0}, {"XY", 2}};
        c.decimals = 4;
        c.groups = {f.outline};
        ASSERT_EQ(Machine(c), 0);
        double uncut = 0;
        CheckPocket(c, true, &uncut, CamPanel.EditR);
    }
}

// Every figure with two tools up to its width, turned across the figures: pocketed wherever Clipper finds
// room for the tool centre a thousandth clear of the outline, else refused for want of room or pocketed
// clean.
TEST_F(PocketArcSplitTest, FiguresOfSplitArcsArePocketedWhereverTheToolFits) {
    REQUIRE_RS274();
    const std::vector<Figure> figures = Figures();
    const std::vector<double> widths = {0.3, 0.6, 0.995, 0.9995, 1.0};
    for (size_t row = 0; row < figures.size(); ++row) {
        // A quarter of the rows where the sanitizers slow the interpreter's runs.
        if (test_support::SanitizerRun && row % 4 != 0) continue;
        const Figure& f = figures[row];
        for (size_t k = 0; k < 2; ++k) {
            const double tool = f.width * widths[(row + 2 * k) % widths.size()];
            SCOPED_TRACE(testing::Message() << f.what << ", tool " << tool);
            // The outline thinned to a tenth of the reach, as the pocket checks take it.
            const ClipperLib::Paths room = Offset({Thinned(PathOf(f.outline), Reach / 10)},
                                                  -(tool / 2 + Reach), ClipperLib::etClosedPolygon, Fine);
            const int outcome = PocketOf(f, tool);
            if (!room.empty())
                EXPECT_EQ(outcome, 0) << "refused where the tool centre has " << AreaOf(room) << " mm2";
            else
                EXPECT_TRUE(outcome == 0 || outcome == 0xB088) << std::hex << outcome;
        }
    }
}

} // namespace
} // namespace cam_test::arc_split
