#pragma once

#include "core/EasyCalc.h"
#include "document/CurrentAttributes.h"
#include "engine/CommandState.h"
#include "engine/DrawFormHost.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string_view>

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QsciScintilla;
class TFontNameComboBox;
class TFormPanel;
class TMRUFiles;
class TNumericEdit;
class TStatusBar;
class TTabControl;
class TToolBar;
class TCopyDataServer;
class DrawingFileCommands;
class DxfExportCommand;
class NcEditorSearch;
class NcProgramCommands;

// The program's main window: menus and actions, the CAD, CAM and VIEW tabs with their tool bars, the
// status bar, and the settings of its own (tool panel, cross cursor, machining parameters, tool table).
// The form is built in the constructor, which then runs FormCreate; FormShow runs at the first show,
// FormDestroy in the destructor. It holds the current command (CommandState) and the attributes of new
// entities (CurrentAttributes), which the drawing form reads; its dimension and text tool bars keep the
// command state's DimensionState up to date, and its copy switch the command state's CopySwitchDown.
class TMainForm : public QMainWindow, public CurrentAttributes, public CommandState {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Gives the menus, actions, buttons and labels their captions and hints from the language file.
    void SetLanguageTexts();
    // The controls and requests the drawing form is created with.
    DrawFormHost DrawFormControls();

    // The arguments the program was started with (without the program itself); FormShow opens the
    // first one.
    QStringList CommandLine;

    // --- life of the window ---
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();
    void MainTabChange(int index);

    // --- files handed over from outside ---
    // A copy-data message: with dwData 1 its data is a file path (up to the first zero byte), which is
    // opened; other kinds are ignored.
    void WMCopyData(quint32 dwData, const QByteArray& data);
    // Files dropped on the window, opened one after the other.
    void WMDropFiles(const QStringList& files);
    void MRUFilesClick(const QString& fileName);

    // --- command selection and current attributes ---
    // Makes the button's command current at step 0 and starts it. A transient button (negative Tag)
    // interrupts the current command, or, while a transient command runs, cancels that one.
    void AcCommandExecute(QToolButton* button);
    // A click on a command button: a command that does not exist yet only beeps.
    void CommandButtonClick(QToolButton* button);
    // Ends the transient command; the interrupted one continues where it stood.
    void ResumeCommand();
    // The attribute menus: the item's Tag becomes the attribute, its picture the button's.
    void LineTypeItem1Click(QAction* item);
    void DotItem1Click(QAction* item);
    void ColorItemClick(QAction* item);
    void ArrowItem0Click(QAction* item);
    void DimRoundItem0Click(QAction* item);
    void TextSizeButtonClick();
    // The font box's choice is the font of new notes.
    void FontComboBoxChange();
    // The attribute pick's choice: the menu items of the values are chosen; the note size shows with up
    // to 15 significant digits.
    void SetCurrentAttributes(int lineType, int lineWidth, int color);
    void SetNoteSize(double size);
    // The grid pitch in the status pane: "G " and up to three decimals.
    void ShowGridPitch(double pitch);

    // --- typed input ---
    // The input box's drop-down list: 0 none, 1 the quick texts of the settings.
    void SetInputMode(int mode);
    // Enter in the input box hands the number, point or text to the current command.
    void InputComboBoxKeyDown(int key);
    void AutoPointCancelButtonClick();
    void AcAutoPointExecute();
    void RepeatButtonClick();
    // The browse button beside the input box: the symbol file that a symbol command's step asks for.
    void CommDlgButtonClick();
    void FormActivate();
    void FormDeactivate();
    void GridSwitchButtonClick();
    void GridStatClick();
    void OriginButtonClick();

    // --- layer tab ---
    // The tab under the last press (-1 none), and the layer that was current at the last press on
    // another layer's tab.
    int LayerTabPressIndex = -1;
    int LayerTabPrevLayer = 0;
    void LayerTabMouseDown(Qt::MouseButton button, QPoint pos);
    void LayerTabMouseUp(Qt::MouseButton button, QPoint globalPos);
    void LayerTabTabOrderChange(int from, int to);
    void LayerAddItemClick();
    void LayerDelItemClick();
    void LayerCopyItemClick();
    void LayerRenItemClick();
    void LayerAllShowlButtonClick();
    void LayerAllNotShowButtonClick();
    void LayerNextShowButtonClick();
    void BackLayerColorButtonClick();
    void CrossCursorButtonClick();

