// Pocket parameters and the tool-path container: elements, their ends, links, reversal and the cursor.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/OffOpt.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using PocketPathTest = KernelTest;

// Flattens the path into its kind codes in list order, so a single comparison checks the number,
// order and kind of its elements, links that a call inserted by itself included.
std::vector<unsigned char> Kinds(const Pth* pth) {
    std::vector<unsigned char> k;
    ForLst<PthElm>(pth->Elms, [&](PthElm* e) { k.push_back(e->Kind); });
    return k;
}

// Steps i nodes on from the head without a bounds check, so i must be below the element count. The
// cast holds only for elements whose data is a PthPair, such as rapids and feeds; a contour or a
// text at that index would be misread.
const PthPair& PairAt(const Pth* pth, int i) {
    LstNod* n = pth->Elms->Head;
    while (i-- > 0) n = n->Next;
    return *static_cast<const PthPair*>(static_cast<PthElm*>(n->Data)->Data);
}

TEST_F(PocketPathTest, Parameters) {
    PckPrm* prm = CrePckPrm();
    ASSERT_NE(prm, nullptr);
    // Preset to a non-zero point, so the check for (0, 0) below shows that the getter writes its
    // output even when it returns 0 for no start.
    Pnt p{5, 5};
    EXPECT_EQ(GetPckStart(prm, &p), 0);
    EXPECT_PNT_NEAR(p, 0, 0, 0);
    EXPECT_EQ(GetPckOptB(prm), 1);
    EXPECT_EQ(GetPckOptC(prm), 1u);
    EXPECT_EQ(GetPckPnt2(prm, nullptr), 0);
    EXPECT_EQ(GetPckTol(prm), KrnTolMul * KrnZero);
    EXPECT_EQ(SetPckOptC(prm, 7), prm);
    EXPECT_EQ(GetPckOptC(prm), 1u);
    // 1 | 2 = 3 also confirms that the 7 passed above was not stored, since 7 | 2 would read back
    // as 7.
    OrPckOptC(prm, 2);
    EXPECT_EQ(GetPckOptC(prm), 3u);
    EXPECT_EQ(GetPckOptC1(prm), 1);
    SetPckStart(prm, {7.5, 7.2});
    EXPECT_EQ(GetPckStart(prm, &p), 1);
    EXPECT_PNT_NEAR(p, 7.5, 7.2, 0);
    ClrPckStart(prm);
    EXPECT_EQ(GetPckStart(prm, nullptr), 0);
    SetPckPnt2(prm, {1, 2});
    EXPECT_EQ(GetPckPnt2Mode(prm), 3);
    // Each setter returns the record it was given, so the calls nest and run from the inside out:
    // angle, step, radius.
    SetPckRadius(SetPckStep(SetPckAngle(prm, 0.5), 1.0), 3.0);
    EXPECT_EQ(GetPckRadius(prm), 3.0);
    EXPECT_EQ(GetPckStep(prm), 1.0);
    EXPECT_EQ(GetPckAngle(prm), 0.5);
    // The record owns copies of its curves and its overrides.
    Crv* line = CreLinCrv({0, 0}, {1, 0});
    Lst curves;
    AddLstTail(&curves, line);
    AddPckCrvLst(prm, &curves);
    AddPckCrv(prm, line);
    EXPECT_EQ(GetLstCnt(GetPckCrvLst(prm)), 2);
    EXPECT_NE(GetPckCrvLst(prm)->Head->Data, line);
    DelCrv(line);
    ASSERT_NE(AddPckOvr(prm, &curves, nullptr, 2.0), nullptr);
    Lst more;
    AddLstTail(&more, CreOffOvr(nullptr, &p, 1.0));
    // The overrides move rather than being copied: the source list is left empty, and the record
    // holds the one added before plus the one moved in.
    CatPckOvr(prm, &more);
    EXPECT_EQ(more.Count, 0);
    EXPECT_EQ(GetLstCnt(GetPckOvrLst(prm)), 2);
    DelPckPrm(prm);
    // A setter on no record makes one.
    PckPrm* made = SetPckStep(nullptr, 2.0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetPckStep(made), 2.0);
    EXPECT_EQ(GetPckOptC(made), 1u);
    DelPckPrm(made);
}

