#include "app/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>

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

QLabel* TStatusBar::AddPane(const QString& objectName, int width, bool stretch) {
    auto* pane = new QLabel(panes_);
    pane->setObjectName(objectName);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setTextFormat(Qt::PlainText);
    if (stretch) {
        pane->setMinimumWidth(width);
    } else {
        pane->setFixedWidth(width);
    }
    static_cast<QHBoxLayout*>(panes_->layout())->addWidget(pane, stretch ? 1 : 0);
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
