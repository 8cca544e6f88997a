#pragma once

// The colour new geometry of the drawing takes now. Apart from the drawing form's header, whose pick
// kinds clash with the preview panel's entity kinds in the dialogs that use both.
int DrawingLineColor();