TEST_F(PocketPathTest, ElementEnds) {
    PthPtr path;
    Pnt p;
    EXPECT_EQ(GetPthEnd(path.p, &p), 0);
    EXPECT_EQ(GetPthEnd(nullptr, &p), 0);
    const Pnt a{1, 2}, b{3, 4};
    AddPthLift(path.p, 0, &a);
    EXPECT_EQ(GetPthEnd(path.p, &p), 0) << "a retract has no position";
    // The 1 puts the rapid in front of the lift that is already there, while 0 appends; hence the
    // rapid comes first in the kinds expected below.
    AddPthRapid(path.p, 1, nullptr, &a);
    AddPthFeed(path.p, 0, &a, &b);
    AddPthLift(path.p, 0, &b);
    EXPECT_EQ(Kinds(path.p), (std::vector<unsigned char>{peRapid, peLift, peFeed, peLift}));
    // The rapid was given no A, so the path starts at its B, (1, 2).
    ASSERT_EQ(GetPthStart(path.p, &p), 1);
    EXPECT_PNT_NEAR(p, 1, 2, 0);
    // The trailing lift is passed over, and the end comes from the feed's B.
    ASSERT_EQ(GetPthEnd(path.p, &p), 1);
    EXPECT_PNT_NEAR(p, 3, 4, 0);
    EXPECT_EQ(GetPthCnt(path.p), 4);
    AddPthText(path.p, 0, std::string(200, 'x').c_str(), 7);
    EXPECT_EQ(
        std::string(static_cast<PthText*>(static_cast<PthElm*>(path.p->Elms->Tail->Data)->Data)->Text).size(),
        127u);
    // Text has no position either, so the search goes back past both the text and the lift to the
    // feed.
    ASSERT_EQ(GetPthEnd(path.p, &p), 1);
    EXPECT_PNT_NEAR(p, 3, 4, 0);
}

