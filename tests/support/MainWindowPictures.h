#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <vector>

class TMainForm;

namespace TestPictures {

struct ShownPicture {
    QString section; // the tool bar or menu that shows it
    QString name;    // the button or menu item; a switch's down state adds " (down)"
    QString caption; // the button's hint or the item's text, as the language file gives them
    QIcon icon;
};

// Every picture the main window shows on a button or menu item, section by section, the switches in
// both their states. A button with a menu of choices shows the chosen item's picture and is left out;
// its items are in.
std::vector<ShownPicture> MainWindowPictures(TMainForm& form);

// The picture as a tool button shows it: 20 x 20 pixels times the device-pixel ratio.
QImage Rendered(const QIcon& icon, qreal ratio = 1, QIcon::Mode mode = QIcon::Normal);

} // namespace TestPictures
