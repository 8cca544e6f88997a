#pragma once

#include <filesystem>

// The folder of the automatic backups inside the drawing folder: "BackUp", or, where there is none, the
// folder of that name in another case (earlier versions made "BACKUP"), so that the backups stay in one
// folder on a file system that tells the cases apart.
std::filesystem::path BackupFolder(const std::filesystem::path& drawingFolder);
