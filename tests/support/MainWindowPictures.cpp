/*
 * Gathers the icons of a live main window into one list, and renders single icons to images. The
 * list grows in three passes over the form: the tool buttons as they stand, the switches while
 * pressed, then the menu items. Because the pressed switches come after all the buttons, the
 * section name of a tool bar can turn up a second time.
 */
#include "support/MainWindowPictures.h"

#include "app/mainform/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace TestPictures {

namespace {

// The switches whose picture shows their state.
const char* const Switches[] = {"DimCenterButton", "CopySwitchButton", "TextSlantButton",
                                "AutoPointCancelButton", "LayerNextShowButton"};

ShownPicture Shown(const QToolButton* button, const QString& suffix = QString()) {
    return {button->parentWidget()->objectName(), button->objectName() + suffix, button->toolTip(),
            button->icon()};
}

} // namespace

std::vector<ShownPicture> MainWindowPictures(TMainForm& form) {
    std::vector<ShownPicture> pictures;
    for (QToolButton* button : form.findChildren<QToolButton*>()) {
        // The scroll buttons of the tab bars are Qt's own.
        if (!button->objectName().endsWith(QLatin1String("Button")) || button->menu() ||
            button->toolButtonStyle() == Qt::ToolButtonTextOnly ||
            qobject_cast<QTabBar*>(button->parentWidget()))
            continue;
        pictures.push_back(Shown(button));
    }
    for (const char* name : Switches) {
        auto* button = form.findChild<QToolButton*>(name);
        // The icon is read between two clicks: the first runs the button's command and puts the
        // switch down, the second puts it back before the next one is tried.
        button->click();
        pictures.push_back(Shown(button, QStringLiteral(" (down)")));
        button->click();
    }
    for (QMenu* menu : form.findChildren<QMenu*>())
        for (QAction* item : menu->actions())
            if (!item->icon().isNull())
                pictures.push_back({menu->objectName(), item->objectName(), item->text(), item->icon()});
    return pictures;
}

// A ratio of 2 asks for 40 x 40 pixels. The fixed format lets results be compared without regard
// to the format the pixmap had.
QImage Rendered(const QIcon& icon, qreal ratio, QIcon::Mode mode) {
    return icon.pixmap(QSize(20, 20), ratio, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace TestPictures
