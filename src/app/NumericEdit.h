#pragma once

#include <QLineEdit>

// An edit for a number. Its value is what the text says (0 when it says no number); a value set is
// shown with at most `decimals` decimals and no trailing zeros, whole numbers without a point.
class TNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumericEdit(int decimals, QWidget* parent = nullptr);

    double Value() const;
    void SetValue(double value);

private:
    int decimals_;
};
