// The contour-parallel pocket: rings started and linked into one tool path.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"

#include <cmath>
#include <vector>

namespace {

using namespace test_support;

using PocketParallelTest = KernelTest;

Rgn* Square(double x0, double y0, double size) {
    return NewRgnCtr(PolyCtr({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}}));
}

struct Fixture {
    Lst regions;
    PckPrm* prm = CrePckPrm();
    Pth* pth = CrePth();
    ~Fixture() {
        ForLst<Rgn>(&regions, DelRgn);
        DelPckPrm(prm);
        DelPth(pth);
    }
};

TEST_F(PocketParallelTest, ASquareFromItsCentreOutwards) {
    Fixture f;
    AddLstTail(&f.regions, Square(3, 3, 9));
    SetPckStart(f.prm, {7.5, 7.2});
    SetPckStep(f.prm, 1.0);
    SetPckRadius(f.prm, 3.0);
    SetPckOptA(f.prm, 1);
    SetPckOptC(f.prm, 0);
    ASSERT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckOk);
    std::vector<unsigned char> kinds;
    std::vector<double> areas;
    ForLst<PthElm>(f.pth->Elms, [&](PthElm* e) {
        kinds.push_back(e->Kind);
        if (e->Kind == peCtr) areas.push_back(CtrArea(static_cast<Ctr*>(e->Data)));
    });
    const std::vector<unsigned char> want{pePlunge, peFeed, peCtr,  peFeed, peCtr,  peFeed, peCtr,
                                          peFeed,   peCtr,  peFeed, peCtr,  peLift, peRapid};
    EXPECT_EQ(kinds, want);
    ASSERT_EQ(areas.size(), 5u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const double side = 1.0 + 2.0 * i;
        EXPECT_NEAR(areas[i], -side * side, 1e-9) << "cut from the inside out, each ring turned";
    }
    Pnt p;
    ASSERT_EQ(GetPthStart(f.pth, &p), 1);
    EXPECT_PNT_NEAR(p, 7.5, 7.2, 0);
    EXPECT_EQ(f.prm->HasStart, 1);
}

TEST_F(PocketParallelTest, AStartOutsideIsDroppedForEveryRegion) {
    Fixture f;
    AddLstTail(&f.regions, Square(0, 0, 4));
    AddLstTail(&f.regions, Square(10, 0, 4));
    SetPckStart(f.prm, {50, 50});
    SetPckStep(f.prm, 1.0);
    SetPckRadius(f.prm, 0.5);
    SetPckOptC(f.prm, 0);
    ASSERT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckOk);
    EXPECT_EQ(f.prm->HasStart, 0);
    EXPECT_EQ(f.prm->OptA, 1);
    int plunges = 0, contours = 0;
    ForLst<PthElm>(f.pth->Elms, [&](PthElm* e) {
        plunges += e->Kind == pePlunge;
        contours += e->Kind == peCtr;
    });
    EXPECT_EQ(plunges, 2) << "one entry per region";
    EXPECT_EQ(contours, 4) << "two rings in each square";
}

TEST_F(PocketParallelTest, NoRegion) {
    Fixture f;
    EXPECT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckNoRegion);
    EXPECT_EQ(CrePckPar(nullptr, f.prm, f.pth), PckNoRegion);
    EXPECT_EQ(GetPthCnt(f.pth), 0);
}

} // namespace
