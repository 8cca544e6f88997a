#pragma once

#include "kernel/Pnt.h"

struct Crv;
struct Lst;
struct LstNod;

// The pocket parameters: the settings the pocket generators read (tool radius, step-over, hatch angle,
// start point, start option, ring options) and further values that are only stored and returned.

struct PckPrm {
    unsigned char Flag0 = 0;
    double Radius = 0.0; // tool radius
    double Step = 0.0;   // step-over between rings or hatch passes
    double Angle = 0.0;  // hatch angle from the x axis, radians
    double Dbl4 = 0.0, Dbl5 = 0.0, Dbl6 = 0.0, Dbl7 = 0.0, Dbl8 = 0.0;
    Pnt StartPnt;
    unsigned char HasStart = 0;
    unsigned char OptA = 0; // 1: the contour-parallel pocket begins at its innermost ring
    unsigned char OptB = 1;
    unsigned OptC = 1; // ring options: corner checks, remnants, cutting out to the corners (bit 0)
    unsigned char Flag1 = 0, Flag2 = 1, Flag3 = 0;
    int Mode1 = 1;
    Pnt Pnt2;
    unsigned char Pnt2Mode = 1; // 3 once Pnt2 is set
    Pnt Pnt3;
    unsigned char HasPnt3 = 0;
    unsigned char Flag4 = 0;
    double Dbl9 = 0.0, Dbl10 = 0.0;
    Lst* OvrLst = nullptr; // of OffOvr, owned
    unsigned char Flag5 = 0;
    Lst* CrvLst = nullptr; // of Crv, owned copies
    double Dbl11 = 0.0;
    double Tol = 0.0;
    int Int2 = 0;
};

PckPrm* CrePckPrm(); // null when the allocation fails
void DelPckPrm(PckPrm* prm);

// Every setter creates the record first when it is null; each returns the record, null when that fails.
PckPrm* AddPckCrv(PckPrm* prm, const Crv* curve);     // appends a copy of the curve
PckPrm* AddPckCrvLst(PckPrm* prm, const Lst* curves); // a copy of every curve
// Appends a new override; its list node, null when it could not be made.
LstNod* AddPckOvr(PckPrm* prm, void* key, const Pnt* point, double dist);
PckPrm* CatPckOvr(PckPrm* prm, Lst* overrides); // moves the overrides over; the list is left empty

PckPrm* SetPckFlag0(PckPrm* prm, unsigned char v);
PckPrm* SetPckRadius(PckPrm* prm, double v);
PckPrm* SetPckStep(PckPrm* prm, double v);
PckPrm* SetPckAngle(PckPrm* prm, double v);
PckPrm* SetPckDbl4(PckPrm* prm, double v);
PckPrm* SetPckDbl5(PckPrm* prm, double v);
PckPrm* SetPckDbl6(PckPrm* prm, double v);
PckPrm* SetPckDbl7(PckPrm* prm, double v);
PckPrm* SetPckDbl8(PckPrm* prm, double v);
PckPrm* SetPckDbl9(PckPrm* prm, double v);
PckPrm* SetPckDbl10(PckPrm* prm, double v);
PckPrm* SetPckDbl11(PckPrm* prm, double v);
PckPrm* SetPckStart(PckPrm* prm, const Pnt& p);
PckPrm* ClrPckStart(PckPrm* prm);
PckPrm* SetPckOptA(PckPrm* prm, unsigned char v);
PckPrm* SetPckOptB(PckPrm* prm, unsigned char v);
PckPrm* SetPckOptC(PckPrm* prm, unsigned char v); // 1 for any non-zero value
PckPrm* OrPckOptC(PckPrm* prm, unsigned bits);
PckPrm* IniPckOptC(PckPrm* prm);
PckPrm* SetPckFlag1(PckPrm* prm, unsigned char v);
PckPrm* SetPckFlag2(PckPrm* prm, unsigned char v);
PckPrm* SetPckFlag3(PckPrm* prm, unsigned char v);
PckPrm* SetPckFlag4(PckPrm* prm, unsigned char v);
PckPrm* SetPckFlag5(PckPrm* prm, unsigned char v);
PckPrm* PutPckFlag5(PckPrm* prm, unsigned char v);
PckPrm* SetPckMode1(PckPrm* prm, int v);
PckPrm* SetPckPnt2(PckPrm* prm, const Pnt& p);
PckPrm* SetPckPnt2Mode(PckPrm* prm, unsigned char v);
PckPrm* SetPckPnt3(PckPrm* prm, const Pnt& p);
PckPrm* SetPckTol(PckPrm* prm, double v);
PckPrm* SetPckInt2(PckPrm* prm, int v);

unsigned char GetPckFlag0(const PckPrm* prm);
unsigned char PeekPckFlag0(const PckPrm* prm);
double GetPckRadius(const PckPrm* prm);
double GetPckStep(const PckPrm* prm);
double GetPckAngle(const PckPrm* prm);
double GetPckDbl4(const PckPrm* prm);
double GetPckDbl5(const PckPrm* prm);
double GetPckDbl6(const PckPrm* prm);
double GetPckDbl7(const PckPrm* prm);
double GetPckDbl8(const PckPrm* prm);
double GetPckDbl9(const PckPrm* prm);
double GetPckDbl10(const PckPrm* prm);
double GetPckDbl11(const PckPrm* prm);
unsigned char GetPckStart(const PckPrm* prm, Pnt* out); // copies StartPnt even when unset
unsigned char GetPckOptA(const PckPrm* prm);
unsigned char GetPckOptB(const PckPrm* prm);
unsigned GetPckOptC(const PckPrm* prm);
int GetPckOptC1(const PckPrm* prm); // 1 when bit 0 is set
unsigned char GetPckFlag1(const PckPrm* prm);
unsigned char GetPckFlag2(const PckPrm* prm);
unsigned char GetPckFlag3(const PckPrm* prm);
unsigned char GetPckFlag4(const PckPrm* prm);
unsigned char GetPckFlag5(const PckPrm* prm);
int GetPckMode1(const PckPrm* prm);
int GetPckPnt2(const PckPrm* prm, Pnt* out); // 1 once Pnt2 is set
unsigned char GetPckPnt2Mode(const PckPrm* prm);
unsigned char GetPckPnt3(const PckPrm* prm, Pnt* out);
double GetPckTol(const PckPrm* prm);
Lst* GetPckCrvLst(const PckPrm* prm);
Lst* GetPckOvrLst(const PckPrm* prm);
