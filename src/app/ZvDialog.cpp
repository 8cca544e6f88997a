#include "app/ZvDialog.h"

#include "platform/Codec.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

constexpr int PreviewBytes = 1024;
constexpr int PanelHeight = 110;
constexpr int MemoHeight = 100;

} // namespace

TZvOpenDialog::TZvOpenDialog(QWidget* parent) : QFileDialog(parent) {
    // The preview goes into the dialog's own layout, which only the non-native dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& path) { DoSelectionChange(path); });
}

void TZvOpenDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    if (!panel_) DoShow();
}

void TZvOpenDialog::hideEvent(QHideEvent* event) {
    DoClose();
    QFileDialog::hideEvent(event);
}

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
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TZvOpenDialog::DoClose() {
    delete memo_.data();
    delete panel_.data();
}

void TZvOpenDialog::DoSelectionChange(const QString& path) {
    if (!memo_) return;
    memo_->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray head = file.read(PreviewBytes);
    // The memo shows text: a zero byte ends it.
    if (const qsizetype zero = head.indexOf('\0'); zero >= 0) head.truncate(zero);
    memo_->setPlainText(Codec::ToQString(std::string_view(head.constData(), size_t(head.size()))));
}
