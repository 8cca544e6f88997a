#pragma once

#include <QStatusBar>

class QLabel;
class QStackedWidget;

// The main window's status bar: a row of panes, or, in its single-text mode, one text over the whole
// width.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // A pane of the given width; a stretching pane takes the room the others leave.
    QLabel* AddPane(const QString& objectName, int width, bool stretch = false);

    bool SimplePanel() const;
    void SetSimplePanel(bool on);
    QString SimpleText() const;
    void SetSimpleText(const QString& text);

private:
    QStackedWidget* stack_;
    QWidget* panes_;
    QLabel* simple_;
};
