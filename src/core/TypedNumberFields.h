#pragma once

#include <QRegularExpressionValidator>
#include <QSpinBox>

// The fields numbers are typed into. What an input method commits arrives in them and is shown in its
// ASCII form (TypedNumberChars), so that the field holds, and the program stores, the number as read.

// Takes a text when its ASCII form matches the pattern.
class TTypedNumberValidator : public QRegularExpressionValidator {
public:
    TTypedNumberValidator(const QString& pattern, QObject* parent);

    State validate(QString& input, int& pos) const override;
};

// A spin box whose text is typed as every number is.
class TTypedSpinBox : public QSpinBox {
public:
    explicit TTypedSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
};
