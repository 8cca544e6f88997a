/*
 * Plays the user for the program under test: a question is recorded first, then answered from the
 * front of the queue, so the test must queue its answers in the order of the questions. A script
 * that does not fit fails the test in either direction, in Next when an answer is lacking or of
 * the wrong kind, in the destructor when some are left over.
 */
#include "support/ScriptedUi.h"

#include "files/CADDialog.h"

#include <QDialog>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace test_support {

ScriptedUi::ScriptedUi() {
    SetUi(this);
}

// The program is detached first, so it cannot call an object that is going away.
ScriptedUi::~ScriptedUi() {
    SetUi(nullptr);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers were never asked for";
}

// The failures do not end the test; the program carries on with the fallback. An answer of the
// wrong kind is used up as well, so those behind it stay in step with their questions.
template <class T> T ScriptedUi::Next(const T& fallback) {
    if (answers_.empty()) {
        ADD_FAILURE() << "the program asked the user something the test did not script";
        return fallback;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    if (const T* value = std::get_if<T>(&answer)) return *value;
    ADD_FAILURE() << "the scripted answer is of another kind than the question";
    return fallback;
}

MsgResult ScriptedUi::MessageBox(const QString& text, const QString& caption, MsgButtons buttons,
                                 MsgIcon icon) {
    boxes.push_back({text, caption, buttons, icon});
    // A box with only an OK button has one outcome, so it takes nothing from the queue and needs
    // no scripted answer.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return Next<MsgResult>(MsgResult::Cancel);
}

std::optional<QString> ScriptedUi::NextText(const QString& caption) {
    questions.push_back(caption);
    return Next<std::optional<QString>>(std::nullopt);
}

std::optional<QString> ScriptedUi::OpenFileName(const QString& caption, const QString&, const QString&) {
    return NextText(caption);
}

std::optional<QString> ScriptedUi::SaveFileName(const QString& caption, const QString& dir, const QString&) {
    proposedFiles.push_back(dir);
    return NextText(caption);
}

std::optional<QString> ScriptedUi::ExecFileDialog(QFileDialog& dialog) {
    // Null for an ordinary file dialog, which then records no preview colour and an empty path.
    // The dialog is only read here, never shown.
    const auto* preview = qobject_cast<const TCADOpenDialog*>(&dialog);
    fileDialogs.push_back({dialog.metaObject()->className(), dialog.directory().path(),
                           dialog.selectedFiles(), dialog.nameFilters(), dialog.defaultSuffix(),
                           dialog.acceptMode() == QFileDialog::AcceptSave,
                           preview ? std::optional<uint32_t>(preview->Color) : std::nullopt,
                           preview ? preview->TitlePath : std::filesystem::path()});
    return NextText(dialog.windowTitle());
}

std::optional<QString> ScriptedUi::ChooseFolder(const QString& caption, const QString&) {
    return NextText(caption);
}

std::optional<uint32_t> ScriptedUi::ChooseColor(uint32_t) {
    questions.push_back("colour");
    return Next<std::optional<uint32_t>>(std::nullopt);
}

std::optional<QFont> ScriptedUi::ChooseFont(const QFont&) {
    questions.push_back("font");
    return Next<FontChoice>({}).font;
}

std::optional<QString> ScriptedUi::InputText(const QString& caption, const QString&, const QString& initial,
                                             QPoint) {
    initialTexts.push_back(initial);
    return NextText(caption);
}

int ScriptedUi::ExecDialog(QDialog& dialog) {
    questions.push_back(dialog.windowTitle());
    // The answer has left the queue before the script runs, so questions the script itself sets
    // off take the answers after it. An empty script, as in the fallback, counts as the user
    // cancelling.
    const DialogScript script = Next<DialogScript>({});
    return script ? script(dialog) : int(QDialog::Rejected);
}

} // namespace test_support
