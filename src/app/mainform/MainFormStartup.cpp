#include "app/About.h"
#include "app/ComponentTag.h"
#include "app/FontNameComboBox.h"
#include "app/FormPnl.h"
#include "app/ToolBar.h"
#include "app/config/Config.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/OpenDrawing.h"
#include "cam/commands/ContourOffsetCommands.h"
#include "cam/path/ContourChain.h"
#include "core/BackupFolder.h"
#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "core/ReplaceFile.h"
#include "core/UnheldCharacters.h"
#include "engine/DrawForm.h"
#include "files/MRUfiles.h"
#include "platform/Cursors.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

void TMainForm::FormCreate() {
    // The program's own file dialogs: only those take the drawing previews.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Cursors::Load();
    if (Program::AppDir.empty()) Program::SetAppDir(QCoreApplication::applicationDirPath().toStdString());

    if (Program::LoadLanguage()) {
        SetLanguageTexts();
    } else {
        // Without texts the program still runs, with the captions of its design; so is this message.
        Ui().MessageBox(QStringLiteral("言語ファイル（設定 CONFIG/Language）を読み込めません。フォルダ: ") +
                            QString::fromStdString((Program::AppDir / "Lang").string()),
                        QString(), MsgButtons::Ok, MsgIcon::Error);
    }
    MRUFiles->LoadFromIni(Program::IniFileName, "FileHistory");

    Dimension.Factor = 1.0;
    CurLineType = 0;
    CurLineWidth = 1;
    CurColor = -1;
    ContourOffsetDistance = 10.0;
    RepairTolerance = 0.1;

    CreateProgramFolders();
}

void TMainForm::CreateProgramFolders() {
    namespace fs = std::filesystem;
    const fs::path draw = Program::InAppDir(DefaultFolder::Lv1);
    // Each is made where it is missing, and the start goes on without one that cannot be made. Those are
    // told with the system's reason once the window is there; one inside a folder that could not be made
    // is not tried, its folder's reason tells.
    folderFailures_.clear();
    for (const fs::path& folder :
         {draw, BackupFolder(draw), Program::InAppDir(DefaultFolder::Dxf),
          Program::InAppDir(DefaultFolder::Symbol), Program::InAppDir(DefaultFolder::Title),
          Program::InAppDir(DefaultFolder::Nc)}) {
        std::error_code ec, parent;
        if (fs::is_directory(folder, ec) || fs::create_directory(folder, ec) ||
            !fs::is_directory(folder.parent_path(), parent))
            continue;
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        folderFailures_ += u'\n' + QString::fromStdString(folder.string()) + u'\n' + WriteFailureReason(ec);
    }
}

void TMainForm::FormShow() {
    const bool settingsFileExisted = std::filesystem::exists(Program::IniFileName);

    if (ConfigDlg->MaxMainWindow) setWindowState(windowState() | Qt::WindowMaximized);
    GridSwitchButton->setChecked(ConfigDlg->ShowGrid);
    ShowGridPitch(DrawForm->GridPitch);
    showHints_ = ConfigDlg->ShowHint;
    qApp->installEventFilter(this);

    VersionText = QStringLiteral("Ver") + QString::number(Tag).insert(1, u'.');
    if (::Tag(CommandStat) != 0) VersionText += QStringLiteral(".b") + QString::number(::Tag(CommandStat));
    AboutDlg->setWindowTitle(Program::LangText(0x0032));
    AboutDlg->VersionLabel->setText(Program::LangText(0x0000) + u' ' + VersionText);
    TitlePrefix = AboutDlg->VersionLabel->text() + QStringLiteral(" - ");
    DrawForm->SetCaption(ConfigDlg->InLv1Folder("NoName.lv1"));

    setAcceptDrops(true);
    ListenForHandOver();

    if (ConfigDlg->DimSetCenter) {
        DimCenterButton->setChecked(true);
        DimCenterButton->setIcon(ButtonImages::DimCenter(true));
        Dimension.Centred = true;
    }
    DimRoundButton->setIcon(ButtonImages::DimRound(ConfigDlg->DimExp));
    SetTag(DimRoundButton, ConfigDlg->DimExp);
    Dimension.Rounding = ConfigDlg->DimExp;

    VertPointButton->setChecked(ConfigDlg->VertPoint);
    CrossPointButton->setChecked(ConfigDlg->CrossPoint);
    SidePointButton->setChecked(ConfigDlg->SidePoint);
    PolePointButton->setChecked(ConfigDlg->PolePoint);
    CenterPointButton->setChecked(ConfigDlg->CenterPoint);
    OnPointButton->setChecked(ConfigDlg->OnPoint);

    CommandButtonName = QStringLiteral("Line00Button");
    CommandStat->setText(Line00Button->toolTip());
    ConnectDrawForm();
    ConnectNcView();
    AcCommandExecute(Line00Button);

    ReadWindowSettings(settingsFileExisted);
    FontComboBox->WriteValue(QString::fromStdString(ConfigDlg->Font));

    FormPanelCAD->SetFormName(QStringLiteral("DrawForm"));
    FormPanelView->SetFormName(QStringLiteral("NcForm"));
    if (QWidget* view = DrawingView()) view->setFocus();

    if (!CommandLine.isEmpty()) OpenDrawingFile(this, CommandLine.front());
    // Told over the window, once it is on the screen.
    if (!folderFailures_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            Ui().MessageBox(Program::LangText(0x003A) + folderFailures_, Program::MsgCaption, MsgButtons::Ok,
                            MsgIcon::Warning);
        });
}

bool TMainForm::WriteSettingsBeforeClosing() {
    if (!shown_) return true; // nothing read, nothing to keep
    std::error_code reason;
    if (WriteWindowSettings(reason)) {
        settingsHandled_ = true;
        return true;
    }
    const QString why = reason ? WriteFailureText(Program::LangText(0x054B), Program::IniFileName, reason)
                               : Program::LangText(0x0050) + u'\n' + NamedCharacters(UnheldWindowSettings());
    if (Ui().MessageBox(why + u'\n' + Program::LangText(0x0039), Program::MsgCaption, MsgButtons::YesNo,
                        MsgIcon::Warning) == MsgResult::Yes)
        settingsHandled_ = true;
    return settingsHandled_;
}

void TMainForm::FormDestroy() {
    // A window that was never shown never read its settings: writing its design values back would
    // overwrite them. A window that went without closing (the program ended otherwise) writes them now,
    // when nothing can be shown any more.
    if (!shown_ || settingsHandled_) return;
    std::error_code unseen;
    WriteWindowSettings(unseen);
}
