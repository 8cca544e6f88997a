/*
 * Formats numbers for the measurement reports and shows the finished text in a message box.
 */
#include "edit/AnalysisText.h"

#include "core/Helpers.h"
#include "core/Program.h"
#include "platform/UiService.h"

std::string GroupedText(double x, int decimals) {
    std::string text = FixedText(x, decimals);
    const size_t digitsFrom = text.starts_with('-') ? 1 : 0;
    size_t digitsTo = text.find('.');
    if (digitsTo == std::string::npos) digitsTo = text.size();
    // Works leftwards from the point: 1234567.89 gets a comma at 4, then at 1, giving
    // 1,234,567.89. Starting after the sign keeps -123 from becoming -,123.
    for (size_t comma = digitsTo; comma > digitsFrom + 3; comma -= 3) text.insert(comma - 3, 1, ',');
    return text;
}

std::string ReportNumber(double x) {
    std::string text = FixedText(x, 5);
    if (text.find('.') == std::string::npos) return text;
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.push_back('0');
    return text;
}

void ShowInformation(const QString& text) {
    Ui().MessageBox(text, QStringLiteral("情報"), MsgButtons::Ok, MsgIcon::Information);
}

void ShowReport(const QString& text) {
    Ui().MessageBox(text, Program::MsgCaption, MsgButtons::Ok, MsgIcon::None);
}
