/*
 * Checks which entities CollectCandidates puts on the pick list for a pointer position, tolerance
 * and kind mask, and in what order. Entities are placed close to the pointer so that one property
 * at a time, such as distance, kind, layer or page, decides whether they are taken. The later
 * tests are about shortcuts in the search: passing over far arcs and notes, and keeping the boxes
 * of annotations and symbols between calls. They change the drawing or its files between two
 * calls, or compare with a direct measurement, to show that a shortcut leaves the result
 * unchanged.
 */
#include "PickFixture.h"

#include "engine/CommandCodes.h"

#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

using namespace test_support;

using HoverCandidateTest = PickTest;

TEST_F(HoverCandidateTest, ADistanceMustLieStrictlyBelowTenPixels) {
    const double tol = view.PixelTolerance(10);
    // At scale 1, 10 pixels are 10 * 0.28 = 2.8 world units; at scale 2 they are 1.4.
    EXPECT_EQ(tol, 10 / 1.0 * 0.28);
    Point(tol, 0); // exactly at the tolerance
    // The largest double below the tolerance. Together with the point exactly at it, this
    // separates a strict comparison from one that lets equality through.
    const int inside = Point(0, -std::nextafter(tol, 0.0));
    view.CollectCandidates(0, 0, tol, pmPoint, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{inside});
    // Twice the zoom, half the world tolerance.
    view.ViewScale = 2;
    EXPECT_DOUBLE_EQ(view.PixelTolerance(10), 1.4);
}

// The distances from the origin are 2 for far, 1 for both ties and 0.5 for the circle, whose
// centre is 0.5 away from a radius of 1. The circle is added last and still comes first, while the
// ties keep their order of entry.
TEST_F(HoverCandidateTest, NearestFirstAndEqualDistancesInEntityOrder) {
    const int far = Line(-5, 2, 5, 2);
    const int tieA = Line(-5, 1, 5, 1);
    const int tieB = Line(-5, -1, 5, -1);
    const int near = Circle(0, 0.5, 1);
    view.CollectCandidates(0, 0, view.PixelTolerance(10), pmLine | pmCircle, false, false);
    EXPECT_EQ(Candidates(), (std::vector<int>{near, tieA, tieB, far}));
    EXPECT_EQ(view.PickCursor, 0);
}

// The points share one position, so distance cannot be the reason for a missing one. Each is kept
// out by a single property: deleted, not in view, on a hidden layer, or already held in SelIndex
// or SelIndex2.
TEST_F(HoverCandidateTest, OnlyLiveShownEntitiesOfVisiblePagesAndLayersNotTakenByTheStep) {
    const int live = Point(0, 0);
    const int deleted = Point(0, 0);
    view.Entities[deleted].Deleted = 1;
    view.AddPoint(1, 0, 0, false); // not drawn inside the view
    view.CurLayer = view.AddLayer("Hidden");
    Point(0, 0);
    view.SetLayerVisible(1, false);
    view.CurLayer = view.AddLayer("Other");
    const int otherLayer = Point(0, 0);
    const int taken = Point(0, 0), taken2 = Point(0, 0);
    // The step holds these two already, so they must not be offered a second time.
    view.SelIndex = taken;
    view.SelIndex2 = taken2;
    view.CollectCandidates(0, 0, 1, pmPoint, false, false);
    EXPECT_EQ(Candidates(), (std::vector<int>{live, otherLayer}));
    // Only the current layer (Layer0).
    view.CurLayer = 0;
    view.CollectCandidates(0, 0, 1, pmPoint | pmCurLayer, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{live});
    view.Pages[0].Visible = 0;
    view.CollectCandidates(0, 0, 1, pmPoint, false, false);
    EXPECT_TRUE(Candidates().empty());
}

TEST_F(HoverCandidateTest, KindsFollowTheMaskAndPointStepsTakeOnlyTheSnappableOnes) {
    const tgPoint curvePoints[] = {{0, 0}, {1, 0}, {2, 0}};
    const int point = Point(0, 0);
    const int curve = Shown(view.AddCurve(1, 0, 1, curvePoints, false, false));
    const int hatch = Shown(view.AddHatch(1, 0, 1, {{-1, 0, 1, 0}}, false));
    const int dim = Shown(view.AddLinearDim(1, 1, {0, 0}, {-1, 0}, {1, 0}, std::numbers::pi / 2, 0, 1, 1,
                                            false, false, false, "2", "", "", false));
    const int ellipse = Shown(view.AddEllipse(1, 0, 1, 0, 0, 0, 2, 2, 0, 2 * std::numbers::pi, false));
    // Sorted because the test asks which kinds are taken, not how near they are. The row with
    // PickAll finds all five entities from this same pointer, so one missing from another row was
    // left out for its kind.
    auto found = [&](int mask, bool snap, bool onElement) {
        view.CollectCandidates(0, 0.1, 1, mask, snap, onElement);
        std::vector<int> c = Candidates();
        std::sort(c.begin(), c.end());
        return c;
    };
    // With snap set, the point and the ellipse come even with an empty mask. The mask adds a
    // dimension when onElement is set as well; without snap the mask alone decides.
    EXPECT_EQ(found(0, true, false), (std::vector<int>{point, ellipse}));
    EXPECT_EQ(found(0, true, true), (std::vector<int>{point, ellipse}));
    EXPECT_EQ(found(pmDim, true, false), (std::vector<int>{point, ellipse}));
    EXPECT_EQ(found(pmDim, true, true), (std::vector<int>{point, dim, ellipse}));
    EXPECT_EQ(found(pmCurve | pmHatch, false, false), (std::vector<int>{curve, hatch}));
    EXPECT_EQ(found(PickAll, false, false), (std::vector<int>{point, curve, hatch, dim, ellipse}));
    EXPECT_TRUE(found(0, false, false).empty());
}

