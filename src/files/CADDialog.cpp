/*
 * Puts a preview panel into a file dialog and fills it according to the selected file's extension.
 * DoShow builds the panel into the dialog's grid, DoSelectionChange passes the selected file to
 * PreviewFile, and DoClose deletes the panel again. Outside that span panel_ is null, so code
 * using it has to check. PreviewFile does not depend on the dialog and works on whatever panel it
 * is given.
 */
#include "files/CADDialog.h"

#include "files/FileDialogFilter.h"
#include "files/panel/CADPanel.h"
#include "platform/ScreenCentre.h"
#include "platform/UiService.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QSplitter>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

constexpr int Widening = 300;
constexpr int PanelWidth = 292;

// The preview shows no reader's error text.
QString& Unused() {
    // One string shared by the readers that insist on an error argument; its content is not read
    // here.
    static QString text;
    return text;
}

QColor ToQColor(Color c) {
    // Red sits in the lowest byte, so 0x0000FF becomes QColor(255, 0, 0).
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

} // namespace

TCADOpenDialog::TCADOpenDialog(QWidget* parent) : PreviewFileDialog(parent) {}

TCADPanel* TCADOpenDialog::Panel() const {
    return panel_.data();
}

std::optional<QString> TCADOpenDialog::Execute() {
    return Ui().ExecFileDialog(*this);
}

void TCADOpenDialog::SetFilter(const QString& paired) {
    setNameFilters(DialogFilter(paired).split(QStringLiteral(";;")));
}

// The panel takes a column of its own beside the file list, as high as the list.
void TCADOpenDialog::DoShow() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* list = findChild<QSplitter*>(QStringLiteral("splitter"));
    // The panel depends on the dialog having a grid layout and a child named "splitter". Without
    // either the dialog opens with no preview.
    if (!grid || !list) return;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(list), &row, &column, &rowSpan, &columnSpan);

    panel_ = new TCADPanel(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setFixedWidth(PanelWidth);
    QPalette colors = panel_->palette();
    colors.setColor(QPalette::Window, ToQColor(Color));
    panel_->setPalette(colors);
    panel_->TitlePath = TitlePath;
    // Columns count from 0, so columnCount() is the first free one to the right.
    grid->addWidget(panel_, row, grid->columnCount(), rowSpan, 1);

    resize(width() + Widening, height());
    // Centring comes after the resize, because it has to use the widened size.
    MoveToScreenCentre(*this);
}

void TCADOpenDialog::DoClose() {
    // The QPointer turns null by itself on deletion, and deleting null does nothing, so this also
    // holds when DoShow made no panel.
    delete panel_.data();
}

// A name that is no existing file (a folder, a name being typed) leaves the preview as it is.
void TCADOpenDialog::DoSelectionChange(const QString& path) {
    if (!panel_ || path.isEmpty() || !QFileInfo(path).isFile()) return;
    // False means the panel was not touched, so no repaint is needed.
    if (PreviewFile(*panel_, std::filesystem::path(path.toStdString()))) panel_->update();
}

TCADSaveDialog::TCADSaveDialog(QWidget* parent) : TCADOpenDialog(parent) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The program asks its own overwrite question.
    setOption(QFileDialog::DontConfirmOverwrite);
}

// Every reader leaves the store empty when it refuses its file.
bool PreviewFile(TCADPanel& panel, const std::filesystem::path& path) {
    using Reader = void (*)(TCADPanel&, const std::filesystem::path&);
    // The keys must be upper case with the dot, as they are compared directly with
    // UpperExtension's result.
    static const std::pair<std::string_view, Reader> readers[] = {
        {".QX8", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadQX8(f, Unused()); }},
        {".QX7", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadQX7(f); }},
        {".QX4", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadQX4(f, true, Unused()); }},
        {".ZVS", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadZvsSymbol(f); }},
        {".ZS7", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadZs7Symbol(f); }},
        {".LV1", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadLv1(f); }},
        {".LVS", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadLvsSymbol(f); }},
        {".DXF", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadDXF(f, Unused()); }},
        {".JWW", [](TCADPanel& p, const std::filesystem::path& f) { p.LoadJWW(f, Unused()); }},
    };
    const std::string ext = UpperExtension(path);
    const auto reader = std::find_if(std::begin(readers), std::end(readers),
                                     [&](const auto& entry) { return entry.first == ext; });
    if (reader == std::end(readers)) return false;
    // Clearing waits until a reader is found, so that an unknown extension keeps the old preview.
    // The zoom follows the reading because it depends on what was loaded.
    panel.Clear();
    reader->second(panel, path);
    panel.ZoomExtents();
    return true;
}
