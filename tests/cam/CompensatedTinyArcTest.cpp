// Arcs of a few thousandths in contours cut with compensation, as drawings give them: fillets a CAD
// program left at the corners of a plate, the round ends of a sliver. Written as drawn, the words of such
// an arc read as one of no radius ("Zero-radius arc"), an R of 0 about a centre of nan, or an arc that the
// rounding of its ends turns so that the control's path comes into the part beside it; with the tool inside
// one, as an arc smaller than the tool, which no control runs with compensation. To the written digits
// each is a corner, or the square end of a sliver: that is what the program writes, and the control rounds
// or cuts it back with the tool off the part.
#include "cam/MachiningChecks.h"
#include "support/SanitizerRun.h"

#include <array>

namespace cam_test {
namespace tiny_arc {

using namespace test_support;

// One request of the tables: the arcs' radius, the decimals and words, near the program's zero or some
// 1200 from it, G41 or G42; the tool, the turn of the drawing about its centre and the lead go round with
// the rows.
struct Row {
    double radius;
    int decimals;
    bool byRadius, far, g41;
    double tool, turn;
    Lead lead;

    tgPoint Centre() const { return far ? tgPoint{1192.83, 1189.79} : tgPoint{-20, 30}; }
};

// Arcs of 0.0005 to 0.002 at 2 to 4 decimals, R and I and J, near and far, G41 and G42; tools of 0.8, 1/8"
// and 1/4", turns of 0, 30 and 233 degrees, each lead. Where the sanitizers slow the interpreter's runs, a
// quarter of them.
std::vector<Row> Rows() {
    constexpr double Tools[] = {0.8, 3.175, 6.35}, Turns[] = {0, 30, 233};
    std::vector<Row> rows;
    int n = 0;
    for (int decimals : {2, 3, 4})
        for (double radius : {0.0005, 0.001, 0.0015, 0.002})
            for (bool byRadius : {true, false})
                for (bool far : {false, true})
                    for (bool g41 : {true, false}) {
                        const double tool = Tools[n % 3], turn = Turns[n / 3 % 3] * Pi / 180;
                        if (!SanitizerRun || n % 4 == 0)
                            rows.push_back(
                                {radius, decimals, byRadius, far, g41, tool, turn, Lead(n / 9 % 3)});
                        ++n;
                    }
    return rows;
}

class CompensatedTinyArcTest : public MachiningFixture {
protected:
    CompensatedTinyArcTest() {
        CamPanel.EditFA = 0;
        withAHairSmallerTool = true;
    }

