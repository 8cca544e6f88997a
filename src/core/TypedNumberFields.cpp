/*
 * Both field classes rewrite the input in place before the Qt base class judges it. The mapping is
 * one character for one, so the cursor position stays valid.
 */
#include "core/TypedNumberFields.h"

#include "core/TypedNumber.h"

TTypedNumberValidator::TTypedNumberValidator(const QString& pattern, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent) {}

QValidator::State TTypedNumberValidator::validate(QString& input, int& pos) const {
    input = TypedNumberChars(input);
    return QRegularExpressionValidator::validate(input, pos);
}

TTypedSpinBox::TTypedSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State TTypedSpinBox::validate(QString& input, int& pos) const {
    input = TypedNumberChars(input);
    return QSpinBox::validate(input, pos);
}

// Converts again, so the value doesn't depend on validate having run.
int TTypedSpinBox::valueFromText(const QString& text) const {
    return QSpinBox::valueFromText(TypedNumberChars(text));
}
