#pragma once

#include "ViewFixture.h"

#include "platform/ImageCanvas.h"
#include "support/RecordingCanvas.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

using Calls = std::vector<std::string>;

// A view drawing onto a recording canvas, with one world unit per pixel and the world origin at the
// pixel (100, 100) unless a test moves it.
class RecordingViewTest : public ViewTest {
protected:
    RecordingViewTest() {
        view.DrawCanvas = &canvas;
        OnePixelPerUnit(100, 100);
    }

    // The canvas calls since the last look.
    Calls Take() {
        Calls calls = std::move(canvas.calls);
        canvas.calls.clear();
        return calls;
    }
    // How many of the calls begin with the word.
    static int Count(const Calls& calls, const std::string& word) {
        int n = 0;
        for (const std::string& call : calls) n += call.rfind(word + " ", 0) == 0;
        return n;
    }

    RecordingCanvas canvas;
};

// A view drawing onto a white image of the view's size (802 x 602).
class PixelViewTest : public ViewTest {
protected:
    PixelViewTest() : image(802, 602, QImage::Format_RGB32) {
        image.fill(Qt::white);
        canvas = std::make_unique<ImageCanvas>(image);
        view.DrawCanvas = canvas.get();
    }

    // Ends the painting, so that the image can be read.
    const QImage& Painted() {
        canvas.reset();
        return image;
    }
    // The pixels that are not white.
    std::vector<QPoint> Inked() {
        std::vector<QPoint> points;
        const QImage& painted = Painted();
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (painted.pixel(x, y) != qRgb(255, 255, 255)) points.emplace_back(x, y);
        return points;
    }

    QImage image;
    std::unique_ptr<ImageCanvas> canvas;
};

} // namespace test_support
