/*
 * Checks which elements a selection window takes. The rule depends on the kind: lines and hatch
 * segments by crossing the window, circles and arcs by sampled points, curves by their stored
 * points, ellipses and notes by a single position, and dimensions by the parts they expand to in
 * the form's draw buffer. The tests place small windows where these rules give another answer than
 * the visible outline would.
 */
#include "display/WindowTest.h"
#include "edit/EditFixture.h"

#include <cmath>

namespace {

using namespace test_support;

using edit_test::EditFixture;
using EntityInWindowTest = EditFixture;

// The corners may be given in either order.
bool Inside(CommandEngine& form, int index, tgPoint a, tgPoint b) {
    return EntityInWindow(form, form.Entities[index], TrapWindow::FromCorners(a, b));
}

TEST_F(EntityInWindowTest, EachKindIsTestedByWhatItIsMadeOf) {
    // The circle's samples near angle 0 lie at 0 and 0.087: (100, 0) and about (99.62, 8.69). A window
    // between them, touching the circle only in between, does not take it.
    const int circle = Circle(0, 0, 100);
    const int arc = Arc(0, 0, 50, 1.0, 1.05); // shorter than one step: only its start point counts
    const int line = Line(-200, -200, 200, -200);
    const int point = Point(300, 0);
    // The outline's leftmost point is (-320, 0), half the axis of 40 from the centre. The window
    // around it below is still expected to miss, since only the centre counts.
    const int ellipse = Ellipse(-300, 0, 40, 20);
    const int note = form.AddNote(1, 0, 200, 0, 3.5, "ABC", "", false, true);
    // The window from (40, 270) to (60, 300) lies between the first two of these points and holds
    // neither, so it must not take the curve.
    const tgPoint curvePoints[] = {{0, 250}, {100, 290}, {200, 250}};
    const int curve = form.AddCurve(1, 0, 1, curvePoints, false, true);
    const int hatch = form.AddHatch(1, 0, 1, {{-250, 100, -150, 100}}, true);
    struct Case {
        const char* what;
        int index;
        tgPoint a, b;
        bool inside;
    } cases[] = {
        {"circle between two samples", circle, {99.9, 3}, {100.5, 5}, false},
        {"circle at a sample, corners in either order", circle, {100.5, 8.8}, {99.5, -0.1}, true},
        {"circle, window wholly inside it", circle, {-10, -10}, {10, 10}, false},
        {"arc at its start point",
         arc,
         {50 * std::cos(1.0) - 0.01, 50 * std::sin(1.0) - 0.01},
         {50 * std::cos(1.0) + 0.01, 50 * std::sin(1.0) + 0.01},
         true},
        {"arc where no sample falls",
         arc,
         {50 * std::cos(1.04) - 0.001, 50 * std::sin(1.04) - 0.001},
         {50 * std::cos(1.04) + 0.001, 50 * std::sin(1.04) + 0.001},
         false},
        {"line crossing the window, ends outside", line, {-10, -210}, {10, -190}, true},
        {"line beside the window", line, {-10, -199}, {10, -190}, false},
        {"point on the window's edge", point, {300, 0}, {310, 10}, true},
        {"ellipse by its centre only", ellipse, {-305, -5}, {-295, 5}, true},
        {"ellipse outline without its centre", ellipse, {-325, -5}, {-315, 5}, false},
        {"note by its insertion point", note, {-1, 199}, {1, 201}, true},
        {"curve between its stored points", curve, {40, 270}, {60, 300}, false},
        {"curve at a stored point", curve, {95, 285}, {105, 295}, true},
        {"hatch segment crossing", hatch, {-200, 90}, {-190, 110}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inside(form, c.index, c.a, c.b), c.inside);
    }
}

TEST_F(EntityInWindowTest, AnnotationsAreTestedByTheirExpansion) {
    // A horizontal dimension from (0, 0) to (100, 0) with its line at y = 20 and the text above it.
    const int dim = form.AddLinearDim(1, 1, {50, 20}, {0, 0}, {100, 0}, 1.5707963267948966, 0, 1, 1, false,
                                      false, false, "100", "", "", true);
    // Expanding fills the form's draw buffer, from which the loop below reads the text's anchor.
    // That gives a window around the real anchor instead of a position worked out by hand.
    ASSERT_TRUE(form.ExpandEntity(form.Entities[dim], false));
    tgPoint anchor{};
    for (int i = 0; i < form.DrawBufCount; ++i)
        if (form.DrawBuf[i].Kind == dbText) anchor = {form.DrawBuf[i].P[0], form.DrawBuf[i].P[1]};
    // The text anchor alone (the dimension line lies below it) takes the dimension.
    EXPECT_TRUE(Inside(form, dim, {anchor.X - 0.01, anchor.Y - 0.01}, {anchor.X + 0.01, anchor.Y + 0.01}));
    EXPECT_FALSE(Inside(form, dim, {200, 200}, {210, 210}));
    // The draw buffer part alone: triangles are never tested.
    form.DrawBufCount = 0;
    // The triangle lies wholly within the window and is still not taken. It stays in the buffer
    // for the next check, so only the dot can make that one true.
    form.AddDrawBuf(dbFilledTriangle, {0, 0, 10, 0, 5, 5});
    EXPECT_FALSE(DrawBufInRect(form, TrapWindow::FromCorners({-1, -1}, {11, 6})));
    form.AddDrawBuf(dbDot, {20, 0, 1});
    // The window starts at x = 20.5, beyond the dot's centre at 20, and holds (21, 0), so the dot
    // is not taken by its centre.
    EXPECT_TRUE(DrawBufInRect(form, TrapWindow::FromCorners({20.5, -0.5}, {21.5, 0.5})));
}

TEST_F(EntityInWindowTest, AnArcOfADamagedFileIsSampledNoFurtherThanOneTurn) {
    const int arc = Arc(0, 0, 10, 0, 1);
    ArcGeom g = form.Entities[arc].Geometry<ArcGeom>();
    // Steps of about 0.087 up to this angle would never come to an end, so the test returns only
    // if the sampling is limited. The window begins about 141 from the centre of a circle of
    // radius 10, so no sample can fall in it.
    g.End = 1e300;
    form.Entities[arc].SetGeometry(g);
    EXPECT_FALSE(Inside(form, arc, {100, 100}, {110, 110}));
}

} // namespace
