#pragma once

class AnnotationView;
class PrintPainter;

// The current page of the drawing onto the paper: its title frame, then its entities on visible layers,
// placed in its frame and scale. Construction lines and points
// are not printed, nor anything of the screen's own (grid, paper outline, marks, selection colours).
// The view's current pen and draw buffer serve as scratch; the drawing itself is not changed.
void PrintPage(PrintPainter& painter, AnnotationView& view);

// The items of the view's draw buffer, each in its own pen.
void PrintEntity(PrintPainter& painter, const AnnotationView& view, bool dimensionPens);
