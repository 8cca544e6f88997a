/*
 * Reads the colour afresh from the drawing form, which must exist.
 */
#include "trace/DrawingLineColor.h"

#include "engine/DrawForm.h"

int DrawingLineColor() {
    return DrawForm->LineColor();
}
