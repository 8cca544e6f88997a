#pragma once

#include <QString>
#include <filesystem>
#include <optional>

// The file types the settings dialog can hand over to the program: its own drawings (".lv1") and
// DXF files (".dxf").
enum class RegisteredFileType { Drawing, Dxf };

// What a registration writes for a type: a desktop entry under applications/ and a shared-mime-info
// package under mime/packages/ of the user's data folder.
struct FileTypeEntry {
    const char* desktopFile; // file name of the desktop entry
    const char* mimePackage; // file name of the mime package
    const char* mimeType;
    const char* glob;
    const char* description;
};
const FileTypeEntry& FileTypeEntryOf(RegisteredFileType type);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share;
// nothing when neither is known.
std::optional<std::filesystem::path> UserDataFolder();

// The value of a desktop entry's Exec key that starts `program` with the opened file as its only
// argument. The path is quoted when it needs it, and escaped for the key's string rules.
QString DesktopExecValue(const std::filesystem::path& program);

// Makes `program` the desktop's opener of the file type: writes the desktop entry and the mime
// package into dataFolder, then runs update-mime-database, update-desktop-database and
// "xdg-mime default" where they are installed (a missing tool is skipped). False, with the reason in
// error, when a file cannot be written or an installed tool fails.
bool RegisterFileType(RegisteredFileType type, const std::filesystem::path& program,
                      const std::filesystem::path& dataFolder, QString& error);

// Removes what RegisterFileType wrote (what is missing already is no error) and updates the
// desktop's databases the same way.
bool UnregisterFileType(RegisteredFileType type, const std::filesystem::path& dataFolder, QString& error);