TEST_F(HoverCandidateTest, ANoteWithoutTextIsNeverACandidate) {
    const int note = Shown(view.AddNote(1, 0, 0, 0, 3, "AB", "", false, false));
    view.CollectCandidates(0, 0.5, 1, pmNote, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{note});
    // Sets the text index to none on a note that was just found, so the missing text is the one
    // difference between the two calls.
    view.Entities[note].Text1 = -1;
    view.CollectCandidates(0, 0.5, 1, pmNote, false, false);
    EXPECT_TRUE(Candidates().empty());
}

// Arcs and notes far from the pointer are passed over before their exact distance is measured: around
// a short arc and a turned note on a page of larger annotations, the candidates must be exactly those
// the exact distance takes.
TEST_F(HoverCandidateTest, ArcsAndNotesPassedOverAreNeverOnesTheExactDistanceTakes) {
    view.Pages[0].DimScale = 2;
    const double start = 0.3, end = 1.1;
    const int arc = Shown(view.AddArc(1, 0, 1, 0, 0, 5, start, end, false));
    const int note = Shown(view.AddNote(1, 20, 0, 2.5, 3, "ABCD", "", false, false));
    const double tol = 0.7;
    // The step of 0.25 is exact in binary, so the loops reach 28 and 12 without drift: 145 by 81
    // pointers, 11745 comparisons that pass through, along and well outside both shapes.
    for (double px = -8; px <= 28; px += 0.25) {
        for (double py = -8; py <= 12; py += 0.25) {
            SCOPED_TRACE(testing::Message() << "pointer " << px << ", " << py);
            std::vector<int> exact;
            // Compared with a strict "less than", as the collector does; with "not greater" a
            // pointer exactly at the tolerance would differ. The arc has the lower index and is
            // added first, so the list matches the sorted one.
            if (DistToArc(0, 0, 5, start, end, px, py) < tol) exact.push_back(arc);
            if (view.DistToTextBox(20, 0, 2.5, 3, "ABCD", px, py) < tol) exact.push_back(note);
            view.CollectCandidates(px, py, tol, pmArc | pmNote, false, false);
            std::vector<int> found = Candidates();
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, exact);
        }
    }
}

// The 130 points at distance 1 have the indices 0 to 129. The scan stops once 127 are on the list,
// so the last one is index 126, and the point at distance 0 with index 130 is not reached although
// it is the nearest.
TEST_F(HoverCandidateTest, TheScanEndsAtTheHundredAndTwentySeventhCandidate) {
    for (int i = 0; i < 130; ++i) Point(1, 0);
    Point(0, 0); // nearer, but beyond the end of the scan
    view.CollectCandidates(0, 0, 2, pmPoint, false, false);
    ASSERT_EQ(view.PickCount, PickView::PickListMax);
    EXPECT_EQ(view.PickList[0].Index, 0);
    EXPECT_EQ(view.PickList[126].Index, 126);
}

// Hovering keeps the box of each expanded annotation between moves; what it measures must still be
// what the entity is now.
TEST_F(HoverCandidateTest, AnAnnotationChangedSinceItWasMeasuredIsMeasuredAnew) {
    // A kept box depends on the geometry, the text and the page's annotation scale. The test
    // changes them one after the other, and before each change a hover that finds nothing makes
    // sure a box has been measured and could be reused by mistake.
    const int dim = Shown(view.AddLinearDim(1, 1, {0, 5}, {0, 0}, {10, 0}, std::numbers::pi / 2, 0, 1, 1,
                                            false, false, false, "10", "", "", false));
    view.CollectCandidates(100, 5, 1, pmDim, false, false);
    EXPECT_TRUE(Candidates().empty());
    // Moved under the pointer.
    auto g = view.Entities[dim].Geometry<LinearDimGeom>();
    g.TextX += 100, g.X1 += 100, g.X2 += 100;
    // Written straight into the entity, without telling the view, so the change has to be noticed
    // at the next hover.
    view.Entities[dim].SetGeometry(g);
    view.CollectCandidates(100, 5, 1, pmDim, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{dim});
    // A longer text reaches further along its dimension line.
    view.CollectCandidates(125, 5.5, 1, pmDim, false, false);
    EXPECT_TRUE(Candidates().empty());
    view.Entities[dim].Text1 = view.AddText("10.000000000000000000");
    view.CollectCandidates(125, 5.5, 1, pmDim, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{dim});
    // Larger annotation sizes on the page.
    view.Entities[dim].Text1 = view.AddText("10");
    view.CollectCandidates(109, 12, 1, pmDim, false, false);
    EXPECT_TRUE(Candidates().empty());
    view.Pages[0].DimScale = 3;
    view.CollectCandidates(109, 12, 1, pmDim, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{dim});
}

