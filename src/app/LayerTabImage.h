#pragma once

class QTabBar;

// The image of a layer tab: 1 while its layer is shown, 0 while it is hidden. The index is kept as
// the tab's data beside the picture.
void SetLayerTabImage(QTabBar* tabs, int index, int image);
int LayerTabImage(const QTabBar* tabs, int index);
