/*
 * Checks how text is drawn as strokes from a vector font, along a straight line and around an arc.
 * The font here holds one glyph, the full-width A, so any other character shows only in the room
 * it takes. Each test lays text out into a PanelStore, reads the lines back with Lines and
 * compares them through ExpectLines, mostly with what ExpectedAs computes from the glyph's design
 * points. The case tables give just a position and a turn for each visible character.
 */
#include "trace/StrokeText.h"
#include "files/panel/CADPanelStore.h"
#include "support/StrokeFontBytes.h"
#include "trace/VectorFontGlyphs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using std::numbers::pi;

using test_support::FullWidthA;
using test_support::StrokeGlyphA;
const std::string A = test_support::FullWidthACp932;

// The font is parsed on the first call and kept for the rest of the run, so the reference stays
// valid across tests.
const VectorFontGlyphs& TinyFont() {
    static const VectorFontGlyphs font = [] {
        QString problem;
        std::optional<VectorFontGlyphs> parsed =
            VectorFontGlyphs::Parse(test_support::StrokeFontBytes({{FullWidthA, StrokeGlyphA}}), &problem);
        EXPECT_TRUE(parsed) << problem.toStdString();
        return *parsed;
    }();
    return font;
}

struct Line {
    double x1, y1, x2, y2;
};

std::vector<Line> Lines(const PanelStore& panel) {
    std::vector<Line> lines;
    for (int i = 0; i < panel.EntityCount(); ++i) {
        Line l{};
        // The layout must produce lines only; an entity of another kind fails here instead of
        // being skipped.
        EXPECT_EQ(panel.Entities[static_cast<size_t>(i)].Kind, pkLine);
        EXPECT_TRUE(panel.GetLine(i, l.x1, l.y1, l.x2, l.y2));
        lines.push_back(l);
    }
    return lines;
}

// Where a character stands and how it is turned.
struct Placement {
    double x, y, degrees;
};

// The full-width A's three lines drawn at each placement, straight from the glyph's design points:
// (u, v) scaled by W/100 and H/100, sheared by the slant, turned and moved to the origin; lines shorter
// than 0.00005 are left out.
std::vector<Line> ExpectedAs(const std::vector<Placement>& placements, double w, double h, double slant) {
    // Five design points serve three strokes: 0 to 1 and 1 to 2 are the legs, 3 to 4 is the
    // crossbar. At a size of 3.2 point 0 lands at 5 * 0.032 = 0.16 and 17 * 0.032 = 0.544.
    const double u[] = {5, 43, 81, 18, 68}, v[] = {17, 94, 17, 43, 43};
    std::vector<Line> lines;
    for (const Placement& at : placements) {
        double x[5], y[5];
        const double a = at.degrees * pi / 180;
        for (int i = 0; i < 5; ++i) {
            // The shear is applied before the turn, so the slant leans along the character's own
            // baseline at any angle.
            const double gy = v[i] * h / 100, gx = u[i] * w / 100 + std::tan(slant * pi / 180) * gy;
            x[i] = at.x + gx * std::cos(a) - gy * std::sin(a);
            y[i] = at.y + gx * std::sin(a) + gy * std::cos(a);
        }
        for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {3, 4}})
            if (std::hypot(x[to] - x[from], y[to] - y[from]) >= 0.00005)
                lines.push_back({x[from], y[from], x[to], y[to]});
    }
    return lines;
}

void ExpectLines(const std::vector<Line>& actual, const std::vector<Line>& expected,
                 const std::string& what) {
    // Stops this helper when the counts differ, which keeps the loop from indexing past the
    // shorter list. Lines are then compared in order and by direction, so the drawing order of
    // strokes matters too.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-9) << what << ", line " << i;
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-9) << what << ", line " << i;
        EXPECT_NEAR(actual[i].x2, expected[i].x2, 1e-9) << what << ", line " << i;
        EXPECT_NEAR(actual[i].y2, expected[i].y2, 1e-9) << what << ", line " << i;
    }
}

TEST(StrokeText, TheFullWidthAStandsOnItsOriginAsStored) {
    PanelStore panel;
    LayOutStrokeLine(panel, TinyFont(), A, 0, 3.2, {3.2, 3.2, 0});
    ExpectLines(Lines(panel),
                {{0.16, 0.544, 1.376, 3.008}, {1.376, 3.008, 2.592, 0.544}, {0.576, 1.376, 2.176, 1.376}},
                "angle 0");
    // The panel is emptied first because a second layout into it would add to the lines already
    // there.
    panel.Clear();
    LayOutStrokeLine(panel, TinyFont(), A, pi / 2, 3.2, {3.2, 3.2, 0});
    ExpectLines(
        Lines(panel),
        {{-0.544, 0.16, -3.008, 1.376}, {-3.008, 1.376, -0.544, 2.592}, {-1.376, 0.576, -1.376, 2.176}},
        "angle 90: (x, y) becomes (-y, x)");
    EXPECT_EQ(panel.LayerName(panel.Entities[0].Layer), "Layer0");
}

