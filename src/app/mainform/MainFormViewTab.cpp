/*
 * Builds what the VIEW tab works with: a tool bar for the NC program and its replay, and a page
 * split between the program's text and the tool path. The tool bar is left hidden and the page
 * without a parent, so other code must show the one and insert the other. AcFileSave must exist
 * and have its shortcut before the tool bar is built. Apart from the replay actions and the save
 * key, the controls are only created, named and stored here, not connected.
 */
#include "app/ComponentTag.h"
#include "app/FormPnl.h"
#include "app/TabControl.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "nc/NcEditorLook.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

// Gives the bar the same fixed settings as the other tool bars and puts it in the top area, which
// it shares with ToolBarCAD.
void TMainForm::BuildNcToolBar() {
    ToolBarNC = new QToolBar(this);
    ToolBarNC->setObjectName("ToolBarNC");
    ToolBarNC->setMovable(false);
    ToolBarNC->setFloatable(false);
    ToolBarNC->setIconSize(QSize(20, 20));
    ToolBarNC->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBarNC);
    auto named = [this](const char* name, bool checkable = false) {
        QToolButton* button = NewToolButton(ToolBarNC, name, ButtonImages::Named(name), checkable);
        ToolBarNC->addWidget(button);
        return button;
    };
    // The counterpart of named() for buttons with a caption instead of a picture. The conversion
    // is from Latin-1, so a Japanese caption would need another one.
    auto text = [this](const char* name, const char* caption, bool checkable = false) {
        QToolButton* button = NewTextButton(ToolBarNC, name, QString::fromLatin1(caption), checkable);
        ToolBarNC->addWidget(button);
        return button;
    };

    NcNewButton = named("NcNewButton");
    NcOpenButton = named("NcOpenButton");
    NcSaveButton = named("NcSaveButton");
    // The drawing's save key saves the program on the VIEW tab, where the drawing's menu is hidden: a key
    // of the button's own, live while the button is shown.
    auto* saveKey = new QAction(NcSaveButton);
    // The key is copied at this moment, so a shortcut given to AcFileSave later is not followed.
    saveKey->setShortcut(AcFileSave->shortcut());
    NcSaveButton->addAction(saveKey);
    // Going through click() makes the key do what the mouse does, and nothing while the button is
    // disabled.
    connect(saveKey, &QAction::triggered, NcSaveButton, &QToolButton::click);
    NcSaveAsButton = named("NcSaveAsButton");
    SeqnNoButton = text("SeqnNoButton", "No");
    NcPrintButton = named("NcPrintButton");
    ToolBarNC->addSeparator();
    NcFindButton = named("NcFindButton");
    NcNextButton = named("NcNextButton");
    NcReplaceButton = named("NcReplaceButton");
    NcUndoButton = named("NcUndoButton");
    NcRedoButton = named("NcRedoButton");
    ToolBarNC->addSeparator();
    HomeButton = named("HomeButton");
    NcM00Button = text("NcM00Button", "M00", true);
    NcM01Button = text("NcM01Button", "M01", true);
    NcSingleButton = named("NcSingleButton");
    NcRunButton = named("NcRunButton", true);
    NcPauseButton = named("NcPauseButton");
    NcStopButton = named("NcStopButton");
    BindButton(NcSingleButton, AcViewSingle);
    BindButton(NcRunButton, AcViewRun);
    BindButton(NcPauseButton, AcViewPause);
    BindButton(NcStopButton, AcViewStop);
    ToolBarNC->addSeparator();
    LoButton = text("LoButton", "Lo", true);
    MidButton = text("MidButton", "Mid", true);
    HiButton = text("HiButton", "Hi", true);
    // A button group is exclusive by default: checking one speed releases the one checked before.
    auto* speeds = new QButtonGroup(this);
    // The tag holds the delay, so the largest number belongs to the slowest speed: Lo 100, Mid 50,
    // Hi 5. Only the first entry spells out std::pair, which fixes the type of the list for the
    // others.
    for (auto [button, delay] : {std::pair{LoButton, 100}, {MidButton, 50}, {HiButton, 5}}) {
        SetTag(button, delay);
        speeds->addButton(button);
    }
    MidButton->setChecked(true);
    ToolBarNC->addSeparator();
    // Each entry names its member by pointer, so one loop can build a label and store it through
    // this->*member.
    for (auto [member, name, caption] : {std::tuple{&TMainForm::LabelX, "LabelX", "X 0.0"},
                                         {&TMainForm::LabelY, "LabelY", "Y 0.0"},
                                         {&TMainForm::LabelZ, "LabelZ", "Z 0.0"}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), ToolBarNC);
        label->setObjectName(name);
        // Keeps the label from changing width, and the ones after it from shifting, while the
        // figures fit into this room.
        label->setMinimumWidth(90);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        this->*member = label;
        ToolBarNC->addWidget(label);
    }
    // Qt remembers an explicit hide, so the bar does not appear along with the main window when
    // that is first shown.
    ToolBarNC->setVisible(false);
}

