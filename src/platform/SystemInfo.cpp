/*
 * Fills one record from Qt's view of the host and from /proc/meminfo, which is read anew for each
 * memory figure.
 */
#include "platform/SystemInfo.h"

#include <QSysInfo>
#include <QtGlobal>
#include <fstream>
#include <string>

namespace {

// A "<Name>: <n> kB" line of /proc/meminfo, in bytes; 0 when missing.
uint64_t MemInfoBytes(const std::string& name) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    // Splitting at whitespace, "MemTotal: 2048 kB" gives 2048 * 1024 = 2097152. A file that cannot
    // be opened ends the loop at once.
    while (in >> key >> kilobytes >> unit)
        if (key == name + ":") return kilobytes * 1024;
    return 0;
}

} // namespace

SystemInfo ReadSystemInfo() {
    SystemInfo info;
    info.computerName = QSysInfo::machineHostName();
    info.osName = QSysInfo::prettyProductName();
    info.osVersion = QSysInfo::kernelVersion();
    info.qtVersion = QString::fromLatin1(qVersion());
    info.totalMemory = MemInfoBytes("MemTotal");
    info.availableMemory = MemInfoBytes("MemAvailable");
    return info;
}
