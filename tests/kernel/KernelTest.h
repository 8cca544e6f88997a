#pragma once

#include "kernel/ArcGeo.h"
#include "kernel/Crv.h"
#include "kernel/Edg.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/Pnt.h"

#include <gtest/gtest.h>

#include <cmath>

// The fixture of every kernel test: whatever a test does, it must give back every pooled record, every
// contour and region and every list and node it made, and leave the tolerances as it found them.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        res_ = KrnRes;
        zero_ = KrnZero;
        fine_ = KrnFine;
        fac_ = KrnZeroFac;
        mul_ = KrnTolMul;
    }

    void TearDown() override {
        EXPECT_EQ(LiveLstCnt, 0) << "list headers left";
        EXPECT_EQ(LiveNodCnt, 0) << "list nodes left";
        EXPECT_EQ(CrvPol.Live, 0) << "curve records left";
        EXPECT_EQ(ArcPol.Live, 0) << "arc records left";
        EXPECT_EQ(LinPol.Live, 0) << "line records left";
        EXPECT_EQ(EdgPol.Live, 0) << "edge records left";
        EXPECT_EQ(LiveCtrCnt, 0) << "contours left";
        EXPECT_EQ(LiveRgnCnt, 0) << "regions left";
        EXPECT_EQ(LiveBlkCnt, 0) << "kernel blocks left";
        EXPECT_EQ(KrnAllocBudget, -1) << "allocation limit left set";
        KrnAllocBudget = -1;
        EXPECT_EQ(KrnRes, res_);
        EXPECT_EQ(KrnZero, zero_);
        EXPECT_EQ(KrnFine, fine_);
        EXPECT_EQ(KrnZeroFac, fac_);
        EXPECT_EQ(KrnTolMul, mul_);
    }

private:
    double res_ = 0.0, zero_ = 0.0, fine_ = 0.0, fac_ = 0.0, mul_ = 0.0;
};

// A point within tol of (x, y) in each coordinate.
inline ::testing::AssertionResult PntNearFmt(const char* pe, const char* xe, const char* ye, const char*,
                                             const Pnt& p, double x, double y, double tol) {
    if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << pe << " is (" << p.x << ", " << p.y << "), expected (" << xe
                                         << ", " << ye << ") = (" << x << ", " << y << ") within " << tol;
}
#define EXPECT_PNT_NEAR(p, x, y, tol) EXPECT_PRED_FORMAT4(PntNearFmt, p, x, y, tol)
