#pragma once

#include <functional>

// What follows a file command in the windows around the drawing. A hook left empty does nothing:
// a drawing without windows has no view to fit, redraw or focus.
struct DrawingWindowHooks {
    std::function<void()> FitToDrawing;   // the view to the current page's paper and entities
    std::function<void()> Refresh;        // a full redraw of the view
    std::function<void()> FocusView;      // the keyboard focus to the view, when it can take it
    std::function<void()> CaptionChanged; // the window titles follow DrawDocument::Caption
    std::function<void()> RestartCommand; // the current command starts again from its first step
};