void TMainForm::BuildViewTab() {
    VIEWTab = new QWidget;
    VIEWTab->setObjectName("VIEWTab");
    auto* row = new QVBoxLayout(VIEWTab);
    row->setContentsMargins(0, 0, 0, 0);
    ViewSplitter = new QSplitter(Qt::Horizontal, VIEWTab);
    ViewSplitter->setObjectName("ViewSplitter");
    row->addWidget(ViewSplitter);

    // The NC program as text, with the progress of a replay under it.
    auto* left = new QWidget(ViewSplitter);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    SynEdit = new QsciScintilla(left);
    SynEdit->setObjectName("SynEdit");
    SetNcEditorLook(*SynEdit, QStringLiteral("000000"), QColor(0xC0, 0xDC, 0xC0)); // money green
    // A right click now only emits customContextMenuRequested. EditorPopupMenu opens when a
    // handler of that signal shows it.
    SynEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    EditorPopupMenu = new QMenu(this);
    EditorPopupMenu->setObjectName("EditorPopupMenu");
    EditCutItem = NewAction(EditorPopupMenu, "EditCutItem", QStringLiteral("切り取り(&X)"));
    EditCopyItem = NewAction(EditorPopupMenu, "EditCopyItem", QStringLiteral("コピー(&C)"));
    EditPasteItem = NewAction(EditorPopupMenu, "EditPasteItem", QStringLiteral("貼り付け(&P)"));
    EditSelectAllItem = NewAction(EditorPopupMenu, "EditSelectAllItem", QStringLiteral("全て選択(&A)"));
    EditorPopupMenu->addActions({EditCutItem, EditCopyItem, EditPasteItem, EditSelectAllItem});
    // The stretch of 1 gives the editor the spare height, while the progress bar stays at 12
    // pixels or less.
    leftColumn->addWidget(SynEdit, 1);
    ProgressBar = new QProgressBar(left);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(12);
    ProgressBar->setValue(0);
    leftColumn->addWidget(ProgressBar);

    // The tool path: the NC view docks here, with the view-plane tabs under it.
    ViewTab = new TTabControl(true, ViewSplitter);
    ViewTab->setObjectName("ViewTab");
    // The tab index follows this order, from 0 for "XY,I" to 3 for "YZ". Reordering the list
    // changes which plane an index means.
    for (const char* plane : {"XY,I", "XY", "XZ", "YZ"})
        ViewTab->TabBar()->addTab(QString::fromLatin1(plane));
    FormPanelView = new TFormPanel;
    FormPanelView->setObjectName("FormPanelView");
    FormPanelView->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ViewTab->SetClient(FormPanelView);
    // The indexes are the order in which the children joined the splitter: 0 is the text side, 1
    // the tool path. The factors let the tool path gain more when the window grows, and they can
    // only be set once both children exist.
    ViewSplitter->setStretchFactor(0, 1);
    ViewSplitter->setStretchFactor(1, 2);
}
