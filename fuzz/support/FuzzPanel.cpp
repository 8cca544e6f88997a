#include "FuzzPanel.h"

#include "FuzzSupport.h"

#include "platform/ImageCanvas.h"

#include <QApplication>
#include <QImage>
#include <QResizeEvent>
#include <cstdlib>

TCADPanel& FreshPanel() {
    // Never shown and never destroyed: a widget with a window of its own, or one that outlives Qt's
    // statics, trips over the offscreen platform's teardown at exit.
    static TCADPanel* panel = [] {
        auto* p = new TCADPanel;
        p->resize(160, 120);
        QResizeEvent resized(p->size(), QSize());
        QApplication::sendEvent(p, &resized);
        p->TitlePath = ScratchFolder();
        return p;
    }();
    panel->Clear();
    panel->Scale = 1;
    panel->OffsetX = panel->OffsetY = 0;
    return *panel;
}

void CheckAndPaint(TCADPanel& panel, bool read) {
    if (!read && panel.EntityCount() != 0) std::abort();
    QImage image(panel.size(), QImage::Format_RGB32);
    ImageCanvas canvas(image);
    panel.ZoomExtents();
    panel.Paint(canvas);
    panel.ZoomAt(1e4);
    panel.Paint(canvas);
}
