/*
 * Stacks the label over the edit as children that Qt deletes with the widget, and passes the
 * widget's focus to the edit.
 */
#include "platform/LabeledEdit.h"

#include <QVBoxLayout>

TLabeledEdit::TLabeledEdit(QWidget* parent) : QWidget(parent) {
    EditLabel = new QLabel(this);
    Edit = new QLineEdit(this);
    EditLabel->setBuddy(Edit);
    setFocusProxy(Edit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(EditLabel);
    layout->addWidget(Edit);
}
