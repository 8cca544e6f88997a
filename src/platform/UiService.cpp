/*
 * Answers the program's message boxes and modal questions with Qt's dialogs; those built here take
 * the window active at that moment as parent. Calls come in through Ui(), which hands out the
 * object given to SetUi or else one built-in service. Qt's answers are turned into the interface's
 * own enums and optionals, so a cancelled choice reaches the caller as an empty optional.
 */
#include "platform/UiService.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class QtUiService final : public UiService {
public:
    void Beep() override { QApplication::beep(); }

    MsgResult MessageBox(const QString& text, const QString& caption, MsgButtons buttons,
                         MsgIcon icon) override {
        QMessageBox box(ToQtIcon(icon), caption, text, ToQtButtons(buttons), QApplication::activeWindow());
        // As the system's own boxes allow, a report's numbers can be selected and copied.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A computation under the busy cursor may report before it ends: the box takes the ordinary one.
        const bool busy = QGuiApplication::overrideCursor() != nullptr;
        // Override cursors form a stack: the arrow goes on top of the busy cursor, and the restore
        // after exec takes off just that one. The flag is kept from before the push, so push and
        // restore stay paired.
        if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const int answer = box.exec();
        if (busy) QGuiApplication::restoreOverrideCursor();
        switch (answer) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        // Cancel and any answer without a case of its own end here.
        default:
            return MsgResult::Cancel;
        }
    }

    std::optional<QString> OpenFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override {
        // Qt returns an empty name on cancel, which NonEmpty turns into an empty optional.
        return NonEmpty(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter));
    }

    std::optional<QString> SaveFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override {
        // The program asks its own overwrite question where it wants one.
        return NonEmpty(QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter,
                                                     nullptr, QFileDialog::DontConfirmOverwrite));
    }

    std::optional<QString> ExecFileDialog(QFileDialog& dialog) override {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // value(0) gives an empty string for an empty list, where an index would be out of range.
        return NonEmpty(dialog.selectedFiles().value(0));
    }

    std::optional<QString> ChooseFolder(const QString& caption, const QString& dir) override {
        return NonEmpty(QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir));
    }

    std::optional<uint32_t> ChooseColor(uint32_t initial) override {
        // Red sits in the lowest byte: 0x00FF8000 is red 0x00, green 0x80, blue 0xFF. The top byte
        // is dropped here and is 0 in the result.
        QColor chosen =
            QColorDialog::getColor(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF),
                                   QApplication::activeWindow());
        // An invalid colour is how Qt reports a cancel; black is valid and passes.
        if (!chosen.isValid()) return std::nullopt;
        return uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
    }

    std::optional<QFont> ChooseFont(const QFont& initial) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
        // The flag alone tells a cancel, since getFont then returns a font as well.
        if (!ok) return std::nullopt;
        return chosen;
    }

    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& initial,
                                     QPoint at) override {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(initial);
        dialog.move(at);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // Not sent through NonEmpty: an accepted empty text is an answer, distinct from a cancel.
        return dialog.textValue();
    }

    int ExecDialog(QDialog& dialog) override { return dialog.exec(); }

private:
    static std::optional<QString> NonEmpty(const QString& s) {
        if (s.isEmpty()) return std::nullopt;
        return s;
    }
    static QMessageBox::Icon ToQtIcon(MsgIcon icon) {
        switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            // Leaves the switch for the return below it, which also covers a value outside the
            // enum.
            break;
        }
        return QMessageBox::NoIcon;
    }
    static QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
        switch (buttons) {
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok:
            break;
        }
        return QMessageBox::Ok;
    }
};

UiService* installed = nullptr;

} // namespace

UiService& Ui() {
    // Built on the first call and kept until the program ends. A reference held by a caller does
    // not follow a later SetUi, so Ui() is to be asked anew.
    static QtUiService qtService;
    return installed ? *installed : qtService;
}

void SetUi(UiService* service) {
    installed = service;
}
