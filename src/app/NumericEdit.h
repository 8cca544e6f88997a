#pragma once

#include <QLineEdit>
#include <optional>

// An edit for a number, typed as every number is (ReadTypedNumber). A value set is shown with at most
// `decimals` decimals and no trailing zeros, whole numbers without a point.
class TNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumericEdit(int decimals, QWidget* parent = nullptr);

    // The number the text says; none for an empty text or one that says no number.
    std::optional<double> Number() const;
    void SetValue(double value);

private:
    int decimals_;
};
