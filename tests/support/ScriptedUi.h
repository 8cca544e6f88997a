#pragma once

#include "platform/UiService.h"

#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace test_support {

// A user-interaction service for tests: answers come from a queue filled by the test, and every
// beep, box and question is recorded. Installs itself for its lifetime.
class ScriptedUi final : public UiService {
public:
    struct Box {
        QString text;
        QString caption;
        MsgButtons buttons;
        MsgIcon icon;
    };
    // What the user does in a dialog of the program: fills its fields and presses its buttons; returns
    // the dialog's result.
    using DialogScript = std::function<int(QDialog&)>;
    // The font dialog's answer, apart from the texts (a QFont converts from a QString).
    struct FontChoice {
        std::optional<QFont> font;
    };
    using Answer =
        std::variant<MsgResult, std::optional<QString>, std::optional<uint32_t>, DialogScript, FontChoice>;

    ScriptedUi();
    ~ScriptedUi() override;

    // The answers of the next boxes and dialogs, in the order they will be asked.
    void Queue(Answer answer) { answers_.push_back(std::move(answer)); }

    int beeps = 0;
    std::vector<Box> boxes;
    std::vector<QString> questions;     // captions of file, folder, colour, text and program dialogs
    std::vector<QString> initialTexts;  // what the text prompts offered
    std::vector<QString> proposedFiles; // what the save questions proposed, folder and name
    struct FileDialogSetup {
        QString className;
        QString folder;
        QStringList selected; // the proposed name, as a full path
        QStringList filters;
        QString defaultSuffix;
        bool save;
        // Of the dialogs that preview drawings: the preview's background and title-frame folder.
        std::optional<uint32_t> previewColor;
        std::filesystem::path titlePath;
    };
    std::vector<FileDialogSetup> fileDialogs; // what the program's file dialogs were given

    void Beep() override { ++beeps; }
    MsgResult MessageBox(const QString& text, const QString& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;
    // Answered like the file-name questions; the dialog's caption, folder and filters are recorded.
    std::optional<QString> ExecFileDialog(QFileDialog& dialog) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& dir) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& initial,
                                     QPoint at) override;
    int ExecDialog(QDialog& dialog) override;

private:
    template <class T> T Next(const T& fallback);
    std::optional<QString> NextText(const QString& caption);

    std::deque<Answer> answers_;
};

} // namespace test_support
