/*
 * Clears each region with rings taken from a ring tree and strings the cuts into one tool path.
 * For each region the driver builds a started tree, brings the tool to its entry, links the rings
 * and deletes the tree. The first failure stops the loop, and the path is ended only on success.
 */
#include "kernel/PckPar.h"

#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/Lst.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/RingLink.h"
#include "kernel/RingStart.h"

namespace {

Ctr* Innermost(const RingNode* n) {
    return static_cast<Ctr*>(GetLstTailData(n->Rings));
}

// Where the tool enters a tree cut from its start ring outwards.
bool EntryPnt(const RingNode* root, Pnt* out) {
    // When the start ring belongs to a node other than the root, the tool enters on the innermost
    // ring of the first leaf found from that node, so the point can lie on a ring other than
    // StartCtr.
    const Ctr* c = root->StartCtr;
    if (!c) return GetCtrStart(static_cast<const Ctr*>(GetLstHeadData(root->Rings)), out);
    RingNode* owner = static_cast<RingNode*>(c->Owner);
    if (owner == root) return GetCtrStart(c, out);
    const RingNode* leaf = GetFirstLeaf(owner);
    return GetCtrStart(Innermost(leaf), out);
}

} // namespace

RingNode* BldRingTree(const Rgn* rgn, double step, double radius, const Pnt* start, unsigned char opt,
                      unsigned rings) {
    Rgn* copy = CpyRgn(rgn);
    RingNode* root = copy ? NewRingNode(copy, step, radius, rings) : nullptr;
    DelRgn(copy);
    if (!root) return nullptr;
    if (start) AttRingStart(root, step, *start);
    ClrRingFlags(root, 0);
    PrpRingStarts(root, step, start, opt);
    return root;
}

int CrePckPar(const Lst* regions, PckPrm* prm, Pth* pth) {
    if (GetLstCnt(regions) == 0) return PckNoRegion;
    const long failed = KrnAllocFails;
    unsigned char h = prm->HasStart, a = prm->OptA;
    int result = PckOk;
    for (LstNod* n = regions->Head; n && result > 0; n = n->Next) {
        const Rgn* rgn = static_cast<const Rgn*>(n->Data);
        if (h) {
            const unsigned char cls = PntInRgn(rgn, prm->StartPnt);
            if (cls != PntIn && cls != PntOn) {
                // Both changes carry over to the later regions and are written back to prm: once
                // one region does not hold the start point, the rest no longer plunge at it.
                h = 0;
                a = 1;
            }
        }
        RingNode* tree =
            BldRingTree(rgn, prm->Step, prm->Radius, prm->HasStart ? &prm->StartPnt : nullptr, a, prm->OptC);
        // A region left uncut fails the pocket.
        if (!tree) {
            result = PckNoCells;
            break;
        }
        if (!tree->StartCtr && (a || h)) tree->StartCtr = Innermost(GetFirstLeaf(tree));
        ClrRingFlags(tree, 0);
        if (h) {
            AddPthPlunge(pth, 0, &prm->StartPnt);
        } else {
            Pnt e, end;
            if (EntryPnt(tree, &e)) {
                // An empty path has no end to lift from, so the tool then plunges directly at the
                // entry.
                if (GetPthEnd(pth, &end)) {
                    AddPthLift(pth, 0, &end);
                    AddPthRapid(pth, 0, &end, &e);
                }
                AddPthPlunge(pth, 0, &e);
            }
        }
        result = LinkRingTree(tree, prm, rgn, pth);
        DelRingTree(tree);
    }
    if (result > 0) EndPth(pth);
    prm->HasStart = h;
    prm->OptA = a;
    // A path laid out while memory ran short may lack rings.
    return KrnAllocFails != failed ? PckFailed : result;
}
