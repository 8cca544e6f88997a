/*
 * Keeps the pocket settings in one record behind set and get functions. The plain setters go
 * through Set, which makes a record on demand, so a caller may start from null and must keep the
 * returned pointer. The getters read the record directly and need one that exists. The record owns
 * its curve and override lists, both null at first and deleted with it.
 */
#include "kernel/PckPrm.h"

#include "kernel/Crv.h"
#include "kernel/Edg.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/OffOpt.h"

#include <new>

namespace {

// V is deduced apart from T so that a literal such as 1 or 3 can go into an unsigned char field;
// the cast then converts it. A record made here has its other fields at their defaults.
template <class T, class V> PckPrm* Set(PckPrm* prm, T PckPrm::*field, V v) {
    if (!prm) prm = CrePckPrm();
    if (prm) prm->*field = static_cast<T>(v);
    return prm;
}

// The list the field points to, made when it is null; null when that fails.
Lst* ListOf(Lst** field) {
    if (!*field) *field = CreLst();
    return *field;
}

} // namespace

PckPrm* CrePckPrm() {
    void* block = KrnAlloc(sizeof(PckPrm));
    if (!block) return nullptr;
    // The member initialisers supply the defaults, except for Tol, which is computed from kernel
    // constants.
    PckPrm* p = new (block) PckPrm;
    p->Tol = KrnTolMul * KrnZero;
    return p;
}

void DelPckPrm(PckPrm* prm) {
    if (!prm) return;
    // The lists go with their contents, so pointers got from GetPckCrvLst or GetPckOvrLst end
    // here.
    DelLstFn(prm->CrvLst, DelCrv);
    DelLstFn(prm->OvrLst, DelOffOvr);
    KrnFree(prm);
}

PckPrm* AddPckCrv(PckPrm* prm, const Crv* curve) {
    if (!prm) prm = CrePckPrm();
    if (!prm) return nullptr;
    Crv* copy = curve ? CpyCrv(curve) : nullptr;
    Lst* list = copy ? ListOf(&prm->CrvLst) : nullptr;
    // A copy that found no place in a list has no owner and is deleted. The record is returned all
    // the same, so the result does not show whether the curve was added.
    if (copy && (!list || !AddLstTail(list, copy))) DelCrv(copy);
    return prm;
}

PckPrm* AddPckCrvLst(PckPrm* prm, const Lst* curves) {
    // The record must exist before the walk: the lambda drops AddPckCrv's result, so a record made
    // in there would not reach the caller.
    if (!prm) prm = CrePckPrm();
    ForLst<Crv>(curves, [prm](Crv* c) { AddPckCrv(prm, c); });
    return prm;
}

LstNod* AddPckOvr(PckPrm* prm, void* key, const Pnt* point, double dist) {
    // The result is the node, so a record made here could not be handed back; a null record
    // therefore gives null.
    return prm ? AddOffOvrNew(key, point, dist, &prm->OvrLst) : nullptr;
}

PckPrm* CatPckOvr(PckPrm* prm, Lst* overrides) {
    if (!prm) prm = CrePckPrm();
    if (!prm || GetLstCnt(overrides) == 0) return prm;
    // If no list can be made, the overrides stay with the caller.
    if (Lst* list = ListOf(&prm->OvrLst)) CatLst(list, overrides);
    return prm;
}