TEST(StrokeText, LineLayoutPlacesCharactersByPitchAlone) {
    struct Case {
        const char* what;
        std::string text;
        double degrees, pitch, w, h, slant; // slant as typed
        std::vector<Placement> placements;
        double drawnSlant; // the slant the characters show
    };
    const double c30 = std::cos(pi / 6), s30 = std::sin(pi / 6);
    // Each character code moves the origin on by the pitch, whether or not it draws. Two unknown
    // two-byte codes at pitch 3 therefore put the A at 6, and "A A" leaves its second A at 6. The
    // glyph's width never enters: pitch 1 with width 3.2 simply overlaps. At zero width the
    // crossbar shrinks to a point and disappears, while the legs remain as upright lines.
    const Case cases[] = {
        {"two characters at 30 degrees", A + A, 30, 5, 3.2, 3.2, 0, {{0, 0, 30}, {5 * c30, 5 * s30, 30}}, 0},
        {"a pitch narrower than the glyph", A + A, 0, 1, 3.2, 3.2, 0, {{0, 0, 0}, {1, 0, 0}}, 0},
        {"width and height apart", A, 0, 3.2, 2, 6, 0, {{0, 0, 0}}, 0},
        {"a slant of 5 shears to the right", A, 0, 3.2, 3.2, 3.2, 5, {{0, 0, 0}}, 5},
        {"a slant of -5 draws like 5", A, 0, 3.2, 3.2, 3.2, -5, {{0, 0, 0}}, 5},
        {"a slant of 30 draws like 10", A + A, 90, 4, 3.2, 3.2, 30, {{0, 0, 90}, {0, 4, 90}}, 10},
        {"a half-width letter draws like its full-width form", "A", 0, 3.2, 3.2, 3.2, 0, {{0, 0, 0}}, 0},
        {"a half-width space advances and draws nothing",
         "A A",
         0,
         3,
         3.2,
         3.2,
         0,
         {{0, 0, 0}, {6, 0, 0}},
         0},
        {"a JIS code without a glyph advances", "\x88\x40" + A, 0, 3, 3.2, 3.2, 0, {{3, 0, 0}}, 0},
        {"a code outside JIS X 0208 advances", "\x98\x80\xEB\x40" + A, 0, 3, 3.2, 3.2, 0, {{6, 0, 0}}, 0},
        {"a control code advances", "\t" + A, 0, 3, 3.2, 3.2, 0, {{3, 0, 0}}, 0},
        {"a lone lead byte at the end is no character", A + "\x82", 0, 3, 3.2, 3.2, 0, {{0, 0, 0}}, 0},
        {"a zero width keeps only the lines with height", A, 0, 3, 0, 3.2, 0, {{0, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        PanelStore panel;
        // The typed slant goes through StrokeSlant before layout, while the expected lines use
        // drawnSlant, so the sign and the limit of 10 are tested along with the drawing.
        LayOutStrokeLine(panel, TinyFont(), c.text, c.degrees * pi / 180, c.pitch,
                         {c.w, c.h, StrokeSlant(c.slant)});
        std::vector<Line> expected = ExpectedAs(c.placements, c.w, c.h, c.drawnSlant);
        ExpectLines(Lines(panel), expected, c.what);
    }
}

TEST(StrokeText, ArcLayoutSpreadsCharactersFromOneAngleToTheOther) {
    struct Case {
        const char* what;
        std::string text;
        double radius, start, end; // degrees
        bool inward;
        std::vector<Placement> placements;
    };
    // Coordinates of the middle character on a quarter arc of radius 10, which stands at 45
    // degrees.
    const double r45 = 10 * std::cos(pi / 4);
    // The characters divide the sweep into one gap fewer than their number: three on a quarter
    // stand 90 / 2 = 45 degrees apart. Outward text runs from the end angle down and is turned by
    // the angle minus 90, so at 180 it stands at 90. Inward text runs from the start angle up and
    // is turned by the angle plus 90, so at 180 it stands at 270. A space counts as a character; a
    // lone lead byte does not, or the two A's would move closer together.
    const Case cases[] = {
        {"outward: first at the end angle, tops away from the centre",
         A + A,
         32,
         0,
         180,
         false,
         {{-32, 0, 90}, {32, 0, -90}}},
        {"inward: first at the start angle, tops towards the centre",
         A + A,
         32,
         0,
         180,
         true,
         {{32, 0, 90}, {-32, 0, 270}}},
        {"three outward on a quarter",
         A + A + A,
         10,
         0,
         90,
         false,
         {{0, 10, 0}, {r45, r45, -45}, {10, 0, -90}}},
        {"three inward on a quarter",
         A + A + A,
         10,
         0,
         90,
         true,
         {{10, 0, 90}, {r45, r45, 135}, {0, 10, 180}}},
        {"half-width letters take their full-width forms",
         "AA",
         32,
         0,
         180,
         false,
         {{-32, 0, 90}, {32, 0, -90}}},
        {"a lone lead byte at the end is no character",
         A + A + "\x82",
         32,
         0,
         180,
         false,
         {{-32, 0, 90}, {32, 0, -90}}},
        {"a space takes its place", "A A", 10, 0, 90, false, {{0, 10, 0}, {10, 0, -90}}},
    };
    for (const Case& c : cases) {
        PanelStore panel;
        EXPECT_TRUE(LayOutStrokeArc(panel, TinyFont(), c.text, c.radius, c.start * pi / 180, c.end * pi / 180,
                                    c.inward, {3.2, 3.2, 0}))
            << c.what;
        ExpectLines(Lines(panel), ExpectedAs(c.placements, 3.2, 3.2, 0), c.what);
    }
}

TEST(StrokeText, ArcLayoutNeedsTwoCharacters) {
    // None of these texts has two characters to spread. The tab is not counted here, although it
    // takes up a pitch in line layout, and the lone lead byte is not counted either.
    for (const std::string& text : {std::string(), A, A + "\x82", "\t" + A}) {
        PanelStore panel;
        EXPECT_FALSE(LayOutStrokeArc(panel, TinyFont(), text, 32, 0, pi, false, {3.2, 3.2, 0}));
        // A refused layout must leave the panel empty, without a first character already drawn.
        EXPECT_EQ(panel.EntityCount(), 0);
    }
}

} // namespace
