#pragma once

#include <QString>
#include <cstdint>

// What the machine reports about itself, for the system-information box.
struct SystemInfo {
    QString computerName;
    QString osName;               // distribution and release, e.g. "Debian GNU/Linux 12 (bookworm)"
    QString osVersion;            // kernel release
    QString qtVersion;            // the widget library in use
    uint64_t totalMemory = 0;     // bytes of physical memory
    uint64_t availableMemory = 0; // bytes free for new work
};

SystemInfo ReadSystemInfo();
