#include "app/StatusBar.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolTip>

namespace {

// A pane that asks for its width whatever its text, and gives it up when the bar is short of room.
class YieldingPane : public QLabel {
public:
    YieldingPane(int width, QWidget* parent) : QLabel(parent), width_(width) {}
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int width_;
};

// A pane whose text must never be lost: cut short with an ellipsis when it does not fit, and then shown
// whole as the tooltip instead of the pane's own hint.
class WholeTextPane : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = TextArea();
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                              foregroundRole());
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip &&
            fontMetrics().horizontalAdvance(text()) > TextArea().width()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }

private:
    // Where a framed label puts its text: inside the frame, half an "x" in from the edges.
    QRect TextArea() const {
        const int indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        return contentsRect().adjusted(indent, 0, -indent, 0);
    }
};

} // namespace

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent), stack_(new QStackedWidget(this)), panes_(new QWidget), simple_(new QLabel) {
    setSizeGripEnabled(true);
    auto* row = new QHBoxLayout(panes_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    simple_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stack_->addWidget(panes_);
    stack_->addWidget(simple_);
    addWidget(stack_, 1);
}

QLabel* TStatusBar::AddPane(const QString& objectName, int width, PaneWidth sizing) {
    QLabel* pane = nullptr;
    switch (sizing) {
    case PaneWidth::Fixed:
        pane = new WholeTextPane(panes_);
        pane->setFixedWidth(width);
        break;
    case PaneWidth::Rest:
        pane = new WholeTextPane(panes_);
        pane->setMinimumWidth(width);
        break;
    case PaneWidth::Yielding:
        pane = new YieldingPane(width, panes_);
        break;
    }
    pane->setObjectName(objectName);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setTextFormat(Qt::PlainText);
    static_cast<QHBoxLayout*>(panes_->layout())->addWidget(pane, sizing == PaneWidth::Rest ? 1 : 0);
    return pane;
}

bool TStatusBar::SimplePanel() const {
    return stack_->currentWidget() == simple_;
}

void TStatusBar::SetSimplePanel(bool on) {
    stack_->setCurrentWidget(on ? static_cast<QWidget*>(simple_) : panes_);
}

QString TStatusBar::SimpleText() const {
    return simple_->text();
}

void TStatusBar::SetSimpleText(const QString& text) {
    simple_->setText(text);
}