    // --- the drawing's file commands, bound to the File and Convert menus once the drawing exists ---
    std::unique_ptr<DrawingFileCommands> FileCommands;
    std::unique_ptr<DxfExportCommand> DxfExport;
    // --- the NC program editor's commands and its search, bound to the NC tool bar ---
    std::unique_ptr<NcProgramCommands> NcCommands;
    std::unique_ptr<NcEditorSearch> NcSearch;
    // The simulated tool position in the NC tool bar's labels: "X50", "Z-2.5".
    void ShowNcPosition(double x, double y, double z);

    // --- actions ---
    void EnableArrowActions(bool on);
    void EnableEditActions(bool on);
    // Runs the enabling rules of the actions that depend on the focus; done whenever the focus moves.
    void UpdateActions();
    // The drawing view docked into the CAD tab, when there is one.
    QWidget* DrawingView() const;
    bool DrawingViewHasFocus() const;
    QToolButton* FindButton(const QString& name) const;

    void AcXGAExecute();
    void AcVGAExecute();
    void AcExitExecute();
    void ConfigButtonClick();
    void TraceItemClick();
    void TTypeItemClick();
    void VectorFontItemClick();
    void HelpItemClick();
    void AboutItemClick();
    void SystemInfoItemClick();
    void DimCenterButtonClick();
    void CopySwitchButtonClick();
    void TextSlantButtonClick();

    // --- CAM tab: machining kinds and their parameters, the stage list, the tool table ---
    void HoleButtonClick(QToolButton* sender);
    void ConterButtonClick(QToolButton* sender);
    void PockButtonClick(QToolButton* sender);
    void MountButtonClick(QToolButton* sender);
    void SetCamButtonClick();
    void AutoHoleAreaCanButtonClick();
    void G73Click(QAction* item);
    void OilM08ItemClick(QAction* item);
    void FinePathButtonClick();
    void ToolsGridMouseDown(int row, int column);
    void ToolsGridCellChanged(int row, int column);
    void InsCodeButtonClick();
    void MillStopButtonClick();
    // Writes the NC program of the listed stages into the editor, empties the list, shows the VIEW tab.
    void OutputStages();
    void MillGridClick(int row, int column, Qt::KeyboardModifiers shift);
    void ProcDelButtonClick();
    // A dragged stage row dropped on row (-1 outside the rows).
    void MillGridDragDrop(int row);

    // --- settings kept by the main window (CONFIG/ToolPanelWidth, ShowCrossCursor, CAM, TOOLS) ---
    void ReadWindowSettings(bool settingsFileExisted);
    // These settings and the recent-file list in one replacement of the settings file; false, with what
    // the system answered in reason, when it could not be written. False with no reason, writing
    // nothing, where texts of these settings hold characters the file cannot (UnheldWindowSettings).
    bool WriteWindowSettings(std::error_code& reason);
    // The characters of the texts of these settings (the CAM parameters, codes and extension, the tool
    // table) that the settings file cannot hold, each once.
    QString UnheldWindowSettings() const;
    // The width of the CAM tab's panel as the user set it, kept in the settings file.
    int ToolPanelWidth() const { return toolPanelWidth_; }
    void SetToolPanelWidth(int width);

    // --- fields ---
    QString VersionText;
    QString TitlePrefix;
    int MillDragRow = -1;
    // The form's version number: 200 is shown as Ver2.00.
    int Tag = 200;

    // The tool button of the current command that is not transient ("Line00Button" after start-up).
    QString CommandButtonName;

    // The evaluator of typed expressions; its variables live as long as the window.
    TEasyCalc EasyCalc;

