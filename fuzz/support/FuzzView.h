#pragma once

#include "engine/PickView.h"

// A drawing view of 640 x 480 pixels with nothing around it, drawing into its own images.
class FuzzView final : public PickView {
public:
    FuzzView(const CurrentAttributes& attributes, const ConfigSettings& settings);

    // Fits the current page into the view and redraws it.
    void FitAndRedraw();
    // The pointer comes to rest on the world point, once in a step that picks every kind and once in
    // a step that snaps with every toggle down.
    void HoverAt(double x, double y);
    // The same on the first point of the first live entity, where hovering finds something to measure.
    void HoverOnFirstEntity();

protected:
    StepInput InputOfStep() const override { return step_; }
    SnapToggles SnapSwitches() const override { return {true, true, true, true, true, true}; }

private:
    StepInput step_;
};
