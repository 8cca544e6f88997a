/*
 * Flows buttons from left to right and wraps them into rows without a QLayout. Arrange does both
 * the measuring and the placing: heightForWidth and sizeHint run it without moving anything, and
 * resizeEvent runs it with the real width, so the height reported for a width agrees with the rows
 * then laid out.
 */
#include "app/ToolBar.h"

#include <QToolButton>

namespace {

constexpr int Margin = 2;
constexpr int SeparatorWidth = 6;

} // namespace

TToolBar::TToolBar(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TToolBar::AddButton(QToolButton* button) {
    button->setParent(this);
    button->setAutoRaise(true);
    items_.append({button});
    updateGeometry();
}

void TToolBar::AddSeparator() {
    items_.append({nullptr});
}

int TToolBar::Arrange(int width, bool move) const {
    int x = Margin;
    int y = Margin;
    int rowHeight = 0;
    for (const Item& item : items_) {
        if (!item.button) {
            // A gap before a button that wraps is dropped, because wrapping resets x.
            x += SeparatorWidth;
            continue;
        }
        const QSize size = item.button->sizeHint()
                               .expandedTo(item.button->minimumSize())
                               .boundedTo(item.button->maximumSize());
        // With width 60 and buttons 24 wide, the third would end at 50 + 24 = 74, past 58, and
        // wraps. A button wider than the bar stays put at the row's start.
        if (x + size.width() > width - Margin && x > Margin) {
            x = Margin;
            y += rowHeight;
            rowHeight = 0;
        }
        if (move) item.button->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight + Margin;
}

int TToolBar::heightForWidth(int width) const {
    return Arrange(width, false);
}

QSize TToolBar::sizeHint() const {
    int width = 2 * Margin;
    for (const Item& item : items_)
        width += item.button ? item.button->sizeHint()
                                   .expandedTo(item.button->minimumSize())
                                   .boundedTo(item.button->maximumSize())
                                   .width()
                             : SeparatorWidth;
    return QSize(width, Arrange(width, false));
}

QSize TToolBar::minimumSizeHint() const {
    return QSize(0, 0);
}

void TToolBar::resizeEvent(QResizeEvent*) {
    Arrange(width(), true);
}
