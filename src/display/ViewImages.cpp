/*
 * Owns the view's two off-screen images and the canvases that paint into them. Both pairs are made
 * and replaced together in ReplaceImages, at first as single pixels and later at the client size.
 * DrawCanvas only borrows one of the canvases, so each replacement has to point it at the
 * successor.
 */
#include "display/EntityView.h"
#include "platform/ImageCanvas.h"

#include <algorithm>

std::string PlaceSymbolName;

EntityView::EntityView(const CurrentAttributes& attributes, const ConfigSettings& settings)
    : AnnotationView(attributes, settings) {
    ReplaceImages(1, 1);
    DrawCanvas = screenCanvas_.get();
}

EntityView::~EntityView() = default;

Canvas* EntityView::ViewCanvas() const {
    return screenCanvas_.get();
}

void EntityView::FormResize(int clientWidth, int clientHeight) {
    AnnotationView::FormResize(clientWidth, clientHeight);
    const int width = std::max(clientWidth, 1), height = std::max(clientHeight, 1);
    // An unchanged size keeps the images and what is drawn on them; new images hold only the
    // background.
    if (screenImage_.width() != width || screenImage_.height() != height) ReplaceImages(width, height);
}

void EntityView::ReplaceImages(int width, int height) {
    // Taken before the reset and used only as addresses, to tell which of the two canvases
    // DrawCanvas was borrowing.
    Canvas* const oldScreen = screenCanvas_.get();
    Canvas* const oldTemp = tempCanvas_.get();
    // A canvas paints into its image until it is gone: end it before the image changes.
    screenCanvas_.reset();
    tempCanvas_.reset();
    screenImage_ = QImage(width, height, QImage::Format_RGB32);
    tempImage_ = QImage(width, height, QImage::Format_RGB32);
    const QColor background = ImageCanvas::ToQColor(PenColorOf(pcScreen));
    screenImage_.fill(background);
    tempImage_.fill(background);
    screenCanvas_ = std::make_unique<ImageCanvas>(screenImage_);
    tempCanvas_ = std::make_unique<ImageCanvas>(tempImage_);
    if (DrawCanvas && DrawCanvas == oldScreen)
        DrawCanvas = screenCanvas_.get();
    else if (DrawCanvas && DrawCanvas == oldTemp)
        DrawCanvas = tempCanvas_.get();
}
