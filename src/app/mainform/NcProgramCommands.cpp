/*
 * Carries out the file, numbering and printing commands of the NC program editor. The state lives
 * in the widgets: the text and its modified flag in the editor, the file name in the title of
 * NcForm. Opening reads a file into the editor and then takes its name; saving first checks that
 * the characters can be stored, then writes, and only then clears the flag and takes the name.
 * Printing goes to a printer or, by way of a temporary file, into a PDF.
 */
#include "app/mainform/NcProgramCommands.h"

#include "app/StatusBar.h"
#include "app/config/Config.h"
#include "app/config/ConfigControls.h"
#include "app/mainform/MainForm.h"
#include "core/OpenFailure.h"
#include "core/Program.h"
#include "core/ReplaceFile.h"
#include "core/UnheldCharacters.h"
#include "core/UserMessages.h"
#include "files/ExportDialog.h"
#include "files/FileDialogFilter.h"
#include "nc/NcProgramFile.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/UiService.h"
#include "print/Print.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QTemporaryFile>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace {

const QString SystemMessageCaption = QStringLiteral(" System Message");
// The diameter marks of drawings in other scripts, which CP932 lacks; Japanese drawings write φ.
const QString DiameterMarks = QStringLiteral("⌀Øø");
const QString Phi = QStringLiteral("φ");

// QString gives UTF-8 here and PathText reads UTF-8 back, so the two must change together.
std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdString());
}

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The file type of NC programs for the file dialogs' filter: "NC program(*.NC)|*.NC".
QString ProgramFileType(const QString& ext) {
    return Program::LangText(0x306) + QStringLiteral("(*.") + ext + QStringLiteral(")|*.") + ext;
}

