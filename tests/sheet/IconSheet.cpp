// Draws every picture of the main window's buttons and menu items beside its command's Japanese name
// into one PNG, for a person to look over: icon-sheet [output.png]
#include "app/ProgramFixture.h"
#include "support/MainWindowPictures.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QPainter>
#include <clocale>
#include <cstdio>

namespace {

using TestPictures::ShownPicture;

constexpr int Columns = 4;
constexpr int CellWidth = 360;
constexpr int CellHeight = 50;
constexpr int HeadingHeight = 30;
constexpr int Margin = 12;

// Where each picture goes: a section starts on a new row under its heading.
struct Placed {
    const ShownPicture* picture; // null for a section heading
    QPoint at;
};

std::vector<Placed> Layout(const std::vector<ShownPicture>& pictures, int& height) {
    std::vector<Placed> placed;
    int y = Margin;
    int column = 0;
    for (const ShownPicture& picture : pictures) {
        if (placed.empty() || picture.section != placed.back().picture->section) {
            if (column > 0) y += CellHeight;
            placed.push_back({nullptr, {Margin, y}});
            y += HeadingHeight;
            column = 0;
        }
        placed.push_back({&picture, {Margin + column * CellWidth, y}});
        if (++column == Columns) {
            column = 0;
            y += CellHeight;
        }
    }
    height = (column > 0 ? y + CellHeight : y) + Margin;
    return placed;
}

void DrawCell(QPainter& p, const ShownPicture& picture, QPoint at) {
    const QRect cell(at + QPoint(2, 2), QSize(CellWidth - 4, CellHeight - 4));
    p.fillRect(QRect(cell.topLeft(), QSize(118, cell.height())), QColor(0xEF, 0xEF, 0xEF));
    // The picture as the tool bar shows it, the same enlarged pixel by pixel to judge it, and the
    // picture for a screen of twice the resolution, shown pixel for pixel.
    const QPixmap plain = picture.icon.pixmap(QSize(20, 20), 1.0);
    p.drawPixmap(cell.topLeft() + QPoint(6, 13), plain);
    p.drawPixmap(QRect(cell.topLeft() + QPoint(32, 3), QSize(40, 40)), plain);
    QPixmap sharp = picture.icon.pixmap(QSize(20, 20), 2.0);
    sharp.setDevicePixelRatio(1);
    p.drawPixmap(cell.topLeft() + QPoint(76, 3), sharp);

    QFont caption(QStringLiteral("Noto Sans CJK JP"));
    caption.setPixelSize(13);
    p.setFont(caption);
    p.setPen(Qt::black);
    const QRect text(cell.left() + 126, cell.top(), cell.width() - 128, cell.height());
    p.drawText(text.adjusted(0, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               p.fontMetrics().elidedText(picture.caption, Qt::ElideRight, text.width()));
    QFont name = caption;
    name.setPixelSize(10);
    p.setFont(name);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(text.adjusted(0, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom, picture.name);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icon-sheet.png");

    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    const std::vector<ShownPicture> pictures = TestPictures::MainWindowPictures(*MainForm);

    int height = 0;
    const std::vector<Placed> placed = Layout(pictures, height);
    QImage sheet(2 * Margin + Columns * CellWidth, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont heading(QStringLiteral("Noto Sans CJK JP"));
    heading.setPixelSize(15);
    heading.setBold(true);
    for (const Placed& item : placed) {
        if (item.picture) {
            DrawCell(p, *item.picture, item.at);
            continue;
        }
        const ShownPicture& next = *(&item + 1)->picture;
        p.setFont(heading);
        p.setPen(QColor(0x20, 0x40, 0x80));
        p.drawText(QRect(item.at, QSize(Columns * CellWidth, HeadingHeight)),
                   Qt::AlignLeft | Qt::AlignVCenter, next.section);
    }
    p.end();
    if (!sheet.save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%zu pictures on %s\n", pictures.size(), qPrintable(output));
    return 0;
}
