#pragma once

#include "platform/SystemInfo.h"

#include <QSize>
#include <QString>

// The text of the system-information box: the computer's name, the operating system and its
// version, the widget library's version, the memory and the screen size, each line after its label
// from the language file.
QString SystemInfoText(const SystemInfo& info, QSize screen);
