/*
 * Builds the main window's drawing tool bar at the top, its input tool bar at the bottom and the
 * panes of its status bar. Every widget is stored in a member of the form, so later code reaches
 * it without searching by name. Some buttons are tied to an action through BindButton, while
 * others carry a command code or a value in their tag. The attribute menus rely on tags too: an
 * item's tag is the value it stands for, whatever its name or picture.
 */
#include "app/ComponentTag.h"
#include "app/FontNameComboBox.h"
#include "app/StatusBar.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "core/ConfigSettings.h"
#include "engine/CommandCodes.h"
#include "platform/ImageCanvas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace {

// The bar is fixed: it can be neither dragged nor floated, and with its toggle action hidden the
// context menu of QMainWindow has no entry to switch it off. The window is its parent, but the
// caller still has to place it with addToolBar.
QToolBar* NewToolBar(QMainWindow* window, const QString& name) {
    auto* bar = new QToolBar(window);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->toggleViewAction()->setVisible(false);
    return bar;
}

// A menu item carrying its value in the Tag.
QAction* NewMenuItem(QMenu* menu, const QString& name, int tag, const QIcon& icon, const QString& caption) {
    // The menu appends the item, so the order of the calls is the order on the menu. The callers
    // below pass an empty caption, which leaves the icon alone to show the choice.
    QAction* item = menu->addAction(icon, caption);
    item->setObjectName(name);
    SetTag(item, tag);
    return item;
}

// A button that drops down its menu of choices.
QToolButton* NewMenuButton(QWidget* parent, const QString& name, const QIcon& icon, QMenu* menu) {
    QToolButton* button = NewToolButton(parent, name, icon);
    button->setMenu(menu);
    // InstantPopup opens the menu on the press itself and the button's own action is not
    // triggered, so a choice arrives through the menu's items.
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

} // namespace

