#pragma once

#include <filesystem>

// Yes to the question whether the existing file may be overwritten: its name, then message 0x304.
bool ConfirmOverwrite(const std::filesystem::path& file);
