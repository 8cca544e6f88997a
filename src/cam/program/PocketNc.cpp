#include "cam/program/PocketNc.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/PocketReach.h"
#include "cam/program/CamStages.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/PocketPathNc.h"
#include "core/UserMessages.h"
#include "engine/CommandEngine.h"
#include "engine/ContourElm.h"
#include "kernel/Crv.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrXfm.h"
#include "kernel/Edg.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/PckZig.h"
#include "kernel/Pnt.h"
#include "kernel/Pth.h"
#include "kernel/RgnMak.h"
#include "kernel/RgnOff.h"
#include "platform/UiService.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double FinestPocketTol = 0.00005;
constexpr double CoarsestPocketTol = 0.001;
// How far apart two curve ends may be and still chain into one contour.
constexpr double ChainTolerance = 0.0001;
// The zig-zag passes lie a hair off the x axis, so that no pass runs along a horizontal side.
constexpr double ZigzagAngle = 0.012345 * std::numbers::pi / 180;

// How many times the kernel zero the shortest element of a pocket must be long. The kernel tells
// two points apart only beyond its zero, ten times the resolution: where that comes near the length
// of an element, as on the short lines of a traced outline, it takes their ends and offsets for one
// another, loses rings of the pocket past the bends, and spends its time on the crossings it cannot
// part.
constexpr double ZerosInShortestElement = 100;
// How much finer the resolution is made where the offsets lost a loop at the one first chosen.
constexpr double FinerOnLoss = 10;

// The kernel's resolution for the pocket of the elements: the tolerance asked for, fine enough to
// tell the ends of the shortest element apart, and no finer than the finest tolerance. A tolerance
// too coarse for a pocket is replaced, in the edit too.
void SetPocketTolerance(const std::vector<tgContourElm>& elements) {
    if (CamPanel.PocketTolEdit > CoarsestPocketTol) {
        Ui().Beep();
        CamPanel.PocketTolEdit = FinestPocketTol;
        if (ShowPocketTol) ShowPocketTol(FinestPocketTol);
    }
    double shortest = CamPanel.PocketTolEdit * GetZeroFac() * ZerosInShortestElement;
    for (const tgContourElm& e : elements)
        if (e.Kind != ckCircle) shortest = std::min(shortest, ElementLength(e));
    SetTol(std::max(FinestPocketTol, shortest / (GetZeroFac() * ZerosInShortestElement)));
}

// One kernel curve per element of the collected contours. An arc is made counter-clockwise over its
// span whichever way it was run: the regions do not depend on it.
Lst* ContourCurves(const std::vector<tgContourElm>& elements) {
    Lst* curves = CreLst();
    for (const tgContourElm& e : elements) {
        Pnt c;
        SetPnt(e.CX, e.CY, &c);
        Crv* curve = nullptr;
        if (e.Kind == ckLine) {
            Pnt p1, p2;
            curve = CreLinCrv(*SetPnt(e.X1, e.Y1, &p1), *SetPnt(e.X2, e.Y2, &p2));
        } else if (e.Kind == ckCircle) {
            curve = CreCirCrv(c, e.R);
        } else {
            curve = CreArcCrv(c, e.R, e.A1, e.A2 - e.A1, 1);
        }
        if (curve) AddLstTail(curves, curve);
    }
    return curves;
}

struct PathDeleter {
    void operator()(Pth* path) const { DelPth(path); }
};
using PathPtr = std::unique_ptr<Pth, PathDeleter>;

struct RegionsDeleter {
    void operator()(Lst* regions) const { DelLstFn(regions, DelRgn); }
};
using RegionsPtr = std::unique_ptr<Lst, RegionsDeleter>;

// The kernel's tool path over the regions; null with the message shown when it fails (the drivers
// count a path laid out while the kernel ran short of memory as failed). A zig-zag path would run in
// from a start point the tool cannot reach at the depth of the pocket: without one, the kernel starts
// where it can.
PathPtr BuildPath(Lst* regions, const tgPoint& s, bool contourParallel) {
    PathPtr path;
    PckPrm* prm = nullptr;
    int result = PckFailed;
    bool thrown = false;
    try {
        prm = CrePckPrm();
        path.reset(CrePth());
        if (prm && path) {
            Pnt start;
            if (contourParallel || InReach(*regions, s)) SetPckStart(prm, *SetPnt(s.X, s.Y, &start));
            SetPckStep(prm, CamPanel.EditXY);
            SetPckAngle(prm, contourParallel ? 0 : ZigzagAngle);
            SetPckRadius(prm, ToolDiameter / 2);
            SetPckOptA(prm, 1);
            SetPckOptB(prm, 1);
            SetPckOptC(prm, 0);
            result =
                contourParallel ? CrePckPar(regions, prm, path.get()) : CrePckZig(regions, prm, path.get());
        }
    } catch (...) {
        thrown = true;
    }
    DelPckPrm(prm);
    if (thrown) {
        ShowOpErrorMsg(0xB08A);
        return {};
    }
    if (result != PckOk) {
        ShowOpErrorMsg(0xB089);
        return {};
    }
    return path;
}