// Fills the bar in the order of the addWidget and addSeparator calls. The time a button is created
// does not matter: the four menu buttons are made first and placed afterwards, whereas named()
// does both at once.
void TMainForm::BuildMainToolBar() {
    ToolBarCAD = NewToolBar(this, "ToolBarCAD");
    addToolBar(Qt::TopToolBarArea, ToolBarCAD);
    // One string serves as the object name and as the key of the picture, so renaming a button
    // here also asks ButtonImages for another picture.
    auto named = [this](const char* name, bool checkable = false) {
        QToolButton* button = NewToolButton(ToolBarCAD, name, ButtonImages::Named(name), checkable);
        ToolBarCAD->addWidget(button);
        return button;
    };

    DrawOpenButton = named("DrawOpenButton");
    DrawSaveButton = named("DrawSaveButton");
    DrawSaveAsButton = named("DrawSaveAsButton");
    PropButton = named("PropButton");
    PrintButton = named("PrintButton");
    ConfigButton = named("ConfigButton");
    ToolBarCAD->addSeparator();
    BoxZoomButton = named("BoxZoomButton", true);
    FitButton = named("FitButton");
    BackButton = named("BackButton");
    ForwardButton = named("ForwardButton");
    ToolBarCAD->addSeparator();
    UndoButton = named("UndoButton");
    RedoButton = named("RedoButton");
    ToolBarCAD->addSeparator();
    ClipCutButton = named("ClipCutButton", true);
    ClipCopyButton = named("ClipCopyButton", true);
    ClipPasteButton = named("ClipPasteButton", true);
    SpoideButton = named("SpoideButton", true);
    // The five buttons tagged here are checkable and hold a command code. The ones bound below are
    // plain push buttons that leave their work to an action.
    SetTag(BoxZoomButton, ccBoxZoom);
    SetTag(ClipCutButton, ccClipCut);
    SetTag(ClipCopyButton, ccClipCopy);
    SetTag(ClipPasteButton, ccClipPaste);
    SetTag(SpoideButton, ccSpoide);
    BindButton(DrawOpenButton, AcFileOpen);
    BindButton(DrawSaveButton, AcFileSave);
    BindButton(DrawSaveAsButton, AcFileSaveAs);
    BindButton(PropButton, AcPageSetting);
    BindButton(PrintButton, AcPrint);
    BindButton(FitButton, AcAutoScale);
    BindButton(BackButton, AcViewUndo);
    BindButton(ForwardButton, AcViewRedo);
    BindButton(UndoButton, AcUndo);
    BindButton(RedoButton, AcRedo);
    ToolBarCAD->addSeparator();

    // The attributes of new entities.
    LineTypePopupMenu = new QMenu(this);
    LineTypePopupMenu->setObjectName("LineTypePopupMenu");
    // The tag counts from 0 but the object name from 1: type 0 is LineTypeItem1 and type 6 is
    // LineTypeItem7. Code that needs the line type must read the tag, not the digit in the name.
    for (int type = 0; type <= 6; ++type)
        NewMenuItem(LineTypePopupMenu, QStringLiteral("LineTypeItem%1").arg(type + 1), type,
                    ButtonImages::LineType(type), QString());
    BoldPopupMenu = new QMenu(this);
    BoldPopupMenu->setObjectName("BoldPopupMenu");
    // Tag and name agree here, from DotItem1 with tag 1 to DotItem3 with tag 3. There is no item
    // for width 0.
    for (int width = 1; width <= 3; ++width)
        NewMenuItem(BoldPopupMenu, QStringLiteral("DotItem%1").arg(width), width,
                    ButtonImages::LineWidth(width), QString());
    ColorPopupMenu = new QMenu(this);
    ColorPopupMenu->setObjectName("ColorPopupMenu");
    // The swatches take their pen colours from this fresh settings object, not from one the form
    // already holds.
    const ConfigSettings defaults;
    // The item with tag -1 stands outside the palette, so it has no pen colour and passes an
    // invalid QColor.
    NewMenuItem(ColorPopupMenu, "ColorItem", -1, ButtonImages::Colour(-1, QColor()), QString());
    // The name ends in the index in upper-case hexadecimal: index 9 gives ColorItem9 and index 10
    // gives ColorItemA, while the tag keeps the plain number. PenColors must have at least
    // PaletteColorCount entries.
    for (int index = 0; index < PaletteColorCount; ++index)
        NewMenuItem(ColorPopupMenu, QStringLiteral("ColorItem") + QString::number(index, 16).toUpper(), index,
                    ButtonImages::Colour(index, ImageCanvas::ToQColor(defaults.PenColors[size_t(index)])),
                    QString());
    ArrowPopupMenu = new QMenu(this);
    ArrowPopupMenu->setObjectName("ArrowPopupMenu");
    // Kinds run from 0 to 7, and the number in the name equals the tag, unlike in the line type
    // menu.
    for (int kind = 0; kind <= 7; ++kind)
        NewMenuItem(ArrowPopupMenu, QStringLiteral("ArrowItem%1").arg(kind), kind, ButtonImages::Arrow(kind),
                    QString());

    LineTypeButton =
        NewMenuButton(ToolBarCAD, "LineTypeButton", ButtonImages::LineType(0), LineTypePopupMenu);
    DotButton = NewMenuButton(ToolBarCAD, "DotButton", ButtonImages::LineWidth(1), BoldPopupMenu);
    ColorButton =
        NewMenuButton(ToolBarCAD, "ColorButton", ButtonImages::Colour(-1, QColor()), ColorPopupMenu);
    ArrowButton = NewMenuButton(ToolBarCAD, "ArrowButton", ButtonImages::Arrow(1), ArrowPopupMenu);
    // The tag repeats the kind shown by the button's icon, so picture and value agree from the
    // start. Change one and the other has to follow.
    SetTag(ArrowButton, 1);
    // The order of this list is the order of the buttons on the bar.
    for (QToolButton* button : {LineTypeButton, DotButton, ColorButton, ArrowButton})
        ToolBarCAD->addWidget(button);
    ToolBarCAD->addSeparator();

    FontComboBox = new TFontNameComboBox(ToolBarCAD);
    FontComboBox->setObjectName("FontComboBox");
    FontComboBox->SetExclusiveFilters(FontFilter(fnfFixedPitch));
    FontComboBox->setMinimumContentsLength(14);
    // Click focus keeps the box out of the Tab chain, so it takes the keyboard only when the user
    // clicks into it.
    FontComboBox->setFocusPolicy(Qt::ClickFocus);
    ToolBarCAD->addWidget(FontComboBox);
    TextSizeButton = NewTextButton(ToolBarCAD, "TextSizeButton", QStringLiteral("3.2"));
    ToolBarCAD->addWidget(TextSizeButton);
    TextSlantButton = named("TextSlantButton", true);
    // Replaces the picture that named() found by name with the one for the false state. A
    // checkable button starts unchecked, so the two agree.
    TextSlantButton->setIcon(ButtonImages::TextSlant(false));
}

