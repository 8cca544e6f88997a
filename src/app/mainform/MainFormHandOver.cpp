/*
 * Opens drawings named from outside the usual dialog: by a message from another process, by files
 * dropped on the window or from the recent-files list. Each route ends in OpenDrawingFile.
 */
#include "app/HandOver.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/OpenDrawing.h"
#include "core/Program.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

void TMainForm::ListenForHandOver() {
    // A repeated call keeps the existing server. The form is its parent and deletes it.
    if (handOver_) return;
    handOver_ = new TCopyDataServer(
        Program::AppDir, [this](const CopyDataMessage& message) { WMCopyData(message.dwData, message.data); },
        this);
}

void TMainForm::WMCopyData(quint32 dwData, const QByteArray& data) {
    if (dwData != 1) return;
    // The path ends at the first zero byte, or at the end of the data if there is none.
    const qsizetype zero = data.indexOf('\0');
    const QString path = QFile::decodeName(zero < 0 ? data : data.left(zero));
    OpenDrawingFile(this, path);
}

void TMainForm::WMDropFiles(const QStringList& files) {
    for (const QString& file : files) OpenDrawingFile(this, file);
}

void TMainForm::MRUFilesClick(const QString& fileName) {
    OpenDrawingFile(this, fileName);
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    // Skips web addresses, so a mixed drop still opens its local files.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop unless the drag was accepted on entering.
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    WMDropFiles(files);
}
