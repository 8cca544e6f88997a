/*
 * Assigns the texts of the chosen language to the form's actions, menus, labels and buttons. A
 * table built once pairs each text id with a component's object name and says whether the text is
 * a hint or a caption. SetLanguageTexts walks the table, finds each component by name and sets the
 * text according to its type. The ids and names do not change with the language, so calling it
 * again after a language change is enough to renew the texts.
 */
#include "app/mainform/MainFormLanguage.h"
#include "core/Program.h"

#include "app/CommandButtons.h"
#include "app/mainform/MainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

using Row = std::pair<int, const char*>;

// Ids from `first` on, one per name, skipping none.
void Run(std::vector<LanguageAssignment>& rows, int first, std::initializer_list<const char*> names,
         bool hint) {
    int id = first;
    for (const char* name : names) rows.push_back({id++, QString::fromLatin1(name), hint});
}

// For ids that do not follow each other; every row states its own.
void Rows(std::vector<LanguageAssignment>& rows, std::initializer_list<Row> list, bool hint) {
    for (const auto& [id, name] : list) rows.push_back({id, QString::fromLatin1(name), hint});
}

// Collects the rows for the whole form. The names are lookup keys and must match the object names
// letter for letter, unusual spellings included, since a name that is not found is passed over
// silently.
std::vector<LanguageAssignment> MakeAssignments() {
    std::vector<LanguageAssignment> rows;
    Rows(rows, {{0x0001, "FileMenuItem"}, {0x0002, "AcFileNew"},       {0x0003, "AcFileOpen"},
                {0x0004, "AcFileSave"},   {0x0005, "AcFileSaveAs"},    {0x0006, "AcPrint"},
                {0x0007, "AcExit"},       {0x0010, "ConvertMenuItem"}, {0x0011, "QX7SaveItem"},
                {0x0012, "DXFReadItem"},  {0x0013, "DXFReadExItem"},   {0x0014, "DXFWriteItem"},
                {0x0015, "DWGReadItem"},  {0x0016, "DWFReadItem"},     {0x0017, "JWWReadItem"},
                {0x0020, "ToolMenuItem"}, {0x0021, "TTypeItem"},       {0x0022, "VectorFontItem"},
                {0x0023, "TraceItem"},    {0x0030, "HelpMenuItem"},    {0x0031, "HelpItem"},
                {0x0032, "AboutItem"},    {0x0033, "SystemInfoItem"}},
         false);
    Run(rows, 0x0100,
        {"DrawOpenButton", "DrawSaveButton", "DrawSaveAsButton", "PropButton", "PrintButton", "ConfigButton",
         "BoxZoomButton", "FitButton", "BackButton", "ForwardButton"},
        true);
    Run(rows, 0x0110,
        {"UndoButton", "RedoButton", "ClipCutButton", "ClipCopyButton", "ClipPasteButton", "SpoideButton",
         "LineTypeButton", "DotButton", "ColorButton", "ArrowButton"},
        true);
    Run(rows, 0x0120, {"FontComboBox", "TextSizeButton", "TextSlantButton"}, true);

    // The menu items are numbered by loops, and their names start at different digits: 0x0200 is
    // LineTypeItem1 and 0x0210 is DotItem1, but 0x0230 is ArrowItem0.
    for (int i = 0; i < 7; ++i)
        rows.push_back({0x0200 + i, QStringLiteral("LineTypeItem%1").arg(i + 1), false});
    for (int i = 0; i < 3; ++i) rows.push_back({0x0210 + i, QStringLiteral("DotItem%1").arg(i + 1), false});
    rows.push_back({0x0219, QStringLiteral("ColorItem"), false});
    // The colour items end in one uppercase hexadecimal digit: i = 10 gives ColorItemA with id
    // 0x022A. The bare ColorItem has an id outside this run.
    for (int i = 0; i < 16; ++i)
        rows.push_back({0x0220 + i, QStringLiteral("ColorItem") + QString::number(i, 16).toUpper(), false});
    for (int i = 0; i < 8; ++i) rows.push_back({0x0230 + i, QStringLiteral("ArrowItem%1").arg(i), false});
    Run(rows, 0x0240, {"LayerAddItem", "LayerDelItem", "LayerCopyItem", "LayerRenItem"}, false);

    Run(rows, 0x0250,
        {"CommDlgButton", "RepeatButton", "GridSwitchButton", "OriginButton", "VertPointButton",
         "CrossPointButton", "SidePointButton", "PolePointButton", "CenterPointButton", "OnPointButton",
         "AutoPointCancelButton"},
        true);
    Run(rows, 0x0260,
        {"LayerAllShowlButton", "LayerAllNotShowButton", "LayerNextShowButton", "BackLayerColorButton",
         "CrossCursorButton"},
        true);
    // Stands apart because the run above ends at 0x0264.
    Rows(rows, {{0x026A, "GridStat"}}, true);
    Run(rows, 0x0270, {"AcEnd", "AcUndo", "AcRedo"}, false);

    // Command buttons bring their hint id from the shared table, so a button added there gets its
    // hint without a new row here. AcCommandExecute later shows that hint in the status line.
    for (const CommandGroupSpec& group : CommandButtonGroups())
        for (const CommandButtonSpec& button : group.buttons)
            rows.push_back({button.hintId, button.name, true});
    Rows(rows, {{0x5900, "DimCenterButton"}, {0x5901, "DimRoundButton"}, {0x8200, "CopySwitchButton"}}, true);

    // Twelve captions with ids 0xA000 to 0xA00B, so the order of the names must follow the order
    // of the texts.
    Run(rows, 0xA000,
        {"DiameterLabel", "RotateLabel", "ApproachFeedLabel", "ZFeedLabe", "XYFeedLabe", "ZshelterLabel",
         "ApproachLabel", "StartZLabel", "StepLabel", "EndZLabel", "IncisionLabel",
         "FinishingAllowanceLabel"},
        false);
    // Written out row by row because the steps between these ids are uneven, as from 0xB030 to
    // 0xB03A or from 0xB090 to 0xB100.
    Rows(rows,
         {{0xB000, "CyclelButton"},
          {0xB010, "HoleButton"},
          {0xB020, "AutoHoleButton"},
          {0xB030, "AutoHoleAreaButton"},
          {0xB03A, "AutoHoleAreaCanButton"},
          {0xB040, "ConterButton"},
          {0xB050, "OpenConterButton"},
          {0xB060, "LineCutButton"},
          {0xB070, "MouseMillButton"},
          {0xB080, "PockButton"},
          {0xB090, "ZigzagButton"},
          {0xB100, "IslandButton"},
          {0xB110, "MountButton"},
          {0xB120, "OpenMountButton"},
          {0xB130, "OrignButton"},
          {0xB140, "ConterOffsetButton"},
          {0xB150, "OpenConterOffsetButton"},
          {0xB160, "InsCodeButton"}},
         true);
    Run(rows, 0xB1F0,
        {"ToLeftButton", "ToRightButton", "MillLineInButton", "MillArcInButton", "MillArcInOutButton",
         "ProcDelButton", "MillStopButton", "FinePathButton", "OilButton"},
        true);
    Rows(rows,
         {{0xB200, "NcFloatLabel"},
          {0xB201, "NcRoutCheck"},
          {0xB202, "ExtLabel"},
          {0xB203, "PocketTolLabel"},
          {0xB210, "HelicalModeCheck"},
          {0xB211, "HelicalFacLabel"}},
         false);

    Run(rows, 0xC000,
        {"NcNewButton", "NcOpenButton", "NcSaveButton", "NcSaveAsButton", "SeqnNoButton", "NcFindButton",
         "NcNextButton", "NcReplaceButton", "NcUndoButton", "NcRedoButton"},
        true);
    Run(rows, 0xC010,
        {"HomeButton", "NcM00Button", "NcM01Button", "NcSingleButton", "NcRunButton", "NcPauseButton",
         "NcStopButton", "LoButton", "MidButton", "HiButton"},
        true);
    Run(rows, 0xC020, {"EditCutItem", "EditCopyItem", "EditPasteItem", "EditSelectAllItem"}, false);
    // The id continues the run above, but this text is a hint and the run holds captions, so it
    // needs a call of its own.
    Rows(rows, {{0xC024, "NcPrintButton"}}, true);
    return rows;
}

} // namespace

