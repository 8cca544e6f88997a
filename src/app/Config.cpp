/*
 * Constructing the dialog loads its settings at once, so the main form's INI path must already be
 * set.
 */
#include "app/Config.h"

#include "app/MainForm.h"
#include "platform/IniFile.h"

TConfigDlg* ConfigDlg = nullptr;

TConfigDlg::TConfigDlg(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

void TConfigDlg::FormCreate() {
    LoadSettings();
}

void TConfigDlg::LoadSettings() {
    LoadSettings(IniFile(TMainForm::IniFileName), TMainForm::AppDir);
}