    // --- menus and actions ---
    QMenu* FileMenuItem = nullptr;
    QMenu* ConvertMenuItem = nullptr;
    QMenu* ToolMenuItem = nullptr;
    QMenu* HelpMenuItem = nullptr;
    QAction* AcFileNew = nullptr;
    QAction* AcFileOpen = nullptr;
    QAction* AcFileSave = nullptr;
    QAction* AcFileSaveAs = nullptr;
    QAction* AcPrint = nullptr;
    QAction* AcPageSetting = nullptr;
    QAction* MRUItem = nullptr;
    QAction* AcExit = nullptr;
    QAction* QX7SaveItem = nullptr;
    QAction* QX8SaveItem = nullptr;
    QAction* DXFReadItem = nullptr;
    QAction* DXFReadExItem = nullptr;
    QAction* DXFWriteItem = nullptr;
    QAction* DWGReadItem = nullptr;
    QAction* DWFReadItem = nullptr;
    QAction* JWWReadItem = nullptr;
    QAction* TTypeItem = nullptr;
    QAction* VectorFontItem = nullptr;
    QAction* TraceItem = nullptr;
    QAction* HelpItem = nullptr;
    QAction* AboutItem = nullptr;
    QAction* SystemInfoItem = nullptr;
    QAction* AcBoxZoom = nullptr;
    QAction* AcAutoScale = nullptr;
    QAction* AcViewUndo = nullptr;
    QAction* AcViewRedo = nullptr;
    QAction* AcClipCut = nullptr;
    QAction* AcClipCopy = nullptr;
    QAction* AcClipPaste = nullptr;
    QAction* AcEnd = nullptr;
    QAction* AcUndo = nullptr;
    QAction* AcRedo = nullptr;
    QAction* AcLeft = nullptr;
    QAction* AcRight = nullptr;
    QAction* AcUp = nullptr;
    QAction* AcDown = nullptr;
    QAction* AcXGA = nullptr;
    QAction* AcVGA = nullptr;
    QAction* AcAutoPoint = nullptr;
    QAction* AcOrigin = nullptr;
    QAction* AcViewSingle = nullptr;
    QAction* AcViewRun = nullptr;
    QAction* AcViewPause = nullptr;
    QAction* AcViewStop = nullptr;
    TMRUFiles* MRUFiles = nullptr;

    // Attribute menus of the main tool bar and the layer menu; each item carries its value in data().
    QMenu* LineTypePopupMenu = nullptr;
    QMenu* BoldPopupMenu = nullptr;
    QMenu* ColorPopupMenu = nullptr;
    QMenu* ArrowPopupMenu = nullptr;
    QMenu* DimRoundPopupMenu = nullptr;
    QMenu* LayerPopupMenu = nullptr;
    QAction* LayerAddItem = nullptr;
    QAction* LayerDelItem = nullptr;
    QAction* LayerCopyItem = nullptr;
    QAction* LayerRenItem = nullptr;

    // --- main tool bar ---
    QToolBar* ToolBarCAD = nullptr;
    QToolButton* DrawOpenButton = nullptr;
    QToolButton* DrawSaveButton = nullptr;
    QToolButton* DrawSaveAsButton = nullptr;
    QToolButton* PropButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* ConfigButton = nullptr;
    QToolButton* BoxZoomButton = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QToolButton* UndoButton = nullptr;
    QToolButton* RedoButton = nullptr;
    QToolButton* ClipCutButton = nullptr;
    QToolButton* ClipCopyButton = nullptr;
    QToolButton* ClipPasteButton = nullptr;
    QToolButton* SpoideButton = nullptr;
    QToolButton* LineTypeButton = nullptr;
    QToolButton* DotButton = nullptr;
    QToolButton* ColorButton = nullptr;
    QToolButton* ArrowButton = nullptr;
    TFontNameComboBox* FontComboBox = nullptr;
    QToolButton* TextSizeButton = nullptr;
    QToolButton* TextSlantButton = nullptr;

    // --- input tool bar at the bottom ---
    QToolBar* ToolBarKEY = nullptr;
    QComboBox* InputComboBox = nullptr;
    QToolButton* CommDlgButton = nullptr;
    QToolButton* RepeatButton = nullptr;
    QToolButton* GridSwitchButton = nullptr;
    QToolButton* OriginButton = nullptr;
    QToolButton* VertPointButton = nullptr;
    QToolButton* CrossPointButton = nullptr;
    QToolButton* SidePointButton = nullptr;
    QToolButton* PolePointButton = nullptr;
    QToolButton* CenterPointButton = nullptr;
    QToolButton* OnPointButton = nullptr;
    QToolButton* AutoPointCancelButton = nullptr;
    QToolButton* LayerAllShowlButton = nullptr;
    QToolButton* LayerAllNotShowButton = nullptr;
    QToolButton* LayerNextShowButton = nullptr;
    QToolButton* BackLayerColorButton = nullptr;
    QToolButton* CrossCursorButton = nullptr;

    // --- status bar ---
    TStatusBar* RzStatusBar = nullptr;
    QLabel* CommandStat = nullptr;
    QLabel* MessageStat = nullptr;
    QLabel* InfoStat = nullptr; // the data of the element under the cursor
    QLabel* XPosStat = nullptr; // the input point
    QLabel* YPosStat = nullptr;
    QLabel* GridStat = nullptr;
    QLabel* ScaleStat = nullptr;
    QLabel* DataLengStat = nullptr;

    // --- the tabs ---
    QTabWidget* MainTab = nullptr;
    QWidget* CADTab = nullptr;
    QWidget* CAMTab = nullptr;
    QWidget* VIEWTab = nullptr;
    TTabControl* LayerTab = nullptr;
    TFormPanel* FormPanelCAD = nullptr;

