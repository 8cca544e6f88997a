#pragma once

#include "core/LittleEndian.h"
#include "document/EntityRecord.h"
#include "files/drawing/DrawFileFormat.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class DrawDocument;

// One entity record as the drawing and transfer files store it: the head, the non-empty texts (cut to
// MaxEntityTextBytes on a character) and the payload, every position taken relative to origin. The
// caller passes only entities of a known kind.
void EncodeEntityRecord(ByteWriter& out, int headSize, const DrawDocument& doc, const tgDrawBase& e,
                        tgPoint origin);
// The same for an entity made outside a drawing, which has no texts, curve block or hatch list: a point,
// a line, a circle or an arc as it stands.
void EncodeUntextedRecord(ByteWriter& out, int headSize, const tgDrawBase& e);

// The drawing as a file of the format: the pages with their layers and every live entity. Sets the
// format word of the document's settings block first, since the block is stored as it is held.
std::vector<uint8_t> EncodeDrawing(DrawDocument& doc, DrawFileFormat format);

// Writes the drawing to path through a temporary file, so that a failed write leaves an existing
// file as it was. On failure shows "保存に失敗しました！" with the file and why, and returns false.
// Neither the modified flag nor the journals change: the automatic backup and the exports use this.
bool WriteDrawingFile(DrawDocument& doc, const std::filesystem::path& path, DrawFileFormat format);

// Save: WriteDrawingFile in the own format, and a successful write clears Modified.
bool WriteLv1File(DrawDocument& doc, const std::filesystem::path& path);
// Exports for older drawing software; the drawing keeps its modified state and journals.
bool WriteQx7File(DrawDocument& doc, const std::filesystem::path& path);
bool WriteQx8File(DrawDocument& doc, const std::filesystem::path& path);