const std::vector<LanguageAssignment>& LanguageAssignments() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Later changes to the command table would not show up here.
    static const std::vector<LanguageAssignment> rows = MakeAssignments();
    return rows;
}

namespace {

// " (Ctrl+S)" for a widget with a key of its own, as the language file writes the actions' keys in their
// hints; empty for any other.
QString OwnKeyText(const QWidget* widget) {
    // Takes the first action that has a shortcut and ignores further ones. The key is written in
    // the platform's own notation.
    for (const QAction* action : widget->actions())
        if (!action->shortcut().isEmpty())
            return QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
                   QStringLiteral(")");
    return {};
}

} // namespace

// Safe to repeat, because each text is set from scratch and a key is never appended to an earlier
// hint.
void TMainForm::SetLanguageTexts() {
    for (const LanguageAssignment& row : LanguageAssignments()) {
        // Searches all levels below the form. Components the form does not have are skipped, so
        // the table may name more than exist.
        QObject* component = findChild<QObject*>(row.component);
        if (!component) continue;
        const QString text = Program::LangText(row.id);
        if (auto* action = qobject_cast<QAction*>(component)) {
            if (row.hint)
                action->setToolTip(text);
            else
                action->setText(text);
        } else if (auto* menu = qobject_cast<QMenu*>(component)) {
            menu->setTitle(text);
        } else if (auto* widget = qobject_cast<QWidget*>(component)) {
            if (row.hint) {
                // A hint leaves the caption alone. A text "Save" on a widget whose own action has
                // Ctrl+S becomes "Save (Ctrl+S)".
                widget->setToolTip(text + OwnKeyText(widget));
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setText(text);
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                button->setText(text);
            }
        }
    }
}