// Works like BuildMainToolBar, with a named() of its own that differs only in the bar it adds to.
void TMainForm::BuildInputToolBar() {
    ToolBarKEY = NewToolBar(this, "ToolBarKEY");
    addToolBar(Qt::BottomToolBarArea, ToolBarKEY);
    auto named = [this](const char* name, bool checkable = false) {
        QToolButton* button = NewToolButton(ToolBarKEY, name, ButtonImages::Named(name), checkable);
        ToolBarKEY->addWidget(button);
        return button;
    };

    InputComboBox = new QComboBox(ToolBarKEY);
    InputComboBox->setObjectName("InputComboBox");
    InputComboBox->setEditable(true);
    // Text confirmed with Enter is not added to the list by the box itself, so entries come only
    // from code that inserts them.
    InputComboBox->setInsertPolicy(QComboBox::NoInsert);
    // This has to follow setEditable(true), which creates the line edit together with a completer.
    // With that completer left in place, typed input would be completed from earlier entries and
    // could change under the user's hands.
    InputComboBox->setCompleter(nullptr);
    InputComboBox->setFocusPolicy(Qt::ClickFocus);
    InputComboBox->setMinimumContentsLength(24);
    SetTag(InputComboBox, 0);
    ToolBarKEY->addWidget(InputComboBox);
    CommDlgButton = named("CommDlgButton");
    RepeatButton = NewTextButton(ToolBarKEY, "RepeatButton", QString());
    // The caption starts empty, so the minimum width keeps the button from shrinking to a sliver.
    // It also stays disabled until other code has something for it.
    RepeatButton->setMinimumWidth(56);
    RepeatButton->setEnabled(false);
    ToolBarKEY->addWidget(RepeatButton);
    ToolBarKEY->addSeparator();
    GridSwitchButton = named("GridSwitchButton", true);
    OriginButton = named("OriginButton", true);
    SetTag(OriginButton, ccLocalOrigin);
    ToolBarKEY->addSeparator();
    VertPointButton = named("VertPointButton", true);
    CrossPointButton = named("CrossPointButton", true);
    SidePointButton = named("SidePointButton", true);
    PolePointButton = named("PolePointButton", true);
    CenterPointButton = named("CenterPointButton", true);
    OnPointButton = named("OnPointButton", true);
    AutoPointCancelButton = named("AutoPointCancelButton", true);
    // The picture for the false state, matching the unchecked start as with TextSlantButton.
    // LayerNextShowButton below is treated the same way.
    AutoPointCancelButton->setIcon(ButtonImages::AutoPointCancel(false));
    ToolBarKEY->addSeparator();
    LayerAllShowlButton = named("LayerAllShowlButton");
    LayerAllNotShowButton = named("LayerAllNotShowButton");
    LayerNextShowButton = named("LayerNextShowButton", true);
    LayerNextShowButton->setIcon(ButtonImages::LayerNextShow(false));
    BackLayerColorButton = named("BackLayerColorButton", true);
    CrossCursorButton = named("CrossCursorButton", true);
}

// Installs the bar in the window, which takes ownership of it, and then adds the panes.
// MessageStat takes the rest of the width, three panes yield, and the four added without a third
// argument use the default of AddPane.
void TMainForm::BuildStatusBar() {
    RzStatusBar = new TStatusBar(this);
    RzStatusBar->setObjectName("RzStatusBar");
    setStatusBar(RzStatusBar);
    CommandStat = RzStatusBar->AddPane("CommandStat", 200);
    // The prompt is the only guidance a step gives: it takes the room the others leave. The element data
    // and the input point keep room for their usual texts, down to nothing at the smallest window size.
    MessageStat = RzStatusBar->AddPane("MessageStat", 250, PaneWidth::Rest);
    InfoStat = RzStatusBar->AddPane("InfoStat", 100, PaneWidth::Yielding);
    XPosStat = RzStatusBar->AddPane("XPosStat", 90, PaneWidth::Yielding);
    YPosStat = RzStatusBar->AddPane("YPosStat", 90, PaneWidth::Yielding);
    GridStat = RzStatusBar->AddPane("GridStat", 80);
    ScaleStat = RzStatusBar->AddPane("ScaleStat", 80);
    DataLengStat = RzStatusBar->AddPane("DataLengStat", 80);
    SetTag(CommandStat, 0);
}
