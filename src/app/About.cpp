/*
 * Draws the program's picture from shapes and builds the version dialog around it: picture on the
 * left, two lines of text beside it, OK below. VersionLabel gets its font here but no text, so
 * that has to be set from outside.
 */
#include "app/About.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TAboutDlg* AboutDlg = nullptr;

QPixmap ProgramPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are placed on a 64 by 64 grid; a size of 32 halves every coordinate and pen
    // width.
    p.scale(size / 64.0, size / 64.0);
    // A part outline with a tool path around it and the cutter on it.
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), 3));
    p.setBrush(QColor(0xE6, 0xE6, 0xFA));
    p.drawRoundedRect(QRectF(12, 16, 40, 32), 6, 6);
    p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 10, 52, 44), 10, 10);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0x90, 0xA0, 0xC0));
    p.drawEllipse(QPointF(58, 32), 5, 5);
    return pixmap;
}

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    ProgramIcon = new QLabel(this);
    ProgramIcon->setPixmap(ProgramPicture(64));
    VersionLabel = new QLabel(this);
    QFont big = VersionLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    VersionLabel->setFont(big);
    Copyright = new QLabel(QStringLiteral("2D CAD/CAM"), this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(VersionLabel);
    texts->addWidget(Copyright);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The layout holds the dialog at its size hint, so it cannot be resized by hand but still
    // grows when VersionLabel receives a longer text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
