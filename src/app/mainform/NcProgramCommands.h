#pragma once

#include <QString>
#include <filesystem>
#include <system_error>

class QsciPrinter;
class QsciScintilla;
class TMainForm;

// The NC program editor's own commands on the VIEW tab: new, open, save, save as, sequence
// renumbering and printing. The program is the editor's text; its file name is the NC view's caption,
// shown in the status bar after it changes. Files are CP932 text.
class NcProgramCommands {
public:
    explicit NcProgramCommands(TMainForm& form);

    // An empty program "noname." + extension in the NC folder, after asking about changes.
    void NcNewButtonClick();
    // A chosen file in place of the program, after asking about changes.
    void NcOpenButtonClick();
    // Writes under the program's name; a program never named goes to the NC folder, which is made
    // where it is missing.
    void NcSaveButtonClick();
    // Writes under a chosen name, which the program then takes.
    void NcSaveAsButtonClick();
    // Puts "N000", "N001", … in front of every block but the empty and the "%" lines; one undo step.
    void SeqnNoButtonClick();
    // Prints every page of the program on the printer of the print setup, after asking. Where that
    // printer writes PDF files (a machine without a printer), the program goes into a PDF file of its
    // own, which the user names; an existing one is replaced only when the user says so. Where the
    // print went, or why it could not be made, is said.
    void NcPrintButtonClick();

    QString ProgramName() const;
    // Whether the window may close over the program: yes when it has no unsaved changes, else the
    // user's answer to the question whether they may be lost.
    bool MayCloseProgram();

private:
    // The text of the file becomes the program, with the file's line ends for new lines; a file that
    // cannot be read is reported and changes nothing.
    void LoadProgram(const std::filesystem::path& path);
    // Yes when the program has no unsaved changes, else after a beep the user's answer to the question
    // of the message.
    bool ConfirmDiscardEdits(int questionMsg = 0x301);
    // Writes the program and names it after the file; a failed write is reported with the file and the
    // reason, and changes nothing. A program with characters CP932 lacks is not written (HeldByItsFile).
    void WriteProgram(const std::filesystem::path& path);
    // Whether the file can hold the program: at once when CP932 has every character of it. Where the
    // diameter marks ⌀, Ø and ø are all it lacks, the user is asked whether to write them as φ, and
    // they are changed in the editor on Yes; any other character is named and refused.
    bool HeldByItsFile();
    // φ for each diameter mark of the program, as one step of undo.
    void WriteDiameterMarksAsPhi();
    void SetProgramName(const QString& name);
    // The program's name with its folder: a bare name lies in the NC folder.
    std::filesystem::path ProgramPath() const;
    // The program into a PDF file the user names, proposed beside the program with its name.
    void PrintIntoPdfFile();
    QString Extension() const;
    // The NC folder as the settings dialog's box holds it.
    QString FolderEditText() const;

    TMainForm& form_;
    QsciScintilla& editor_;
};

// Prints the whole text of the editor on the printer: black on white, the margins 20 mm on the left
// and 10 mm elsewhere. False when the printer could not be started.
bool PrintNcProgram(QsciScintilla& editor, QsciPrinter& printer);
// Prints the whole text of the editor as PDF into a temporary file first, which then takes the place of
// file whole, so that a failed print leaves an existing file as it was. False when either failed, with
// why in reason.
bool PrintNcProgramToPdf(QsciScintilla& editor, const std::filesystem::path& file, std::error_code& reason);