PckPrm* SetPckFlag0(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag0, v);
}
PckPrm* SetPckRadius(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Radius, v);
}
PckPrm* SetPckStep(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Step, v);
}
PckPrm* SetPckAngle(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Angle, v);
}
PckPrm* SetPckDbl4(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl4, v);
}
PckPrm* SetPckDbl5(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl5, v);
}
PckPrm* SetPckDbl6(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl6, v);
}
PckPrm* SetPckDbl7(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl7, v);
}
PckPrm* SetPckDbl8(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl8, v);
}
PckPrm* SetPckDbl9(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl9, v);
}
PckPrm* SetPckDbl10(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl10, v);
}
PckPrm* SetPckDbl11(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Dbl11, v);
}
PckPrm* SetPckStart(PckPrm* prm, const Pnt& p) {
    // The first result feeds the second call, so a record created here gets both the point and the
    // flag.
    prm = Set(prm, &PckPrm::StartPnt, p);
    return Set(prm, &PckPrm::HasStart, 1);
}
PckPrm* ClrPckStart(PckPrm* prm) {
    // Only the flag drops; the old coordinates stay in StartPnt.
    return Set(prm, &PckPrm::HasStart, 0);
}
PckPrm* SetPckOptA(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::OptA, v);
}
PckPrm* SetPckOptB(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::OptB, v);
}
PckPrm* SetPckOptC(PckPrm* prm, unsigned char v) {
    // Replaces the whole word, so bits added by OrPckOptC are lost: 5 becomes 1 for a non-zero v
    // and 0 for zero.
    return Set(prm, &PckPrm::OptC, v != 0 ? 1u : 0u);
}
PckPrm* OrPckOptC(PckPrm* prm, unsigned bits) {
    if (!prm) prm = CrePckPrm();
    // Bits can only be added here: 1 with 4 gives 5, and the corner bit stays as it was.
    if (prm) prm->OptC |= bits;
    return prm;
}
PckPrm* IniPckOptC(PckPrm* prm) {
    return Set(prm, &PckPrm::OptC, 1u);
}
PckPrm* SetPckFlag1(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag1, v);
}
PckPrm* SetPckFlag2(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag2, v);
}
PckPrm* SetPckFlag3(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag3, v);
}
PckPrm* SetPckFlag4(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag4, v);
}
PckPrm* SetPckFlag5(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Flag5, v);
}
PckPrm* PutPckFlag5(PckPrm* prm, unsigned char v) {
    return SetPckFlag5(prm, v);
}
PckPrm* SetPckMode1(PckPrm* prm, int v) {
    return Set(prm, &PckPrm::Mode1, v);
}
PckPrm* SetPckPnt2(PckPrm* prm, const Pnt& p) {
    prm = Set(prm, &PckPrm::Pnt2, p);
    // GetPckPnt2 tests for mode 3, so a later SetPckPnt2Mode with another value hides the point
    // without erasing it.
    return Set(prm, &PckPrm::Pnt2Mode, 3);
}
PckPrm* SetPckPnt2Mode(PckPrm* prm, unsigned char v) {
    return Set(prm, &PckPrm::Pnt2Mode, v);
}
PckPrm* SetPckPnt3(PckPrm* prm, const Pnt& p) {
    prm = Set(prm, &PckPrm::Pnt3, p);
    return Set(prm, &PckPrm::HasPnt3, 1);
}
PckPrm* SetPckTol(PckPrm* prm, double v) {
    return Set(prm, &PckPrm::Tol, v);
}
PckPrm* SetPckInt2(PckPrm* prm, int v) {
    return Set(prm, &PckPrm::Int2, v);
}

unsigned char GetPckFlag0(const PckPrm* prm) {
    return prm->Flag0;
}
unsigned char PeekPckFlag0(const PckPrm* prm) {
    return prm->Flag0;
}
double GetPckRadius(const PckPrm* prm) {
    return prm->Radius;
}
double GetPckStep(const PckPrm* prm) {
    return prm->Step;
}
double GetPckAngle(const PckPrm* prm) {
    return prm->Angle;
}
double GetPckDbl4(const PckPrm* prm) {
    return prm->Dbl4;
}
double GetPckDbl5(const PckPrm* prm) {
    return prm->Dbl5;
}
double GetPckDbl6(const PckPrm* prm) {
    return prm->Dbl6;
}
double GetPckDbl7(const PckPrm* prm) {
    return prm->Dbl7;
}
double GetPckDbl8(const PckPrm* prm) {
    return prm->Dbl8;
}
double GetPckDbl9(const PckPrm* prm) {
    return prm->Dbl9;
}
double GetPckDbl10(const PckPrm* prm) {
    return prm->Dbl10;
}
double GetPckDbl11(const PckPrm* prm) {
    return prm->Dbl11;
}
unsigned char GetPckStart(const PckPrm* prm, Pnt* out) {
    if (out) *out = prm->StartPnt;
    return prm->HasStart;
}
unsigned char GetPckOptA(const PckPrm* prm) {
    return prm->OptA;
}
unsigned char GetPckOptB(const PckPrm* prm) {
    return prm->OptB;
}
unsigned GetPckOptC(const PckPrm* prm) {
    return prm->OptC;
}
int GetPckOptC1(const PckPrm* prm) {
    return (prm->OptC & 1u) ? 1 : 0;
}
unsigned char GetPckFlag1(const PckPrm* prm) {
    return prm->Flag1;
}
unsigned char GetPckFlag2(const PckPrm* prm) {
    return prm->Flag2;
}
unsigned char GetPckFlag3(const PckPrm* prm) {
    return prm->Flag3;
}
unsigned char GetPckFlag4(const PckPrm* prm) {
    return prm->Flag4;
}
unsigned char GetPckFlag5(const PckPrm* prm) {
    return prm->Flag5;
}
int GetPckMode1(const PckPrm* prm) {
    return prm->Mode1;
}
int GetPckPnt2(const PckPrm* prm, Pnt* out) {
    if (out) *out = prm->Pnt2;
    // The point is copied in any mode; the result tells whether it counts.
    return prm->Pnt2Mode == 3 ? 1 : 0;
}
unsigned char GetPckPnt2Mode(const PckPrm* prm) {
    return prm->Pnt2Mode;
}
unsigned char GetPckPnt3(const PckPrm* prm, Pnt* out) {
    // Check the result before using the point, which is copied even while HasPnt3 is 0.
    if (out) *out = prm->Pnt3;
    return prm->HasPnt3;
}
double GetPckTol(const PckPrm* prm) {
    return prm->Tol;
}
Lst* GetPckCrvLst(const PckPrm* prm) {
    // This is the record's own list, not a copy, and it is null until a curve has been added.
    return prm->CrvLst;
}
Lst* GetPckOvrLst(const PckPrm* prm) {
    return prm->OvrLst;
}
