/*
 * Maps world coordinates to pixels and back, and lets the user zoom, pan and refit the view.
 * Scale, the pan offsets and the centre make up the transform, so a change to a term belongs in
 * both conversion directions. A resize sets the clip rectangle and centre before the fit, which
 * measures against them. Pan, wheel and menu handlers alter these values and then request a
 * repaint, which goes through an off-screen image.
 */
#include "files/panel/CADPanel.h"

#include "display/ScreenPixel.h"
#include "document/Geometry.h"
#include "platform/ImageCanvas.h"
#include "platform/UiService.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

// Millimetres per pixel at scale 1.
constexpr double PixelMm = 0.28;

constexpr double MinScale = 1e-5, MaxScale = 1e4;

// Red sits in the lowest byte: Rgb(255, 128, 0) gives 0x0080FF.
constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>(r | g << 8 | b << 16);
}

} // namespace

TCADPanel::TCADPanel(QWidget* owner) : QWidget(owner) {
    WriteDimScale(1.0);
    auto* item = new QAction(QStringLiteral("AutoScale(&A)"), this);
    item->setObjectName(QStringLiteral("PopUpMenuItem0"));
    connect(item, &QAction::triggered, this, &TCADPanel::AutoScale);
    addAction(item);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setMouseTracking(true);
    ClipRight = width();
    ClipBottom = height();
    CenterX = width() / 2;
    CenterY = height() / 2 + 2;
}

void TCADPanel::WriteDimScale(double D) {
    DimScale = D;
    ArrowOut = 4 * D;
    ExtGap = 1 * D;
    ExtOver = 2.5 * D;
    CharWidth = 1.6 * D;
    TextLift = 0.5 * D;
    ArrowHalf = 0.5 * D;
    ArrowLen = 2.5 * D;
}

// Inverse of WorldToScreen without its rounding. At scale 1 with no pan, a pixel 100 right of
// CenterX is x = 100 * 0.28 = 28.
void TCADPanel::ScreenToWorld(double SX, double SY, double& X, double& Y) const {
    const double k = Scale / PixelMm;
    X = (SX - CenterX - OffsetX) / k;
    Y = (CenterY + OffsetY - SY) / k;
}

void TCADPanel::WorldToScreen(double X, double Y, double& SX, double& SY) const {
    const double k = Scale / PixelMm;
    SX = RoundOff(X * k + CenterX + OffsetX);
    SY = RoundOff(-Y * k + CenterY + OffsetY);
}

// GridPitch must not be zero, as both coordinates are divided by it.
void TCADPanel::ScreenToGrid(double SX, double SY, double& X, double& Y) const {
    ScreenToWorld(SX, SY, X, Y);
    X = RoundOff(X / GridPitch) * GridPitch;
    Y = RoundOff(Y / GridPitch) * GridPitch;
}

bool TCADPanel::ZoomAt(double S) {
    // Written as a negated range test so that NaN is refused too.
    if (!(S >= MinScale && S <= MaxScale)) {
        Ui().Beep();
        return false;
    }
    double x, y, sx, sy;
    ScreenToWorld(CenterX, CenterY, x, y);
    Scale = S;
    WorldToScreen(x, y, sx, sy);
    // Subtracting the old pan leaves the point's unpanned position, and the new pan brings it to
    // the centre. Going from scale 1 to 2 with OffsetX 50 gives OffsetX 100. The caller has to
    // repaint.
    OffsetX = CenterX - RoundPixel(sx - OffsetX);
    OffsetY = CenterY - RoundPixel(sy - OffsetY);
    return true;
}

void TCADPanel::ZoomExtents() {
    if (EntCount == 0) return;
    const std::optional<PanelBox> box = EntityBox();
    if (!box) {
        OffsetX = 0;
        OffsetY = -2;
        return;
    }
    const double dx = box->MaxX - box->MinX, dy = box->MaxY - box->MinY;
    const double w = (ClipRight - ClipLeft) * PixelMm, h = (ClipBottom - ClipTop) * PixelMm;
    // The tighter direction decides, with 5% left free. A box 100 by 50 in a 400 by 400 pixel view
    // (112 mm each way) gives 0.95 * 112 / 100 = 1.064. A single point divides by zero, and the
    // infinite result fails the range test below.
    const double s = 0.95 * (dy / h >= dx / w ? h / dy : w / dx);
    // A box too small or too large for the zoom range is centred at the scale kept.
    if (s >= MinScale && s <= MaxScale) Scale = s;
    OffsetX = RoundPixel(-(box->MinX + dx / 2) * Scale / PixelMm);
    // The 2 cancels the 2 pixels that CenterY lies below the middle, so the box is centred on
    // height() / 2.
    OffsetY = RoundPixel((box->MinY + dy / 2) * Scale / PixelMm - 2);
}

