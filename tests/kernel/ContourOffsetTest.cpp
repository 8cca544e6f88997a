// The offset of whole contours: corners, overlaps trimmed away, splits, open contours, distance overrides.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/OffBand.h"
#include "kernel/OffOpt.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using ContourOffsetTest = KernelTest;

// Every arc of the contour has the radius.
bool ArcsOfRadius(const Ctr* c, double r) {
    // Starts true, so a contour without arcs passes; the rows of the square table that expect
    // lines alone rely on this.
    bool all = true;
    ForLst<Edg>(c->Edges, [&](Edg* e) {
        Pnt centre;
        double rad, a0, sweep;
        int dir;
        if (e->Crv->Type == CrvArc && GetArcCrvPrm(e->Crv, &centre, &rad, &a0, &sweep, &dir))
            all = all && std::fabs(rad - r) < 1e-9;
    });
    return all;
}

// Each row offsets a 10 x 10 square and compares the loop's edge types, area and box, and checks
// that the source keeps its direction and its start.
TEST_F(ContourOffsetTest, SquareTable) {
    constexpr double pi = std::numbers::pi;
    // The areas follow from the shape. Outwards by 1 adds four strips of 10 and, at the corners,
    // four quarter discs, together pi. Pointed corners fill the 12 x 12 square, with two more
    // lines at each corner: 4 + 8 = 12. Three legs touching the quarter circle cover 2 * (sqrt(2)
    // - 1) at each corner and make 4 + 12 = 16 lines. Inwards by 1 leaves 8 x 8.
    const struct {
        const char* name;
        double d;
        unsigned char style;
        int loops, lines, arcs;
        double area;
        Box box;
    } cases[] = {
        {"outwards, round corners", 1.0, 0, 1, 4, 4, 140.0 + pi, {-1, -1, 11, 11}},
        {"outwards, pointed corners", 1.0, 1, 1, 12, 0, 144.0, {-1, -1, 11, 11}},
        {"outwards, three legs", 1.0, 2, 1, 16, 0, 140.0 + 8 * (std::sqrt(2.0) - 1), {-1, -1, 11, 11}},
        {"inwards", -1.0, 0, 1, 4, 0, 64.0, {1, 1, 9, 9}},
        {"inwards to nothing", -6.0, 0, 0, 0, 0, 0.0, {}},
        {"inwards to exactly nothing", -5.0, 0, 0, 0, 0, 0.0, {}},
        {"zero: a copy", 0.0, 0, 1, 4, 0, 100.0, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CtrPtr sq(SquareCtr(0, 0, 10));
        // Style 0 passes null options, so the rows with round corners also cover the default.
        OffOpt* opt = c.style ? SetOffCorner(nullptr, c.style) : nullptr;
        LoopList out{OffCtr(sq.get(), c.d, opt, nullptr)};
        DelOffOpt(opt);
        // An offset that vanishes gives an empty list and not null; the test that runs out of
        // memory counts null as a failure.
        ASSERT_NE(out.list, nullptr);
        ASSERT_EQ(out.Count(), c.loops);
        EXPECT_EQ(GetCtrOrient(sq.get()), 0) << "the source keeps its direction";
        // The tolerance is 0: the start must come back exactly, not merely close to where it was.
        EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(sq.get())), 0, 0, 0);
        // Rows that shrink to nothing have no loop to look at, and their box is left empty.
        if (c.loops == 0) continue;
        const Ctr* loop = out.At(0);
        EXPECT_EQ(loop->Closed, 1);
        EXPECT_EQ(GetCtrOrient(loop), 0);
        EXPECT_EQ(CountType(loop, CrvLine), c.lines);
        EXPECT_EQ(CountType(loop, CrvArc), c.arcs);
        EXPECT_TRUE(ArcsOfRadius(loop, 1.0));
        EXPECT_NEAR(CtrArea(loop), c.area, 1e-7);
        EXPECT_NEAR(loop->Box.Xmin, c.box.Xmin, 1e-9);
        EXPECT_NEAR(loop->Box.Ymin, c.box.Ymin, 1e-9);
        EXPECT_NEAR(loop->Box.Xmax, c.box.Xmax, 1e-9);
        EXPECT_NEAR(loop->Box.Ymax, c.box.Ymax, 1e-9);
        // The loop refers back to the contour it was made from.
        EXPECT_EQ(loop->Origin, sq.get());
    }
}

