#pragma once

#include <QMainWindow>

// The print preview window.
class TPrintForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);
};

extern TPrintForm* PrintForm;