void TCADPanel::AutoScale() {
    ZoomExtents();
    update();
}

Color TCADPanel::PaletteColor(int Code) {
    static constexpr Color palette[] = {
        Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(0, 0, 255),    Rgb(255, 255, 0),   Rgb(255, 0, 255),
        Rgb(0, 255, 255),   Rgb(255, 255, 255), Rgb(192, 0, 128),  Rgb(192, 128, 64),  Rgb(255, 128, 0),
        Rgb(128, 192, 128), Rgb(0, 128, 255),   Rgb(128, 64, 255), Rgb(192, 192, 192), Rgb(128, 128, 128),
    };
    // Code 2 takes entry 0, so the upper bound must follow the table's length.
    return Code >= 2 && Code <= 16 ? palette[Code - 2] : Rgb(0, 0, 0);
}

void TCADPanel::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        // The inner block destroys the canvas before the image is drawn to the widget.
        ImageCanvas canvas(image);
        Paint(canvas);
    }
    QPainter(this).drawImage(0, 0, image);
}

void TCADPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ClipLeft = ClipTop = 2 * BevelWidth;
    ClipRight = width() - 2 * BevelWidth;
    ClipBottom = height() - 2 * BevelWidth;
    CenterX = width() / 2;
    CenterY = height() / 2 + 2;
    if (!MouseAction) ZoomExtents();
}

void TCADPanel::mousePressEvent(QMouseEvent* event) {
    if (!MouseAction) return;
    if (!hasFocus()) setFocus();
    if (event->button() == Qt::MiddleButton) {
        DragX = event->position().toPoint().x();
        DragY = event->position().toPoint().y();
        setCursor(Qt::SizeAllCursor);
    }
}

void TCADPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!MouseAction) return;
    const QPoint at = event->position().toPoint();
    double x, y;
    ScreenToWorld(at.x(), at.y(), x, y);
    setToolTip(QString::asprintf("X%.2f Y%.2f", x, y));
    // The cursor shape doubles as the pan flag: it shows that the press was handled here and DragX
    // and DragY are set.
    if ((event->buttons() & Qt::MiddleButton) && cursor().shape() == Qt::SizeAllCursor) {
        OffsetX += at.x() - DragX;
        OffsetY += at.y() - DragY;
        update();
        DragX = at.x();
        DragY = at.y();
    }
}

void TCADPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (MouseAction && event->button() == Qt::MiddleButton) unsetCursor();
}

void TCADPanel::wheelEvent(QWheelEvent* event) {
    if (!MouseAction) {
        event->ignore();
        return;
    }
    // A wheel turn zooms once every two messages.
    if (!WheelPhase) {
        WheelPhase = true;
        return;
    }
    const QPoint at = event->position().toPoint();
    // Returning here leaves WheelPhase set, so the next message inside the widget zooms at once.
    if (!rect().contains(at)) {
        event->ignore();
        return;
    }
    const bool out = event->angleDelta().y() < 1;
    if (out ? Scale < MinScale : Scale > MaxScale) {
        Ui().Beep();
    } else {
        // The world point under the pointer stays where it is.
        OffsetX += CenterX - at.x();
        OffsetY += CenterY - at.y();
        // The shift above brought the pointer's world point to the centre, which ZoomAt holds
        // fixed; the shift below takes it back. If ZoomAt refuses, the two shifts cancel out and
        // the view is unchanged.
        ZoomAt(out ? Scale / 1.5 : Scale * 1.5);
        OffsetX += at.x() - CenterX;
        OffsetY += at.y() - CenterY;
    }
    update();
    WheelPhase = false;
}
