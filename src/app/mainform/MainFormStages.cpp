/*
 * Keeps the list of machining stages in MillGrid and turns it into the NC program. StageRows holds
 * the data and ShowStageRows copies it into the grid. Mouse events on the grid pass through a
 * MouseHook to HandleMillGridMouse, which tells clicks from drags that reorder stages; MillDragRow
 * is the row being dragged, or -1 for none. MillStopButtonClick checks and asks, then OutputStages
 * joins the stages between header and footer and shows the result in the editor.
 */
#include "app/mainform/MainForm.h"
#include "app/mainform/MainFormParts.h"
#include "cam/program/CamStages.h"
#include "cam/program/ToolPath.h"
#include "core/Program.h"
#include "core/UnheldCharacters.h"
#include "engine/DrawForm.h"
#include "nc/Insertnc.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <Qsci/qsciscintilla.h>
#include <functional>

namespace {

const QString SystemCaption = QStringLiteral(" System Message");

// Hands the watched object's mouse presses, moves and releases to a function; true from it consumes the
// event.
class MouseHook : public QObject {
public:
    MouseHook(QObject* parent, std::function<bool(QEvent*)> handle)
        : QObject(parent), handle_(std::move(handle)) {}
    // Only the pointer's events reach the handler: others also come while the window is being taken
    // down, when the handler's object is no main window any more.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return handle_(event);
        default:
            return false;
        }
    }

private:
    std::function<bool(QEvent*)> handle_;
};

} // namespace

void TMainForm::ConnectStageList() {
    // The filter sits on the viewport because that is the widget of a table that receives the
    // mouse events. MillGrid is the hook's parent and deletes it.
    MillGrid->viewport()->installEventFilter(
        new MouseHook(MillGrid, [this](QEvent* event) { return HandleMillGridMouse(event); }));
}

void TMainForm::ShowStageRows() {
    // Taken before the resize so that a longer list can be recognised at the end: going from 2
    // stages to 3 selects row 2, while a deletion or a move leaves the selection alone here.
    const int before = MillGrid->rowCount();
    const int rows = static_cast<int>(StageRows.size());
    // An empty list still shows one blank row, which is why the handlers test StageRows and not
    // the grid's row count.
    MillGrid->setRowCount(std::max(rows, 1));
    for (int r = 0; r < MillGrid->rowCount(); ++r) {
        const bool used = r < rows;
        for (int c = 0; c < 2; ++c) {
            const QString text = !used    ? QString()
                                 : c == 0 ? QString::number(StageRows[r].Stage)
                                          : Codec::ToQString(StageRows[r].Name);
            // A cell that was never filled has no item yet; the grid takes ownership of the one
            // created for it.
            if (QTableWidgetItem* item = MillGrid->item(r, c))
                item->setText(text);
            else
                MillGrid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    // A stage just listed is the selected row.
    if (rows > 0 && rows > before) MillGrid->setCurrentCell(rows - 1, 0);
}

void TMainForm::InsCodeButtonClick() {
    if (Ui().ExecDialog(*InsertNcForm) != QDialog::Accepted) return;
    const QStringList lines = InsertNcForm->CodeLines();
    AddStage();
    for (const QString& line : lines) AddNcLine(Codec::FromQString(line));
    // The first code line describes the stage. The test is needed because first() may not be
    // called on an empty list.
    SetStage(lines.isEmpty() ? std::string() : Codec::FromQString(lines.first()), 0, 0, 0, 0);
}

void TMainForm::MillStopButtonClick() {
    if (StageRows.empty()) {
        Ui().MessageBox(Program::LangText(0xB300), SystemCaption, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // The program's head and end go into it as CP932, where a character it lacks would become "?".
    if (RefuseCharacters(0x0054, Codec::Unconvertible(Header->toPlainText() + Footer->toPlainText()))) return;
    if (Ui().MessageBox(Program::LangText(0xB301), SystemCaption, MsgButtons::OkCancel, MsgIcon::Question) ==
        MsgResult::Ok)
        OutputStages();
}

void TMainForm::OutputStages() {
    QStringList program;
    for (const std::string& line : JoinStages(MemoLines(Header), MemoLines(Footer)))
        program << Codec::ToQString(line);
    // Replaces the whole editor text. Its textChanged signal reaches NcForm's ProgramChanged
    // before the VIEW tab, index 2, is opened.
    SynEdit->setText(program.join(u'\n'));
    MainTab->setCurrentIndex(2);
}

void TMainForm::MillGridClick(int row, int column, Qt::KeyboardModifiers shift) {
    // A press outside the cells arrives as row -1, and the blank row of an empty list has no stage
    // behind it.
    if (StageRows.empty() || row < 0 || row >= static_cast<int>(StageRows.size())) return;
    if (column == 1) {
        DrawAllStages(*DrawForm, StageRows[row].Stage);
        DrawForm->setFocus();
        MillGrid->setCurrentCell(row, 0);
    } else if (column == 0 && (shift & Qt::ShiftModifier)) {
        // Shift on the stage number only arms a drag; HandleMillGridMouse carries it through or
        // cancels it.
        MillDragRow = row;
    }
}

void TMainForm::ProcDelButtonClick() {
    if (StageRows.empty()) return Ui().Beep();
    // currentRow is -1 when nothing is selected, and the clamp then takes the first stage. The
    // upper bound is valid because the list is known not to be empty.
    const int row = std::clamp(MillGrid->currentRow(), 0, static_cast<int>(StageRows.size()) - 1);
    const QString question =
        Program::LangText(0xB302) + QString::number(StageRows[row].Stage) + Program::LangText(0xB303);
    if (Ui().MessageBox(question, Program::MsgCaption, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return;
    DeleteStageRow(row);
    DrawForm->Refresh(false);
}

void TMainForm::MillGridDragDrop(int row) {
    const int from = MillDragRow;
    // Cleared before the checks, so a refused drop leaves no drag armed.
    MillDragRow = -1;
    if (from < 0 || row < 0 || row >= static_cast<int>(StageRows.size()) || row == from) return Ui().Beep();
    MoveStageRow(from, row);
    MillGrid->setCurrentCell(row, 0);
    DrawForm->Refresh(false);
}

bool TMainForm::HandleMillGridMouse(QEvent* event) {
    const auto type = event->type();
    // The cast holds because MouseHook passes on nothing but presses, moves and releases; widening
    // its switch to other events would break it.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex cell = MillGrid->indexAt(at);
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton) return false;
        millGridPress_ = at;
        millGridDragging_ = false;
        MillGridClick(cell.row(), cell.column(), mouse->modifiers());
        // Only a press that armed a drag is consumed. For other presses the grid still does its
        // own selection.
        return MillDragRow >= 0;
    }
    if (MillDragRow < 0) return false;
    if (type == QEvent::MouseMove) {
        // A drag starts once the pointer has moved by a pixel.
        if ((at - millGridPress_).manhattanLength() >= 1) millGridDragging_ = true;
        return true;
    }
    if (millGridDragging_) {
        millGridDragging_ = false;
        // Releasing outside the cells gives -1, which MillGridDragDrop refuses with a beep.
        MillGridDragDrop(cell.isValid() ? cell.row() : -1);
    } else {
        // Shift-click without movement ends quietly, with no beep and no reordering.
        MillDragRow = -1;
    }
    return true;
}