// A line of the editor without its line end.
QString LineText(const QsciScintilla& editor, int line) {
    // The editor returns a line with its line end, which may be one or two characters or, on the
    // last line, none. The loop covers all of these.
    QString text = editor.text(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

} // namespace

// The reference to the editor is bound here, so form.SynEdit must already exist and has to outlive
// this object.
NcProgramCommands::NcProgramCommands(TMainForm& form) : form_(form), editor_(*form.SynEdit) {}

QString NcProgramCommands::Extension() const {
    return form_.ExtEdit->text();
}

QString NcProgramCommands::FolderEditText() const {
    return ConfigDlg->NcFolderEdit->text();
}

// The window title is the only place the name is kept. Other code that sets that title also
// changes where the next save goes.
QString NcProgramCommands::ProgramName() const {
    return NcForm->windowTitle();
}

void NcProgramCommands::SetProgramName(const QString& name) {
    NcForm->setWindowTitle(name);
}

bool NcProgramCommands::ConfirmDiscardEdits(int questionMsg) {
    // The editor compares with its last save point, so undoing back to that point counts as
    // unmodified again.
    if (!editor_.isModified()) return true;
    Ui().Beep();
    return Ui().MessageBox(Program::LangText(questionMsg), SystemMessageCaption, MsgButtons::YesNo,
                           MsgIcon::Question) == MsgResult::Yes;
}

bool NcProgramCommands::MayCloseProgram() {
    return ConfirmDiscardEdits(0x305);
}

void NcProgramCommands::NcNewButtonClick() {
    if (!ConfirmDiscardEdits()) return;
    editor_.clear();
    editor_.markerDeleteAll();
    // Clearing the text can itself be undone. Emptying the history keeps an undo from bringing the
    // old program back under the new name.
    editor_.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor_.setModified(false);
    SetProgramName(PathText(ToPath(FolderEditText()) / ToPath(QStringLiteral("noname.") + Extension())));
    NcForm->RedrawAll();
}

void NcProgramCommands::LoadProgram(const std::filesystem::path& path) {
    QString text;
    std::error_code reason;
    // The file is read into a local string first, so the editor is touched only after the read has
    // succeeded.
    if (!ReadNcProgramFile(path, text, reason)) {
        ShowOpError(OpenFailureText(path, reason));
        return;
    }
    // A single CRLF anywhere in the text selects Windows line ends for new lines; a text with LF
    // alone or with no line end gets Unix ones. The mode converts nothing already there, so a
    // mixed file stays mixed.
    editor_.setText(text);
    // Lines typed later end as the file's lines do.
    editor_.setEolMode(text.contains(QStringLiteral("\r\n")) ? QsciScintilla::EolWindows
                                                             : QsciScintilla::EolUnix);
    editor_.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor_.setModified(false);
    SetProgramName(PathText(path));
    NcForm->RedrawAll();
    form_.RzStatusBar->SetSimpleText(ProgramName());
}

void NcProgramCommands::NcOpenButtonClick() {
    // The question comes before the dialog, so a No spares the user from choosing a file in vain.
    // Cancelling the dialog afterwards leaves the program as it is.
    if (!ConfirmDiscardEdits()) return;
    const std::optional<QString> chosen =
        Ui().OpenFileName(QStringLiteral("ファイルを開く"), FolderEditText(),
                          DialogFilter(ProgramFileType(Extension()) + QStringLiteral("|All(*.*)|*")));
    if (!chosen) return;
    LoadProgram(ToPath(*chosen));
}

bool NcProgramCommands::HeldByItsFile() {
    // The list decides between three ways. Empty: the program can be written. Only diameter marks:
    // the user is asked. Anything else among them: refusal, so a program with both ⌀ and é is
    // refused without the question about φ and without a change.
    const QString unheld = Codec::Unconvertible(editor_.text());
    if (unheld.isEmpty()) return true;
    if (!std::all_of(unheld.begin(), unheld.end(), [](QChar c) { return DiameterMarks.contains(c); }))
        return !RefuseCharacters(0x0051, unheld);
    Ui().Beep();
    if (Ui().MessageBox(Program::LangText(0x0052) + u'\n' + NamedCharacters(unheld) + u'\n' +
                            Program::LangText(0x0053),
                        SystemMessageCaption, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    // The editor's own text is changed, and WriteProgram reads that text only after this method
    // returns, so the file receives φ.
    WriteDiameterMarksAsPhi();
    return true;
}

// Works on byte positions, as the Scintilla messages do, so the editor must hold its text as UTF-8
// for the marks to be found. Each mark gets a pass of its own over the whole text.
void NcProgramCommands::WriteDiameterMarksAsPhi() {
    const QByteArray phi = Phi.toUtf8();
    // Flags of 0 mean plain text and no regard to case. The pass for Ø may therefore take ø as
    // well, which does no harm because both become φ.
    editor_.SendScintilla(QsciScintilla::SCI_SETSEARCHFLAGS, 0);
    editor_.beginUndoAction();
    for (const QChar mark : DiameterMarks) {
        const QByteArray from = QString(mark).toUtf8();
        long start = 0;
        for (;;) {
            editor_.SendScintilla(QsciScintilla::SCI_SETTARGETSTART, start);
            // The end is read anew each time because a replacement can shorten the text: ⌀ has
            // three bytes and φ two. The search also narrows the target to the match, so both ends
            // must be set again.
            editor_.SendScintilla(QsciScintilla::SCI_SETTARGETEND, editor_.length());
            const long found = editor_.SendScintilla(
                QsciScintilla::SCI_SEARCHINTARGET, static_cast<unsigned long>(from.size()), from.constData());
            if (found < 0) break;
            editor_.SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(phi.size()),
                                  phi.constData());
            // Goes on behind the inserted φ. A ⌀ found at byte 4 covers bytes 4 to 6; after the
            // replacement φ covers 4 and 5, and the search resumes at 6.
            start = found + phi.size();
        }
    }
    editor_.endUndoAction();
}

void NcProgramCommands::WriteProgram(const std::filesystem::path& path) {
    if (!HeldByItsFile()) return;
    std::error_code reason;
    if (!WriteNcProgramFile(path, editor_.text(), reason)) {
        ShowOpError(SaveFailureText(path, reason));
        return;
    }
    // Reached only after a successful write, so after a failure the program still counts as
    // modified and keeps its old name.
    editor_.setModified(false);
    SetProgramName(PathText(path));
    form_.RzStatusBar->SetSimpleText(ProgramName());
}

void NcProgramCommands::NcSaveButtonClick() {
    const QString unnamed = QStringLiteral("noname.") + Extension();
    // Only the bare default name takes the way through the NC folder below. With the extension NC
    // that is "noname.NC", while "/work/a.NC" is written where it lies.
    if (ProgramName() != unnamed) return WriteProgram(ToPath(ProgramName()));
    // Start-up makes only the default folder; one chosen in the settings may not be there yet.
    const std::filesystem::path folder(ConfigDlg->NcFolder);
    std::error_code reason;
    // Makes missing parent folders too and reports no error when the folder is already there.
    std::filesystem::create_directories(folder, reason);
    if (reason) return ShowOpError(SaveFailureText(folder / ToPath(unnamed), reason));
    WriteProgram(folder / ToPath(unnamed));
}

std::filesystem::path NcProgramCommands::ProgramPath() const {
    const std::filesystem::path name = ToPath(ProgramName());
    // A name with any folder part is taken as it stands: "/work/a.NC" stays, while "a.NC" becomes
    // a file in the NC folder.
    return name.has_parent_path() ? name : ToPath(FolderEditText()) / name;
}

void NcProgramCommands::NcSaveAsButtonClick() {
    const QString ext = Extension();
    const std::optional<QString> chosen = Ui().SaveFileName(
        QStringLiteral("名前を付けて保存"), PathText(ProgramPath()), DialogFilter(ProgramFileType(ext)));
    if (!chosen) return;
    // The extension is settled before the check for an existing file, so the question about
    // overwriting concerns the very path that is written.
    const std::filesystem::path path =
        WithDefaultExtension(ToPath(*chosen), (QStringLiteral(".") + ext).toStdString());
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !ConfirmOverwrite(path)) return;
    WriteProgram(path);
}

void NcProgramCommands::SeqnNoButtonClick() {
    if (Ui().MessageBox(Program::LangText(0xB304), SystemMessageCaption, MsgButtons::OkCancel,
                        MsgIcon::Question) != MsgResult::Ok)
        return;
    // Groups all insertions so that one undo removes every number.
    editor_.beginUndoAction();
    int counter = 0;
    for (int line = 0; line < editor_.lines(); ++line) {
        const QString text = LineText(editor_, line);
        // Only exact matches are skipped: a line of blanks or one such as "%1" gets a number. The
        // skipped lines use up no number, so "%", "G00", "", "G01" become "%", "N000G00", "",
        // "N001G01".
        if (text.isEmpty() || text == QLatin1String("%")) continue;
        // Three digits are the least, not the limit: after N999 comes N1000. Inserting within a
        // line leaves the number of lines unchanged, so the loop's bound holds.
        editor_.insertAt(QStringLiteral("N%1").arg(counter++, 3, 10, QLatin1Char('0')), line, 0);
    }
    editor_.endUndoAction();
}

void NcProgramCommands::NcPrintButtonClick() {
    if (Ui().MessageBox(Program::LangText(0xC025), SystemMessageCaption, MsgButtons::OkCancel,
                        MsgIcon::Information) != MsgResult::Ok)
        return;
    // The print setup's PDF file is the drawing's: the program never goes there unasked.
    if (PrintForm->Printer.outputFormat() == QPrinter::PdfFormat) return PrintIntoPdfFile();
    // The printer the print preview's printer setup chose, or the system's default.
    QsciPrinter printer(QPrinter::HighResolution);
    // Only the name is taken over from the print setup; other choices made there, such as the
    // paper, are not copied to this printer.
    printer.setPrinterName(PrintForm->Printer.printerName());
    if (!PrintNcProgram(editor_, printer)) ReportPrintFailed(printer.printerName());
}

void NcProgramCommands::PrintIntoPdfFile() {
    const std::filesystem::path program = ProgramPath();
    const std::optional<std::filesystem::path> file =
        AskExportPath(program, ".pdf", 0x760, program.parent_path());
    if (!file) return;
    std::error_code reason;
    if (PrintNcProgramToPdf(editor_, *file, reason))
        ReportPdfPrinted(PathText(*file));
    else
        ReportPrintFailed(PathText(*file), WriteFailureReason(reason));
}

// Shared by the paper and the PDF route, so both look alike. The caller chooses the printer or
// output file beforehand; margins, magnification and colours are set here.
bool PrintNcProgram(QsciScintilla& editor, QsciPrinter& printer) {
    printer.setColorMode(QPrinter::GrayScale);
    printer.setPageMargins(QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
    printer.setMagnification(0);
    // This setting stays with the editor for later prints but does not alter its colours on the
    // screen.
    editor.SendScintilla(QsciScintilla::SCI_SETPRINTCOLOURMODE, QsciScintilla::SC_PRINT_BLACKONWHITE);
    return printer.printRange(&editor) != 0;
}

bool PrintNcProgramToPdf(QsciScintilla& editor, const std::filesystem::path& file, std::error_code& reason) {
    // The X's are replaced to form a unique name, and the file is deleted when temp goes out of
    // scope, whether or not the print succeeded.
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/lorvex-print-XXXXXX.pdf"));
    std::string bytes;
    if (temp.open()) {
        QsciPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temp.fileName());
        // The bytes are read back only after the print has succeeded, and the target is touched
        // only after that. ReplaceFileContents then gives its own reason on failure.
        if (PrintNcProgram(editor, printer) &&
            ReadRegularFile(QFile::encodeName(temp.fileName()).toStdString(), bytes))
            return ReplaceFileContents(
                file, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), reason);
    }
    // Reached when the temporary file could not be opened, printed or read back. These steps leave
    // no error code of their own, so a general input/output error stands for them.
    reason = std::make_error_code(std::errc::io_error);
    return false;
}
