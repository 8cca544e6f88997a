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
#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "files/MRUfiles.h"
#include "platform/Cursors.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QLabel>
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
    const fs::path draw(DefaultFolder::Lv1);
    // Each is made where it is missing; one that cannot be made is told by its name with backslashes
    // ("DRAW\BACKUP"), and the start goes on.
    for (const fs::path& folder :
         {draw, draw / "BACKUP", fs::path(DefaultFolder::Dxf), fs::path(DefaultFolder::Symbol),
          fs::path(DefaultFolder::Title), fs::path(DefaultFolder::Nc)}) {
        std::error_code ec;
        if (fs::is_directory(Program::AppDir / folder, ec) ||
            fs::create_directory(Program::AppDir / folder, ec))
            continue;
        Ui().MessageBox(QStringLiteral("Cannot create ") +
                            QString::fromStdString(folder.string()).replace(u'/', u'\\') +
                            QStringLiteral(" directory..."),
                        QString(), MsgButtons::Ok, MsgIcon::Information);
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
}

void TMainForm::FormDestroy() {
    // A window that was never shown never read its settings: writing its design values back would
    // overwrite them.
    if (!shown_) return;
    const bool written = WriteWindowSettings() && MRUFiles->SaveToIni(Program::IniFileName, "FileHistory");
    if (!written)
        Ui().MessageBox(QStringLiteral("TMainForm::FormDestroy(TObject *Sender) Exceptio Error"),
                        Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
}
