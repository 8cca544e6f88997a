/*
 * Turns a drawing function into a Qt icon that is rendered on demand. Qt calls the engine's paint
 * or pixmap, both of which end in GlyphPixmap, and looks other than normal are then derived by the
 * application's style, which needs a running QApplication.
 */
#include "app/glyphs/GlyphIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

class GlyphIconEngine final : public QIconEngine {
public:
    explicit GlyphIconEngine(Glyph glyph) : glyph_(std::move(glyph)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // At a ratio of 2, a 24 by 24 place gets a 48 by 48 picture, which is then labelled with
        // that ratio.
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    // Qt asks for the size in device pixels, so a picture for a high-resolution screen is drawn at
    // that resolution rather than enlarged.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture = GlyphPixmap(glyph_, size);
        if (mode == QIcon::Normal) return picture;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }
    QString key() const override { return QStringLiteral("LorvexGlyph"); }

private:
    Glyph glyph_;
};

} // namespace

QIcon GlyphIcon(Glyph glyph) {
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(std::move(glyph)));
}

QPixmap GlyphPixmap(const Glyph& glyph, QSize pixels) {
    QPixmap picture(pixels);
    // A new pixmap holds undefined pixels, so it is cleared before drawing.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(pixels.width() / GlyphGrid, pixels.height() / GlyphGrid);
    glyph(p);
    return picture;
}
