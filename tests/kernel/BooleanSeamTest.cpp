// A boolean's result loops that close as walked must stay closed when their joints are healed. A tiny
// loop made of short pieces of long lines is the hard case: setting one end of such a piece moves its
// other end by the record's rounding, which can part the loop's seam by more than the gap it is
// rejoined within, and then the whole boolean failed.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/BoolChn.h"
#include "kernel/CtrMak.h"
#include "kernel/RgnBool.h"

#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using BooleanSeamTest = KernelTest;

namespace seam {

// A run on a piece of a line record, as the cutting of a boolean's operands leaves it.
struct Piece {
    Pnt p0, p1;
    double t0, t1;
};

BoolRun PieceRun(const Piece& p) {
    Crv* c = CreLinCrv(p.p0, p.p1);
    SetCrvT0(c, {p.t0, 1});
    SetCrvT1(c, {p.t1, 1});
    return {c, 1, 0};
}

// A star of n vertices at even angles about c, each at a radius between 0.8 and 1 times r.
std::vector<Pnt> StarPoints(const Pnt& c, double r, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> radius(0.8 * r, r);
    std::vector<Pnt> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, ri = radius(rng);
        pts.push_back({c.x + ri * std::cos(a), c.y + ri * std::sin(a)});
    }
    return pts;
}

ClipperLib::Path ToPath(const std::vector<Pnt>& pts, double scale) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

} // namespace seam

using namespace seam;

// A loop of area about 1e-8 from the intersection of two 8,000-edge stars: it closes exactly as walked,
// its first piece is 5e-8 long on a record a thousand times longer.
TEST_F(BooleanSeamTest, TinyLoopOfShortPiecesOfLongLinesStaysClosed) {
    const std::vector<Piece> pieces = {
        {{0x1.1fbbc18295431p-1, -0x1.355027139c961p-1},
         {0x1.5c6fe93dd5c3dp-1, -0x1.75fae9594faa1p-1},
         0x1.a847399fd3269p-2,
         0x1.a8474e39d0ff2p-2},
        {{0x1.38e2895a422bbp-1, -0x1.501bc6fba280ep-1},
         {0x1.3d7b3d56455a6p-1, -0x1.227021f946bdap-1},
         0x1.2b01a2f38be59p-15,
         0x1.fe96c32f5e4cdp-7},
        {{0x1.5c6fe93dd5c3dp-1, -0x1.75fae9594faa1p-1},
         {0x1.37426c861a278p-1, -0x1.4d8d2905b1828p-1},
         0x1.e8a0e99a37e11p-1,
         0x1.e8bd94f972243p-1},
        {{0x1.3ef9e3cabeb7bp-1, -0x1.0afc866f26196p-1},
         {0x1.38e2895a422bbp-1, -0x1.501bc6fba280ep-1},
         0x1.faa9cd50a6234p-1,
         0x1.fffce01f61b99p-1},
    };
    std::vector<BoolRun> runs;
    std::vector<Pnt> corners;
    for (const Piece& p : pieces) {
        runs.push_back(PieceRun(p));
        Pnt s;
        ASSERT_TRUE(GetCrvStart(runs.back().Crv, &s));
        corners.push_back(s);
    }
    const CtrPtr walked(PolyCtr(corners));
    Lst* made = ChnNstRuns(runs, 10.0 * KrnRes, 100.0 * KrnRes);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Count, 1);
    const Rgn* r = static_cast<const Rgn*>(made->Head->Data);
    ASSERT_EQ(r->Contours->Count, 1);
    Ctr* c = static_cast<Ctr*>(r->Contours->Head->Data);
    Pnt s, e;
    ASSERT_TRUE(GetCtrStart(c, &s) && GetCtrEnd(c, &e));
    EXPECT_LE(std::fabs(s.x - e.x), KrnZero);
    EXPECT_LE(std::fabs(s.y - e.y), KrnZero);
    EXPECT_NEAR(RgnArea(r), std::fabs(CtrArea(walked.get())), 1e-6 * std::fabs(CtrArea(walked.get())));
    DelLstFn(made, DelRgn);
}

// Booleans of two 8,000-edge stars that left such a loop out and so gave nothing.
TEST_F(BooleanSeamTest, LargeStarBooleansAgreeWithClipper) {
    using Op = Lst* (*)(Rgn*, Rgn*, Lst*);
    struct Case {
        unsigned seed;
        const char* name;
        Op op;
        ClipperLib::ClipType type;
    };
    const Case cases[] = {{8038, "intersection", IntRgn, ClipperLib::ctIntersection},
                          {8003, "union", UniRgn, ClipperLib::ctUnion},
                          {8003, "difference", SubRgn, ClipperLib::ctDifference}};
    constexpr int n = 8000;
    constexpr double scale = 1e9;
    for (const Case& k : cases) {
        SCOPED_TRACE("seed " + std::to_string(k.seed) + ", " + k.name);
        std::mt19937 rng(k.seed);
        const std::vector<Pnt> a = StarPoints({0, 0}, 1, n, rng), b = StarPoints({0.7, 0.3}, 1, n, rng);
        const RgnPtr ra(MakPolyRgn(a.data(), n)), rb(MakPolyRgn(b.data(), n));
        Lst* got = k.op(ra.get(), rb.get(), nullptr);
        ASSERT_NE(got, nullptr);
        double area = 0.0;
        ForLst<Rgn>(got, [&area](Rgn* x) { area += RgnArea(x); });
        DelLstFn(got, DelRgn);
        const double ref = ClipperBoolArea({ToPath(a, scale)}, {ToPath(b, scale)}, k.type, scale);
        EXPECT_NEAR(area, ref, 1e-6);
    }
}

} // namespace
