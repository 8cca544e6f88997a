#pragma once

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPointer>

// An open-file dialog that shows the first 1,024 bytes of the selected file as text in a memo below
// the file list.
class TZvOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TZvOpenDialog(QWidget* parent = nullptr);

    // The preview memo while the dialog is shown; nullptr otherwise.
    QPlainTextEdit* PreviewMemo() const { return memo_.data(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Builds the preview below the file list: the dialog grows by its height and is centred.
    virtual void DoShow();
    virtual void DoClose();
    virtual void DoSelectionChange(const QString& path);

private:
    QPointer<QWidget> panel_;
    QPointer<QPlainTextEdit> memo_;
};
