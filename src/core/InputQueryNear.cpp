#include "core/InputQueryNear.h"

#include "core/DrawingText.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

namespace {

constexpr size_t MaxValueBytes = 255;

// a * b / c rounded to the nearest integer, for dialog units.
int MulDiv(int a, int b, int c) {
    return int((int64_t(a) * b * 2 + c) / (int64_t(c) * 2));
}

// Cuts a CP932 text to at most `limit` bytes without splitting a double-byte character.
std::string CutToBytes(std::string text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t width = Codec::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    text.resize(std::min(end, text.size()));
    return text;
}

} // namespace

QSize PromptSize(const QFontMetrics& metrics) {
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int x = metrics.horizontalAdvance(letters) / 52;
    const int y = metrics.height();
    const int labelTop = MulDiv(8, y, 8);
    const int editTop = labelTop + y + 5; // the prompt on one line
    const int editHeight = y + 8;         // one text line within the edit's frame
    const int buttonTop = editTop + editHeight + 15;
    const int buttonBottom = buttonTop + MulDiv(14, y, 8);
    return QSize(MulDiv(180, x, 4), buttonBottom + 13);
}

QPoint PromptPosition(QPoint cursor, QSize size, const QRect& screen) {
    QPoint at = cursor;
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (at.x() + size.width() > screenRight) at.setX(screenRight - size.width() - 10);
    if (at.y() + size.height() > screenBottom) at.setY(screenBottom - size.height() - 10);
    return at;
}

bool InputQueryNear(std::string_view caption, std::string_view prompt, std::string& value) {
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    const QPoint at = PromptPosition(cursor, PromptSize(QFontMetrics(QApplication::font())), screenRect);

    // An answer the CP932 value cannot hold whole is asked again, as it was typed.
    QString typed = Codec::ToQString(value);
    for (;;) {
        const std::optional<QString> answer =
            Ui().InputText(Codec::ToQString(caption), Codec::ToQString(prompt), typed, at);
        if (!answer) return false;
        if (const std::optional<std::string> text = DrawingTextOf(*answer)) {
            value = CutToBytes(*text, MaxValueBytes);
            return true;
        }
        typed = *answer;
    }
}
