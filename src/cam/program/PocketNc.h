#pragma once

#include "cam/program/PocketPathNc.h"
#include "document/EntityRecord.h"

class CommandEngine;
struct Lst;
struct Pth;

// What became of a pocket stage that the CAM tab did not ask for, to be said after it.
struct PocketNotes {
    HelixEntry Helix = HelixEntry::AsAsked; // the least of the levels' helices
    bool PartLeft = false;                  // an area of the pocket got no path and is left uncut
};

// Writes a pocket stage into the stage the caller opened: the area inside the closed contours of
// form.ContourSet, less the contours nested in them, cleared by the geometry kernel's contour-parallel
// or zig-zag tool path, level by level down to the end Z. (x, y) is where the kernel starts the path
// when the tool centre may go there; the path starts at its first plunge point, or where it begins
// when it has none, and that point becomes the tool position. False, with its message and
// nothing written, when no region is left for the tool (0xB088) or the kernel cannot lay out the
// path (0xB089, also where every area it found lost its edge; 0xB08A when it fails outright).
// `notes`, when given, learns what the stage does otherwise than asked.
bool MakePocketNc(CommandEngine& form, double x, double y, bool contourParallel,
                  PocketNotes* notes = nullptr);
// The regions the closed curves enclose, shrunk by |d| (their holes grown by as much): a new list of
// kernel regions, or null when none is left. `partLeft`, when given, learns whether an area of them
// lost its edge on the way and is not among them.
Lst* PocketRegions(const Lst* curves, double d, bool* partLeft = nullptr);
// The first plunge point of the path; false when it has none.
bool PocketStartPnt(const Pth& path, tgPoint& p);
