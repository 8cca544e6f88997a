#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// The cells of a table whose texts the settings file keeps (CP932). A text it cannot hold is refused
// as it is entered: its characters are named, the cell keeps what it held, and its editor opens again
// with the text as typed. A text that its cell cuts short is shown whole in a tooltip.
class TSettingTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TSettingTextDelegate(QAbstractItemView* view);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QAbstractItemView* view_;
    // The cell whose text was refused, until its editor has opened again with that text.
    mutable QPersistentModelIndex refusedCell_;
    mutable QString refusedText_;
};
