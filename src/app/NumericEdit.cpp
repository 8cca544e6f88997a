/*
 * A line edit that filters what is typed through a validator and turns text into numbers and back
 * with the shared number helpers.
 */
#include "app/NumericEdit.h"

#include "core/Helpers.h"
#include "core/TypedNumber.h"
#include "core/TypedNumberFields.h"

TNumericEdit::TNumericEdit(int decimals, QWidget* parent) : QLineEdit(parent), decimals_(decimals) {
    setAlignment(Qt::AlignRight);
    const QString pattern =
        decimals > 0 ? QStringLiteral("[-+]?[0-9]*\\.?[0-9]*") : QStringLiteral("[-+]?[0-9]*");
    setValidator(new TTypedNumberValidator(pattern, this));
}

std::optional<double> TNumericEdit::Number() const {
    double value = 0;
    if (!ReadTypedNumber(text(), value)) return std::nullopt;
    return value;
}

void TNumericEdit::SetValue(double value) {
    std::string text = FloatText(value, decimals_);
    // A small negative value can round to "-0", such as -0.001 at two decimals.
    if (text == "-0") text = "0";
    setText(QString::fromStdString(text));
}
