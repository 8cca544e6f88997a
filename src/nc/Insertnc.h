#pragma once

#include <QDialog>

// The NC code insertion dialog.
class TInsertNcForm : public QDialog {
    Q_OBJECT
public:
    explicit TInsertNcForm(QWidget* parent = nullptr);
};

extern TInsertNcForm* InsertNcForm;
