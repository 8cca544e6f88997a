#pragma once

#include <QDialog>

// The raster tracing dialog.
class TTraceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTraceDlg(QWidget* parent = nullptr);
};

extern TTraceDlg* TraceDlg;
