/*
 * Checks that registering a file type writes a desktop entry and a MIME package below a data
 * folder, runs the desktop tools found on PATH, and that unregistering takes the files away again.
 * Each test gets a fixture with its own temporary folder and a PATH reduced to one bin folder in
 * it, so a tool counts as installed when the test has put it there. Scripted tools append their
 * calls to one log, which lets tests check arguments and order. The last tests cover how the data
 * folder is chosen and the path from a dialog button to the files and message box.
 */
#include "app/config/FileTypeRegistration.h"
#include "core/Program.h"

#include "app/config/Config.h"
#include "app/mainform/MainForm.h"
#include "core/LanguageTable.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

// Sets environment variables for one test and gives the old values back afterwards.
class EnvironmentGuard {
public:
    // A saved entry without a value stands for a variable that did not exist, so it is unset
    // again; writing an empty string instead would leave it defined.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_)
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
    }
    void Set(const char* name, const std::optional<QByteArray>& value) {
        // The old value is stored on the first change of a name alone. A test that sets
        // XDG_DATA_HOME three times therefore still gets back the value from before the test, not
        // its own second one.
        if (!saved_.count(name))
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

// GoogleTest builds a new fixture object for each test, so files, log and environment changes do
// not carry over from one test to the next.
class FileTypeRegistrationTest : public testing::Test {
protected:
    FileTypeRegistrationTest() {
        // The folder must exist before FakeTool or a symlink puts anything into it.
        fs::create_directories(Bin());
        // Only the tools a test puts into its own folder are found; the user's files stay untouched.
        env.Set("PATH", QByteArray::fromStdString(Bin().string()));
        env.Set("XDG_CONFIG_HOME", QByteArray::fromStdString((Root() / "config").string()));
    }

    fs::path Root() const { return dir.path().toStdString(); }
    fs::path Bin() const { return Root() / "bin"; }
    fs::path Data() const { return Root() / "share"; }
    fs::path Log() const { return Root() / "tools.log"; }

    // A stand-in for a desktop tool that logs its arguments and exits with the given code.
    void FakeTool(const std::string& name, int exitCode = 0) {
        const fs::path tool = Bin() / name;
        // The shell is named by its absolute path and the script needs no other program, so it
        // runs although PATH holds nothing but the bin folder. Appending keeps the calls of
        // several tools in order. $* joins the arguments with spaces, so the log does not show
        // where one argument ends.
        WriteAll(tool, "#!/bin/sh\necho \"" + name + " $*\" >> '" + Log().string() + "'\nexit " +
                           std::to_string(exitCode) + "\n");
        // Without the execute permission the script would not be found as a program.
        fs::permissions(tool, fs::perms::owner_all);
    }

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first: the environment is restored before the folder
    // it points to is deleted.
    EnvironmentGuard env;
};

TEST_F(FileTypeRegistrationTest, WritesADesktopEntryAndAMimePackageForEachType) {
    struct Case {
        RegisteredFileType type;
        const char* desktop;
        const char* package;
        const char* mimeType;
        const char* glob;
        const char* description;
    };
    // No tool is installed here, so this also shows that registration succeeds when the desktop
    // tools are missing. The space in the program path is what brings the quotes into the expected
    // Exec line.
    for (const Case& c : {Case{RegisteredFileType::Drawing, "lorvex-lv1.desktop", "lorvex-lv1.xml",
                               "application/x-lorvex-drawing", "*.lv1", "ロルベクス図面"},
                          Case{RegisteredFileType::Dxf, "lorvex-dxf.desktop", "lorvex-dxf.xml",
                               "image/vnd.dxf", "*.dxf", "DXFファイル"}}) {
        QString error;
        ASSERT_TRUE(RegisterFileType(c.type, "/opt/cad tools/lorvex", Data(), error)) << error.toStdString();
        // The entry is compared as a whole, so a changed key order or an added line fails here,
        // while the package below is searched for three fragments.
        EXPECT_EQ(ReadAll(Data() / "applications" / c.desktop),
                  std::string("[Desktop Entry]\nType=Application\nName=Lorvex\nComment=") + c.description +
                      "\nExec=\"/opt/cad tools/lorvex\" %f\nMimeType=" + c.mimeType +
                      ";\nNoDisplay=true\nTerminal=false\n");
        const std::string package = ReadAll(Data() / "mime" / "packages" / c.package);
        EXPECT_NE(package.find(std::string("<mime-type type=\"") + c.mimeType + "\">"), std::string::npos);
        EXPECT_NE(package.find(std::string("<glob pattern=\"") + c.glob + "\"/>"), std::string::npos);
        EXPECT_NE(package.find(std::string("<comment>") + c.description + "</comment>"), std::string::npos);
    }
}

TEST_F(FileTypeRegistrationTest, ExecValuesQuoteAndEscapeWhatTheDesktopWouldSplitOrExpand) {
    // For the last case, the C++ literal holds one backslash: quoting makes it two and the file's
    // own escaping makes it four. For $HOME, quoting gives \$HOME and the file then holds \\$HOME.
    // A percent sign is doubled because a single one starts a field code such as %f, and it needs
    // no quotes.
    const std::vector<std::pair<std::string, QString>> cases = {
        {"/opt/lorvex/lorvex", "/opt/lorvex/lorvex %f"},
        {"/home/a b/lorvex", "\"/home/a b/lorvex\" %f"},
        {"/home/図面/lorvex", "/home/図面/lorvex %f"},
        {"/x/100%/lorvex", "/x/100%%/lorvex %f"},
        // Inside quotes $ and " take a backslash, and every backslash is doubled again for the file.
        {"/x/$HOME \"q\"/lorvex", R"("/x/\\$HOME \\"q\\"/lorvex" %f)"},
        {"/x/back\\slash/lorvex", R"("/x/back\\\\slash/lorvex" %f)"},
    };
    for (const auto& [program, exec] : cases) EXPECT_EQ(DesktopExecValue(program), exec) << program;
}

TEST_F(FileTypeRegistrationTest, RunsTheInstalledDesktopToolsAfterWriting) {
    for (const char* tool : {"update-mime-database", "update-desktop-database", "xdg-mime"}) FakeTool(tool);
    QString error;
    ASSERT_TRUE(RegisterFileType(RegisteredFileType::Dxf, "/opt/lorvex", Data(), error))
        << error.toStdString();
    // Comparing the whole log fixes the order as well: both databases are updated before xdg-mime
    // names the new entry as the default.
    EXPECT_EQ(ReadAll(Log()), "update-mime-database " + (Data() / "mime").string() + "\n" +
                                  "update-desktop-database " + (Data() / "applications").string() + "\n" +
                                  "xdg-mime default lorvex-dxf.desktop image/vnd.dxf\n");
}

TEST_F(FileTypeRegistrationTest, AnInstalledToolThatFailsMakesTheRegistrationFail) {
    FakeTool("update-mime-database");
    FakeTool("update-desktop-database", 3);
    FakeTool("xdg-mime");
    QString error;
    EXPECT_FALSE(RegisterFileType(RegisteredFileType::Drawing, "/opt/lorvex", Data(), error));
    EXPECT_TRUE(error.startsWith("update-desktop-database")) << error.toStdString();
    EXPECT_TRUE(error.contains("exit 3")) << error.toStdString();
    // xdg-mime is installed and would have logged its call, so its absence shows that the sequence
    // stops at the first failing tool.
    EXPECT_EQ(ReadAll(Log()).find("xdg-mime"), std::string::npos);
}

TEST_F(FileTypeRegistrationTest, AFolderThatCannotBeCreatedIsAFailure) {
    WriteAll(Root() / "plain", "a file, not a folder");
    // A path below a regular file cannot be created whatever rights the user has, so the failure
    // does not depend on permissions.
    const fs::path data = Root() / "plain" / "share";
    QString error;
    EXPECT_FALSE(RegisterFileType(RegisteredFileType::Drawing, "/opt/lorvex", data, error));
    EXPECT_TRUE(error.contains("plain")) << error.toStdString();
    EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(FileTypeRegistrationTest, RegisteringTwiceGivesTheSameFilesAndRemovingUndoesIt) {
    QString error;
    ASSERT_TRUE(RegisterFileType(RegisteredFileType::Drawing, "/opt/lorvex", Data(), error));
    ASSERT_TRUE(RegisterFileType(RegisteredFileType::Dxf, "/opt/lorvex", Data(), error));
    const std::string first = ReadAll(Data() / "applications" / "lorvex-lv1.desktop");
    ASSERT_TRUE(RegisterFileType(RegisteredFileType::Drawing, "/opt/lorvex", Data(), error));
    EXPECT_EQ(ReadAll(Data() / "applications" / "lorvex-lv1.desktop"), first);

    // The tools are added after the registrations, so whatever the log holds comes from the
    // removal.
    FakeTool("update-mime-database");
    FakeTool("update-desktop-database");
    ASSERT_TRUE(UnregisterFileType(RegisteredFileType::Drawing, Data(), error)) << error.toStdString();
    EXPECT_FALSE(fs::exists(Data() / "applications" / "lorvex-lv1.desktop"));
    EXPECT_FALSE(fs::exists(Data() / "mime" / "packages" / "lorvex-lv1.xml"));
    EXPECT_TRUE(fs::exists(Data() / "applications" / "lorvex-dxf.desktop"));
    EXPECT_TRUE(fs::exists(Data() / "mime" / "packages" / "lorvex-dxf.xml"));
    EXPECT_NE(ReadAll(Log()).find("update-mime-database"), std::string::npos);
    // Nothing left to remove is no failure.
    EXPECT_TRUE(UnregisterFileType(RegisteredFileType::Drawing, Data(), error));
    EXPECT_TRUE(UnregisterFileType(RegisteredFileType::Dxf, Root() / "never-registered", error));
}

TEST_F(FileTypeRegistrationTest, TheMimeDatabaseLearnsTheDrawingExtension) {
    // The search folders are given explicitly because the fixture's PATH no longer leads to the
    // system's tools.
    const QString tool = QStandardPaths::findExecutable("update-mime-database", {"/usr/bin", "/bin"});
    if (tool.isEmpty()) GTEST_SKIP() << "update-mime-database is not installed";
    fs::create_symlink(tool.toStdString(), Bin() / "update-mime-database");
    QString error;
    ASSERT_TRUE(RegisterFileType(RegisteredFileType::Drawing, "/opt/lorvex", Data(), error))
        << error.toStdString();
    // Lines in globs2 begin with a weight, so the search starts at the MIME type.
    EXPECT_NE(ReadAll(Data() / "mime" / "globs2").find("application/x-lorvex-drawing:*.lv1"),
              std::string::npos);
    ASSERT_TRUE(UnregisterFileType(RegisteredFileType::Drawing, Data(), error)) << error.toStdString();
    // Deleting the package file would not change globs2 by itself; the entry goes away because
    // unregistering runs the tool again.
    EXPECT_EQ(ReadAll(Data() / "mime" / "globs2").find("lorvex"), std::string::npos);
}

TEST_F(FileTypeRegistrationTest, TheDataFolderFollowsTheXdgRules) {
    env.Set("HOME", "/home/user");
    env.Set("XDG_DATA_HOME", "/data/here");
    EXPECT_EQ(UserDataFolder(), fs::path("/data/here"));
    // The XDG rules accept absolute paths only, so a relative value counts as unset and the folder
    // below HOME is used.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(UserDataFolder(), fs::path("/home/user/.local/share"));
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(UserDataFolder(), fs::path("/home/user/.local/share"));
    env.Set("HOME", std::nullopt);
    // With neither variable set there is no folder to name, and the result is empty instead of a
    // guessed path.
    EXPECT_EQ(UserDataFolder(), std::nullopt);
}

TEST_F(FileTypeRegistrationTest, TheDialogButtonsRegisterTheRunningProgramAndSayHowItWent) {
    Program::SetAppDir(Root());
    LangTable().LoadFromFile(fs::path(LORVEX_SOURCE_DIR) / "data" / "lang" / "Japanese.txt");
    ScriptedUi ui;
    TConfigDlg dlg;

    // The buttons take their target folder from the environment, so this must be set before the
    // click to keep the entry out of the user's real data folder.
    env.Set("XDG_DATA_HOME", QByteArray::fromStdString(Data().string()));
    dlg.SetQx7Button->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x549));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Information);
    // The registered program is the application folder set above joined with the file name of the
    // running executable, here the test binary. The unquoted Exec line expected below holds as
    // long as the temporary path needs no quoting.
    const std::string program =
        (Root() / QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()).string();
    EXPECT_NE(ReadAll(Data() / "applications" / "lorvex-lv1.desktop").find("Exec=" + program + " %f\n"),
              std::string::npos);

    WriteAll(Root() / "plain", "a file, not a folder");
    env.Set("XDG_DATA_HOME", QByteArray::fromStdString((Root() / "plain" / "share").string()));
    dlg.SetDxfButton->click();
    ASSERT_EQ(ui.boxes.size(), 2u);
    // The failure box shows the translated text first and the details after a line break, so the
    // check covers the fixed beginning.
    EXPECT_TRUE(ui.boxes[1].text.startsWith(Program::LangText(0x54A) + "\n"))
        << ui.boxes[1].text.toStdString();
    EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Error);
    EXPECT_FALSE(fs::exists(Data() / "applications" / "lorvex-dxf.desktop"));
    // The language table is shared beyond this test, so the loaded texts are cleared.
    LangTable().SetLines({});
}

} // namespace
