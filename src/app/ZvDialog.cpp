/*
 * Adds a text preview to the file dialog for as long as it is shown. DoShow builds the panel and
 * memo, DoSelectionChange refills the memo, and DoClose deletes both; the QPointers then read as
 * null, which is how the other methods know there is no preview.
 */
#include "app/ZvDialog.h"

#include "platform/Codec.h"
#include "platform/ScreenCentre.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace {

constexpr int PreviewBytes = 1024;
constexpr int PanelHeight = 110;
constexpr int MemoHeight = 100;

} // namespace

TZvOpenDialog::TZvOpenDialog(QWidget* parent) : PreviewFileDialog(parent) {}

void TZvOpenDialog::DoShow() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid) return;
    const QSize oldSize = size();
    const int newWidth = oldSize.width();

    panel_ = new QWidget(this);
    panel_->setFixedHeight(PanelHeight);
    memo_ = new QPlainTextEdit(panel_);
    memo_->setReadOnly(true);
    memo_->setFont(font());
    memo_->setGeometry(10, 0, newWidth - 30, MemoHeight);
    grid->addWidget(panel_, grid->rowCount(), 0, 1, grid->columnCount());

    resize(newWidth, oldSize.height() + PanelHeight);
    MoveToScreenCentre(*this);
}

void TZvOpenDialog::DoClose() {
    // The memo is a child of the panel, so it goes first; deleting the panel first would already
    // take it along.
    delete memo_.data();
    delete panel_.data();
}

void TZvOpenDialog::DoSelectionChange(const QString& path) {
    if (!memo_) return;
    // Cleared before the checks, so a folder or an unreadable file leaves the memo empty.
    memo_->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray head = file.read(PreviewBytes);
    // The memo shows text: a zero byte ends it.
    if (const qsizetype zero = head.indexOf('\0'); zero >= 0) head.truncate(zero);
    memo_->setPlainText(Codec::ToQString(std::string_view(head.constData(), size_t(head.size()))));
}
