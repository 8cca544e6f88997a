#pragma once

#include "platform/Canvas.h"
#include "platform/PreviewFileDialog.h"

#include <QPointer>
#include <QString>
#include <filesystem>
#include <optional>

class TCADPanel;

// The file dialogs for drawings and symbols: the file dialog widened by 300 pixels, with a preview
// panel beside the file list that shows the selected file. The owner sets the caption, folder, filter
// and default extension as for any file dialog.
class TCADOpenDialog : public PreviewFileDialog {
    Q_OBJECT

public:
    explicit TCADOpenDialog(QWidget* parent = nullptr);

    ::Color Color = 0xFFFFFF;        // background of the preview
    std::filesystem::path TitlePath; // where the previews find the title frames of drawings

    // The preview while the dialog is shown; nullptr otherwise.
    TCADPanel* Panel() const;

    // Runs the dialog modally; the chosen file's full path, nothing when the user cancels.
    std::optional<QString> Execute();
    // The language file's filter text ("Drawings (*.lv1)|*.lv1|...").
    void SetFilter(const QString& paired);

protected:
    void DoShow() override;
    void DoClose() override;
    void DoSelectionChange(const QString& path) override;

private:
    QPointer<TCADPanel> panel_;
};

// The same dialog for a file to write: it previews the existing files, and a name typed without an
// extension gets the default one.
class TCADSaveDialog : public TCADOpenDialog {
    Q_OBJECT

public:
    explicit TCADSaveDialog(QWidget* parent = nullptr);
};

// Reads the file into the panel by its extension (.lv1, .qx7, .qx8, .qx4, .lvs, .zs7, .zvs, .dxf, .jww,
// in any case) and fits the view. A file that cannot be read leaves the panel empty. False for any other
// extension, which leaves the panel as it was.
bool PreviewFile(TCADPanel& panel, const std::filesystem::path& path);
