#pragma once

#include "cam/path/NcArcWords.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <functional>
#include <string>
#include <vector>

class CommandEngine;

// The motion mode in force within a level: a move in the same mode leaves its G word out.
enum MoveMode { mmRapid = 0, mmFeed = 1, mmClockwise = 2, mmCounterClockwise = 3 };

// The G word of a move in `mode`, empty while that mode is in force; the mode becomes `mode`.
std::string MoveWord(MoveMode& current, MoveMode mode, const char* word);

// Writes an arc's blocks (ArcBlocks), each G word left out while its mode is in force, except the
// first one's when `named`; `suffix` goes at the end of the first line and is used up (an arc written
// as nothing leaves it for the next line).
void AddArcLines(MoveMode& mode, const std::vector<ArcBlock>& blocks, std::string& suffix,
                 bool named = false);

// What a pass's words give: the path of the tool's centre, or, under cutter compensation, the contour
// that the control offsets by the tool's radius.
enum class WrittenFor { ToolCentre, Compensation };

// The blocks of an arc of a path so written (ToolCentreArcBlocks or ArcBlocks).
std::vector<ArcBlock> PathArcBlocks(WrittenFor writing, const tgPoint& centre, double r, double from,
                                    double to, const tgPoint& start);

// Writes the working contour once round from its start in the tool's current motion mode: a line
// per element, arcs with the arc words of the CAM tab, `firstSuffix` at the end of the first line.
// With `store`, each element's segment with the tool radius and a tool circle at its end are stored.
// Returns where the pass ends.
tgPoint WriteContourPass(CommandEngine& form, WrittenFor writing, MoveMode& mode, bool store,
                         const std::string& firstSuffix = {});

// The lead circle through C about K, square to the line P–C at C; the entry point Q and the exit
// point Q' lie on it 30 degrees either side of C, on the side the tool turns away from (CutToLeft).
struct Lead {
    tgPoint K, Q, Exit;
    double Rho = 0;
};
Lead LeadOf(const tgPoint& p, const tgPoint& c);
// The lead arc from one of its points to another, turning the way the tool turns into the path.
tgContourElm LeadArc(const Lead& lead, const tgPoint& from, const tgPoint& to);
// The lead arc from one of its points to another, turning the way the tool turns into the path; with
// `store` its segment is stored.
void WriteLeadArc(CommandEngine& form, WrittenFor writing, const Lead& lead, const tgPoint& from,
                  const tgPoint& to, bool store, MoveMode& mode);
// The moves at depth between P and the path's start C, in and back out, as the CAM tab's lead buttons
// shape them: straight, or along the lead arcs.
std::vector<tgContourElm> LeadMoves(const tgPoint& p, const tgPoint& c);

// The path as the tool is best taken onto it from p: as it is when `wayInIsClear` holds for its start;
// else, when it is closed, opened at its point nearest to p if the way in there is clear. The offset
// can cut away the side a closed contour was opened on, and its path then begins beyond it.
std::vector<tgContourElm> EnteredWhereClear(const std::vector<tgContourElm>& path, const tgPoint& p,
                                            const std::function<bool(const tgPoint& start)>& wayInIsClear);