// The passes run against the direction the kernel laid them out in.
void ReversePasses(Pth& path) {
    for (LstNod* n = GetLstHead(path.Elms); n; n = GetNodNext(n)) {
        auto* elm = static_cast<PthElm*>(n->Data);
        if (elm->Kind == peCtr) RevCtr(static_cast<Ctr*>(elm->Data));
    }
}

} // namespace

Lst* PocketRegions(const Lst* curves, double d, bool* partLeft) {
    if (partLeft) *partLeft = false;
    Lst* found = CreLst();
    const int made = CreRgn(curves, nullptr, 0, ChainTolerance, found);
    ForLst<Rgn>(found, MarkRgnBnd);
    // A circle drawn as an arc of nearly a full turn and a short one is offset as the circle it is: the
    // short arc's offsets, far shorter than the kernel zero, would leave the long one to be closed on itself.
    ForLst<Rgn>(found, [](Rgn* r) { MrgRgnArcRuns(r, PathTolerance); });
    if (made <= 0 || GetLstCnt(found) == 0) {
        DelLstFn(found, DelRgn);
        return nullptr;
    }
    Lst* shrunk = CreLst();
    const long openBefore = OffLoopsLeftOpen;
    for (LstNod* n = GetLstHead(found); n; n = GetNodNext(n))
        OffRgn(static_cast<Rgn*>(n->Data), -std::fabs(d), nullptr, shrunk);
    DelLstFn(found, DelRgn);
    if (partLeft) *partLeft = OffLoopsLeftOpen != openBefore;
    if (GetLstCnt(shrunk) > 0) return shrunk;
    DelLst(shrunk);
    return nullptr;
}

bool PocketStartPnt(const Pth& path, tgPoint& p) {
    for (LstNod* n = GetLstHead(path.Elms); n; n = GetNodNext(n)) {
        const auto* elm = static_cast<const PthElm*>(n->Data);
        if (elm->Kind != pePlunge) continue;
        const auto* plunge = static_cast<const PthPnt*>(elm->Data);
        if (!plunge->HasP) continue;
        p = {plunge->P.x, plunge->P.y};
        return true;
    }
    return false;
}

bool MakePocketNc(CommandEngine& form, double x, double y, bool contourParallel, PocketNotes* notes) {
    tgPoint s{x, y};
    SetPocketTolerance(form.ContourSet);
    const long failedBefore = KrnAllocFails;
    Lst* curves = ContourCurves(form.ContourSet);
    bool partLeft = false;
    const double d = ToolDiameter / 2 + CamPanel.EditFA;
    RegionsPtr regions(PocketRegions(curves, d, &partLeft));
    // Where the offsets of the walls cross one another more densely than the kernel zero parts them, a
    // loop loses a stretch and is dropped: so at a corner of many short lines whose radius the tool's
    // comes within micrometres of. The regions are made again at a tenth of the resolution, and the path
    // is laid out at that.
    if (partLeft) {
        SetTol(GetTol() / FinerOnLoss);
        regions.reset(PocketRegions(curves, d, &partLeft));
    }
    DelLstFn(curves, DelCrv);
    // A curve or a contour lost for want of memory could take an island with it.
    if (KrnAllocFails != failedBefore) {
        ShowOpErrorMsg(0xB089);
        return false;
    }
    // Where the only areas there were got no edge, the tool may well fit: the path is what failed.
    if (!regions) {
        ShowOpErrorMsg(partLeft ? 0xB089 : 0xB088);
        return false;
    }
    const long openBefore = OffLoopsLeftOpen;
    PathPtr path = BuildPath(regions.get(), s, contourParallel);
    if (!path) return false;
    // A ring that lost a piece of its edge leaves the area inside it without a path.
    partLeft = partLeft || OffLoopsLeftOpen != openBefore;
    if (contourParallel) ReversePasses(*path);
    // The tool comes down at the kernel's first plunge, or where the path begins: never at a start point
    // it may not reach.
    Pnt begin;
    if (!PocketStartPnt(*path, s) && GetPthStart(path.get(), &begin)) s = {begin.x, begin.y};

    BeginStageBlock(form, s.X, s.Y);
    bool first = true;
    HelixEntry made = HelixEntry::AsAsked;
    ForEachFrameLevel([&](double z0, double z1) {
        made = std::max(made, EmitPocketPath(form, *path, *regions, s, z0, z1, first));
        first = false;
    });
    if (notes) *notes = {made, partLeft};
    AddToolFooter();
    ToolPos = s;
    return true;
}
