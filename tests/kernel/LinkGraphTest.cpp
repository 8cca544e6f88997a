// The intersection graph of contours: links, their order, clean-up and classification.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrGrf.h"
#include "kernel/CtrLen.h"

#include <vector>

namespace {

using LinkGraphTest = KernelTest;

std::vector<Lnk*> LinksOf(const Ctr* c) {
    std::vector<Lnk*> v;
    ForLst<Lnk>(c->Links, [&](Lnk* k) { v.push_back(k); });
    return v;
}

Ctr* Square(double x0, double y0, double size) {
    return PolyCtr({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
}

Ctr* FirstCtr(const Rgn* r) {
    return static_cast<Ctr*>(GetLstHeadData(r->Contours));
}

constexpr unsigned SideBits = LnkBefore0 | LnkBefore1 | LnkAfter0 | LnkAfter1;

TEST_F(LinkGraphTest, TwoCrossingSquares) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the whole graph" : "step by step");
        RgnPtr a(NewRgnCtr(Square(0, 0, 2)));
        RgnPtr b(NewRgnCtr(Square(1, 1, 2)));
        if (whole) {
            BoolGraph(a.get(), b.get());
        } else {
            EXPECT_EQ(IscRgnPair(a.get(), b.get()), 2);
            CleanRgnLinks(a.get());
            CleanRgnLinks(b.get());
            ClsRgnLinks(a.get(), b.get());
        }
        const std::vector<Lnk*> la = LinksOf(FirstCtr(a.get())), lb = LinksOf(FirstCtr(b.get()));
        ASSERT_EQ(la.size(), 2u);
        ASSERT_EQ(lb.size(), 2u);
        // Along the square A: into B at (2, 1), out of it at (1, 2).
        EXPECT_PNT_NEAR(la[0]->Pnt, 2, 1, 1e-12);
        EXPECT_PNT_NEAR(la[1]->Pnt, 1, 2, 1e-12);
        EXPECT_EQ(la[0]->Status & SideBits, LnkBefore1 | LnkAfter0);
        EXPECT_EQ(la[1]->Status & SideBits, LnkBefore0 | LnkAfter1);
        // Along B: out of A at (2, 1), back in at (1, 2).
        EXPECT_PNT_NEAR(lb[0]->Pnt, 2, 1, 1e-12);
        EXPECT_PNT_NEAR(lb[1]->Pnt, 1, 2, 1e-12);
        EXPECT_EQ(lb[0]->Status & SideBits, LnkBefore0 | LnkAfter1);
        EXPECT_EQ(lb[1]->Status & SideBits, LnkBefore1 | LnkAfter0);
        EXPECT_EQ(la[0]->Partner, lb[0]);
        EXPECT_EQ(lb[1]->Partner, la[1]);
        for (const Lnk* k : {la[0], la[1], lb[0], lb[1]}) EXPECT_EQ(k->Status & LnkCrossing, 0u);
        EXPECT_EQ(SideRgn(b.get(), {1.5, 1.5}), 0);
        EXPECT_EQ(SideRgn(b.get(), {0.5, 0.5}), 1);
        EXPECT_EQ(SideRgn(b.get(), {1, 2}), 2);
        FreeRgnLinks(a.get());
        EXPECT_EQ(lb[0]->Partner, nullptr); // the partners are told
    }
}

} // namespace