// A regular polygon of many short sides shrinks to the regular polygon whose sides lie the distance inside.
// The offsets of two sides cross just before their corner, also where they turn by less than the
// resolution, and each crossing is a corner of the offset.
TEST_F(ContourOffsetTest, ManySidedPolygonsShrinkToTheirExactOffset) {
    constexpr double pi = std::numbers::pi, r = 50.0, d = 3.0;
    // With 8000 sides each side is about 0.039 long and turns by less than 0.0008 radians, so its
    // offset loses only about 0.0012 at either end. Crossings that close to the corner are what
    // the finer and coarser resolutions try.
    const struct {
        int sides;
        double resolution; // 0: the default
    } cases[] = {{36, 0}, {1000, 0}, {8000, 0}, {8000, 5e-5}, {8000, 1e-3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sides) + " sides, resolution " + std::to_string(c.resolution));
        TolGuard tolerances;
        if (c.resolution > 0) SetTol(c.resolution);
        std::vector<Pnt> corners;
        for (int i = 0; i < c.sides; ++i)
            corners.push_back({r * std::cos(2 * pi * i / c.sides), r * std::sin(2 * pi * i / c.sides)});
        CtrPtr src(PolyCtr(corners));
        LoopList out{OffCtr(src.get(), -d, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 1);
        const Ctr* loop = out.At(0);
        EXPECT_EQ(loop->Closed, 1);
        // One line for each side: no short side may be dropped, and no two nearly straight
        // neighbours merged.
        EXPECT_EQ(GetLstCnt(loop->Edges), c.sides);
        EXPECT_EQ(CountType(loop, CrvLine), c.sides);
        // The sides lie r * cos(half) from the centre and their offsets d nearer; dividing by
        // cos(half) goes from a side's middle out to its corner. For 36 sides half is 5 degrees,
        // and the corner lies at 50 - 3 / cos(5°), about 46.9885.
        const double half = pi / c.sides, corner = (r * std::cos(half) - d) / std::cos(half);
        double offCorner = 0.0, gap = 0.0;
        // The last edge is paired with the first, so the closing joint is measured like the
        // others.
        for (LstNod* n = loop->Edges->Head; n; n = n->Next) {
            const Edg* e = static_cast<Edg*>(n->Data);
            const Edg* next = static_cast<Edg*>((n->Next ? n->Next : loop->Edges->Head)->Data);
            const Pnt s = EdgStart(e);
            offCorner = std::max(offCorner, std::fabs(std::hypot(s.x, s.y) - corner));
            gap = std::max(gap, DstPnt(EdgEnd(e), EdgStart(next)));
        }
        EXPECT_LT(offCorner, 1e-9);
        EXPECT_LT(gap, 1e-9);
    }
}

