/*
 * Keeps a tab's number and icon in step by setting both together; a tab without data reads as 0.
 */
#include "app/LayerTabImage.h"

#include "app/glyphs/ButtonImages.h"

#include <QTabBar>

void SetLayerTabImage(QTabBar* tabs, int index, int image) {
    tabs->setTabData(index, image);
    tabs->setTabIcon(index, ButtonImages::LayerShown(image != 0));
}

int LayerTabImage(const QTabBar* tabs, int index) {
    return tabs->tabData(index).toInt();
}