    // Cuts the outline of the row with compensation from the start point: it is staged, runs in rs274 with
    // the tool as given and a hair smaller, and keeps the tool off the material on the other side of the
    // outline.
    void ExpectCutClean(const Row& row, const Outline& outline, const tgPoint& start, Side material) {
        SCOPED_TRACE(testing::Message()
                     << "tool " << row.tool << ", arcs of " << row.radius << ", " << row.decimals
                     << " decimals, " << (row.byRadius ? "R" : "I and J") << (row.g41 ? ", G41" : ", G42")
                     << ", about (" << row.Centre().X << ", " << row.Centre().Y << ") turned "
                     << row.turn * 180 / Pi << " degrees, lead " << int(row.lead) << ", from (" << start.X
                     << ", " << start.Y << ")");
        CamPanel.EditDiameter = row.tool, CamPanel.FloatPoint = row.decimals;
        CamPanel.NcRoutCheck = row.byRadius;
        CamPanel.ToLeftButton = CamPanel.G41Button = row.g41;
        SetLead(row.lead);
        EXPECT_EQ(MillContour(true, outline, start), 0);
        CheckClosed(outline, material, 0);
        ClearStages(form);
    }
};

// A 30 x 20 plate with its corners rounded by such fillets, cut inside from its middle and outside from 5
// beyond the middle of a side. On main rs274 stopped on 18 of the 96 staged outside ("Zero-radius arc"),
// each one inside at 3 and 4 decimals was refused (0xB04B, a concave arc smaller than the tool), and one
// outside at 4 decimals too.
TEST_F(CompensatedTinyArcTest, AFilletOfAFewThousandthsIsCutAsTheCornerItIsToTheWrittenDigits) {
    REQUIRE_RS274();
    for (const Row& row : Rows()) {
        const tgPoint centre = row.Centre();
        const Outline plate = RoundedRectangle(centre, 30, 20, row.radius, row.turn, centre);
        ExpectCutClean(row, plate, centre, Outside);
        ExpectCutClean(row, plate, Turned({centre.X, centre.Y - 15 - row.tool}, row.turn, centre), Inside);
    }
}

// A sliver 10 long and two radii wide with round ends of that radius, as a drawing gives a slit, cut
// outside from 5 beyond the middle of a side. On main rs274 stopped on 14 of the 96 ("Zero-radius arc") and
// 4 were refused (0xB04B), 3 of them where the plain program runs clean.
TEST_F(CompensatedTinyArcTest, ASliverWithRoundEndsOfAFewThousandthsIsCutRoundItsSquareEnds) {
    REQUIRE_RS274();
    for (const Row& row : Rows()) {
        const tgPoint c = row.Centre();
        const auto at = [&](double x, double y) { return Turned({c.X + x, c.Y + y}, row.turn, c); };
        const double end = row.radius, up = row.turn + Pi / 2;
        const tgPoint a = at(-5, -end), b = at(5, -end), d = at(5, end), e = at(-5, end), right = at(5, 0),
                      left = at(-5, 0);
        const Outline sliver = {
            LineElm(a.X, a.Y, b.X, b.Y), ArcElm(ckCcwArc, right.X, right.Y, end, up - Pi, up),
            LineElm(d.X, d.Y, e.X, e.Y), ArcElm(ckCcwArc, left.X, left.Y, end, up, up + Pi)};
        ExpectCutClean(row, sliver, at(0, -(row.tool + 5)), Inside);
    }
}

// An open U 20 long and 15 wide with such fillets at its two corners, cut with the tool inside it (G41) or
// outside (G42), from beside its open end back there: the chain's arcs are made corners as a closed
// contour's are. On main 33 of the 96 were refused (0xB058) and 3 more (0xB141), and rs274 stopped on 8 of
// those staged ("Zero-radius arc").
TEST_F(CompensatedTinyArcTest, AnOpenChainsFilletsOfAFewThousandthsAreCutAsCorners) {
    REQUIRE_RS274();
    for (const Row& row : Rows()) {
        const tgPoint c = row.Centre();
        const auto at = [&](double x, double y) { return Turned({c.X + x, c.Y + y}, row.turn, c); };
        const double f = row.radius, t = row.turn;
        const tgPoint a = at(0, 0), b = at(20 - f, 0), d = at(20, f), e = at(20, 15 - f), g = at(20 - f, 15),
                      h = at(0, 15), low = at(20 - f, f), high = at(20 - f, 15 - f);
        const Outline u = {LineElm(a.X, a.Y, b.X, b.Y), ArcElm(ckCcwArc, low.X, low.Y, f, t - Pi / 2, t),
                           LineElm(d.X, d.Y, e.X, e.Y), ArcElm(ckCcwArc, high.X, high.Y, f, t, t + Pi / 2),
                           LineElm(g.X, g.Y, h.X, h.Y)};
        SCOPED_TRACE(testing::Message()
                     << "tool " << row.tool << ", fillets of " << row.radius << ", " << row.decimals
                     << " decimals, " << (row.byRadius ? "R" : "I and J") << (row.g41 ? ", G41" : ", G42")
                     << ", turned " << row.turn * 180 / Pi << " degrees");
        CamPanel.EditDiameter = row.tool, CamPanel.FloatPoint = row.decimals;
        CamPanel.NcRoutCheck = row.byRadius;
        CamPanel.G41Button = row.g41;
        const tgPoint s = row.g41 ? at(-10, 5) : at(-10, -8), end = row.g41 ? at(-10, 10) : at(-10, 23);
        EXPECT_EQ(MillOpen(true, u, at(10, 0.1), s, end), 0);
        CheckOpen(u, [&](double) { return row.tool / 2; });
        ClearStages(form);
    }
}

} // namespace tiny_arc
} // namespace cam_test