TEST_F(ContourOffsetTest, ANarrowNeckSplitsInwards) {
    // Two 10 x 10 rooms joined by a neck 2 wide: inwards by 1.5 the neck closes.
    CtrPtr c(PolyCtr({{0, 0},
                      {10, 0},
                      {10, 4},
                      {14, 4},
                      {14, 0},
                      {24, 0},
                      {24, 10},
                      {14, 10},
                      {14, 6},
                      {10, 6},
                      {10, 10},
                      {0, 10}}));
    {
        // The arcs of radius 1.5 about the neck's corners (10, 4) and (10, 6) meet at y = 5, x =
        // 10 - sqrt(1.25), about 8.88. The left room's offset therefore reaches 0.38 past its
        // straight side at 8.5, which adds less than 1 to the 49 of the 7 x 7 square.
        LoopList out{OffCtr(c.get(), -1.5, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 2);
        // Each room shrinks to 7 x 7 with a small bulge into the mouth of the neck.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(GetCtrOrient(out.At(i)), 0);
            EXPECT_GT(CtrArea(out.At(i)), 49.0);
            EXPECT_LT(CtrArea(out.At(i)), 50.0);
        }
        // The outline is its own mirror image about x = 12, so the two loops must have the same
        // area.
        EXPECT_NEAR(CtrArea(out.At(0)), CtrArea(out.At(1)), 1e-9);
    }
    {
        SCOPED_TRACE("a narrower offset keeps the neck");
        // The neck is 2 wide, and 0.5 from either side leaves it 1 wide.
        LoopList out{OffCtr(c.get(), -0.5, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(GetCtrOrient(out.At(0)), 0);
    }
    {
        SCOPED_TRACE("outwards every convex corner is rounded, the notches narrow");
        // Of the twelve corners eight are convex and get an arc; the four where the neck meets the
        // rooms are concave, and there the neighbouring lines are trimmed at their crossing. The
        // notches are 4 wide and keep a gap of 2, so all twelve lines survive.
        LoopList out{OffCtr(c.get(), 1.0, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(CountType(out.At(0), CrvArc), 8);
        EXPECT_EQ(CountType(out.At(0), CrvLine), 12);
    }
}

// Contours of pockets (vertices and the bulge of the side from each) whose offsets used to lose their
// loop, each at the distances that showed it; every offset is one closed loop of Clipper's area.
TEST_F(ContourOffsetTest, LoopsThatUsedToGetLostAtTheirCrossings) {
    // A bulge of 0 makes a straight side, any other value an arc. The coordinates are kept to
    // their full digits because these cases depend on crossings a hair apart; rounding them can
    // move a row off the case it covers.
    const struct {
        const char* name;
        shapegen::Shape shape;
        std::vector<double> dists;
        double resolution = 5e-5; // the pocket's finest
    } cases[] = {
        {"a ring inwards: the offsets of a spike and of the sides beside it cross in a triangle a few "
         "hundredths wide, in the area the offset clears away; one corner of it lies on the loop",
         {{{1.9528784663733247, 0.9958189976938252},
           {2.0503537168249744, 1.1148337269349433},
           {-2.3215318797067543, 3.5461157275346551},
           {-4.3979605194474853, 2.0947512084937205},
           {-6.3756737919187554, -0.83228281718851893},
           {-3.9322588170859345, -0.80034311224453702},
           {-2.7333106724636638, -1.8438854977651289},
           {-1.5098269907963142, -5.8179032903820342},
           {1.8725616484544894, -8.0582894855698175},
           {2.8230560745650708, -7.0203875752787042},
           {3.232444661178858, -6.5336264115166944},
           {1.8633175762041412, -4.0823738277787491},
           {1.3376181937041094, -3.8012650607576433},
           {0.80693572051477269, -3.3630163500148456},
           {0.024229597960450988, -2.595411301044102},
           {-0.10836981966517456, -0.72233989350321137},
           {0.59914218626142723, -0.017775994007462333},
           {1.0469530407151515, 0.14956963756495939},
           {1.6134670506637299, 0.26336542177878031}},
          {-0.025554729859288302, -0.095155234114164947, -0.058744776005079456, 0.09216446352758087,
           -0.086894268190448778, -0.28535026844934686, 0, 0, 0.12817896123335679, -0.10678959721010145,
           -0.089797926884317134, -0.099951869191876722, 0, -0.11296809914378768, -0.26615764582643897,
           -0.17057933526204141, -0.079867063638094316, 0, -0.10094037597271001}},
         {-0.6, -0.627, -0.63}},
        {"an island grown: two offsets cross a hair past the joint of one of them",
         {{{0.49153808156069689, -1.518349228443709},
           {1.5483385643779335, -2.4465202733079412},
           {1.0184298917935559, -2.2881185049424024},
           {0.0489728037274757, -2.8975636959305424},
           {-0.80080943418617778, -2.3223247415966806},
           {-0.08153463243201009, -1.8059175785079449},
           {-0.73347942185985548, -1.3867757407226273},
           {-0.50754426234682581, -1.393728611534514},
           {-0.43074606831386464, -1.1795016285092284}},
          {0, 0, 0, 0, 0.06748132317065629, 0.29744767197679989, -0.14601075795178078, -0.17462602901439375,
           0}},
         {-0.54778560415926514}},
        {"an island grown: the offsets of a flat concave joint cross at the start of one of them",
         {{{-0.84337229856504858, -1.8237230912760833},
           {-0.57242946015734064, -2.3930804544926194},
           {-1.6697422147305607, -2.3677233970513409},
           {-1.7693925563458828, -0.70454222597599903}},
          {0, 0, -0.14560318225897745, -0.12889210018254779}},
         {-0.68174434848547161}},
        {"a clockwise ring inwards: an arc of a radius just under the distance collapses behind a short arc "
         "whose "
         "offset starts nearer the next offset's start than it ends; the run of offsets keeps its direction",
         {{{-0.576265855581, -0.0433652559},
           {0.319134386241, -0.164803942324},
           {0.319866894535, -0.164702150799},
           {0.461259404273, -0.17189711372},
           {1.034107462872, -0.00973780587},
           {1.034107462872, -2},
           {-0.576265855581, -2}},
          {0.4506626999829274, 0.0003065785334799242, -0.09505194403251013, 0.26400707940223367, 0, 0, 0}},
         {0.37837636772, 0.38}},
        {"a clockwise ring inwards: an arc's offset crosses the offset of the arc after a tiny one at a "
         "shallow angle just before its end; the middle of its short end beyond the crossing lies within "
         "the kernel zero of the offset, its end does not",
         {{{-6.0346590348598355, -1.8247912681145979},
           {-7.639175191459934, 0.6649711120842654},
           {-4.65516464250776, 3.8190620201317653},
           {-4.6507565512040578, 3.7898384649231263},
           {-4.2756529193614146, 2.70733227850498},
           {-4.2174200876809005, 2.1709798076551654},
           {-4.2153658349544951, 2.1611581044733326},
           {-3.4447393138181046, 0.77551067209486679}},
          {0, 0, 0.0043509083529655185, 0.087800822746419413, 0.079930806697675563, 0.0014771969448705074,
           0.15032487988083851, 0}},
         {0.4, 0.5224543449708775}},
        {"an island grown: three offsets cross in a triangle a few ten-thousandths wide beside two corners; "
         "the loop starts at one of its corners, which a farther corner of the island put off the offset",
         {{{2.4140546871656583, 3.3135754159974851},
           {2.9637402200893956, 3.6233221592153555},
           {3.1507056488098284, 3.7467791970978634},
           {2.4263802875131213, 3.7225574774001204},
           {1.167505170352358, 2.6851578826772857},
           {1.3328211134622223, 2.4876112015440111},
           {1.990669615138736, 1.9149539371274573},
           {2.5777430594847091, 2.6046586650586905}},
          {-0.26056886718580829, -0.096977987824562142, 0, 0, 0.34092128860943971, 0.09374164140642896,
           0.33233450321724267, -0.059129466294813235}},
         {1.0906574210974209}},
        {"a pocket inwards at a coarser resolution: lines and two small arcs bend about a point at the "
         "distance, where the offsets of five of its lines pass within the kernel zero; each piece that "
         "comes "
         "onto the offset there keeps its link",
         {{{62.8991, 97.9026},
           {59.8350, 98.8094},
           {59.9492, 98.9865},
           {60.0605, 99.1926},
           {60.1443, 99.3815},
           {60.2229, 99.6719},
           {60.2316, 99.7175},
           {60.2650, 100.0165},
           {60.2515, 100.3354},
           {61.6812, 105.1664},
           {54, 105.1664},
           {54, 95},
           {62.8991, 95}},
          {0, 0, 0.038813, 0, 0, 0.038326, 0, 0, 0, 0, 0, 0, 0}},
         {-2.1286},
         5e-4},
    };
    // One guard outside the loop is enough, since each row sets its own resolution before it
    // builds its contour.
    TolGuard tolerances;
    // Clipper works on integers: at a scale of 1e6 one unit is a millionth, and the arc tolerance
    // of 1e-5 is ten units.
    constexpr double scale = 1e6, tess = 1e-5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTol(c.resolution);
        for (const double d : c.dists) {
            SCOPED_TRACE("by " + std::to_string(d));
            CtrPtr ctr(shapegen::ShapeCtr(c.shape));
            // Clipper offsets the counter-clockwise outline: an island grows.
            const bool hole = CtrArea(ctr.get()) < 0.0;
            std::vector<Pnt> ring = shapegen::Tessellate(ctr.get(), tess);
            // In a clockwise contour the material lies outside, so moving into the material makes
            // the ring larger. The ring is turned counter-clockwise and the sign flipped to match:
            // an island at -0.6817 is compared with Clipper growing its outline by 0.6817.
            if (hole) std::reverse(ring.begin(), ring.end());
            // Adds up the signed areas of Clipper's paths, each divided by the scale squared to
            // come back from grid units.
            double want = 0.0;
            for (const ClipperLib::Path& p : ClipperOffsetPaths(ring, hole ? -d : d, tess, scale))
                want += ClipperLib::Area(p) / (scale * scale);
            LoopList out{OffCtr(ctr.get(), d, nullptr, nullptr)};
            ASSERT_EQ(out.Count(), 1);
            const Ctr* loop = out.At(0);
            EXPECT_EQ(loop->Closed, 1);
            // Closed is only a flag, so the end of the last edge is compared with the start of the
            // first as well.
            const Pnt s = EdgStart(GetCtrFirst(loop)), e = EdgEnd(GetCtrLast(loop));
            EXPECT_PNT_NEAR(e, s.x, s.y, 1e-9) << "the loop closes on itself";
            // The kernel's loop may run either way, so its area is taken without sign. The
            // tolerance is a thousandth of the area, as the reference is made of short chords and
            // the loop of true arcs.
            EXPECT_NEAR(std::fabs(CtrArea(loop)), want, 1e-3 * want);
        }
    }
}

// A tip cut off square by a short edge: inwards by 1 the offsets of the two long sides overlap the short
// edge's offset but for a piece 0.032 long, shorter than the gap a loop closes over at the pocket's
// resolution. Whichever edge the contour starts at, the loop keeps that piece and its distance from the
// tip; before, it closed over the piece and its healed joint ran on to where the long sides' offsets
// cross, 0.053 too near the short edge.
TEST_F(ContourOffsetTest, ThePieceOfAShortEdgeBetweenTwoSharpCornersStaysInTheLoop) {
    TolGuard tolerances;
    SetTol(5e-5);
    const std::vector<Pnt> tip = {{0, -3.76}, {10, -0.76}, {10, 0.76}, {0, 3.76}};
    // The lower long side rises by 0.3 per unit and stands at y = -1.06 at x = 9. Its offset by 1
    // lies sqrt(1 + 0.3 * 0.3) = sqrt(1.09), about 1.044, higher, at y = -0.016. By symmetry the
    // piece runs from there to 0.016.
    const double half = 1.06 - std::sqrt(1.09); // half the piece on x = 9
    for (std::size_t first = 0; first < tip.size(); ++first) {
        SCOPED_TRACE("starting at vertex " + std::to_string(first));
        // Rotates the corners so that the contour starts at each one in turn; the shape and its
        // direction stay the same.
        std::vector<Pnt> pts(tip.begin() + first, tip.end());
        pts.insert(pts.end(), tip.begin(), tip.begin() + first);
        CtrPtr ctr(PolyCtr(pts));
        LoopList out{OffCtr(ctr.get(), -1.0, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 1);
        // The smallest distance from the loop's tessellated points back to the source. A loop that
        // ran on to the crossing of the long sides' offsets at x = 9.053 would come within 0.947
        // of the short edge.
        double least = INFINITY;
        for (const Pnt& p : shapegen::Tessellate(out.At(0), 1e-5))
            least = std::min(least, GetCtrDist(ctr.get(), p));
        EXPECT_GT(least, 1 - KrnZero);
        EXPECT_NEAR(GetCtrMaxX(out.At(0), nullptr), 9, 1e-9);
        // Counts edges with both ends on x = 9. There must be exactly one, of the full length: a
        // piece that is missing, shortened or split in two fails here.
        int onPiece = 0;
        ForLst<Edg>(out.At(0)->Edges, [&](Edg* e) {
            const Pnt a = EdgStart(e), b = EdgEnd(e);
            if (std::fabs(a.x - 9) < 1e-9 && std::fabs(b.x - 9) < 1e-9) {
                ++onPiece;
                EXPECT_NEAR(std::fabs(b.y - a.y), 2 * half, 1e-9);
            }
        });
        EXPECT_EQ(onPiece, 1);
    }
}

namespace offset_bridge {

// The least distance from the source of the loop's points, sampled at most 0.001 apart.
double LeastSrcDist(const Ctr* loop, const Ctr* src) {
    // The tessellation has points only at the ends of straight edges, so each segment is sampled
    // in between as well. Otherwise a line that cuts past a corner of the source would go
    // unnoticed.
    const std::vector<Pnt> ring = shapegen::Tessellate(loop, 1e-5);
    double least = INFINITY;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        // Rounds down and adds one, so the step stays below 0.001 and a segment of no length still
        // gives one sample. A segment of 0.0025 is divided into 3 steps.
        const int n = 1 + static_cast<int>(DstPnt(ring[i], ring[i + 1]) / 1e-3);
        for (int j = 0; j < n; ++j) {
            const double f = static_cast<double>(j) / n;
            const Pnt p{ring[i].x + f * (ring[i + 1].x - ring[i].x),
                        ring[i].y + f * (ring[i + 1].y - ring[i].y)};
            least = std::min(least, GetCtrDist(src, p));
        }
    }
    return least;
}

} // namespace offset_bridge

// A square with one corner rounded by 24 short lines of radius 1, inwards by a little less at a coarse
// resolution: the offsets of the short lines meet within the kernel zero near the corner's centre, and a
// stretch of the offset is lost there. The walk closed the loop across the gap and the healing ran the
// edges on either side on to their crossing, 0.02 into the part. A loop that only closes so is left open
// and counted.
TEST_F(ContourOffsetTest, ALoopIsNotClosedAcrossAGapWhereTheBridgeCutsIntoThePart) {
    TolGuard tolerances;
    SetTol(5e-4);
    std::vector<Pnt> pts;
    // Runs to 24 inclusive: 25 points from (10, 9) to (9, 10) bound the 24 short lines. The three
    // corners added afterwards complete the square.
    for (int i = 0; i <= 24; ++i) {
        const double a = std::numbers::pi / 2 * i / 24;
        pts.push_back({9 + std::cos(a), 9 + std::sin(a)});
    }
    pts.insert(pts.end(), {{0, 10}, {0, 0}, {10, 0}});
    CtrPtr ctr(PolyCtr(pts));
    // The corner's radius is 1, so these distances leave a rounding of about 0.05, where the
    // offset of each short line is only about 0.003 long.
    for (const double d : {0.95, 0.951}) {
        SCOPED_TRACE("by " + std::to_string(d));
        // The counter runs on from call to call, so its value before the offset is kept and only
        // the difference is used.
        const long open = OffLoopsLeftOpen;
        LoopList out{OffCtr(ctr.get(), -d, nullptr, nullptr)};
        // Checks whatever loops were made. With none the body does not run, and the count below
        // decides alone.
        for (int i = 0; i < out.Count(); ++i)
            EXPECT_GT(offset_bridge::LeastSrcDist(out.At(i), ctr.get()), d - KrnZero);
        // Exactly one of the two must happen: a loop in the list, or one more counted as left
        // open. A loop that disappears without being counted gives 0 and fails.
        EXPECT_EQ(out.Count() + (OffLoopsLeftOpen - open), 1) << "the loop is made or reported";
    }
}

TEST_F(ContourOffsetTest, OpenContours) {
    {
        SCOPED_TRACE("a line: the parallel line on the side of the sign, without its caps");
        CtrPtr line(PolyCtr({{0, 0}, {10, 0}}, false));
        // A positive distance lies to the right of the direction of travel: the line runs along
        // +x, so 2 gives the parallel at y = -2 and -2 the one at y = 2. The result stays open and
        // runs the same way as the source.
        for (const double d : {2.0, -2.0}) {
            LoopList out{OffCtr(line.get(), d, nullptr, nullptr)};
            ASSERT_EQ(out.Count(), 1);
            const Ctr* loop = out.At(0);
            EXPECT_EQ(loop->Closed, 0);
            ASSERT_EQ(GetLstCnt(loop->Edges), 1);
            EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(loop)), 0, -d, 1e-12);
            EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(loop)), 10, -d, 1e-12);
        }
    }
    {
        SCOPED_TRACE("a right angle: the outer side rounds it, the inner side is trimmed");
        // The path turns left at (10, 0), so its right side is the outer one. On the left the two
        // offsets cross at (9, 1), and both lines are trimmed to that point.
        CtrPtr vee(PolyCtr({{0, 0}, {10, 0}, {10, 10}}, false));
        LoopList outer{OffCtr(vee.get(), 1.0, nullptr, nullptr)};
        ASSERT_EQ(outer.Count(), 1);
        EXPECT_EQ(CountType(outer.At(0), CrvArc), 1);
        LoopList inner{OffCtr(vee.get(), -1.0, nullptr, nullptr)};
        ASSERT_EQ(inner.Count(), 1);
        ASSERT_EQ(GetLstCnt(inner.At(0)->Edges), 2);
        EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(inner.At(0))), 0, 1, 1e-12);
        EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(inner.At(0))), 9, 1, 1e-12);
        EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(inner.At(0))), 9, 10, 1e-12);
    }
}

