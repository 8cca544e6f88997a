/*
 * Builds the system-information text line by line, working out the memory load from the total and
 * available byte counts.
 */
#include "app/mainform/SystemInfoText.h"
#include "core/Program.h"

#include "app/mainform/MainForm.h"

namespace {

QString Megabytes(uint64_t bytes) {
    // Decimal megabytes, cut off rather than rounded: 1999999 bytes gives 1 MB.
    return QString::number(bytes / 1000000) + QStringLiteral(" MB");
}

} // namespace

QString SystemInfoText(const SystemInfo& info, QSize screen) {
    QString text;
    text += Program::LangText(0x0280) + QStringLiteral(" \n\n");
    text += Program::LangText(0x0281) + info.computerName + u'\n';
    text += info.osName.isEmpty() ? Program::LangText(0x0282) : QStringLiteral("OS : ") + info.osName;
    text += u'\n';
    text += Program::LangText(0x0283) + info.osVersion + u'\n';
    text += Program::LangText(0x0284) + info.qtVersion + u'\n';
    text += Program::LangText(0x0285) + Megabytes(info.totalMemory) + u'\n';
    text += Program::LangText(0x0286) + Megabytes(info.availableMemory) + u'\n';
    // More available than total counts as nothing used, since the unsigned difference would wrap
    // round to a huge number.
    const uint64_t used =
        info.totalMemory > info.availableMemory ? info.totalMemory - info.availableMemory : 0;
    // Adding half the total rounds to the nearest percent: 3 used of 8 gives 304 / 8 = 38. A zero
    // total gives 0 instead of a division by zero.
    const uint64_t load = info.totalMemory ? (used * 100 + info.totalMemory / 2) / info.totalMemory : 0;
    text += Program::LangText(0x0287) + QString::number(load) + QStringLiteral(" %\n");
    text += Program::LangText(0x0288) + QString::number(screen.width()) + QStringLiteral(" * ") +
            QString::number(screen.height()) + QStringLiteral(" Dot");
    return text;
}
