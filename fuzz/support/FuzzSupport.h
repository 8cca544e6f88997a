#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// What every target needs around the code it drives. Each starts (in LLVMFuzzerInitialize) with a Qt
// application on the offscreen platform, as texts, images and widgets need; with a user interaction that
// answers every box with its first button and cancels every dialog, as no one is there to ask; and
// with ScratchFolder as the program folder.

// A folder of this process's own, for the files a target hands to a reader by name.
const std::filesystem::path& ScratchFolder();

// Replaces the file with the bytes; aborts when it cannot be written.
void WriteScratchFile(const std::filesystem::path& path, const uint8_t* data, size_t size);