// The kind is seen from the right-hand side, where a positive distance lies: a left turn opens a
// gap there and is convex, while in a right turn the offsets cross and it is concave.
TEST_F(ContourOffsetTest, JointKinds) {
    const struct {
        const char* name;
        std::vector<Pnt> pts;
        unsigned char kind;
    } cases[] = {
        {"left turn", {{0, 0}, {1, 0}, {1, 1}}, JntConvex},
        {"right turn", {{0, 0}, {1, 0}, {1, -1}}, JntConcave},
        {"straight on", {{0, 0}, {1, 0}, {2, 0}}, JntSmooth},
        // The second line runs back along the first: their offsets part on either side.
        {"reversal of two lines", {{0, 0}, {2, 0}, {1, 0}}, JntConvex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CtrPtr ctr(PolyCtr(c.pts, false));
        Edg* a = GetCtrFirst(ctr.get());
        // The kind is returned and also stored in the first of the two edges, so both are
        // compared.
        EXPECT_EQ(ClsOffJnt(a, GetCtrLast(ctr.get())), c.kind);
        EXPECT_EQ(a->Joint, c.kind);
    }
    {
        SCOPED_TRACE("reversal onto an arc curving away from the offset side");
        // The arc leaves (2, 0) back along the line and bends up to (1, 1), a quarter circle about
        // (2, 1).
        CtrPtr ctr(CrvCtr({CreLinCrv({0, 0}, {2, 0}), CreArcCrvTan({2, 0}, {-1, 0}, {1, 1})}));
        EXPECT_EQ(ClsOffJnt(GetCtrFirst(ctr.get()), GetCtrLast(ctr.get())), JntConvex);
    }
}

// Above three corners of a notched outline, the middle one 2e-4 farther off than the two beside it: the
// nearest-point search takes the middle one, its edges being the more nearly square to the point, yet the
// point's distance is its least one.
TEST_F(ContourOffsetTest, APointBesideCornersLiesOnTheOffsetByItsLeastDistance) {
    TolGuard tolerances;
    SetTol(5e-5);
    CtrPtr notched(PolyCtr({{2, -0.7},
                            {0.6, -0.8},
                            {0.5, -1.1},
                            {0, -1.0002},
                            {-0.5, -1.1},
                            {-0.6, -0.8},
                            {-2, -0.7},
                            {-2, -3},
                            {2, -3}}));
    // From the origin the corners (0.6, -0.8) and (-0.6, -0.8) are exactly 1 away and the middle
    // one 1.0002. In the last row the middle corner is exactly 1 away but the outer two only
    // 0.99984, so the point is too near and must be refused, although the corner the search takes
    // has the right distance.
    const struct {
        const char* name;
        Pnt x;
        bool on;
    } cases[] = {
        {"1 from the two nearest corners", {0, 0}, true},
        {"a little nearer to them", {0, -3e-4}, false},
        {"a little farther from them", {0, 3e-4}, false},
        {"1 from the middle corner only", {0, -2e-4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOffPnt(c.x, notched.get(), 1.0, nullptr), c.on);
    }
}

TEST_F(ContourOffsetTest, DifferentDistancesOnATangentJointJoinByALine) {
    CtrPtr path(PolyCtr({{0, 0}, {5, 0}, {10, 0}}, false));
    OffOpt* opt = CreOffOpt();
    // The override gives the second line a distance of 2, while the first keeps the 1 passed to
    // OffCtr.
    AddOffOvrNew(GetCtrLast(path.get()), nullptr, 2.0, &opt->Overrides);
    LoopList out{OffCtr(path.get(), 1.0, opt, nullptr)};
    DelOffOpt(opt);
    ASSERT_EQ(out.Count(), 1);
    std::vector<Pnt> pts;
    ForLst<Edg>(out.At(0)->Edges, [&](Edg* e) {
        EXPECT_EQ(e->Crv->Type, CrvLine);
        pts.push_back(EdgStart(e));
    });
    pts.push_back(EdgEnd(GetCtrLast(out.At(0))));
    // Three lines give four points: the start of each edge and the end of the last. The step from
    // (5, -1) to (5, -2) is the line that joins the two distances at the joint.
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_PNT_NEAR(pts[0], 0, -1, 1e-12);
    EXPECT_PNT_NEAR(pts[1], 5, -1, 1e-12);
    EXPECT_PNT_NEAR(pts[2], 5, -2, 1e-12);
    EXPECT_PNT_NEAR(pts[3], 10, -2, 1e-12);
}

TEST_F(ContourOffsetTest, DifferentDistancesAtACornerJoinByALineAndARoundOrPointedTurn) {
    for (const unsigned char style : {0, 1}) {
        SCOPED_TRACE("corner style " + std::to_string(style));
        CtrPtr path(PolyCtr({{0, 0}, {10, 0}, {10, 10}}, false));
        // Options are made for style 0 too, unlike in the square table, because the override needs
        // a list to go into.
        OffOpt* opt = SetOffCorner(nullptr, style);
        AddOffOvrNew(GetCtrLast(path.get()), nullptr, 2.0, &opt->Overrides);
        LoopList out{OffCtr(path.get(), 1.0, opt, nullptr)};
        DelOffOpt(opt);
        ASSERT_EQ(out.Count(), 1);
        std::vector<Pnt> pts;
        ForLst<Edg>(out.At(0)->Edges, [&](Edg* e) { pts.push_back(EdgStart(e)); });
        pts.push_back(EdgEnd(GetCtrLast(out.At(0))));
        // The first offset runs on past the corner by the difference of the distances, 2 - 1 = 1,
        // to (11, -1). From there the turn leads to (12, 0) on the second offset: one arc for
        // style 0, two lines by way of (12, -1) for style 1.
        const std::vector<Pnt> want =
            style == 0 ? std::vector<Pnt>{{0, -1}, {10, -1}, {11, -1}, {12, 0}, {12, 10}}
                       : std::vector<Pnt>{{0, -1}, {10, -1}, {11, -1}, {12, -1}, {12, 0}, {12, 10}};
        ASSERT_EQ(pts.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_PNT_NEAR(pts[i], want[i].x, want[i].y, 1e-12);
        EXPECT_EQ(CountType(out.At(0), CrvArc), style == 0 ? 1 : 0);
    }
}

TEST_F(ContourOffsetTest, RunningOutOfMemoryLeavesTheSourceAsItWas) {
    int failed = 0, succeeded = 0;
    // The budget grows in steps of 7 from 0 to 399, so allocation gives out at different stages of
    // the offset, until it is large enough for the whole of it.
    for (int budget = 0; budget < 400; budget += 7) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        CtrPtr sq(SquareCtr(0, 0, 10));
        // Set only after the source is built, since building it allocates too, and put back to -1
        // before anything is checked or deleted.
        KrnAllocBudget = budget;
        Lst* out = OffCtr(sq.get(), -1.0, nullptr, nullptr);
        KrnAllocBudget = -1;
        EXPECT_EQ(GetCtrOrient(sq.get()), 0);
        EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(sq.get())), 0, 0, 0);
        (out ? succeeded : failed)++;
        DelLstFn(out, DelCtr);
    }
    // Both outcomes must occur, or the range of budgets no longer tests anything. If the offset
    // comes to need more than 399 allocations, the upper limit of the loop has to grow with it.
    EXPECT_GT(failed, 0);
    EXPECT_GT(succeeded, 0);
}

