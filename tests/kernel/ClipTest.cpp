// Clipping a contour against regions and against another contour.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrClip.h"
#include "kernel/CtrMak.h"

#include <vector>

namespace {

using namespace test_support;

using ClipTest = KernelTest;

namespace clipfix {

// Owns the list a clip returns: the destructor deletes its contours with DelCtr together with the
// list, so a test that stops at a failed ASSERT still releases them.
struct Contours {
    Lst* list = nullptr;
    ~Contours() { DelLstFn(list, DelCtr); }
};

// The list is a member here, not a pointer, so the destructor deletes the regions it holds and not
// the list itself.
struct ClipRegions {
    Lst list;
    ~ClipRegions() { ForLst<Rgn>(&list, DelRgn); }
};

// Counts from 0 and gives null past the end. The tests assert the list's count first, because they
// dereference the result unchecked.
Ctr* At(const Lst* list, int i) {
    LstNod* n = GetLstHead(list);
    while (n && i-- > 0) n = n->Next;
    return n ? static_cast<Ctr*>(n->Data) : nullptr;
}

double Length(const Ctr* c) {
    double sum = 0.0;
    for (Edg* e : EdgesOf(c)) sum += DstPnt(EdgStart(e), EdgEnd(e));
    return sum;
}

bool NoLinks(const Ctr* c) {
    return GetLstCnt(c->Links) == 0;
}

} // namespace clipfix

using namespace clipfix;

// The region spans x from 1 to 3, so the line from 0 to 4 is cut at both sides and leaves the
// stretches 0 to 1 and 3 to 4, in the line's own order and direction.
TEST_F(ClipTest, LineAcrossASquareKeepsBothOutsideEnds) {
    ClipRegions regions;
    AddLstTail(&regions.list, SquareRgn(1, -1, 2));
    CtrPtr line(PolyCtr({{0, 0}, {4, 0}}, false));
    Contours out{ClipCtrOutRgns(line.get(), &regions.list, nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 2);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(At(out.list, 0))), 0, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(At(out.list, 0))), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(At(out.list, 1))), 3, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(At(out.list, 1))), 4, 0, 1e-12);
    // Neither the clipped line nor the region's contour may carry links once the clip has
    // returned.
    EXPECT_TRUE(NoLinks(line.get()));
    EXPECT_TRUE(
        NoLinks(static_cast<Ctr*>(GetLstHeadData(static_cast<Rgn*>(regions.list.Head->Data)->Contours))));
}

// The outside stretch through the contour's start is walked as two pieces, which are joined into one.
TEST_F(ClipTest, ClosedContourCrossingARegionTwiceGivesOneJoinedPiece) {
    // The region covers the corner (2, 2) and cuts the square at (2, 1) and (1, 2). The rest runs
    // from (1, 2) through (0, 0) to (2, 1), which is 1 + 2 + 2 + 1 = 6 of the perimeter of 8.
    ClipRegions regions;
    AddLstTail(&regions.list, SquareRgn(1, 1, 2));
    CtrPtr square(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    Contours out{ClipCtrOutRgns(square.get(), &regions.list, nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    const Ctr* piece = At(out.list, 0);
    EXPECT_FALSE(piece->Closed);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(piece)), 1, 2, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(piece)), 2, 1, 1e-12);
    EXPECT_NEAR(Length(piece), 6.0, 1e-12);
}

TEST_F(ClipTest, ContourOutsideEveryRegionComesBackWhole) {
    ClipRegions regions;
    AddLstTail(&regions.list, SquareRgn(5, 5, 1));
    AddLstTail(&regions.list, SquareRgn(-5, -5, 1));
    CtrPtr square(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    Contours out{ClipCtrOutRgns(square.get(), &regions.list, nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    EXPECT_TRUE(At(out.list, 0)->Closed);
    EXPECT_NEAR(Length(At(out.list, 0)), 8.0, 1e-12);

    // The opposite case: a region from -1 to 3 contains the square completely, so no piece is
    // left.
    ClipRegions covering;
    AddLstTail(&covering.list, SquareRgn(-1, -1, 4));
    Contours none{ClipCtrOutRgns(square.get(), &covering.list, nullptr)};
    EXPECT_EQ(GetLstCnt(none.list), 0);
}

// The counter-clockwise square keeps the stretch inside it, x from 1 to 3; the clockwise one keeps
// the two stretches outside.
TEST_F(ClipTest, InsideAContourKeepsTheMaterialSide) {
    CtrPtr square(PolyCtr({{1, -1}, {3, -1}, {3, 1}, {1, 1}}));
    CtrPtr line(PolyCtr({{0, 0}, {4, 0}}, false));
    Contours out{ClipCtrInCtr(line.get(), square.get(), nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(At(out.list, 0))), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(At(out.list, 0))), 3, 0, 1e-12);
    EXPECT_TRUE(NoLinks(square.get()));

    // Clockwise, the material lies outside.
    CtrPtr cw(PolyCtr({{1, -1}, {1, 1}, {3, 1}, {3, -1}}));
    Contours outside{ClipCtrInCtr(line.get(), cw.get(), nullptr)};
    EXPECT_EQ(GetLstCnt(outside.list), 2);
}

// The second line ends where the first starts, so they join into one contour of two edges from (0,
// 0). The closed contour also passes through (2, 0), yet stays separate.
TEST_F(ClipTest, JoinLoopEndsJoinsOpenContoursOnly) {
    Lst list;
    AddLstTail(&list, PolyCtr({{1, 0}, {2, 0}}, false));
    AddLstTail(&list, PolyCtr({{0, 0}, {1, 0}}, false));
    AddLstTail(&list, PolyCtr({{2, 0}, {3, 0}, {3, 1}}));
    EXPECT_FALSE(JoinLoopEnds(&list));
    EXPECT_TRUE(JoinLoopEnds(&list));
    ASSERT_EQ(list.Count, 2);
    EXPECT_EQ(GetLstCnt(At(&list, 0)->Edges), 2);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(At(&list, 0))), 0, 0, 0);
    ForLst<Ctr>(&list, DelCtr);
}

} // namespace
