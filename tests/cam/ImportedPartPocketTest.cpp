// A pocket of a real part drawing opened from its DXF file as File > Open opens it, whose cut-outs' corners
// are arcs written mirrored (extrusion direction (0, 0, -1)): each cut-out is a closed contour where the file
// puts it, and its pocket runs in rs274 and keeps the tool off the part.
#include "cam/CamCase.h"
#include "files/DocumentCommands.h"
#include "files/MRUfiles.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

const std::filesystem::path StirPart = SharedFixtures / "parts" / "d2g-stir-1.dxf";

// The lower left lightening cut-out of the part as the file means it, less the file's lower-left
// extent, counter-clockwise: the spoke's side, a corner, the hub ring, a corner, the top side, a corner,
// the left side and a corner. Three of its four corners are written seen from below.
Outline StirCutOut() {
    const double deg = Pi / 180;
    return {LineElm(9.262873, 12.056634, 50.438757, 41.881329),
            ArcElm(ckCcwArc, 49.26554, 43.501069, 2, -54.083272 * deg, 27.655986 * deg),
            ArcElm(ckCwArc, 80.089655, 59.653899, 32.8, -171.739258 * deg, -152.344014 * deg),
            ArcElm(ckCcwArc, 45.650724, 54.653899, 2, 8.260742 * deg, 90 * deg),
            LineElm(45.650724, 56.653899, 8.089655, 56.653899),
            ArcElm(ckCcwArc, 8.089655, 54.653899, 2, 90 * deg, 180 * deg),
            LineElm(6.089655, 54.653899, 6.089655, 13.676375),
            ArcElm(ckCcwArc, 8.089655, 13.676375, 2, 180 * deg, 305.916728 * deg)};
}

class ImportedPartPocket : public CamCaseTest {
protected:
    // The index of the imported line from (x1, y1) to (x2, y2), either way round; -1 where there is none.
    int LineBetween(double x1, double y1, double x2, double y2) const {
        for (int i = 0; i < form.EntityCount; ++i) {
            if (form.Entities[i].Kind != ekLine) continue;
            const LineGeom g = form.Entities[i].Geometry<LineGeom>();
            const auto at = [](double x, double y, double ex, double ey) {
                return std::hypot(x - ex, y - ey) < 1e-5;
            };
            if ((at(g.X1, g.Y1, x1, y1) && at(g.X2, g.Y2, x2, y2)) ||
                (at(g.X1, g.Y1, x2, y2) && at(g.X2, g.Y2, x1, y1)))
                return i;
        }
        return -1;
    }
};

TEST_F(ImportedPartPocket, ACutOutWithMirroredCornersIsClosedAndItsPocketKeepsOffThePart) {
    REQUIRE_SHARED_FIXTURES();
    TMRUFiles recent;
    DrawingFileCommands files(form, settings, recent, DrawingWindowHooks{});
    ASSERT_TRUE(files.OpenDrawingFile(StirPart));
    form.Refresh(false);

    CamCase c;
    c.kind = "pocket";
    c.groups = {StirCutOut()};
    c.values = {{"D", 3}, {"XY", 1.2}, {"EZ", -3}, {"Q", 1.5}, {"R", 2}, {"IZ", 10}};
    Apply(c);
    // The left side, picked at its middle; the start point well inside the cut-out.
    const int left = LineBetween(6.089655, 13.676375, 6.089655, 54.653899);
    ASSERT_GE(left, 0) << "the cut-out's left side is not in the drawing";
    ui.boxes.clear();
    const size_t before = CamStges.size();
    Start(ccPocket);
    form.CommandEvent(evParams);
    Pick(left, 6.089655, 34.165137);
    Pair(21.6, 40.5);
    ASSERT_EQ(Outcome(before), 0);
    CheckPocket(c, false);
}

} // namespace
} // namespace cam_test::cam_cases
