// The closing of a chain's joints whose ends a drawing leaves micrometres apart.
#include "cam/path/ChainJoint.h"
#include "cam/CamFixture.h"

#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

double Apart(const tgPoint& a, const tgPoint& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

bool IsArc(const tgContourElm& e) {
    return e.Kind == ckCwArc || e.Kind == ckCcwArc;
}

// How far the point lies from the element's line or circle.
double OffCourse(const tgContourElm& e, const tgPoint& p) {
    // The whole circle counts, not just the arc's sweep: a point on the circle beyond the arc's
    // ends gives 0.
    if (IsArc(e)) return std::fabs(Apart({e.CX, e.CY}, p) - e.R);
    const double dx = e.X2 - e.X1, dy = e.Y2 - e.Y1;
    // The cross product divided by the length is the distance from the endless line. For a line
    // from (0, 0) to (10, 0) and the point (12, 3) it is 30 / 10 = 3. The element must have a
    // length.
    return std::fabs((p.X - e.X1) * dy - (p.Y - e.Y1) * dx) / std::hypot(dx, dy);
}

// The table's joints: two elements in run order whose ends lie a few micrometres apart, and which of
// them is to keep its course (its line or circle) through the closing.
struct JointCase {
    const char* name;
    tgContourElm before, after;
    bool beforeKeeps, afterKeeps;
};

TEST(ChainJoint, TheEndsMeetAndEachElementKeepsItsKindAndAsMuchOfItsCourseAsTheGapAllows) {
    const double pi = std::acos(-1.0), gap = 1e-5;
    // Both courses can be kept where they cross near the joint: in the first row y = 0 and x = 10
    // cross at (10, 0), so the first line is only trimmed. Parallel or tangent courses a gap apart
    // may not cross at all, so something has to shift; between a line and an arc it is the line.
    // Arc angles are given with A1 below A2 in both directions, so a clockwise arc starts at A2.
    const JointCase cases[] = {
        {"a corner of two lines, the first running past it", LineElm(0, 0, 10 + gap, 0),
         LineElm(10, 0, 10, 10), true, true},
        {"two lines in line, one a hair aside", LineElm(0, 0, 10, 0), LineElm(10, gap, 20, gap), false,
         false},
        {"a side a hair off its fillet's tangent point", LineElm(5, -gap, 15, -gap),
         ArcElm(ckCcwArc, 15, 5, 5, -pi / 2, 0), false, true},
        {"a fillet ending a hair off the side after it", ArcElm(ckCcwArc, 15, 5, 5, -pi / 2, 0),
         LineElm(20 + gap, 5, 20 + gap, 25), true, false},
        {"two arcs meeting at a corner", ArcElm(ckCcwArc, 0, 0, 10, 0, pi / 3),
         ArcElm(ckCwArc, 10 * std::cos(pi / 3) + gap, 10 * std::sin(pi / 3) + 5, 5, pi, 1.5 * pi), true,
         true},
        {"two tangent arcs of a curve, a hair apart", ArcElm(ckCcwArc, 0, 0, 40, 0, 0.3),
         ArcElm(ckCcwArc, 20 * std::cos(0.3), 20 * std::sin(0.3) + gap, 20, 0.3, 0.6), false, false},
        {"a clockwise arc after a line", LineElm(0, 10 + gap, 10, 10 + gap),
         ArcElm(ckCwArc, 10, 0, 10, 0, pi / 2), false, true},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // CloseJoint changes its arguments in place, so it works on copies and the drawn elements
        // stay for comparison.
        tgContourElm before = c.before, after = c.after;
        const tgPoint end = ElementEnd(before), start = ElementStart(after);
        ASSERT_TRUE(CloseJoint(before, after));
        const tgPoint joint = ElementEnd(before);
        EXPECT_LT(Apart(joint, ElementStart(after)), 1e-12);
        // The joint may not wander: it stays within two gaps, 2e-5, of both drawn ends.
        EXPECT_LT(Apart(joint, end), 2 * gap);
        EXPECT_LT(Apart(joint, start), 2 * gap);
        for (const auto& [now, drawn, keeps] :
             {std::tuple{before, c.before, c.beforeKeeps}, std::tuple{after, c.after, c.afterKeeps}}) {
            EXPECT_EQ(now.Kind, drawn.Kind);
            EXPECT_FALSE(Collapsed(now, drawn));
            if (IsArc(now)) {
                EXPECT_NEAR(now.A2 - now.A1, drawn.A2 - drawn.A1, 1e-3) << "the arc keeps its sweep";
            }
            if (keeps) {
                // Both ends are checked, since an element turned about its far end would still
                // pass there.
                EXPECT_LT(OffCourse(drawn, ElementStart(now)), 1e-12);
                EXPECT_LT(OffCourse(drawn, ElementEnd(now)), 1e-12);
                if (IsArc(now)) {
                    // Compared exactly, because a kept arc may change only its angles.
                    EXPECT_TRUE(now.CX == drawn.CX && now.CY == drawn.CY && now.R == drawn.R);
                }
            } else if (IsArc(now)) {
                // The centre is allowed a hundred times the gap, since refitting an arc to a moved
                // end can shift its centre further than the end itself.
                EXPECT_LT(Apart({now.CX, now.CY}, {drawn.CX, drawn.CY}), 1e-3) << "the centre moves a hair";
            }
        }
    }
}

TEST(ChainJoint, EndsThatMetStayAsDrawnAndAnElementClosedPastItsLengthCollapses) {
    tgContourElm a = LineElm(0, 0, 10, 0), b = LineElm(10, 0, 10, 10);
    // False means there was nothing to close, and the coordinates must come back untouched.
    EXPECT_FALSE(CloseJoint(a, b));
    EXPECT_EQ(a.X2, 10);
    EXPECT_EQ(b.X1, 10);

    const tgContourElm shortLine = LineElm(10, 0, 10.0002, 0);
    // Drawn towards +X, the line would now run from 10.0001 back to 10.00005, so the closing has
    // used up more than its length.
    EXPECT_TRUE(Collapsed(LineElm(10.0001, 0, 10.00005, 0), shortLine)) << "runs backwards";
    // The length need not be exactly zero: 0.00001 left of a drawn 0.0002 already counts as
    // collapsed.
    EXPECT_TRUE(Collapsed(LineElm(10, 0, 10.00001, 0), shortLine)) << "no length";
    EXPECT_FALSE(Collapsed(LineElm(10, 0, 10.0003, 0), shortLine));
    const tgContourElm shortArc = ArcElm(ckCcwArc, 0, 0, 10, 0, 2e-5);
    // The start angle 1e-5 has passed the end angle 0.5e-5, the arc's form of running backwards; a
    // sweep that grows from 2e-5 to 3e-5 is fine.
    EXPECT_TRUE(Collapsed(ArcElm(ckCcwArc, 0, 0, 10, 1e-5, 0.5e-5), shortArc));
    EXPECT_FALSE(Collapsed(ArcElm(ckCcwArc, 0, 0, 10, 0, 3e-5), shortArc));
}

} // namespace
} // namespace cam_test
