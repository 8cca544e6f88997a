#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

// Reader of JWW drawing files ("JwwData.", a version word, a header and a stream of serialised objects
// in a tagged-class archive scheme). The objects are kept one list per class; those inside block
// definitions go to the block list instead. The results stay in the variables below until the next
// read: one file is read at a time, on the user-interface thread. Strings are CP932 bytes.

// The head that opens every object body.
struct JwwObjectHead {
    int32_t Group = 0;
    uint8_t PenStyle = 0;  // a point with 100 carries extra fields
    uint16_t PenColor = 0; // a solid with 10 carries an extra field
    uint16_t PenWidth = 0; // in files above version 350 only
    uint16_t Layer = 0;
    uint16_t LayerGroup = 0;
    uint16_t Flags = 0;
};

struct CDataSen : JwwObjectHead {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// An arc, a circle (FullCircle set) or, with Flatness not 1, an ellipse. Angles are radians.
struct CDataEnko : JwwObjectHead {
    double CX = 0, CY = 0, Radius = 0, StartAngle = 0, ArcAngle = 0, TiltAngle = 0, Flatness = 1;
    uint32_t FullCircle = 0;
};

struct CDataTen : JwwObjectHead {
    double X = 0, Y = 0;
    uint32_t Code = 0;
    uint32_t ExtraCode = 0; // these three only when PenStyle is 100
    double ExtraAngle = 0, ExtraScale = 0;
};

struct CDataMoji : JwwObjectHead {
    double X = 0, Y = 0, EndX = 0, EndY = 0;
    uint32_t Kind = 0;
    double Size1 = 0, Size2 = 0, Spacing = 0, Angle = 0; // the angle in degrees
    std::string FontName;
    std::string Text;
};

struct CDataSolid : JwwObjectHead {
    std::array<double, 8> Corners{}; // x1, y1 .. x4, y4
    uint32_t Color = 0;              // only when PenColor is 10
};

struct CDataBlock : JwwObjectHead {
    std::array<double, 5> Values{};
    uint32_t Number = 0;
};

// A dimension: its line and its text; the further parts of newer files are read and not kept.
struct CDataSunpou : JwwObjectHead {
    CDataSen Line;
    CDataMoji Moji;
};

// A block definition; the Count objects that follow it in the stream are its members.
struct CDataList : JwwObjectHead {
    std::array<int32_t, 3> Values{};
    std::string Name;
    uint32_t Count = 0;
};

struct JWWPrtPen2 {
    std::string Name;
    int32_t Value1 = 0, Value2 = 0;
    double Value3 = 0;
};

struct JWWLType4 {
    std::string Name;
    int32_t Value = 0;
    std::array<double, 10> Values{};
};

// The file's head: of its many header fields only the strings are kept, the numbers are read past.
struct JWWHead {
    std::string Magic;
    uint32_t Version = 0;
    std::vector<std::string> Strings; // the header's counted strings before the pens, in file order
    std::vector<JWWPrtPen2> PrtPens;
    std::vector<JWWLType4> LineTypes;
};

// Class numbers of the objects of a block definition, in the order of JwwItem's alternatives.
enum TJWWKind : uint8_t { jkSen, jkEnko, jkTen, jkMoji, jkSunpou, jkSolid, jkBlock };
using JwwItem = std::variant<CDataSen, CDataEnko, CDataTen, CDataMoji, CDataSunpou, CDataSolid, CDataBlock>;

// The block definitions of a file and copies of their members, each member with its class number.
class TJWWBlockList {
public:
    std::vector<CDataList> Lists;
    std::vector<JwwItem> Items;

    void AddList(const CDataList& list) { Lists.push_back(list); }
    void AddSen(const CDataSen& o) { Items.emplace_back(o); }
    void AddEnko(const CDataEnko& o) { Items.emplace_back(o); }
    void AddTen(const CDataTen& o) { Items.emplace_back(o); }
    void AddMoji(const CDataMoji& o) { Items.emplace_back(o); }
    void AddSunpou(const CDataSunpou& o) { Items.emplace_back(o); }
    void AddSolid(const CDataSolid& o) { Items.emplace_back(o); }
    void AddBlock(const CDataBlock& o) { Items.emplace_back(o); }
    TJWWKind Kind(size_t item) const { return static_cast<TJWWKind>(Items[item].index()); }
    void Clear() {
        std::vector<CDataList>().swap(Lists);
        std::vector<JwwItem>().swap(Items);
    }
};

// The classes registered during one stream read, by their map index.
class TJWWList {
public:
    struct Entry {
        int32_t Index;
        std::string Name;
    };
    void Add(int32_t Index, std::string Name) { entries_.push_back({Index, std::move(Name)}); }
    // The last entry registered under the index; an entry with an empty name when there is none.
    Entry Find(int32_t Index) const;

private:
    std::vector<Entry> entries_;
};

// Why a file was not read.
enum class JwwProblem {
    None,
    CannotOpen,     // missing, no regular file or unreadable
    NotJww,         // does not begin with "JwwData."
    UnknownVersion, // a version whose layout this reader does not know
    Truncated,      // ends inside the header or an object
    UnknownClass,   // an object of a class whose body cannot be read, so nothing after it can
};

// The first version whose strings are stored in a form this reader does not know.
constexpr uint32_t JwwFirstUnknownVersion = 700;
// Whether the version's layout is known: 230 and 300 up to the Unicode form.
constexpr bool JwwKnownVersion(uint32_t v) {
    return v == 230 || (v >= 300 && v < JwwFirstUnknownVersion);
}

extern JWWHead JwwHead;
extern std::vector<CDataSen> JwwSenArray;
extern std::vector<CDataEnko> JwwEnkoArray;
extern std::vector<CDataTen> JwwTenArray;
extern std::vector<CDataMoji> JwwMojiArray;
extern std::vector<CDataSolid> JwwSolidArray;
extern std::vector<CDataBlock> JwwBlockArray;
extern std::vector<CDataSunpou> JwwSunpouArray;
extern TJWWBlockList JwwBlockDefs;
// The object count the stream announces (not trusted for sizing anything), and the objects read.
extern uint32_t JwwDeclaredCount;
extern uint32_t JwwObjectsRead;
// The class name that stopped the last read with JwwProblem::UnknownClass.
extern std::string JwwUnknownClass;
// What the system answered when the last read met JwwProblem::CannotOpen.
extern std::error_code JwwOpenFailure;

// Reads the head (magic, version, header) into JwwHead; None when the whole header can be read.
JwwProblem JwwCheckHeader(const std::filesystem::path& FileName);
// Empties the results and reads the whole file into them. On a problem the results are emptied again.
JwwProblem JwwReadFile(const std::filesystem::path& FileName);
