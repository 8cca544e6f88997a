/*
 * Turns a JWW file into the global arrays. Read loads the whole file, ReadHead checks magic and
 * version before the header is parsed, and ObjectReader then decodes the tagged objects up to the
 * end tag or the end of the bytes. Bodies carry no length, so the field order and version tests in
 * the body readers decide where the next tag is looked for. A body that runs out of bytes throws
 * JwwStream::Short, which Read turns into a JwwProblem.
 */
#include "files/jww/JwwReader.h"

#include "files/jww/JwwStream.h"
#include "platform/RegularFile.h"

#include <string_view>

JWWHead JwwHead;
std::vector<CDataSen> JwwSenArray;
std::vector<CDataEnko> JwwEnkoArray;
std::vector<CDataTen> JwwTenArray;
std::vector<CDataMoji> JwwMojiArray;
std::vector<CDataSolid> JwwSolidArray;
std::vector<CDataBlock> JwwBlockArray;
std::vector<CDataSunpou> JwwSunpouArray;
TJWWBlockList JwwBlockDefs;
uint32_t JwwDeclaredCount = 0;
uint32_t JwwObjectsRead = 0;
std::string JwwUnknownClass;
std::error_code JwwOpenFailure;

TJWWList::Entry TJWWList::Find(int32_t Index) const {
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->Index == Index) return *e;
    return {Index, {}};
}

namespace {

constexpr std::string_view Magic = "JwwData.";

// Tags of the object stream.
constexpr uint16_t EndTag = 0;
constexpr uint16_t NewClassTag = 0xFFFF;
constexpr uint16_t BigTag = 0x7FFF;
constexpr uint16_t BigTagSwapped = 0xFF7F;
constexpr uint16_t ClassTagBit = 0x8000;

constexpr uint8_t PointWithExtras = 100;
constexpr uint16_t SolidWithColor = 10;
constexpr uint16_t WideCount = 0xFFFF;

// clear() would keep the capacity; swapping with a temporary hands the buffer over, to be freed at
// the end of the statement.
template <class T> void Free(std::vector<T>& array) {
    std::vector<T>().swap(array);
}

// Frees what the last file filled, so that a small file does not keep a large one's memory.
void ClearResults() {
    Free(JwwSenArray);
    Free(JwwEnkoArray);
    Free(JwwTenArray);
    Free(JwwMojiArray);
    Free(JwwSolidArray);
    Free(JwwBlockArray);
    Free(JwwSunpouArray);
    JwwBlockDefs.Clear();
    JwwDeclaredCount = 0;
    JwwObjectsRead = 0;
}

// Reads the object bodies of one file's stream; every array grows as objects come.
class ObjectReader {
public:
    ObjectReader(JwwStream& in, uint32_t version) : in_(in), version_(version) {}

    // False when a class name unknown to the reader stops the stream.
    bool Run() {
        uint32_t count = in_.Word();
        // 0xFFFF is an escape, with the real count following in 32 bits: FF FF 70 11 01 00 gives
        // 70000.
        if (count == WideCount) count = in_.Dword();
        JwwDeclaredCount = count;
        TJWWList classes;
        // Classes and objects share one numbering. The first class gets 1 and its object uses up
        // 2, so a second new class gets 3; a later tag 0x8003 then finds that second class.
        // Leaving out either increment would make later tags name the wrong class.
        int32_t mapIndex = 1;
        while (!in_.AtEnd()) {
            const uint16_t tag = in_.Word();
            if (tag == EndTag) break;
            std::string name;
            // 0xFFFF and 0xFF7F have the class bit set too, so they must be tested before it.
            if (tag == NewClassTag) {
                in_.Word(); // schema
                name = in_.Chars(in_.Word());
                classes.Add(mapIndex++, name);
            } else if (tag == BigTag || tag == BigTagSwapped) {
                // An index too large for the 15 bits of a tag follows as a dword, whose top bit is
                // masked off.
                name = classes.Find(static_cast<int32_t>(in_.Dword() & 0x7FFFFFFF)).Name;
            } else if (tag & ClassTagBit) {
                name = classes.Find(tag & ~ClassTagBit).Name;
            }
            // Tested before the next object rather than after the last member, so that a
            // definition with a count of 0 closes without taking one.
            if (inBlock_ && members_ == blockCount_) inBlock_ = false;
            if (!name.empty()) {
                if (!Object(name)) {
                    JwwUnknownClass = name;
                    return false;
                }
                ++mapIndex;
            }
        }
        return true;
    }

private:
    bool Object(const std::string& name) {
        if (name == "CDataList") {
            CDataList list;
            Head(list);
            for (int32_t& v : list.Values) v = in_.Int();
            list.Name = in_.CountedString();
            list.Count = in_.Word();
            if (list.Count == WideCount) list.Count = in_.Dword();
            JwwBlockDefs.AddList(list);
            // The definition is not a member of itself; whatever block was open before ends here,
            // as the count starts afresh.
            inBlock_ = true;
            members_ = 0;
            blockCount_ = list.Count;
        } else if (name == "CDataSen") {
            Keep(Sen(), JwwSenArray);
        } else if (name == "CDataEnko") {
            Keep(Enko(), JwwEnkoArray);
        } else if (name == "CDataTen") {
            Keep(Ten(), JwwTenArray);
        } else if (name == "CDataMoji") {
            Keep(Moji(), JwwMojiArray);
        } else if (name == "CDataSolid") {
            Keep(Solid(), JwwSolidArray);
        } else if (name == "CDataBlock") {
            Keep(Block(), JwwBlockArray);
        } else if (name == "CDataSunpou") {
            Keep(Sunpou(), JwwSunpouArray);
        } else {
            return false;
        }
        // Definitions and block members count as well; the line and text inside a dimension do
        // not, being read without passing through here.
        ++JwwObjectsRead;
        return true;
    }

