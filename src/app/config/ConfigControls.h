#pragma once

#include "platform/Canvas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <span>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QToolButton;

// A framed group of radio buttons laid out in columns, filled column by column; one item index
// chosen, -1 for none.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, int columns, const QStringList& items, QWidget* parent = nullptr);

    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Item(int index) const { return buttons_[size_t(index)]; }
    int ItemIndex() const;
    // An index outside the items clears the choice.
    void SetItemIndex(int index);

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

// A one-line edit with a narrow button at its right end, inside the edit's frame.
class TButtonedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TButtonedEdit(QWidget* parent = nullptr);
    QToolButton* Button() const { return button_; }

signals:
    void ButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button_;
};

// A plain-text editor with a gutter that numbers its lines in two digits. Tab inserts a tab.
class TLineNumberEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLineNumberEdit(QWidget* parent = nullptr);

    // One entry per line, empty lines included (a final line break opens an empty last line); an
    // empty editor has no lines.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Gutter;
    friend class Gutter;
    int GutterWidth() const;
    void PaintGutter(QPaintEvent* event);

    Gutter* gutter_;
};

// Appends one item per colour to a combo box: its swatch (24 x 16) and its name.
void FillColorCombo(QComboBox& combo, std::span<const Color> colors, const QStringList& names);
QPixmap ColorSwatch(Color color);
