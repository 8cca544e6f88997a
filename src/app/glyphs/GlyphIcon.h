#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

// A button picture as drawing code on a square of GlyphGrid units; it is drawn afresh at whatever size
// and device-pixel ratio it is shown, so it stays sharp on every screen.
using Glyph = std::function<void(QPainter&)>;

constexpr double GlyphGrid = 20;

// The picture as an icon: the disabled and selected looks come from the widget style.
QIcon GlyphIcon(Glyph glyph);
// The picture drawn into a pixmap of `pixels` device pixels.
QPixmap GlyphPixmap(const Glyph& glyph, QSize pixels);
