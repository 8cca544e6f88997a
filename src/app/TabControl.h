#pragma once

#include <QTabBar>
#include <QWidget>

class QVBoxLayout;

// A row of tabs with one client area beside it: the tabs choose what the client shows (a layer, a
// view plane) instead of switching between pages.
class TTabControl : public QWidget {
    Q_OBJECT
public:
    // The tabs lie along the bottom edge when `tabsAtBottom`, else along the top edge.
    explicit TTabControl(bool tabsAtBottom, QWidget* parent = nullptr);

    QTabBar* TabBar() const { return tabs_; }
    // The widget shown in the client area; owned by the control.
    void SetClient(QWidget* client);

private:
    QVBoxLayout* layout_;
    QTabBar* tabs_;
    QWidget* client_ = nullptr;
};
