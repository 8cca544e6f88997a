/*
 * Stacks a tab row and one replaceable client without gaps, with the tab bar's shape recording
 * which edge the tabs lie on.
 */
#include "app/TabControl.h"

#include <QVBoxLayout>

TTabControl::TTabControl(bool tabsAtBottom, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), tabs_(new QTabBar(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    tabs_->setShape(tabsAtBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    layout_->addWidget(tabs_);
}

void TTabControl::SetClient(QWidget* client) {
    // The old client goes first; on the first call this deletes nullptr, which does nothing.
    delete client_;
    client_ = client;
    const bool atBottom = tabs_->shape() == QTabBar::RoundedSouth;
    layout_->insertWidget(atBottom ? 0 : 1, client, 1);
}
