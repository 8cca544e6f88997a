#pragma once

#include "cam/PocketPathNc.h"
#include "document/EntityRecord.h"

class CommandEngine;
struct Lst;
struct Pth;

// Writes a pocket stage into the stage the caller opened: the area inside the closed contours of
// form.ContourSet, less the contours nested in them, cleared by the geometry kernel's contour-parallel
// or zig-zag tool path, level by level down to the end Z. (x, y) is where the kernel starts the path
// when the tool centre may go there; the path starts at its first plunge point, or where it begins
// when it has none, and that point becomes the tool position. False, with its message and
// nothing written, when no region is left for the tool (0xB088) or the kernel cannot lay out the
// path (0xB089, or 0xB08A when it fails outright). `helix`, when given, learns what became of the
// helix the CAM tab asked for: the least of the levels' helices.
bool MakePocketNc(CommandEngine& form, double x, double y, bool contourParallel, HelixEntry* helix = nullptr);
// The regions the closed curves enclose, shrunk by |d| (their holes grown by as much): a new list of
// kernel regions, or null when none is left.
Lst* PocketRegions(const Lst* curves, double d);
// The first plunge point of the path; false when it has none.
bool PocketStartPnt(const Pth& path, tgPoint& p);