    // CAD tab: the drawing-command buttons, in groups, and the option buttons among them.
    QWidget* CommandPanel = nullptr;
    QToolButton* Line00Button = nullptr;
    QToolButton* DimCenterButton = nullptr;
    QToolButton* DimRoundButton = nullptr;
    QToolButton* CopySwitchButton = nullptr;

    // CAM tab.
    QSplitter* CAMSplitter = nullptr;
    QWidget* ToolPanel = nullptr;
    QTabWidget* MillTab = nullptr;
    QToolBar* MillToolBar = nullptr;
    QToolButton* OrignButton = nullptr;
    QToolButton* FinePathButton = nullptr;
    QToolButton* MillStopButton = nullptr;
    QToolButton* ProcDelButton = nullptr;
    QToolButton* OilButton = nullptr;
    QWidget* Panel1 = nullptr;
    TToolBar* CaeToolBar = nullptr;
    QToolButton* CyclelButton = nullptr;
    QToolButton* HoleButton = nullptr;
    QToolButton* AutoHoleButton = nullptr;
    QToolButton* AutoHoleAreaButton = nullptr;
    QToolButton* AutoHoleAreaCanButton = nullptr;
    QToolButton* ConterButton = nullptr;
    QToolButton* OpenConterButton = nullptr;
    QToolButton* LineCutButton = nullptr;
    QToolButton* MouseMillButton = nullptr;
    QToolButton* PockButton = nullptr;
    QToolButton* ZigzagButton = nullptr;
    QToolButton* IslandButton = nullptr;
    QToolButton* MountButton = nullptr;
    QToolButton* OpenMountButton = nullptr;
    QToolButton* ConterOffsetButton = nullptr;
    QToolButton* OpenConterOffsetButton = nullptr;
    QToolButton* InsCodeButton = nullptr;
    QToolButton* MillLineInButton = nullptr;
    QToolButton* MillArcInButton = nullptr;
    QToolButton* MillArcInOutButton = nullptr;
    QToolButton* ToLeftButton = nullptr;
    QToolButton* ToRightButton = nullptr;
    QToolButton* G41Button = nullptr;
    QToolButton* G42Button = nullptr;
    QMenu* CyclePopupMenu = nullptr;
    QMenu* OilPopupMenu = nullptr;
    QWidget* NclParmPanel = nullptr;
    QLabel* DiameterLabel = nullptr;
    QLabel* RotateLabel = nullptr;
    QLabel* ApproachFeedLabel = nullptr;
    QLabel* ZFeedLabe = nullptr;
    QLabel* XYFeedLabe = nullptr;
    QLabel* ZshelterLabel = nullptr;
    QLabel* ApproachLabel = nullptr;
    QLabel* StartZLabel = nullptr;
    QLabel* StepLabel = nullptr;
    QLabel* EndZLabel = nullptr;
    QLabel* IncisionLabel = nullptr;
    QLabel* FinishingAllowanceLabel = nullptr;
    TNumericEdit* EditDiameter = nullptr;
    TNumericEdit* EditS = nullptr;
    TNumericEdit* EditD = nullptr;
    QLineEdit* EditF = nullptr;
    QLineEdit* EditZF = nullptr;
    QLineEdit* EditAZF = nullptr;
    TNumericEdit* EditIZ = nullptr;
    TNumericEdit* EditR = nullptr;
    TNumericEdit* EditBZ = nullptr;
    TNumericEdit* EditEZ = nullptr;
    TNumericEdit* EditQ = nullptr;
    TNumericEdit* EditXY = nullptr;
    TNumericEdit* EditFA = nullptr;
    QToolButton* SetCamButton = nullptr;
    QTableWidget* MillGrid = nullptr;
    QLabel* MillInfoImage = nullptr;
    QPixmap MillImage;
    QPixmap DrillImage;
    QTableWidget* ToolsGrid = nullptr;
    QPlainTextEdit* Header = nullptr;
    QPlainTextEdit* ToolHeader = nullptr;
    QPlainTextEdit* ToolFooter = nullptr;
    QPlainTextEdit* Footer = nullptr;
    QLabel* NcFloatLabel = nullptr;
    QSpinBox* FloatPoint = nullptr;
    QCheckBox* NcRoutCheck = nullptr;
    QLabel* ExtLabel = nullptr;
    QLineEdit* ExtEdit = nullptr;
    QLabel* PocketTolLabel = nullptr;
    TNumericEdit* PocketTolEdit = nullptr;
    QCheckBox* HelicalModeCheck = nullptr;
    QLabel* HelicalFacLabel = nullptr;
    TNumericEdit* HelicalFacEdit = nullptr;

