#pragma once

#include <QString>
#include <optional>
#include <string>

// Texts the user types for the drawing, which holds its texts as CP932: a character CP932 has no code
// for (⌀, 𠮷, emoji) would become "?" on the way in.

// When text holds such characters, tells the user which, before anything is replaced, and returns true:
// the caller then takes nothing and leaves what was typed where the user can change it.
bool RefuseUnconvertible(const QString& text);

// The typed text as the drawing holds it; nothing where RefuseUnconvertible refused it.
std::optional<std::string> DrawingTextOf(const QString& typed);
