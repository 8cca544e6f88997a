#pragma once

class QWidget;

// Moves a top-level window so that its centre is the centre of its screen's free area.
void MoveToScreenCentre(QWidget& window);
