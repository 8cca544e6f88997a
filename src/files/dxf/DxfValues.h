#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How DXF names, colour numbers and texts become the preview panel's codes and texts.

// The panel's line-type code of a line-type name: the first of a row of name fragments that the
// upper-cased name contains decides; anything else (BYLAYER, BYBLOCK among them) is solid.
uint8_t DxfLineTypeCode(std::string_view name);
// The panel colour code of a DXF colour number: the seven basic colours and 9 to 16 to the palette,
// a few others to their nearest palette entry, everything else (0, 8, 256, negative) to black.
uint8_t AciToPanelColor(int number);
// A text of a TEXT, ATTRIB or MTEXT with its diameter, degree and plus-minus codes made CP932
// characters. Double-byte characters are stepped over, so that a trail byte never starts a code.
std::string DecodeDxfText(std::string_view cp932);
// An MTEXT text without a leading width code ("\W" factor ";").
std::string WithoutWidthCode(std::string text);
// True when the name is `upper` in any case.
bool DxfNameIs(std::string_view name, std::string_view upper);
// A DXF name or text in CP932: UTF-8 where the file says so or the text is valid UTF-8 beyond ASCII,
// "\\U+" codes turned into their characters, else taken as CP932 already. What of a UTF-8 text CP932
// cannot hold is added to `lost`.
std::string DxfTextToCp932(std::string_view raw, bool utf8, std::string& lost);
// A CAD text with its diameter, degree, plus-minus and percent codes as CP932 characters, in this
// order over the whole text.
std::string CadTextCodes(std::string_view cp932);
// An MTEXT text without its formatting: paragraph breaks as blanks, stacked fractions as "a/b".
std::string PlainMText(std::string_view cp932);
