#pragma once

#include <QColor>
#include <QIcon>
#include <string_view>

// The pictures of the main window's buttons and menu items, drawn by the program at whatever size and
// resolution they are shown.
namespace ButtonImages {

// Line types 0..6 (solid, dashed, dotted, one-, two- and three-dot chain, construction line).
QIcon LineType(int type);
// Line widths 1..3 (thin, medium, thick).
QIcon LineWidth(int width);
// Colour -1 (automatic) or a palette colour 0..15 shown as `color`.
QIcon Colour(int index, QColor color);
// Arrow heads 0..7 (none, arrow, closed, filled, circle, filled circle, slash, triangle).
QIcon Arrow(int kind);
// The same heads at the right end of the line.
QIcon RightArrow(int kind);
// Dimension rounding to 0..4 decimals.
QIcon DimRound(int decimals);

// Two-state buttons, by their state.
QIcon TextSlant(bool down);
QIcon DimCenter(bool down);
QIcon CopySwitch(bool down);
QIcon AutoPointCancel(bool down);
QIcon LayerNextShow(bool down);
// The mark of a layer tab: the layer shown or hidden.
QIcon LayerShown(bool shown);

// A drawing command by its code (1000..9060).
QIcon Command(int code);
// Any other button, by its name (DrawOpenButton, HoleButton, NcRunButton, ...).
// Both give a null icon for a command or name without a picture.
QIcon Named(std::string_view buttonName);

// The sketches of the CAM tab: milling and drilling.
QPixmap MillSketch();
QPixmap DrillSketch();

} // namespace ButtonImages
