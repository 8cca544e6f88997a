/*
 * Builds the CAD, CAM and VIEW tabs with the command button panel, and adapts the window when the
 * user changes between them. CAD and CAM share a single LayerTab holding the drawing, which
 * MainTabChange moves into the holder of the tab being opened. The tabs must be added in this
 * order, since code here and in other handlers compares the index with 0, 1 and 2. MainTabChange
 * also switches menus, tool bars, status bar, focus and the running command.
 */
#include "app/CommandButtons.h"
#include "app/ComponentTag.h"
#include "app/FormPnl.h"
#include "app/StatusBar.h"
#include "app/TabControl.h"
#include "app/ToolBar.h"
#include "app/config/Config.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "engine/DrawForm.h"
#include "nc/Ncview.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The holder's layout is what lets LayerTab move in and out with a plain addWidget; without
// margins the drawing fills the tab to its edges.
QWidget* NewHolder(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return holder;
}

} // namespace

void TMainForm::BuildTabs() {
    MainTab = new QTabWidget(this);
    MainTab->setObjectName("MainTab");
    MainTab->setDocumentMode(true);
    setCentralWidget(MainTab);

    // The drawing view inside the layer tabs; the layer tabs move between the CAD and the CAM tab.
    LayerTab = new TTabControl(true);
    LayerTab->setObjectName("LayerTab");
    LayerTab->TabBar()->setMovable(true);
    FormPanelCAD = new TFormPanel;
    FormPanelCAD->setObjectName("FormPanelCAD");
    FormPanelCAD->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    FormPanelCAD->setMinimumSize(200, 150);
    LayerTab->SetClient(FormPanelCAD);
    LayerPopupMenu = new QMenu(this);
    LayerPopupMenu->setObjectName("LayerPopupMenu");
    LayerAddItem = NewAction(LayerPopupMenu, "LayerAddItem", QString());
    LayerDelItem = NewAction(LayerPopupMenu, "LayerDelItem", QString());
    LayerCopyItem = NewAction(LayerPopupMenu, "LayerCopyItem", QString());
    LayerRenItem = NewAction(LayerPopupMenu, "LayerRenItem", QString());
    LayerPopupMenu->addActions({LayerAddItem, LayerDelItem, LayerCopyItem, LayerRenItem});

    CADTab = new QWidget;
    CADTab->setObjectName("CADTab");
    auto* cadRow = new QHBoxLayout(CADTab);
    cadRow->setContentsMargins(0, 0, 0, 0);
    // Sets CommandPanel, so it has to come before the panel is added to the row.
    BuildCommandPanel();
    cadRow->addWidget(CommandPanel);
    cadLayerHolder_ = NewHolder(CADTab);
    // The command panel has a fixed width, so this holder takes all the remaining space.
    cadRow->addWidget(cadLayerHolder_, 1);
    cadLayerHolder_->layout()->addWidget(LayerTab);
    MainTab->addTab(CADTab, QStringLiteral("CAD"));

    CAMTab = new QWidget;
    CAMTab->setObjectName("CAMTab");
    auto* camRow = new QHBoxLayout(CAMTab);
    camRow->setContentsMargins(0, 0, 0, 0);
    CAMSplitter = new QSplitter(Qt::Horizontal, CAMTab);
    CAMSplitter->setObjectName("CAMSplitter");
    CAMSplitter->setChildrenCollapsible(false);
    BuildCamPanel();
    CAMSplitter->addWidget(ToolPanel);
    camLayerHolder_ = NewHolder(CAMSplitter);
    CAMSplitter->addWidget(camLayerHolder_);
    // Extra width goes to the drawing side, index 1, so the tool panel keeps its width as the
    // window grows.
    CAMSplitter->setStretchFactor(1, 1);
    camRow->addWidget(CAMSplitter);
    // Remembers the width the user drags the tool panel to; resizing the window does not send this
    // signal. With an empty size list the old width is kept.
    connect(CAMSplitter, &QSplitter::splitterMoved, this,
            [this] { toolPanelWidth_ = CAMSplitter->sizes().value(0, toolPanelWidth_); });
    MainTab->addTab(CAMTab, QStringLiteral("CAM"));

    BuildViewTab();
    MainTab->addTab(VIEWTab, QStringLiteral("VIEW"));
}

