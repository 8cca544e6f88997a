/*
 * Looks for the backup folder whatever the case of its name, and returns the path "BackUp" without
 * creating it when there is none.
 */
#include "core/BackupFolder.h"

#include <cctype>
#include <string>

std::filesystem::path BackupFolder(const std::filesystem::path& drawingFolder) {
    const std::filesystem::path named = drawingFolder / "BackUp";
    std::error_code ec;
    if (std::filesystem::is_directory(named, ec)) return named;
    // A folder that cannot be read sets ec, which ends the search instead of throwing.
    for (std::filesystem::directory_iterator it(drawingFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "BACKUP" && it->is_directory(ec)) return it->path();
    }
    return named;
}
