#pragma once

#include <QCursor>

// The drawing view's cursors, by the numbers the commands use: 1 next, 2 page, 3 vertical,
// 4 cross, 5 side, 6 on, 7 centre, 8 arc centre, 9 pole, 12 yes/no answer, 13 page envelope.
// Any other number is the ordinary arrow.
namespace Cursors {

enum : int {
    Next = 1,
    Page = 2,
    Vertical = 3,
    Cross = 4,
    Side = 5,
    On = 6,
    Center = 7,
    ArcCenter = 8,
    Pole = 9,
    Answer = 12,
    PageEnvelope = 13,
};

// Draws the images; needs the GUI application.
void Load();
QCursor Get(int number);

} // namespace Cursors
