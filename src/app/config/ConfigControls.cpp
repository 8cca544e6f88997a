/*
 * Supplies the controls the settings dialog needs beyond the stock Qt ones: a radio group
 * addressed by item index, an edit with a button inside its frame, a text editor with numbered
 * lines, and combo items with colour swatches. The button and the gutter are child widgets laid
 * over their parent, so each resize event places them again, within room reserved for them at
 * construction. The gutter has no drawing code of its own; it hands its paint event back to the
 * editor, which knows where the lines lie.
 */
#include "app/config/ConfigControls.h"

#include "platform/ImageCanvas.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>

TRadioGroup::TRadioGroup(const QString& caption, int columns, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    const int count = static_cast<int>(items.size());
    // Rounded up, so five items in two columns give (5 + 1) / 2 = 3 rows and item 3 starts the
    // second column.
    const int rows = std::max(1, (count + std::max(columns, 1) - 1) / std::max(columns, 1));
    for (int i = 0; i < count; ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
        buttons_.push_back(b);
    }
}

int TRadioGroup::ItemIndex() const {
    // Each button was added with its position as id, and checkedId gives -1 when nothing is
    // checked, so the id serves directly as the item index.
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (0 <= index && index < ItemCount()) {
        buttons_[size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
}

TButtonedEdit::TButtonedEdit(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this)) {
    button_->setText("...");
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::NoFocus);
    // 15 pixels is the button width in resizeEvent; without this margin the text would run under
    // the button.
    setTextMargins(0, 0, 15, 0);
    connect(button_, &QToolButton::clicked, this, &TButtonedEdit::ButtonClick);
}

void TButtonedEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = 2;
    button_->setGeometry(width() - frame - 15, frame, 15, height() - 2 * frame);
}

class TLineNumberEdit::Gutter : public QWidget {
public:
    explicit Gutter(TLineNumberEdit* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

private:
    TLineNumberEdit* editor_;
};

TLineNumberEdit::TLineNumberEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setViewportMargins(GutterWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
}

QStringList TLineNumberEdit::Lines() const {
    const QString text = toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty()) return {};
    return text.split('\n');
}

void TLineNumberEdit::SetLines(const QStringList& lines) {
    setPlainText(lines.join('\n'));
}

int TLineNumberEdit::GutterWidth() const {
    return 6 + fontMetrics().horizontalAdvance(QLatin1String("00"));
}

void TLineNumberEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
}

void TLineNumberEdit::PaintGutter(QPaintEvent* event) {
    QPainter p(gutter_);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    // Starts at the first line in view and stops below the exposed area, so a long text costs no
    // more than what is on screen.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            p.drawText(0, top, gutter_->width() - 3, height, Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

QPixmap ColorSwatch(Color color) {
    QPixmap swatch(24, 16);
    swatch.fill(ImageCanvas::ToQColor(color));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 23, 15);
    return swatch;
}

void FillColorCombo(QComboBox& combo, std::span<const Color> colors, const QStringList& names) {
    combo.setIconSize(QSize(24, 16));
    // Pairs colours and names by position and stops at the shorter list; items already in the
    // combo stay in front.
    for (size_t i = 0; i < colors.size() && i < size_t(names.size()); ++i)
        combo.addItem(QIcon(ColorSwatch(colors[i])), names[qsizetype(i)]);
}
