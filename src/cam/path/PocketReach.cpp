/*
 * Answers point queries against kernel regions: membership, and clearance, which tests membership
 * first and then takes the smallest distance over the contours of all regions, not just the one
 * holding the point.
 */
#include "cam/path/PocketReach.h"

#include "kernel/CtrQry.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <limits>

namespace {

Pnt KernelPoint(const tgPoint& p) {
    return {p.X, p.Y};
}

} // namespace

bool InReach(const Lst& regions, const tgPoint& p) {
    return FndRgnAtPnt(&regions, KernelPoint(p)) != nullptr;
}

double RoomAround(const Lst& regions, const tgPoint& p) {
    if (!InReach(regions, p)) return 0;
    double room = std::numeric_limits<double>::infinity();
    for (LstNod* r = GetLstHead(&regions); r; r = GetNodNext(r)) {
        const Rgn* region = static_cast<const Rgn*>(r->Data);
        for (LstNod* c = GetLstHead(region->Contours); c; c = GetNodNext(c)) {
            const double d = GetCtrDist(static_cast<const Ctr*>(c->Data), KernelPoint(p));
            // A negative distance is skipped, or it would win the minimum.
            if (d >= 0) room = std::min(room, d);
        }
    }
    // Still infinite if no contour gave a usable distance.
    return room;
}
