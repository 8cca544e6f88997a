/*
 * Draws the cursors once into a table keyed by number and hands out copies from there. Load fills
 * the table through Draw; Get only looks up, so before Load it gives the arrow for every number.
 */
#include "platform/Cursors.h"

#include <QPainter>
#include <QPixmap>
#include <map>

namespace {

// Built at the first call, so it does not depend on the order in which other static objects are
// set up.
std::map<int, QCursor>& Table() {
    static std::map<int, QCursor> table;
    return table;
}

// A thin cross-hair with its hot spot in the middle and a small mark at the lower right that tells
// the cursor's kind apart.
QCursor Draw(int number) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    // These three have a picture of their own around the hot spot, which the cross-hair would run
    // through.
    if (number != Cursors::Answer && number != Cursors::Page && number != Cursors::PageEnvelope) {
        p.drawLine(16, 4, 16, 28);
        p.drawLine(4, 16, 28, 16);
    }
    // The marks are centred on (25, 25), clear of the cross-hair's crossing.
    const QRect mark(20, 20, 10, 10);
    switch (number) {
    case Cursors::Next:
        p.drawLine(20, 25, 29, 25);
        p.drawLine(25, 21, 29, 25);
        p.drawLine(25, 29, 29, 25);
        break;
    case Cursors::Page:
        p.drawRect(8, 6, 16, 20);
        break;
    case Cursors::Vertical:
        p.drawLine(20, 29, 29, 29);
        p.drawLine(24, 20, 24, 29);
        break;
    case Cursors::Cross:
        p.drawLine(20, 20, 29, 29);
        p.drawLine(29, 20, 20, 29);
        break;
    case Cursors::Side:
        p.drawLine(20, 29, 29, 20);
        p.drawEllipse(QRect(23, 23, 3, 3));
        break;
    case Cursors::On:
        p.drawEllipse(mark);
        p.drawPoint(25, 25);
        break;
    case Cursors::Center:
        p.drawEllipse(mark);
        p.drawLine(25, 22, 25, 28);
        p.drawLine(22, 25, 28, 25);
        break;
    case Cursors::ArcCenter:
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: this is
        // the upper half.
        p.drawArc(mark, 0, 180 * 16);
        p.drawPoint(25, 25);
        break;
    case Cursors::Pole:
        p.drawRect(mark);
        p.drawPoint(25, 25);
        break;
    case Cursors::Answer:
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "Y/N");
        break;
    case Cursors::PageEnvelope:
        p.drawRect(6, 8, 20, 16);
        // The two slanted lines meet at the hot spot.
        p.drawLine(6, 8, 16, 16);
        p.drawLine(26, 8, 16, 16);
        break;
    default:
        break;
    }
    return QCursor(pixmap, 16, 16);
}

} // namespace

namespace Cursors {

void Load() {
    // Assigning by number means that a second Load replaces the images.
    for (int number : {Next, Page, Vertical, Cross, Side, On, Center, ArcCenter, Pole, Answer, PageEnvelope})
        Table()[number] = Draw(number);
}

QCursor Get(int number) {
    // A lookup with find adds no empty entry for an unknown number, as the index operator would.
    auto it = Table().find(number);
    return it == Table().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

} // namespace Cursors
