#include "platform/ImageCanvas.h"

#include <QFontMetricsF>
#include <QPolygon>
#include <QRawFont>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// The dash patterns of Qt's one-pixel pens, one bit a pixel from the lowest on: dots of 1 with gaps
// of 2, dashes of 4 with gaps of 2.
ImageCanvas::Pattern ImageCanvas::ThinPattern(PenStyle style) {
    switch (style) {
    case PenStyle::Solid:
        return {0b1, 1};
    case PenStyle::Dot:
        return {0b001, 3};
    case PenStyle::Dash:
        return {0b001111, 6};
    case PenStyle::DashDot:
        return {0b001001111, 9};
    case PenStyle::DashDotDot:
        return {0b001001001111, 12};
    default:
        return {0, 0};
    }
}

ImageCanvas::ImageCanvas(QImage& image)
    : image_(image), painter_(&image),
      directPixels_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                    image.format() == QImage::Format_ARGB32_Premultiplied) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    SetPen(0, 1, PenStyle::Solid);
    SetBrush(0xFFFFFF, true);
}

QColor ImageCanvas::ToQColor(Color color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Qt::PenStyle ImageCanvas::ToQtPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Null:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

void ImageCanvas::SetPen(Color color, int width, PenStyle style) {
    // Redraws set the pen for every entity; building a QPen each time costs more than the drawing.
    const PenKey key{color, width, style};
    if (lastPen_ && *lastPen_ == key) return;
    lastPen_ = key;
    penWidth_ = width < 1 ? 1 : width;
    thinPattern_ = ThinPattern(style);
    thinLine_ = penWidth_ == 1 && thinPattern_.length > 0;
    penColor_ = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF); // as the image stores it
    // Lines drawn by ThinLine need no QPen: Qt gets the pen only when it draws.
    penPending_ = true;
}

QPen ImageCanvas::CurrentPen() const {
    QPen pen(ToQColor(lastPen_->color));
    // A one-pixel pen is cosmetic with flat ends, which leaves a line's last pixel unpainted.
    pen.setWidth(penWidth_ == 1 ? 0 : penWidth_);
    pen.setCapStyle(penWidth_ == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(ToQtPenStyle(lastPen_->style));
    return pen;
}

void ImageCanvas::ApplyPen() {
    if (!penPending_) return;
    penPending_ = false;
    painter_.setPen(CurrentPen());
}

void ImageCanvas::SetPenMode(PenMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    painter_.setCompositionMode(mode == PenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                        : QPainter::CompositionMode_SourceOver);
}

void ImageCanvas::SetBrush(Color color, bool hollow) {
    painter_.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(color)));
    brushHollow_ = hollow;
    brushColor_ = color;
}

namespace {

// How much of the em lies below the base line. The cell of a font is one em high, split as the font's
// typographic ascender and descender split it (for Japanese faces: the ideographic em box), so that
// full-width characters fill the cell as they do in the Windows Japanese fonts, whose cell height is
// their em. A font without those metrics splits it as its line ascent and descent.
double EmDescentFraction(const QFont& font) {
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() >= 72) {
        auto int16At = [&](int offset) {
            return static_cast<int16_t>((static_cast<uint8_t>(os2[offset]) << 8) |
                                        static_cast<uint8_t>(os2[offset + 1]));
        };
        const int ascender = int16At(68), descender = int16At(70);
        if (ascender > 0 && descender <= 0) return double(-descender) / (ascender - descender);
    }
    const QFontMetricsF metrics(font);
    return metrics.descent() / (metrics.ascent() + metrics.descent());
}

} // namespace

// The cell height is the em: Qt's pixel size.
void ImageCanvas::SetFont(const FontSpec& font) {
    // Texts come one after another in the same font: building a font costs more than drawing a glyph.
    if (font == lastFont_) return;
    lastFont_ = font;
    cellHeight_ = font.pixelHeight < 1 ? 1 : font.pixelHeight;
    const std::pair key(font.face, font.italic);
    const auto known = descentFractions_.constFind(key);
    descentFraction_ = known != descentFractions_.cend()
                           ? *known
                           : *descentFractions_.insert(key, EmDescentFraction(CurrentFont()));
    cellDescent_ = cellHeight_ * descentFraction_;
    escapement_ = font.escapement;
    // Kept texts need no font: Qt gets it only when it lays a text out.
    fontPending_ = true;
    fontSprites_ = nullptr;
}