// A redraw keeps the box of every annotation it expands, so that the first hover after it need not
// expand them again: those boxes must give exactly the candidates that measuring anew gives.
TEST_F(HoverCandidateTest, BoxesKeptByARedrawGiveTheCandidatesOfMeasuringAnew) {
    view.AddLinearDim(1, 1, {0, 5}, {0, 0}, {10, 0}, std::numbers::pi / 2, 0, 1, 1, false, false, false, "10",
                      "", "", false);
    view.AddLinearDim(1, 1, {-20, -10}, {-30, -10}, {-30, 20}, 0, 0, 1, 1, false, false, false, "30.5", "",
                      "", false);
    view.AddBalloon(3, 1, {20, 20}, {30, 10}, 4, "12", 1, false, false);
    // The redraw must come before the first hover, since it is what fills the kept boxes; their
    // results are stored before the scale is touched.
    view.Refresh(false);
    // Covers 29 by 17 pointers, 493 in all, and keeps the order of the candidates, so a different
    // ranking would show up as well as a missing entity.
    auto hoverEverywhere = [&] {
        std::vector<std::vector<int>> found;
        for (double y = -15; y <= 25; y += 2.5)
            for (double x = -35; x <= 35; x += 2.5) {
                view.CollectCandidates(x, y, 1, pmDim | pmNote, false, false);
                found.push_back(Candidates());
            }
        return found;
    };
    const auto fromRedraw = hoverEverywhere();
    // Other annotation sizes for one hover throw every kept box away; back at the first, all are
    // measured anew.
    view.Pages[0].DimScale = 2;
    view.CollectCandidates(0, 0, 1, pmDim | pmNote, false, false);
    view.Pages[0].DimScale = 1;
    EXPECT_EQ(fromRedraw, hoverEverywhere());
    // Guards against a comparison of two empty results: more than 20 pointers must have hit
    // something.
    EXPECT_GT(std::count_if(fromRedraw.begin(), fromRedraw.end(), [](const auto& c) { return !c.empty(); }),
              20);
}

TEST_F(HoverCandidateTest, ASymbolFileSavedAgainIsMeasuredAnew) {
    QTemporaryDir folder;
    settings.SymbolFolder = folder.path().toStdString();
    auto write = [&](std::initializer_list<std::array<double, 4>> lines) {
        // Eleven characters and the terminating zero, taken in by the explicit length, make the
        // 12-byte header. Each line adds a record of 56 bytes, so the file grows from 68 to 124
        // bytes when it is saved again.
        std::string bytes("LORVEX SYM1", 12);
        for (const auto& l : lines) {
            std::string rec(56, '\0');
            rec[0] = 1, rec[1] = 1, rec[3] = 1;
            for (int k = 0; k < 4; ++k) {
                const uint64_t bits = std::bit_cast<uint64_t>(l[k]);
                // The four coordinates are doubles at offsets 16, 24, 32 and 40. They are written
                // byte by byte, lowest first, so the file comes out the same whatever the byte
                // order of the machine.
                for (int b = 0; b < 8; ++b) rec[16 + 8 * k + b] = char(bits >> (8 * b) & 0xFF);
            }
            bytes += rec;
        }
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the next hover reads it. The name differs in case from the symbol's
        // bolt.lvs, which must find it all the same.
        std::ofstream(std::filesystem::path(settings.SymbolFolder) / "BOLT.lvs", std::ios::binary) << bytes;
    };
    write({{0, 0, 10, 0}});
    const int symbol = Shown(view.AddSymbol(0, 0, 0, 1, "bolt.lvs", false));
    view.CollectCandidates(5, 10, 1, pmSymbol, false, false);
    EXPECT_TRUE(Candidates().empty());
    // The first version has a line at y = 0 alone, 10 units from the pointer at (5, 10). The
    // second adds one at y = 10 right under it, so a hit means the new content was read.
    write({{0, 0, 10, 0}, {0, 10, 10, 10}});
    view.CollectCandidates(5, 10, 1, pmSymbol, false, false);
    EXPECT_EQ(Candidates(), std::vector<int>{symbol});
}

} // namespace
