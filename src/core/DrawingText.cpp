/*
 * Checks typed text for characters the drawing's encoding lacks before converting it, so a refused
 * text yields nothing instead of a damaged copy.
 */
#include "core/DrawingText.h"

#include "core/UnheldCharacters.h"
#include "platform/Codec.h"

bool RefuseUnconvertible(const QString& text) {
    return RefuseCharacters(0x0038, Codec::Unconvertible(text));
}

std::optional<std::string> DrawingTextOf(const QString& typed) {
    if (RefuseUnconvertible(typed)) return std::nullopt;
    return Codec::FromQString(typed);
}
