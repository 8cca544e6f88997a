/*
 * Ties the subclass's preview to the dialog's visibility: DoShow follows the base class's show
 * handling, and DoClose comes before its hide handling.
 */
#include "platform/PreviewFileDialog.h"

PreviewFileDialog::PreviewFileDialog(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& path) { DoSelectionChange(path); });
}

void PreviewFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // Another show event without a hide between must not build the preview twice.
    if (previewShown_) return;
    previewShown_ = true;
    DoShow();
}

void PreviewFileDialog::hideEvent(QHideEvent* event) {
    previewShown_ = false;
    DoClose();
    QFileDialog::hideEvent(event);
}
