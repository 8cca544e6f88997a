// The pocket drivers short of memory: every allocation in turn fails, and the driver must report the
// failure and give back everything it made.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrMak.h"
#include "kernel/CtrQry.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/PckZig.h"
#include "kernel/Pth.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using PocketMemoryTest = KernelTest;

// A round region with two islands, where the cells fork, and a plain square beside it.
void AddRegions(Lst* regions) {
    Lst* contours = CreLst();
    Ctr* outer = MakCirCtr({0, 0}, 20);
    SetCtrOrient(outer, 1);
    AddLstTail(contours, outer);
    for (const Pnt& c : {Pnt{-8, -3}, Pnt{8, 3}}) {
        Ctr* island = MakCirCtr(c, 3);
        SetCtrOrient(island, 0);
        AddLstTail(contours, island);
    }
    AddLstTail(regions, NewRgn(contours));
    AddLstTail(regions, NewRgnCtr(PolyCtr({{30, 0}, {40, 0}, {40, 10}, {30, 10}})));
}

// The kernel's records in use: blocks, lists, nodes, edges, curves, contours, regions.
std::vector<long> Live() {
    return {LiveBlkCnt, LiveLstCnt, LiveNodCnt, EdgPol.Live, CrvPol.Live, LiveCtrCnt, LiveRgnCnt};
}

using Driver = int (*)(Lst* regions, PckPrm* prm, Pth* pth);

int Zigzag(Lst* regions, PckPrm* prm, Pth* pth) {
    SetPckAngle(prm, 0.012345 * std::numbers::pi / 180);
    const unsigned char had = prm->HasStart;
    const int result = CrePckZig(regions, prm, pth);
    EXPECT_EQ(prm->HasStart, had) << "the start point is the caller's again";
    return result;
}

int Parallel(Lst* regions, PckPrm* prm, Pth* pth) {
    SetPckOptA(prm, 1);
    SetPckOptC(prm, 0);
    return CrePckPar(regions, prm, pth);
}

// Runs the driver with the allocations limited to the budget (none when -1); true when it ran out.
bool RunShort(Driver drive, long budget, const Pnt* start) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    Lst regions;
    const std::vector<long> live = Live();
    AddRegions(&regions);
    PckPrm* prm = SetPckRadius(SetPckStep(nullptr, 1.5), 1.0);
    if (start) SetPckStart(prm, *start);
    Pth* pth = CrePth();
    const long failed = KrnAllocFails;
    KrnAllocBudget = budget;
    const int result = drive(&regions, prm, pth);
    KrnAllocBudget = -1;
    const bool ranOut = KrnAllocFails != failed;
    if (ranOut)
        EXPECT_NE(result, PckOk) << "a failed allocation reported as success";
    else
        EXPECT_EQ(result, PckOk);
    DelPth(pth);
    DelPckPrm(prm);
    ForLst<Rgn>(&regions, DelRgn);
    ClrLst(&regions);
    EXPECT_EQ(Live(), live) << "records left behind";
    return ranOut;
}

TEST_F(PocketMemoryTest, EveryFailingAllocationIsReportedAndLeavesNothingBehind) {
    const Pnt inside{0, 12}, outside{-30, 5};
    struct Case {
        const char* name;
        Driver drive;
        const Pnt* start;
    };
    for (const Case& c :
         {Case{"zig-zag", Zigzag, nullptr}, Case{"zig-zag from inside", Zigzag, &inside},
          Case{"zig-zag from outside", Zigzag, &outside}, Case{"contour-parallel", Parallel, nullptr},
          Case{"contour-parallel from inside", Parallel, &inside}}) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(RunShort(c.drive, -1, c.start));
        const auto failures = [] {
            return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        const int before = failures();
        long budget = 0;
        while (RunShort(c.drive, budget, c.start) && failures() == before) ++budget;
        EXPECT_GT(budget, 0);
    }
}

} // namespace
