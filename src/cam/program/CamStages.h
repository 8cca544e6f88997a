#pragma once

#include "cam/StageInputs.h"
#include "cam/program/ToolPath.h"
#include "document/EntityRecord.h"

#include <functional>
#include <string>
#include <vector>

class CommandEngine;

// One machining stage: its NC lines, the tool path that shows them, and where its path begins and
// where the tool stands when it is done (drawing coordinates).
struct tgCamStge {
    std::vector<tgClData> Path;
    std::vector<std::string> NcLines; // CP932
    double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};

// A row of the stage list: the stage's index in CamStges and its name.
struct tgStageRow {
    int Stage = 0;
    std::string Name;
};

// The stage store. A stage's index is its identity: a deleted row leaves its stage here until the
// list is reset.
extern std::vector<tgCamStge> CamStges;
// The stage list of the CAM tab in machining and output order.
extern std::vector<tgStageRow> StageRows;
// The list changed (a row added, removed or moved, or the list reset); the CAM tab shows it anew.
extern std::function<void()> StageRowsChanged;

// Where the tool stands after the last listed stage: the next stage's approach starts there.
extern tgPoint ToolPos;
// The area of the automatic holes; the reset value lies outside any view.
struct tgHoleArea {
    double Xmin = -100000, Xmax = 100000, Ymin = -100000, Ymax = 100000;
};
extern tgHoleArea HoleArea;

// Opens an empty stage at the end of the store.
void AddStage();
// Appends a line to the last stage.
void AddNcLine(const std::string& line);
// Completes the last stage with its start and end and lists it as the last row.
void SetStage(const std::string& name, double startX, double startY, double endX, double endY);
// Takes back the last stage, when there is one.
void DropStage();
void SetStageCount(int n);
// An empty stage list, an empty store and no hole area.
void ClearStages(CommandEngine& form);
// With no stage stored, the tool stands at the machining origin.
void ResetToolPos(CommandEngine& form);

// Removes the row; the tool then stands at the end of the stage in the last row, or at the machining
// origin. The stage stays in the store.
void DeleteStageRow(int row);
// Moves the row `from` to `to`, the rows between moving one place towards `from`.
void MoveStageRow(int from, int to);

// The NC program: the header lines, one empty line, the listed stages' lines in list order, the
// footer lines. The list, the store and the hole list are emptied.
std::vector<std::string> JoinStages(const std::vector<std::string>& header,
                                    const std::vector<std::string>& footer);
