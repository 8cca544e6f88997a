#pragma once

#include "app/ConfigSettings.h"

#include <QDialog>

// The settings dialog, and the program-wide settings object: every subsystem reads the settings as
// ConfigDlg->Field at the moment it needs them.
class TConfigDlg : public QDialog, public ConfigSettings {
    Q_OBJECT
public:
    // Runs FormCreate: TMainForm::AppDir and TMainForm::IniFileName must be set before.
    explicit TConfigDlg(QWidget* parent = nullptr);

    void FormCreate();
    // Reads the settings file TMainForm::IniFileName into the fields.
    void LoadSettings();
    using ConfigSettings::LoadSettings;
};

extern TConfigDlg* ConfigDlg;
