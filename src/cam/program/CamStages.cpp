/*
 * Keeps the machining stages while a program is being built and joins the listed ones into the
 * final NC text. AddStage opens a stage, AddNcLine writes into the last one, and SetStage
 * completes it and gives it a row. Rows refer to stages by index, so reordering or deleting rows
 * leaves the NC lines where they are.
 */
#include "cam/program/CamStages.h"

#include "cam/MachOrigin.h"
#include "cam/path/Holes.h"

std::vector<tgCamStge> CamStges;
std::vector<tgStageRow> StageRows;
std::function<void()> StageRowsChanged;
tgPoint ToolPos;
tgHoleArea HoleArea;

namespace {

void ShowRows() {
    if (StageRowsChanged) StageRowsChanged();
}

} // namespace

void AddStage() {
    CamStges.emplace_back();
}

void AddNcLine(const std::string& line) {
    if (!CamStges.empty()) CamStges.back().NcLines.push_back(line);
}

void SetStage(const std::string& name, double startX, double startY, double endX, double endY) {
    if (CamStges.empty()) return;
    tgCamStge& stage = CamStges.back();
    stage.StartX = startX;
    stage.StartY = startY;
    stage.EndX = endX;
    stage.EndY = endY;
    // The row gets the index of the stage just completed: with three stages stored, that is 2.
    StageRows.push_back({static_cast<int>(CamStges.size()) - 1, name});
    ShowRows();
}

void DropStage() {
    if (!CamStges.empty()) CamStges.pop_back();
}

void SetStageCount(int n) {
    CamStges.resize(static_cast<size_t>(std::max(n, 0)));
}

void ClearStages(CommandEngine& /*form*/) {
    HoleArea = {};
    StageRows.clear();
    CamStges.clear();
    ShowRows();
}

void ResetToolPos(CommandEngine& /*form*/) {
    if (CamStges.empty()) ToolPos = MachOrigin;
}

void DeleteStageRow(int row) {
    if (row < 0 || row >= static_cast<int>(StageRows.size())) return;
    StageRows.erase(StageRows.begin() + row);
    if (StageRows.empty()) {
        ToolPos = MachOrigin;
    } else {
        // The store is indexed by the row's Stage, not by its position, because the two differ
        // once rows are deleted or moved.
        const tgCamStge& last = CamStges[StageRows.back().Stage];
        ToolPos = {last.EndX, last.EndY};
    }
    ShowRows();
}

void MoveStageRow(int from, int to) {
    const int rows = static_cast<int>(StageRows.size());
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to) return;
    const tgStageRow moved = StageRows[from];
    StageRows.erase(StageRows.begin() + from);
    // `to` counts positions after the erase, so it needs no correction: moving 0 to 2 in A, B, C
    // leaves B, C, and inserting at 2 gives B, C, A.
    StageRows.insert(StageRows.begin() + to, moved);
    ShowRows();
}

std::vector<std::string> JoinStages(const std::vector<std::string>& header,
                                    const std::vector<std::string>& footer) {
    std::vector<std::string> program = header;
    program.emplace_back();
    for (const tgStageRow& row : StageRows) {
        const std::vector<std::string>& lines = CamStges[row.Stage].NcLines;
        program.insert(program.end(), lines.begin(), lines.end());
    }
    program.insert(program.end(), footer.begin(), footer.end());
    StageRows.clear();
    CamStges.clear();
    Holes.clear();
    ShowRows();
    return program;
}
