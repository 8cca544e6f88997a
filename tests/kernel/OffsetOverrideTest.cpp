// Offset options and distance overrides.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/OffOpt.h"
#include "kernel/Xfm.h"

namespace {

using OffsetOverrideTest = KernelTest;

// Frees the overrides when the test leaves, also when an ASSERT returns early. The list starts as
// null and is created by the first AddOffOvrNew.
struct OvrList {
    Lst* list = nullptr;
    ~OvrList() { DelLstFn(list, DelOffOvr); }
};

// An override replaces the size of the requested distance but not its side: -5 answers a request
// of 2 with 5. A request of zero, or one below KrnZero, has no side, so the override's own sign
// holds. The first override of a key wins, hence 7 never shows.
TEST_F(OffsetOverrideTest, DistanceByKeyKeepsTheRequestedSide) {
    int edge = 0, other = 0;
    OvrList o;
    ASSERT_NE(AddOffOvrNew(&edge, nullptr, -5.0, &o.list), nullptr);
    ASSERT_NE(AddOffOvrNew(&edge, nullptr, 7.0, &o.list), nullptr); // a later override of the same key
    const struct {
        double requested, expected;
    } cases[] = {{2.0, 5.0}, {-2.0, -5.0}, {0.0, -5.0}, {KrnZero / 2, -5.0}};
    for (const auto& c : cases) {
        double d = 99.0;
        EXPECT_EQ(FndOffDist(o.list, &edge, c.requested, &d), o.list->Head->Data);
        EXPECT_EQ(d, c.expected) << "requested " << c.requested;
    }
    double d = 99.0;
    // Without a match the request itself comes back, and the null result tells the two cases
    // apart.
    EXPECT_EQ(FndOffDist(o.list, &other, 3.0, &d), nullptr);
    EXPECT_EQ(d, 3.0);
    EXPECT_EQ(GetOffDist(nullptr, &edge, -1.5, &d), nullptr);
    EXPECT_EQ(d, -1.5);
    EXPECT_EQ(AddOffOvr(&edge, nullptr, 1.0, nullptr), nullptr);
    EXPECT_EQ(AddOffOvrNew(&edge, nullptr, 1.0, nullptr), nullptr);
}

// The largest size among the request and the overrides wins, on the requested side: 1 against 3
// and -4 gives 4. A request of 0 leaves -4 its own sign.
TEST_F(OffsetOverrideTest, LargestDistance) {
    int a = 0, b = 0;
    OvrList o;
    AddOffOvrNew(&a, nullptr, 3.0, &o.list);
    AddOffOvrNew(&b, nullptr, -4.0, &o.list);
    EXPECT_EQ(MaxOffDist(-1.0, o.list), -4.0);
    EXPECT_EQ(MaxOffDist(1.0, o.list), 4.0);
    EXPECT_EQ(MaxOffDist(0.0, o.list), -4.0);
    EXPECT_EQ(MaxOffDist(-6.0, o.list), -6.0);
    EXPECT_EQ(MaxOffDist(2.5, nullptr), 2.5);
    EXPECT_EQ(GetMaxOffDist(2.5, nullptr), 2.5);
}

TEST_F(OffsetOverrideTest, OptionsOwnTheirOverrides) {
    OffOpt* opt = SetOffCorner(nullptr, 1);
    ASSERT_NE(opt, nullptr);
    EXPECT_EQ(opt->CornerStyle, 1);
    EXPECT_EQ(opt->Overrides, nullptr);
    EXPECT_EQ(CreOffOptCorner(opt, 0), opt);
    EXPECT_EQ(opt->CornerStyle, 0);
    int key = 0;
    PutOffOvrNew(&key, nullptr, 2.0, &opt->Overrides);
    double d = 0.0;
    EXPECT_NE(GetOffDist(opt, &key, -1.0, &d), nullptr);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(GetMaxOffDist(1.0, opt), 2.0);
    DelOffOpt(opt); // the fixture checks that the overrides went with it
    DelOffOpt(nullptr);

    // A budget of 0 makes allocations fail, so both creators must return null; -1 lifts the limit
    // again for what follows.
    KrnAllocBudget = 0;
    EXPECT_EQ(SetOffCorner(nullptr, 1), nullptr);
    EXPECT_EQ(CreOffOvr(nullptr, nullptr, 1.0), nullptr);
    KrnAllocBudget = -1;
}

// The sides run bottom, right, top, left as e[0] to e[3]. The point (4.1, 2) is 0.1 from the right
// side, within the 0.2 allowed, and binds to e[1].
TEST_F(OffsetOverrideTest, PointOverridesBindToTheNearestEdgeWithinTolerance) {
    CtrPtr sq(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    const std::vector<Edg*> e = EdgesOf(sq.get());
    OvrList o;
    const Pnt nearRight{4.1, 2.0}, farBottom{2.0, -0.3}, keyed{9, 9};
    AddOffOvrNew(nullptr, &nearRight, 1.0, &o.list);
    AddOffOvrNew(nullptr, &farBottom, 1.0, &o.list);
    AddOffOvrNew(e[3], &keyed, 1.0, &o.list);
    std::vector<OffOvr*> ovr;
    ForLst<OffOvr>(o.list, [&](OffOvr* x) { ovr.push_back(x); });
    EXPECT_PNT_NEAR(ovr[2]->Pnt, 0, 0, 0); // a keyed override does not take the point
    BndOffDist(sq.get(), o.list, 0.2);
    EXPECT_EQ(ovr[0]->Key, e[1]);
    EXPECT_EQ(ovr[1]->Key, nullptr); // 0.3 away: left unbound
    EXPECT_EQ(ovr[2]->Key, e[3]);
    BndOffDistP(sq.get(), nullptr, 1.0);

    // Bound overrides move to the middle of their edge, (4, 2) and (0, 2) here, while the unbound
    // one keeps its point.
    UpdOffDistPntP(&o.list);
    EXPECT_PNT_NEAR(ovr[0]->Pnt, 4, 2, 1e-12);
    EXPECT_PNT_NEAR(ovr[1]->Pnt, 2, -0.3, 0);
    EXPECT_PNT_NEAR(ovr[2]->Pnt, 0, 2, 1e-12);
    Xfm m;
    SetXfmMov({1, -1}, &m);
    // The move by (1, -1) takes the unbound point from (2, -0.3) to (3, -1.3).
    XfmOffDist(o.list, m);
    EXPECT_PNT_NEAR(ovr[1]->Pnt, 3, -1.3, 1e-12);
}

} // namespace