TEST_F(PocketPathTest, LeadingIntoContoursAndEnding) {
    PthPtr path;
    Ctr* first = PolyCtr({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(AddPthCtrLink(first, nullptr, nullptr, path.p), 1);
    EXPECT_EQ(Kinds(path.p), (std::vector<unsigned char>{peRapid, pePlunge, peCtr}));
    EXPECT_EQ(PairAt(path.p, 0).HasA, 0);
    EXPECT_TRUE(first->Flags & CtrUsed);
    // The next contour starts where the path ends: the cut goes on at depth.
    ASSERT_EQ(AddPthCtrLink(PolyCtr({{0, 0}, {5, 0}, {5, 5}}, false), nullptr, nullptr, path.p), 1);
    EXPECT_EQ(GetPthCnt(path.p), 4);
    // The path ends at (5, 5) and this contour starts at (20, 0), so a lift, a rapid and a plunge
    // go in before it: 4 + 4 = 8 elements.
    ASSERT_EQ(AddPthCtrLink(PolyCtr({{20, 0}, {25, 0}, {25, 5}}, false), nullptr, nullptr, path.p), 1);
    EXPECT_EQ(Kinds(path.p), (std::vector<unsigned char>{peRapid, pePlunge, peCtr, peCtr, peLift, peRapid,
                                                         pePlunge, peCtr}));
    EXPECT_PNT_NEAR(PairAt(path.p, 5).A, 5, 5, 0);
    EXPECT_PNT_NEAR(PairAt(path.p, 5).B, 20, 0, 0);
    EndPth(path.p);
    // Ending twice must change nothing more: the first call brings the 8 elements to 10, the last
    // a rapid without a target, and the second adds none.
    EndPth(path.p);
    EXPECT_EQ(GetPthCnt(path.p), 10);
    EXPECT_EQ(PairAt(path.p, 9).HasB, 0);
}

TEST_F(PocketPathTest, JoiningPaths) {
    PthPtr a, b, c;
    const Pnt p{0, 0}, q{1, 0}, r{5, 5};
    AddPthFeed(a.p, 0, &p, &q);
    AddPthFeed(b.p, 0, &q, &r);
    AddPthFeed(c.p, 0, &p, &q);
    // The first path ends at q, where the second starts, so the feeds join without a link and the
    // second path is emptied.
    EXPECT_EQ(CatPth(a.p, b.p), 1);
    EXPECT_EQ(Kinds(a.p), (std::vector<unsigned char>{peFeed, peFeed}));
    EXPECT_EQ(GetPthCnt(b.p), 0);
    // Here the ends differ, (5, 5) against (0, 0), so a lift, a rapid and a plunge bridge the gap:
    // 2 + 3 + 1 = 6 elements.
    CatPth(a.p, c.p);
    EXPECT_EQ(Kinds(a.p), (std::vector<unsigned char>{peFeed, peFeed, peLift, peRapid, pePlunge, peFeed}));
    EXPECT_PNT_NEAR(PairAt(a.p, 3).A, 5, 5, 0);
    EXPECT_PNT_NEAR(PairAt(a.p, 3).B, 0, 0, 0);
}

TEST_F(PocketPathTest, Reversal) {
    PthPtr path;
    const Pnt p{0, 0}, q{1, 0};
    AddPthPlunge(path.p, 0, &p);
    AddPthCtr(path.p, 0, PolyCtr({{0, 0}, {1, 0}}, false));
    AddPthReplunge(path.p, 0, &q);
    AddPthRapid(path.p, 0, &q, nullptr);
    AddPthLift(path.p, 0, &q);
    // Reversal turns the order round and also swaps roles: plunges and replunges become lifts,
    // lifts become plunges, and a rapid exchanges its ends. The rapid from q to nowhere thus
    // becomes one from nowhere to q. A lift does not record which kind of plunge it came from, so
    // a second reversal cannot bring the replunge back.
    RevPth(path.p);
    EXPECT_EQ(Kinds(path.p), (std::vector<unsigned char>{pePlunge, peRapid, peLift, peCtr, peLift}));
    EXPECT_EQ(PairAt(path.p, 1).HasA, 0);
    EXPECT_EQ(PairAt(path.p, 1).HasB, 1);
    Pnt s;
    ASSERT_EQ(GetPthElmStart(static_cast<PthElm*>(path.p->Elms->Head->Next->Next->Next->Data), &s), 1);
    EXPECT_PNT_NEAR(s, 1, 0, 0) << "the contour runs the other way";
    RevPth(path.p);
    EXPECT_EQ(Kinds(path.p), (std::vector<unsigned char>{pePlunge, peCtr, pePlunge, peRapid, peLift}))
        << "twice reversed, the plunge after a rapid link is a plain plunge";
}

TEST_F(PocketPathTest, Cursor) {
    PthPtr path;
    PthCur* cur = CrePthCur();
    EXPECT_EQ(BegPthCur(path.p, cur), -4);
    const Pnt p{0, 0};
    AddPthPlunge(path.p, 0, &p);
    // A line, an arc turning left, and the same arc run backwards, which turns right.
    AddPthCtr(path.p, 0,
              CrvCtr({CreLinCrv({0, 0}, {10, 0}), CreArcCrvBlg({10, 0}, {10, 10}, 1.0),
                      CreArcCrvBlg({0, 10}, {10, 10}, 1.0)},
                     {1, 1, -1}));
    AddPthText(path.p, 0, "note", 1);
    ASSERT_EQ(BegPthCur(path.p, cur), 1);
    EXPECT_EQ(cur->Kind, pcStart);
    std::vector<unsigned char> kinds;
    std::vector<int> dirs;
    // Beginning only places the cursor before the first element; each step then returns 3 while
    // there is something to report. A contour is reported edge by edge, so the three elements here
    // give five steps.
    while (NxtPthCur(path.p, cur) == 3) {
        kinds.push_back(cur->Kind);
        dirs.push_back(cur->Dir);
    }
    EXPECT_EQ(kinds, (std::vector<unsigned char>{pePlunge, pcLine, pcArcCcw, pcArcCw, peText}));
    EXPECT_EQ(dirs[3], -1);
    DelPthCur(cur);
}

// Kept at file level because the release callback receives nothing but the data pointer; the test
// resets it before use.
int released = 0;
// Takes over the freeing of the block as well as counting it, since a path frees user data itself
// only where no callback was given.
void Release(void* data) {
    ++released;
    KrnFree(data);
}

TEST_F(PocketPathTest, UserDataIsReleased) {
    released = 0;
    Pth* path = CrePth();
    AddPthUser(path, 0, 5, KrnAlloc(16), Release);
    AddPthUser(path, 0, 6, KrnAlloc(16), nullptr); // freed by the path itself
    path->User = KrnAlloc(8);
    path->UserRelease = Release;
    DelPth(path);
    // One call for the element of kind 5 and one for the path's own user data; the element without
    // a callback is not counted.
    EXPECT_EQ(released, 2);
}

} // namespace
