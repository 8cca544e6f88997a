#pragma once

#include <QWidget>

// The NC view: the tool path of the NC program, docked into the VIEW tab. Its caption is the
// NC program's file name.
class TNcForm : public QWidget {
    Q_OBJECT
public:
    explicit TNcForm(QWidget* parent = nullptr);
};

extern TNcForm* NcForm;
