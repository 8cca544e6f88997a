#pragma once

#include <QWidget>

class QToolButton;

// A tool bar whose buttons wrap into further rows when its width does not hold them all.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent = nullptr);

    void AddButton(QToolButton* button);
    // A gap before the next button.
    void AddSeparator();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the buttons in rows of the given width; returns the height used.
    int Arrange(int width, bool move) const;

    struct Item {
        QToolButton* button; // nullptr for a separator
    };
    QList<Item> items_;
};
