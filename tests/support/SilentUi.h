#pragma once

#include "platform/UiService.h"

#include <QDialog>

namespace test_support {

// A user-interaction service that answers at once without a word: OK to a message, yes to a question,
// cancel to every dialog and file or value chooser. For runs no one watches (benchmarks, fuzz targets),
// where a refusal must cost what it costs a user and end as it ends for one. Installs itself for its
// lifetime.
class SilentUi final : public UiService {
public:
    SilentUi() { SetUi(this); }
    ~SilentUi() override { SetUi(nullptr); }
    SilentUi(const SilentUi&) = delete;
    SilentUi& operator=(const SilentUi&) = delete;

    void Beep() override {}
    MsgResult MessageBox(const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
    }
    std::optional<QString> OpenFileName(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> ExecFileDialog(QFileDialog&) override { return {}; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> ChooseColor(uint32_t) override { return {}; }
    std::optional<QFont> ChooseFont(const QFont&) override { return {}; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&, QPoint) override {
        return {};
    }
    int ExecDialog(QDialog&) override { return QDialog::Rejected; }
};

} // namespace test_support
