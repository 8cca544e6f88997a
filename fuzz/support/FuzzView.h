#pragma once

#include "engine/CommandEngine.h"

// A drawing view of 640 x 480 pixels with its command engine and nothing around it, drawing into its
// own images.
class FuzzView final : public CommandEngine {
public:
    FuzzView(const CurrentAttributes& attributes, CommandState& command, const ConfigSettings& settings);

    // Fits the current page into the view and redraws it.
    void FitAndRedraw();
    // The pointer comes to rest on the world point, once in a step that picks every kind and once in
    // a step that snaps with every toggle down.
    void HoverAt(double x, double y);
    // The same on the first point of the first live entity, where hovering finds something to measure.
    void HoverOnFirstEntity();

protected:
    SnapToggles SnapSwitches() const override { return {true, true, true, true, true, true}; }
};
