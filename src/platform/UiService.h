#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class QDialog;
class QFileDialog;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

// Every beep, message box and modal question of the program goes through this service, so that
// tests can answer them from a script instead of opening a modal loop.
class UiService {
public:
    virtual ~UiService() = default;

    virtual void Beep() = 0;
    virtual MsgResult MessageBox(const QString& text, const QString& caption, MsgButtons buttons,
                                 MsgIcon icon) = 0;
    // `filter` in Qt's form ("Drawings (*.lv1);;All files (*)"); nothing when the user cancels.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QString& dir,
                                                const QString& filter) = 0;
    virtual std::optional<QString> SaveFileName(const QString& caption, const QString& dir,
                                                const QString& filter) = 0;
    // Runs a file dialog of the program modally: the chosen file's full path, nothing on cancel.
    virtual std::optional<QString> ExecFileDialog(QFileDialog& dialog) = 0;
    virtual std::optional<QString> ChooseFolder(const QString& caption, const QString& dir) = 0;
    // Colours are 0x00BBGGRR.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // The font dialog; nothing when the user cancels.
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    // A one-line text prompt; `at` is the screen position of its top-left corner.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                             const QString& initial, QPoint at) = 0;
    // Shows a dialog of the program modally; its result (QDialog::Accepted or Rejected).
    virtual int ExecDialog(QDialog& dialog) = 0;
};

// The service in force; the Qt dialogs unless a test installed its own.
UiService& Ui();
// Installs `service` (not owned); nullptr brings back the Qt dialogs.
void SetUi(UiService* service);