// A closed contour that runs along a line and back, as a sliver thinner than the chaining's tolerance is
// chained, grows into the slot round the line: each end is rounded, the seam's as the other.
TEST_F(ContourOffsetTest, ALineThereAndBackGrowsIntoTheSlotRoundIt) {
    for (const bool seamAtEnd : {false, true}) {
        SCOPED_TRACE(seamAtEnd ? "closed at the far end" : "closed at the near end");
        // Two points make a closed contour of two edges, there and back. Starting at either end
        // moves the seam, where the last edge meets the first, to the other end of the line.
        CtrPtr sliver(seamAtEnd ? PolyCtr({{10, 0}, {0, 0}}) : PolyCtr({{0, 0}, {10, 0}}));
        LoopList out{OffCtr(sliver.get(), 1.0, nullptr, nullptr)};
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out.At(0)->Closed, 1);
        EXPECT_EQ(CountType(out.At(0), CrvArc), 2);
        // A rectangle of 10 x 2 and two half discs of radius 1.
        EXPECT_NEAR(std::fabs(CtrArea(out.At(0))), 20.0 + std::numbers::pi, 1e-9);
    }
}

TEST_F(ContourOffsetTest, SlotAroundALine) {
    CtrPtr slot(CreLinSlot({0, 0}, {10, 0}, 1.0));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Closed, 1);
    // Two sides and two caps. The area is compared with its sign, so the slot must run
    // counter-clockwise, and it starts below the line's first point.
    EXPECT_EQ(GetLstCnt(slot->Edges), 4);
    EXPECT_NEAR(CtrArea(slot.get()), 20.0 + std::numbers::pi, 1e-9);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(slot.get())), 0, -1, 1e-12);
}

TEST_F(ContourOffsetTest, BandsBetweenEdgesAndTheirOffsets) {
    // A bulge of 1 is a half circle, here on the chord of length 10 from (10, 0) to (10, 10), so
    // its radius is 5. The distance -1 lies to the left, towards its centre, which gives the inner
    // radius 4.
    CtrPtr path(CrvCtr({CreLinCrv({0, 0}, {10, 0}), CreArcCrvBlg({10, 0}, {10, 10}, 1.0)}));
    Lst* bands = OffCtrBands(path.get(), -1.0);
    // One region for each edge, in the contour's order, so the head belongs to the line and the
    // tail to the arc. The line's band is 10 long and 1 wide.
    ASSERT_EQ(GetLstCnt(bands), 2);
    const Rgn* line = static_cast<const Rgn*>(bands->Head->Data);
    const Rgn* arc = static_cast<const Rgn*>(bands->Tail->Data);
    EXPECT_NEAR(RgnArea(line), 10.0, 1e-12);
    EXPECT_NEAR(RgnArea(arc), std::numbers::pi / 2 * (25 - 16), 1e-9) << "the half ring from radius 4 to 5";
    // The test owns the bands and their list and deletes both here.
    DelLstFn(bands, DelRgn);
}

} // namespace
