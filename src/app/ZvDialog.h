#pragma once

#include "platform/PreviewFileDialog.h"

#include <QPlainTextEdit>
#include <QPointer>

// An open-file dialog that shows the first 1,024 bytes of the selected file as text in a memo below
// the file list.
class TZvOpenDialog : public PreviewFileDialog {
    Q_OBJECT
public:
    explicit TZvOpenDialog(QWidget* parent = nullptr);

    // The preview memo while the dialog is shown; nullptr otherwise.
    QPlainTextEdit* PreviewMemo() const { return memo_.data(); }

protected:
    // Builds the preview below the file list: the dialog grows by its height and is centred.
    void DoShow() override;
    void DoClose() override;
    void DoSelectionChange(const QString& path) override;

private:
    QPointer<QWidget> panel_;
    QPointer<QPlainTextEdit> memo_;
};