QFont ImageCanvas::CurrentFont() const {
    QFont f(lastFont_->face);
    f.setPixelSize(cellHeight_);
    f.setBold(lastFont_->bold);
    f.setItalic(lastFont_->italic);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void ImageCanvas::ApplyFont() {
    if (!fontPending_) return;
    fontPending_ = false;
    painter_.setFont(CurrentFont());
}

void ImageCanvas::SetTextColor(Color color) {
    textColor_ = ToQColor(color);
}

void ImageCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void ImageCanvas::LineTo(int x, int y) {
    QPoint to(x, y);
    if (to != position_) {
        if (thinLine_ && directPixels_)
            ThinLine(position_, to);
        else {
            ApplyPen();
            painter_.drawLine(position_, to);
        }
    }
    position_ = to;
}

void ImageCanvas::Lines(std::span<const QLine> lines) {
    if (lines.empty()) return;
    if (thinLine_ && directPixels_) {
        for (const QLine& line : lines)
            if (line.p1() != line.p2()) ThinLine(line.p1(), line.p2());
    } else {
        ApplyPen();
        painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    position_ = lines.back().p2();
}

// A one-pixel line by Bresenham's rule, straight into the image's pixels, its pattern starting anew at
// its first pixel: Qt's own rasterizer chooses which end to leave out by the line's slope, not by its
// direction.
void ImageCanvas::ThinLine(QPoint from, QPoint to) {
    const int width = image_.width(), height = image_.height();
    // A line far longer than the image is first cut to a margin around it.
    const long long longest = 4LL * (width + height);
    if (std::llabs(static_cast<long long>(to.x()) - from.x()) +
            std::llabs(static_cast<long long>(to.y()) - from.y()) >
        longest) {
        if (!ClipToMargin(from, to)) return;
    }
    const uint32_t colour = penColor_;
    const bool notXor = mode_ == PenMode::NotXor;
    int dx = std::abs(to.x() - from.x()), sx = from.x() < to.x() ? 1 : -1;
    int dy = -std::abs(to.y() - from.y()), sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int px = from.x(), py = from.y();
    const Pattern pattern = thinPattern_;
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int step = 0; px != to.x() || py != to.y(); step = step + 1 == pattern.length ? 0 : step + 1) {
        if ((pattern.bits >> step & 1) && px >= 0 && py >= 0 && px < width && py < height) {
            uint32_t* pixel = reinterpret_cast<uint32_t*>(bits + py * stride) + px;
            *pixel = notXor ? 0xFF000000u | (~(colour ^ *pixel) & 0xFFFFFFu) : 0xFF000000u | colour;
        }
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
}

bool ImageCanvas::ClipToMargin(QPoint& from, QPoint& to) const {
    const double margin = 16;
    const double left = -margin, top = -margin, right = image_.width() + margin,
                 bottom = image_.height() + margin;
    double t0 = 0, t1 = 1;
    const double x0 = from.x(), y0 = from.y(), dx = double(to.x()) - x0, dy = double(to.y()) - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    from = QPoint(int(std::lround(x0 + t0 * dx)), int(std::lround(y0 + t0 * dy)));
    to = QPoint(int(std::lround(x0 + t1 * dx)), int(std::lround(y0 + t1 * dy)));
    return from != to;
}

// The outline of an ellipse in the box through the centres of its edge pixels, so that it touches
// the pixels left .. right - 1 and top .. bottom - 1, as lines and rectangles do. Sizes are taken in
// doubles: a box may span the whole range of int.
static QRectF PixelCentreBox(int left, int top, int right, int bottom) {
    return QRectF(left + 0.5, top + 0.5, double(right) - left - 1, double(bottom) - top - 1);
}

template <class Paint>
bool ImageCanvas::StampFigure(FigureKind kind, std::initializer_list<int> shape, bool filled, QRect box,
                              const Paint& paint) {
    // Qt starts a dash pattern anew where the image's edge cuts a figure: cut figures are painted.
    const int margin = penWidth_ + 2; // round pen ends and wide pens reach beyond the box
    if (mode_ != PenMode::Copy || !directPixels_ || box.width() > MaxFigureSide ||
        box.height() > MaxFigureSide ||
        !image_.rect().contains(box.adjusted(-margin, -margin, margin, margin)))
        return false;
    FigureKey key;
    key.values[0] = int(kind);
    key.values[1] = int(lastPen_->color);
    key.values[2] = penWidth_;
    key.values[3] = int(lastPen_->style);
    key.values[4] = !filled || brushHollow_ ? -1 : int(brushColor_);
    std::copy(shape.begin(), shape.end(), key.values.begin() + 5);
    auto found = figures_.constFind(key);
    if (found == figures_.constEnd()) {
        if (figures_.size() >= MaxFigures) figures_.clear();
        QImage image(box.width() + 2 * margin, box.height() + 2 * margin,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(CurrentPen());
        painter.setBrush(filled ? painter_.brush() : QBrush(Qt::NoBrush));
        paint(painter, QPoint(margin - box.left(), margin - box.top()));
        painter.end();
        Figure figure;
        figure.copyable = figure.runs.Read(image);
        found = figures_.insert(key, std::move(figure));
    }
    if (!found->copyable) return false;
    found->runs.CopyInto(image_, box.left() - margin, box.top() - margin);
    return true;
}

// Whether the figure's box is no larger than a stamp and the offsets of its points from the box's corner
// fit an int: corners far out on either side of the image lie more than the range of int apart, and
// such a figure is painted, not stamped.
static bool StampableBox(QPoint corner, QPoint farCorner, std::initializer_list<QPoint> points, int side) {
    auto fits = [](int64_t v) { return v >= INT_MIN && v <= INT_MAX; };
    if (int64_t(farCorner.x()) - corner.x() > side || int64_t(farCorner.y()) - corner.y() > side) return false;
    return std::all_of(points.begin(), points.end(), [&](QPoint p) {
        return fits(int64_t(p.x()) - corner.x()) && fits(int64_t(p.y()) - corner.y());
    });
}

void ImageCanvas::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    auto paint = [=](QPainter& painter, QPoint shift) {
        const QRectF box =
            PixelCentreBox(left + shift.x(), top + shift.y(), right + shift.x(), bottom + shift.y());
        const QPointF c = box.center();
        // Screen y grows downwards, Qt's angles grow counter-clockwise as seen on the screen. The rays
        // run to the centres of the given pixels.
        const double start =
            std::atan2(c.y() - (ys + shift.y() + 0.5), (xs + shift.x() + 0.5) - c.x()) * 180.0 / M_PI;
        const double end =
            std::atan2(c.y() - (ye + shift.y() + 0.5), (xe + shift.x() + 0.5) - c.x()) * 180.0 / M_PI;
        double span = end - start;
        while (span <= 0) span += 360.0;
        painter.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
    };
    if (StampableBox({left, top}, {right, bottom}, {{xs, ys}, {xe, ye}}, MaxFigureSide) &&
        StampFigure(FigureKind::Arc, {right - left, bottom - top, xs - left, ys - top, xe - left, ye - top},
                    false, QRect(QPoint(left, top), QPoint(right, bottom)), paint))
        return;
    ApplyPen();
    paint(painter_, {});
}

void ImageCanvas::Ellipse(int left, int top, int right, int bottom) {
    ApplyPen();
    painter_.drawEllipse(PixelCentreBox(left, top, right, bottom));
}

void ImageCanvas::Rectangle(int left, int top, int right, int bottom) {
    // Edges far beyond the image are moved to just outside it, where they show as little, so that the
    // size fits an int.
    const int margin = penWidth_ + 1;
    auto held = [margin](int v, int size) { return std::clamp(v, -margin, size + margin); };
    left = held(left, image_.width());
    right = held(right, image_.width());
    top = held(top, image_.height());
    bottom = held(bottom, image_.height());
    auto paint = [=](QPainter& painter, QPoint shift) {
        painter.drawRect(QRect(left + shift.x(), top + shift.y(), right - left - 1, bottom - top - 1));
    };
    if (StampFigure(FigureKind::Rectangle, {right - left, bottom - top}, true,
                    QRect(QPoint(left, top), QPoint(right, bottom)), paint))
        return;
    ApplyPen();
    paint(painter_, {});
}

void ImageCanvas::Polygon(const std::vector<QPoint>& points) {
    if (!points.empty() && points.size() <= 6) {
        QPoint low = points.front(), high = points.front();
        for (const QPoint& p : points) {
            low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
            high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
        }
        int shape[13] = {int(points.size())};
        auto paint = [&](QPainter& painter, QPoint shift) {
            QPoint shifted[6];
            for (size_t i = 0; i < points.size(); ++i) shifted[i] = points[i] + shift;
            painter.drawPolygon(shifted, int(points.size()));
        };
        if (StampableBox(low, high, {}, MaxFigureSide)) {
            for (size_t i = 0; i < points.size(); ++i) {
                shape[1 + 2 * i] = points[i].x() - low.x();
                shape[2 + 2 * i] = points[i].y() - low.y();
            }
            if (StampFigure(FigureKind::Polygon,
                            {shape[0], shape[1], shape[2], shape[3], shape[4], shape[5], shape[6], shape[7],
                             shape[8], shape[9], shape[10], shape[11], shape[12]},
                            true, QRect(low, high), paint))
                return;
        }
    }
    ApplyPen();
    painter_.drawPolygon(points.data(), int(points.size()));
}

size_t qHash(const ImageCanvas::FigureKey& key, size_t seed) {
    return qHashBits(key.values.data(), sizeof key.values, seed);
}

size_t qHash(const ImageCanvas::SpriteKey& key, size_t seed) {
    return qHashMulti(seed, key.text, key.color);
}

size_t qHash(const FontSpec& font, size_t seed) {
    return qHashMulti(seed, font.face, font.pixelHeight, font.escapement, font.bold, font.italic);
}

const ImageCanvas::TextSprite& ImageCanvas::SpriteOf(const QString& text) {
    const SpriteKey key{text, textColor_.rgb()};
    // The texts of the font last set, looked up once per font: a text is drawn a character at a time.
    if (!fontSprites_) fontSprites_ = &sprites_[*lastFont_];
    const auto found = fontSprites_->constFind(key);
    if (found != fontSprites_->constEnd()) return *found;
    if (spriteBytes_ > MaxSpriteBytes) {
        sprites_.clear();
        spriteBytes_ = 0;
        fontSprites_ = &sprites_[*lastFont_];
    }
    ApplyFont();
    // The glyphs' box about the base line's start, with room for what the metrics leave out (italics).
    const QRect bounds = QFontMetrics(painter_.font()).boundingRect(text);
    const int margin = cellHeight_ / 2 + 2, descent = static_cast<int>(std::ceil(cellDescent_));
    TextSprite sprite;
    sprite.origin = QPoint(margin - bounds.left(), margin - bounds.top() + descent);
    sprite.image = QImage(bounds.width() + 2 * margin, bounds.height() + 2 * margin + descent,
                          QImage::Format_ARGB32_Premultiplied);
    sprite.image.fill(Qt::transparent);
    QPainter painter(&sprite.image);
    painter.setFont(painter_.font());
    painter.setPen(textColor_);
    painter.drawText(QPointF(sprite.origin.x(), sprite.origin.y() - cellDescent_), text);
    painter.end();
    sprite.opaque = sprite.runs.Read(sprite.image);
    spriteBytes_ += sprite.image.sizeInBytes() + qsizetype(sprite.runs.runs.size() * sizeof(PixelRuns::Run));
    return *fontSprites_->insert(key, std::move(sprite));
}

void ImageCanvas::TextOut(int x, int y, const QString& text) {
    // An upright text on the drawing comes from its kept image, with the same pixels.
    if (escapement_ == 0 && brushHollow_ && mode_ == PenMode::Copy && lastFont_) {
        const TextSprite& sprite = SpriteOf(text);
        if (sprite.opaque && directPixels_)
            sprite.runs.CopyInto(image_, x - sprite.origin.x(), y - sprite.origin.y());
        else
            painter_.drawImage(x - sprite.origin.x(), y - sprite.origin.y(), sprite.image);
        return;
    }
    ApplyFont();
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-escapement_ / 10.0);
    if (!brushHollow_) {
        const double width = QFontMetricsF(painter_.font()).horizontalAdvance(text);
        painter_.fillRect(QRectF(0, -cellHeight_, width, cellHeight_), painter_.brush());
    }
    painter_.setPen(textColor_);
    painter_.drawText(QPointF(0, -cellDescent_), text);
    painter_.restore();
}
