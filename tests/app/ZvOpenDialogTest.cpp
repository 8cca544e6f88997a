/*
 * Checks the preview pane of an open-file dialog against files written into a temporary folder.
 * The helper waits for the dialog's list to fill, selects a file there and returns the text of the
 * pane. The files try three cases: a short text, one beyond the limit of 1024 characters, and
 * binary data, which is shown up to its first zero byte.
 */
#include "app/ZvDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Clicks the file in the dialog's list, once the list (filled from a worker thread) holds it.
QString PreviewAfterClicking(TZvOpenDialog& dialog, const QString& path) {
    // A dialog without this list view gives a text that matches no expected preview, so the test
    // fails instead of crashing.
    auto* list = dialog.findChild<QListView*>("listView");
    auto* model = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
    if (!model) return "no file list";
    // The model learns of files through events, so they are processed while waiting. After 400
    // rounds it gives up, and the comparison in the test then fails.
    for (int i = 0; i < 400 && !model->index(path).isValid(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    list->selectionModel()->setCurrentIndex(model->index(path),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return dialog.PreviewMemo()->toPlainText();
}

TEST(TZvOpenDialog, PreviewsTheStartOfTheSelectedFile) {
    QTemporaryDir dir;
    Write(dir.filePath("short.pas"), "abc");
    Write(dir.filePath("long.pas"), QByteArray(1500, 'x'));
    // The length is given because the literal holds a zero byte: 9 characters, the zero and two
    // more bytes make 12.
    Write(dir.filePath("binary.lv1"), QByteArray("LORVEX V1\0\x01\x02", 12));

    TZvOpenDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.resize(500, 300);
    dialog.show();
    ASSERT_NE(dialog.PreviewMemo(), nullptr);
    // The requested 300 grows by 110 when the dialog is shown with its preview.
    EXPECT_EQ(dialog.height(), 410);

    EXPECT_EQ(PreviewAfterClicking(dialog, dir.filePath("short.pas")), "abc");

    EXPECT_EQ(PreviewAfterClicking(dialog, dir.filePath("long.pas")), QString(1024, 'x'));

    EXPECT_EQ(PreviewAfterClicking(dialog, dir.filePath("binary.lv1")), "LORVEX V1");

    dialog.hide();
    // Hiding takes the pane away, so a pointer to it may not be kept beyond that.
    EXPECT_EQ(dialog.PreviewMemo(), nullptr);
}

} // namespace
