#pragma once

#include <QStatusBar>

class QLabel;
class QStackedWidget;

// How a pane of the status bar takes its width.
enum class PaneWidth {
    Fixed,    // always the width given
    Rest,     // what the others leave, never less than the width given
    Yielding, // the width given while there is room, down to nothing when the bar is short of it
};

// The main window's status bar: a row of panes, or, in its single-text mode, one text over the whole
// width.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // A pane of the given width. A pane of a fixed width or that takes the rest shows a text too long for
    // it cut short with an ellipsis, and the whole text as its tooltip.
    QLabel* AddPane(const QString& objectName, int width, PaneWidth sizing = PaneWidth::Fixed);

    bool SimplePanel() const;
    void SetSimplePanel(bool on);
    QString SimpleText() const;
    void SetSimpleText(const QString& text);

private:
    QStackedWidget* stack_;
    QWidget* panes_;
    QLabel* simple_;
};
