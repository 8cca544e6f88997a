#pragma once

#include <QFileDialog>

// A file dialog (Qt's own, whose layout takes further widgets) with a preview of the selected file:
// a subclass builds its preview when the dialog is shown, removes it when the dialog is hidden, and
// fills it whenever another file becomes the current one.
class PreviewFileDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit PreviewFileDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    virtual void DoShow() = 0;
    virtual void DoClose() = 0;
    virtual void DoSelectionChange(const QString& path) = 0;

private:
    bool previewShown_ = false;
};
