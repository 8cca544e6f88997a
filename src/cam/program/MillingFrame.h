#pragma once

#include <functional>

class CommandEngine;

// Writes the frame of a milling stage into the last stage: the title, the tool header, the rapid to
// the entry point (sx, sy), spindle and coolant, the approach, the Z levels from one step below the
// start Z down to the end Z, each opened by its plunge and filled by `passes`, the retract, the tool
// footer and an empty line. The approach from the tool position shows on the drawing, a tool circle
// at the entry point is stored with the stage, and the tool position becomes the entry point. After
// 101 levels the levels stop with message 0xB049.
void MakeMillingFrame(CommandEngine& form, double sx, double sy, const std::function<void(double z)>& passes);
// The frame's opening up to the approach, and its close from the retract on.
void BeginMillingBlock(CommandEngine& form, double sx, double sy);
// The opening without the approach, for stages whose every plunge brings its own.
void BeginStageBlock(CommandEngine& form, double sx, double sy);
void EndMillingBlock();
// The frame's Z levels from the start Z of the CAM tab: each one step below the last (z0, the start Z
// for the first), clamped to the end Z. After 101 levels the levels stop with message 0xB049.
void ForEachFrameLevel(const std::function<void(double z0, double z1)>& level);
// The Z levels of the stages that go back up between levels: one step below the start Z and down,
// the last one clamped to the end Z when it reaches it at four decimals. Each level is opened by its
// plunge and filled by `cut`; `between` runs before every level but the first. After 101 levels the
// levels stop with message 0xB049.
void StepDownLevels(const std::function<void(double z, bool first)>& cut,
                    const std::function<void()>& between);

// The pieces every stage of a tool shares: the title line of StageName and the tool header; the
// spindle start and the coolant line when there is one; the tool footer and the stage's empty last
// line.
void AddToolHeader();
void AddSpindleStart();
void AddToolFooter();
