#pragma once

#include "platform/Canvas.h"
#include "platform/PixelRuns.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// A canvas that paints into a QImage, without antialiasing, so that not-XOR figures cancel out
// exactly. The image must outlive the canvas.
class ImageCanvas final : public Canvas {
public:
    explicit ImageCanvas(QImage& image);

    void SetPen(Color color, int width, PenStyle style) override;
    void SetPenMode(PenMode mode) override;
    void SetBrush(Color color, bool hollow) override;
    void SetFont(const FontSpec& font) override;
    void SetTextColor(Color color) override;
    PenMode GetPenMode() const override { return mode_; }
    QPoint PenPosition() const override { return position_; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Lines(std::span<const QLine> lines) override;
    void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void TextOut(int x, int y, const QString& text) override;

    static QColor ToQColor(Color color);
    static Qt::PenStyle ToQtPenStyle(PenStyle style);

    // A small figure's kind, pen, brush and shape relative to its box.
    struct FigureKey {
        std::array<int, 24> values{};
        bool operator==(const FigureKey&) const = default;
    };

    // A text of the font last set.
    struct SpriteKey {
        QString text;
        QRgb color;
        bool operator==(const SpriteKey&) const = default;
    };

private:
    // Which pixels of a one-pixel line a pen style paints, repeating every `length` pixels; length 0
    // for a style that is no pattern.
    struct Pattern {
        uint32_t bits;
        int length;
    };
    static Pattern ThinPattern(PenStyle style);
    void ThinLine(QPoint from, QPoint to);
    // Hands the pen last set to the painter, if it does not have it yet.
    void ApplyPen();
    bool ClipToMargin(QPoint& from, QPoint& to) const;

    QImage& image_;
    QPainter painter_;
    const bool directPixels_;
    struct PenKey {
        Color color;
        int width;
        PenStyle style;
        bool operator==(const PenKey&) const = default;
    };
    std::optional<PenKey> lastPen_;
    bool penPending_ = false;
    std::optional<FontSpec> lastFont_;
    bool fontPending_ = false;
    QFont CurrentFont() const;
    // Hands the font last set to the painter, if it does not have it yet.
    void ApplyFont();
    // Upright texts drawn once per font and text colour, then copied: Qt lays a text out in far more
    // time than it takes to copy its pixels, and drawings repeat their characters.
    struct TextSprite {
        QImage image;
        QPoint origin; // where the text's own origin lies in the image
        // The painted pixels, when every pixel is either painted in full or not at all (glyphs without
        // antialiasing): they are then copied without blending.
        PixelRuns runs;
        bool opaque = false;
    };
    const TextSprite& SpriteOf(const QString& text);
    static constexpr qsizetype MaxSpriteBytes = 8 << 20;
    // By font, for upright texts.
    QHash<FontSpec, QHash<SpriteKey, TextSprite>> sprites_;
    // Those of the font last set, null until looked up; valid until the next font is set.
    QHash<SpriteKey, TextSprite>* fontSprites_ = nullptr;
    qsizetype spriteBytes_ = 0;
    // Small figures (point marks, arrow heads, curve handles) painted once per shape, pen and brush, then
    // copied: without antialiasing a figure's pixels move with it by whole pixels, and Qt sets up a
    // stroke or a fill in far more time than it takes to copy a few pixels.
    enum class FigureKind { Arc, Rectangle, Polygon };
    struct Figure {
        PixelRuns runs; // about the corner of the figure's box, less the margin
        bool copyable = false;
    };
    // Paints a figure within `box` through its kept pixels, kept by the figure's shape relative to the
    // box; false when the painter has to paint it (not-XOR, too large, partly covered pixels). `paint`
    // paints the figure with its coordinates shifted by the given offset.
    template <class Paint>
    bool StampFigure(FigureKind kind, std::initializer_list<int> shape, bool filled, QRect box,
                     const Paint& paint);
    QPen CurrentPen() const;
    static constexpr int MaxFigureSide = 64, MaxFigures = 4096;
    QHash<FigureKey, Figure> figures_;
    bool thinLine_ = true; // a one-pixel pen that ThinLine draws
    Pattern thinPattern_{1, 1};
    uint32_t penColor_ = 0; // 0xRRGGBB
    QColor textColor_ = Qt::black;
    PenMode mode_ = PenMode::Copy;
    QPoint position_;
    int penWidth_ = 1;
    int escapement_ = 0;
    int cellHeight_ = 12;
    double cellDescent_ = 2; // pixels of the cell below the base line
    // The em's share below the base line, for the face last asked for and by face and slant for every
    // face asked for (the same at every size): notes and dimensions in two faces take turns, and reading a
    // face's tables for each text costs more than drawing it.
    double descentFraction_ = 0;
    QHash<std::pair<QString, bool>, double> descentFractions_;
    bool brushHollow_ = true;
    Color brushColor_ = 0xFFFFFF;
};

size_t qHash(const ImageCanvas::SpriteKey& key, size_t seed);
size_t qHash(const ImageCanvas::FigureKey& key, size_t seed);
size_t qHash(const FontSpec& font, size_t seed);
