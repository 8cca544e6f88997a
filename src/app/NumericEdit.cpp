#include "app/NumericEdit.h"

#include "core/ConfigSettings.h"
#include "core/Helpers.h"

#include <QRegularExpressionValidator>

TNumericEdit::TNumericEdit(int decimals, QWidget* parent) : QLineEdit(parent), decimals_(decimals) {
    setAlignment(Qt::AlignRight);
    const QString pattern =
        decimals > 0 ? QStringLiteral("[-+]?[0-9]*\\.?[0-9]*") : QStringLiteral("[-+]?[0-9]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

double TNumericEdit::Value() const {
    double value = 0;
    return ParseSettingDouble(text().toStdString(), value) ? value : 0.0;
}

void TNumericEdit::SetValue(double value) {
    std::string text = FloatText(value, decimals_);
    if (text == "-0") text = "0";
    setText(QString::fromStdString(text));
}
