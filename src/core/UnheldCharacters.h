#pragma once

#include <QString>

// Texts the user types or chooses for a file that holds its texts as CP932 (the drawing, the settings
// file, an NC program): a character CP932 has no code for (⌀, 𠮷, emoji) would become "?" on the way in.

// The characters, each in brackets, so that a blank or a mark that is hard to see still shows where it
// stands.
QString NamedCharacters(const QString& characters);

// When there are characters: a beep and the text of messageId with the characters named below it, and
// true. The caller then takes nothing and leaves what was typed where the user can change it.
bool RefuseCharacters(int messageId, const QString& characters);

// The characters of text that the settings file cannot hold as they stand, each once. A name (of a
// folder, a file, a font) must come back as it was to find what it names again, so for names the
// characters that the file holds in another form (〜 as ～) count too.
QString UnheldInSettings(const QString& text, bool name);
// Refuses text that holds such characters, with message 0x0050 (RefuseCharacters).
bool RefuseUnheldSetting(const QString& text, bool name);