void TMainForm::BuildCommandPanel() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName("CommandPanel");
    // The content follows the width of the scroll area, which is fixed below and has no horizontal
    // bar, so a long column of buttons scrolls vertically only.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedWidth(252);
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    for (const CommandGroupSpec& group : CommandButtonGroups()) {
        auto* bar = new TToolBar(inside);
        bar->setObjectName(group.name + QStringLiteral("ToolBar"));
        for (const CommandButtonSpec& entry : group.buttons) {
            QToolButton* button = NewToolButton(bar, entry.name, ButtonImages::Command(entry.code), true);
            // The tag carries the command's code along with the button, whose object name comes
            // from the same table entry.
            SetTag(button, entry.code);
            bar->AddButton(button);
            // FormShow and MainTabChange start this button's command, so the table must keep an
            // entry with code 2000.
            if (entry.code == 2000) Line00Button = button;
        }
        // The extra buttons hang on the group's name: renaming "Dim" or "Move" in the table would
        // drop them from the panel.
        if (group.name == QLatin1String("Dim")) {
            bar->AddSeparator();
            DimCenterButton = NewToolButton(bar, "DimCenterButton", ButtonImages::DimCenter(false), true);
            bar->AddButton(DimCenterButton);
            DimRoundPopupMenu = new QMenu(this);
            DimRoundPopupMenu->setObjectName("DimRoundPopupMenu");
            // Both arrays are indexed by the number of decimals and must stay five long to match
            // the loop: 3 gives "MenuItem4" with caption "0.001" and tag 3.
            const char* names[] = {"DimRoundItem0", "MenuItem2", "MenuItem3", "MenuItem4", "MenuItem5"};
            const char* captions[] = {"0", "0.1", "0.01", "0.001", "0.0001"};
            for (int decimals = 0; decimals <= 4; ++decimals) {
                QAction* item =
                    DimRoundPopupMenu->addAction(ButtonImages::DimRound(decimals), captions[decimals]);
                item->setObjectName(names[decimals]);
                SetTag(item, decimals);
            }
            // The picture for 2 decimals is a starting value; FormShow replaces it and sets the
            // tag from the configured DimExp.
            DimRoundButton = NewToolButton(bar, "DimRoundButton", ButtonImages::DimRound(2));
            DimRoundButton->setMenu(DimRoundPopupMenu);
            // A click opens the menu at once and does not trigger the button itself.
            DimRoundButton->setPopupMode(QToolButton::InstantPopup);
            bar->AddButton(DimRoundButton);
        }
        if (group.name == QLatin1String("Move")) {
            bar->AddSeparator();
            CopySwitchButton = NewToolButton(bar, "CopySwitchButton", ButtonImages::CopySwitch(false), true);
            bar->AddButton(CopySwitchButton);
        }
        column->addWidget(bar);
        auto* line = new QFrame(inside);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        column->addWidget(line);
    }
    column->addStretch(1);
    // The widget is handed over after its layout is in place, as QScrollArea requires, and the
    // scroll area owns it from then on.
    scroll->setWidget(inside);
    CommandPanel = scroll;
}

bool TMainForm::InputBoxHasFocus() const {
    QWidget* focused = QApplication::focusWidget();
    // The focus may lie on a child of the combo box, such as its line edit, so descendants count
    // as well.
    return focused && (focused == InputComboBox || InputComboBox->isAncestorOf(focused));
}

void TMainForm::MainTabChange(int index) {
    const bool drawing = index != 2;
    for (QMenu* menu : {FileMenuItem, ConvertMenuItem, ToolMenuItem}) menu->menuAction()->setVisible(drawing);
    ToolBarCAD->setVisible(drawing);
    ToolBarKEY->setVisible(drawing);
    ToolBarNC->setVisible(!drawing);

    if (index == 0) {
        OriginButton->setEnabled(true);
        OriginButton->setChecked(false);
        // DrawForm may still be null if a tab change comes before the drawing view exists, hence
        // the test here and further down.
        if (DrawForm) DrawForm->RemoveLocalOrigin();
        // Adding LayerTab to this layout takes it out of the CAM holder. On the VIEW tab neither
        // branch runs, so it stays where it last was.
        cadLayerHolder_->layout()->addWidget(LayerTab);
    } else if (index == 1) {
        OriginButton->setEnabled(false);
        camLayerHolder_->layout()->addWidget(LayerTab);
    }

    RzStatusBar->SetSimplePanel(!drawing);
    if (drawing) {
        EnableArrowActions(true);
        // Editing actions stay off while the input box has the focus. This looks at the focus
        // before the next line moves it to the drawing; UpdateActions settles the final state.
        EnableEditActions(!InputBoxHasFocus());
        if (QWidget* view = DrawingView()) view->setFocus();
    } else {
        RzStatusBar->SetSimpleText(NcForm->windowTitle());
        EnableArrowActions(false);
        EnableEditActions(false);
        NcForm->setFocus();
    }
    // Each drawing tab starts its own command; then the current command restarts in every case.
    if (DrawForm) {
        // Index 2 selects no new command, so the evStart below restarts whichever one was current.
        if (index == 0) AcCommandExecute(Line00Button);
        if (index == 1) AcCommandExecute(OrignButton);
        DrawForm->CommandEvent(evStart);
    }
    // The focus rules have the last word, as they have after every change of the focus.
    UpdateActions();
}
