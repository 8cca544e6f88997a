#pragma once

#include "document/DrawDocument.h"
#include "files/drawing/DrawFileFormat.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class ConfigSettings;

// Why a file was refused. Value is the offending number, Offset where its record begins.
struct DrawFileProblem {
    enum Fault {
        None,
        WrongMagic, // the magic of another version of the format
        NotDrawing, // no magic of the format at all
        Truncated,  // the file ends inside a record or before its page list ends
        NoPage,
        PageWithoutLayer,
        TextLength, // below 0 or above MaxEntityTextBytes
        CurveCount, // below 0 or above CurveBlockPoints
        HatchCount, // below 0
        UnknownKind,
        NotFinite, // a coordinate, length, angle or scale that is infinite or no number
    };
    Fault fault = None;
    int value = 0;
    size_t offset = 0;

    explicit operator bool() const { return fault != None; }
};

// What an own drawing file that is read all the same leaves out: the records of kinds without a payload,
// passed over, and everything from the first entity record that cannot be read.
struct DrawFileGaps {
    int Skipped = 0;              // records of kinds without a payload
    DrawFileProblem FirstSkipped; // UnknownKind: the first of them
    DrawFileProblem Break;        // why the first unreadable record is refused, and where it begins

    explicit operator bool() const { return Skipped > 0 || Break; }
};

// What a drawing file holds, decoded apart from the document, so that a file that is refused
// halfway leaves the drawing as it was. Entities refer to Texts, Curves and Hatches by their
// indexes here, which stay valid when the tables move into the document.
struct DrawFileContent {
    DrawSettingsBlock Settings{};
    std::vector<tgPage> Pages;
    RecordArray<tgDrawBase> Entities;
    std::vector<std::string> Texts;
    tgCurveBlocks Curves;
    std::vector<tgP2Array> Hatches;
    DrawFileGaps Gaps;
};

// The user's text of a refusal: what is wrong with the file.
QString DrawFileProblemText(DrawFileFormat format, const DrawFileProblem& problem);

// Decodes a whole file into content, with what reading does to the values: colours 7 and 0 become
// the automatic line colour as the settings' conversions ask, arcs of a whole turn or more become
// 0 .. 2 pi, note heights are cut to four decimals, attribute codes outside their ranges take
// their defaults. QX7 and QX8 files give their first page only, with paper A3 at least, and QX8's
// foreign kinds dropped; title-frame and symbol names stay as the file has them. An own drawing file
// keeps the entity records before the first one it cannot read (cut short, of a kind no writer writes,
// with a length or count out of range or a number that is none) and nothing after it, and passes over
// records of kinds without a payload; content's Gaps tell. Any other fault refuses the file.
DrawFileProblem DecodeDrawing(std::span<const uint8_t> bytes, DrawFileFormat format,
                              const ConfigSettings& settings, DrawFileContent& content);

// A drawing taken from a QX7 or QX8 file uses the own title-frame and symbol files in place of the
// older ones its names point to.
void AdoptForeignNames(DrawFileContent& content, DrawFileFormat format);

// Replaces the drawing with the file's bytes: named after path with ".lv1", page 0 and layer 0
// current, entities on missing pages or layers deleted (with a message), not modified, empty
// journals. A refused file is reported and changes nothing; the result says which happened. What an
// own drawing file's reading passed over is reported once, after the drawing is replaced.
bool ReadDrawingBytes(DrawDocument& doc, const ConfigSettings& settings, std::span<const uint8_t> bytes,
                      DrawFileFormat format, const std::filesystem::path& path);

// ReadDrawingBytes on the file at path; a file that cannot be read is reported as such.
bool ReadDrawingFile(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path,
                     DrawFileFormat format);

bool ReadLv1File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path);
bool ReadQx7File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path);
bool ReadQx8File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path);
