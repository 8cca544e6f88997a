#include "app/SettingTextDelegate.h"

#include "core/UnheldCharacters.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

TSettingTextDelegate::TSettingTextDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

void TSettingTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && refusedCell_.isValid() && index == refusedCell_) {
        edit->setText(refusedText_);
        refusedCell_ = QPersistentModelIndex();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TSettingTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const QString unheld = edit ? UnheldInSettings(edit->text(), false) : QString();
    if (unheld.isEmpty()) return QStyledItemDelegate::setModelData(editor, model, index);
    // The same entry committed twice (Return, then the focus leaving) is refused once.
    if (refusedCell_.isValid()) return;
    refusedCell_ = index;
    refusedText_ = edit->text();
    // The box waits until the editor that was committed has closed: shown at once, it would take the
    // editor's focus and commit it again.
    QTimer::singleShot(0, view_, [this, unheld] {
        RefuseCharacters(0x0050, unheld);
        const QModelIndex cell = refusedCell_;
        if (cell.isValid() && view_->isVisible()) {
            view_->setCurrentIndex(cell);
            view_->edit(cell);
        }
        refusedCell_ = QPersistentModelIndex();
    });
}

bool TSettingTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && sizeHint(option, index).width() > option.rect.width()) {
        // The rect is the cell's in the viewport: the tip goes when the pointer leaves the cell.
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