    // Into the block being defined, or into the class's array.
    template <class T> void Keep(T object, std::vector<T>& array) {
        if (!inBlock_) {
            array.push_back(std::move(object));
            return;
        }
        // Members of successive blocks lie back to back in stream order: with complete blocks of 2
        // and 3 members, the second one's are items 2 to 4.
        JwwBlockDefs.Items.emplace_back(std::move(object));
        ++members_;
    }

    // Takes 15 bytes above version 350 and 13 up to it. It must run first in a body, since
    // PenStyle and PenColor decide whether extra fields follow.
    void Head(JwwObjectHead& h) {
        h.Group = in_.Int();
        h.PenStyle = in_.Byte();
        h.PenColor = in_.Word();
        if (version_ > 350) h.PenWidth = in_.Word();
        h.Layer = in_.Word();
        h.LayerGroup = in_.Word();
        h.Flags = in_.Word();
    }

    CDataSen Sen() {
        CDataSen o;
        Head(o);
        in_.Doubles({&o.X1, &o.Y1, &o.X2, &o.Y2});
        return o;
    }

    CDataEnko Enko() {
        CDataEnko o;
        Head(o);
        in_.Doubles({&o.CX, &o.CY, &o.Radius, &o.StartAngle, &o.ArcAngle, &o.TiltAngle, &o.Flatness});
        o.FullCircle = in_.Dword();
        return o;
    }

    CDataTen Ten() {
        CDataTen o;
        Head(o);
        in_.Doubles({&o.X, &o.Y});
        o.Code = in_.Dword();
        // The extra fields take 20 bytes, present for this pen style alone; reading them for
        // another would swallow the next tag.
        if (o.PenStyle == PointWithExtras) {
            o.ExtraCode = in_.Dword();
            in_.Doubles({&o.ExtraAngle, &o.ExtraScale});
        }
        return o;
    }

    CDataMoji Moji() {
        CDataMoji o;
        Head(o);
        in_.Doubles({&o.X, &o.Y, &o.EndX, &o.EndY});
        o.Kind = in_.Dword();
        in_.Doubles({&o.Size1, &o.Size2, &o.Spacing, &o.Angle});
        o.FontName = in_.CountedString();
        o.Text = in_.CountedString();
        return o;
    }

    CDataSolid Solid() {
        CDataSolid o;
        Head(o);
        for (double& v : o.Corners) v = in_.Double();
        if (o.PenColor == SolidWithColor) o.Color = in_.Dword();
        return o;
    }

    CDataBlock Block() {
        CDataBlock o;
        Head(o);
        for (double& v : o.Values) v = in_.Double();
        o.Number = in_.Dword();
        return o;
    }

    CDataSunpou Sunpou() {
        CDataSunpou o;
        Head(o);
        // The parts have heads of their own but no tags, so they are read directly. Going round
        // Keep also makes the whole dimension a single block member.
        o.Line = Sen();
        o.Moji = Moji();
        if (version_ >= 420) {
            // These parts are dropped, yet must be read in full to reach the next tag; their size
            // varies with the pen style of the points.
            in_.Word();
            for (int i = 0; i < 2; ++i) Sen();
            for (int i = 0; i < 4; ++i) Ten();
        }
        return o;
    }

    JwwStream& in_;
    uint32_t version_;
    bool inBlock_ = false;
    uint32_t members_ = 0, blockCount_ = 0;
};

// Magic, version and header into JwwHead.
JwwProblem ReadHead(JwwStream& in) {
    // Emptied first because JwwReadHeader appends to the vectors, and because Read looks at Magic
    // after a failure, which must not be the previous file's.
    JwwHead = JWWHead{};
    JwwHead.Magic = in.Chars(Magic.size());
    if (JwwHead.Magic != Magic) return JwwProblem::NotJww;
    JwwHead.Version = in.Dword();
    if (!JwwKnownVersion(JwwHead.Version)) return JwwProblem::UnknownVersion;
    JwwReadHeader(in, JwwHead.Version, JwwHead);
    return JwwProblem::None;
}

JwwProblem Read(const std::filesystem::path& FileName, bool objects) {
    std::string bytes;
    if (!ReadRegularFile(FileName, bytes, &JwwOpenFailure)) return JwwProblem::CannotOpen;
    JwwStream in({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    try {
        if (const JwwProblem problem = ReadHead(in); problem != JwwProblem::None) return problem;
        if (objects && !ObjectReader(in, JwwHead.Version).Run()) return JwwProblem::UnknownClass;
    } catch (const JwwStream::Short&) {
        // A file too short for its magic is no JWW file, not a damaged one.
        return JwwHead.Magic == Magic ? JwwProblem::Truncated : JwwProblem::NotJww;
    }
    return JwwProblem::None;
}

} // namespace

// Replaces JwwHead but leaves the object arrays and counts of the last JwwReadFile in place.
JwwProblem JwwCheckHeader(const std::filesystem::path& FileName) {
    return Read(FileName, false);
}

JwwProblem JwwReadFile(const std::filesystem::path& FileName) {
    ClearResults();
    JwwUnknownClass.clear();
    const JwwProblem problem = Read(FileName, true);
    // Drops the objects read before the problem. JwwUnknownClass is not touched, so the caller can
    // still report the name.
    if (problem != JwwProblem::None) ClearResults();
    return problem;
}
