/*
 * While no cell editor is open, F2, BackSpace and Delete belong to the table. Accepting their
 * ShortcutOverride makes Qt send them on as ordinary key presses instead of window shortcuts, and
 * keyPressEvent then acts on them or leaves them to QTableWidget.
 */
#include "app/StringGrid.h"

#include <QKeyEvent>

namespace {

bool IsCellKey(const QKeyEvent* key) {
    // Keypad keys carry a modifier of their own, so it is let through; Shift, Ctrl or Alt leaves
    // the key unclaimed.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    return key->key() == Qt::Key_F2 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
}

} // namespace

TStringGrid::TStringGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

bool TStringGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && state() != EditingState &&
        IsCellKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState && IsCellKey(event)) {
        if (event->key() == Qt::Key_Delete) {
            for (QTableWidgetItem* item : selectedItems())
                if (item->flags() & Qt::ItemIsEditable) item->setText(QString());
            return;
        }
        // The editor opens with its text selected, which BackSpace then removes.
        if (event->key() == Qt::Key_Backspace && edit(currentIndex(), AnyKeyPressed, event)) return;
    }
    QTableWidget::keyPressEvent(event);
}