    // VIEW tab and its tool bar.
    QToolBar* ToolBarNC = nullptr;
    QToolButton* NcNewButton = nullptr;
    QToolButton* NcOpenButton = nullptr;
    QToolButton* NcSaveButton = nullptr;
    QToolButton* NcSaveAsButton = nullptr;
    QToolButton* SeqnNoButton = nullptr;
    QToolButton* NcPrintButton = nullptr;
    QToolButton* NcFindButton = nullptr;
    QToolButton* NcNextButton = nullptr;
    QToolButton* NcReplaceButton = nullptr;
    QToolButton* NcUndoButton = nullptr;
    QToolButton* NcRedoButton = nullptr;
    QToolButton* HomeButton = nullptr;
    QToolButton* NcM00Button = nullptr;
    QToolButton* NcM01Button = nullptr;
    QToolButton* NcSingleButton = nullptr;
    QToolButton* NcRunButton = nullptr;
    QToolButton* NcPauseButton = nullptr;
    QToolButton* NcStopButton = nullptr;
    QToolButton* LoButton = nullptr;
    QToolButton* MidButton = nullptr;
    QToolButton* HiButton = nullptr;
    QLabel* LabelX = nullptr;
    QLabel* LabelY = nullptr;
    QLabel* LabelZ = nullptr;
    QSplitter* ViewSplitter = nullptr;
    QsciScintilla* SynEdit = nullptr;
    QMenu* EditorPopupMenu = nullptr;
    QAction* EditCutItem = nullptr;
    QAction* EditCopyItem = nullptr;
    QAction* EditPasteItem = nullptr;
    QAction* EditSelectAllItem = nullptr;
    QProgressBar* ProgressBar = nullptr;
    TTabControl* ViewTab = nullptr;
    TFormPanel* FormPanelView = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the form, by area.
    void BuildActions();
    void BuildMenus();
    void BuildMainToolBar();
    void BuildInputToolBar();
    void BuildStatusBar();
    void BuildTabs();
    void BuildCommandPanel();
    void BuildCamPanel();
    void BuildCamSettingsPage();
    void BuildViewTab();
    void BuildNcToolBar();
    void ConnectHandlers();
    void ConnectCommandButtons();
    void ConnectInputHandlers();
    void ConnectLayerHandlers();
    // The CAM tab's handlers, and the machining layer kept up to date with its values and stage list.
    void ConnectCamHandlers();
    void ConnectStageList();
    void SyncCamPanel();
    // The tool table's column as wide as its widest text, and never narrower than its design width.
    void FitToolColumn(int column);
    // The CAM tab's panel as wide as the user set it; on the TOOLS page at least as wide as the whole
    // tool table, so that the table never scrolls sideways under the user typing a row.
    void FitToolPanel();
    void ShowStageRows();
    bool HandleMillGridMouse(QEvent* event);
    // Binds the file actions, undo and redo and the settings dialog to the drawing form; FormShow does
    // it, since the drawing form comes after the main window.
    void ConnectDrawForm();
    // Feeds the NC view the editor's program and the CAM values it replays with, binds Home, the
    // view-plane tabs and the replay's actions and speeds to it, and the NC tool bar's editor commands
    // to the editor.
    void ConnectNcView();
    void ReleaseTransientButtons();
    bool HandleInputEvent(QObject* watched, QEvent* event);

    // The default folders of the settings beside the program, and the drawings' backup folder; those
    // that cannot be made are kept to be told when the window shows.
    void CreateProgramFolders();
    // Writes the settings while the window can still say that they could not be written; true when the
    // window may close: written, or the user chose to leave without them.
    bool WriteSettingsBeforeClosing();
    void ListenForHandOver();
    bool InputBoxHasFocus() const;

    // The places of the layer tabs on the CAD and the CAM tab.
    QWidget* cadLayerHolder_ = nullptr;
    QWidget* camLayerHolder_ = nullptr;
    int toolPanelWidth_ = 242;
    bool millGridDragging_ = false;
    QPoint millGridPress_;

    bool shown_ = false;
    bool settingsHandled_ = false; // written on closing, or left by the user's choice
    QString folderFailures_;       // the folders start-up could not make, each with why
    bool showHints_ = true;
    TCopyDataServer* handOver_ = nullptr;
};

extern TMainForm* MainForm;
