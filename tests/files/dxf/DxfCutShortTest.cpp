// DXF files cut short, as a download or a copy that broke off leaves them: both readers keep the
// entities read whole before the cut and say that the file ends early; a file whose cut comes before any
// entity gives nothing.
#include "DxfCutSupport.h"
#include "DxfReadSupport.h"
#include "files/FileTestSupport.h"
#include "support/SharedFixtures.h"
#include "support/TestFiles.h"

#include "core/LanguageTable.h"
#include "core/Program.h"
#include "files/dxf/CadWalker.h"
#include "files/panel/CADPanelStore.h"

#include <string>
#include <vector>

namespace {

using namespace test_support;

class DxfCutShort : public testing::Test {
protected:
    DxfCutShort() { LangTable().LoadFromFile(LORVEX_SOURCE_DIR "/data/lang/Japanese.txt"); }
    ~DxfCutShort() override { LangTable().SetLines({}); }

    // The first `bytes` bytes of the text as a file of its own.
    std::filesystem::path Cut(const std::string& text, size_t bytes) {
        const auto path = folder / "cut.dxf";
        WriteAll(path, text.substr(0, bytes));
        return path;
    }

    TempFolder folder;
};

// A real panel drawing (55,414 bytes: HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS) cut inside
// each of its sections, and whole. Inside ENTITIES, at byte 27,000, the cut falls in the middle of a
// light polyline.
TEST_F(DxfCutShort, BothReadersKeepWhatCameBeforeTheCutAndSaySo) {
    REQUIRE_SHARED_FIXTURES();
    const std::string whole = ReadAll(SharedFixtures / "parts" / "morecad-icp-panel.dxf");
    ASSERT_EQ(whole.size(), 55414u);
    // Halfway from a section's name to the next section's.
    const auto inside = [&whole](const char* section, const char* next) {
        return (whole.find(section) + whole.find(next)) / 2;
    };

    PanelStore wholePanel;
    QString error;
    ASSERT_TRUE(wholePanel.LoadDXF(Cut(whole, whole.size()), error));
    std::vector<CadEntity> wholeCad;
    ASSERT_EQ(ReadCadDxf(Cut(whole, whole.size()), wholeCad).Status, CadReadStatus::Read);

    struct Case {
        const char* name;
        size_t bytes;
        bool entitiesRead;
    };
    const Case cases[] = {
        {"cut in HEADER", inside("HEADER", "CLASSES"), false},
        {"cut in TABLES", inside("TABLES", "BLOCKS"), false},
        {"cut in BLOCKS", inside("BLOCKS", "ENTITIES"), false},
        {"cut in ENTITIES", 27000, true},
        {"whole", whole.size(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool cut = c.bytes < whole.size();
        const auto path = Cut(whole, c.bytes);

        PanelStore panel;
        EXPECT_EQ(panel.LoadDXF(path, error), c.entitiesRead);
        EXPECT_EQ(error, cut ? Program::LangText(c.entitiesRead ? 0x31B : 0x31C) : QString());
        if (!c.entitiesRead) {
            EXPECT_EQ(panel.EntityCount(), 0);
            EXPECT_TRUE(panel.Layers().empty()); // not even the layers of a table cut in the middle
        }
        EXPECT_EQ(panel.EntityCount() < wholePanel.EntityCount(), cut);
        for (int i = 0; i < panel.EntityCount(); ++i)
            ASSERT_EQ(PanelEntity(panel, i), PanelEntity(wholePanel, i)) << "entity " << i;

        std::vector<CadEntity> entities;
        const CadReadResult read = ReadCadDxf(path, entities);
        EXPECT_EQ(read.Status, CadReadStatus::Read);
        EXPECT_EQ(read.CutShort, cut);
        EXPECT_EQ(entities.empty(), !c.entitiesRead);
        EXPECT_EQ(entities.size() < wholeCad.size(), cut);
        for (size_t i = 0; i < entities.size(); ++i)
            ASSERT_EQ(CadEntityRead(entities[i]), CadEntityRead(wholeCad[i])) << "entity " << i;
    }
}

// The entity that a cut falls in is left out, whatever was read of it: a line whose second point was not
// reached does not run to the origin, a closed polyline whose last vertices were not reached is not
// closed across the gap, and a layer entry cut before its name gives no nameless layer.
TEST_F(DxfCutShort, TheEntityACutFallsInIsLeftOut) {
    const std::string file = DxfText(
        {"0",  "SECTION",  "2",  "TABLES",   "0",  "TABLE",  "2",  "LAYER",  "0",  "LAYER",  "2",  "WALL",
         "0",  "LAYER",    "62", "1",        "2",  "DOOR",   "0",  "ENDTAB", "0",  "ENDSEC", "0",  "SECTION",
         "2",  "ENTITIES", "0",  "LINE",     "8",  "WALL",   "10", "1",      "20", "2",      "11", "3",
         "21", "4",        "0",  "POLYLINE", "8",  "WALL",   "70", "1",      "0",  "VERTEX", "10", "0",
         "20", "0",        "0",  "VERTEX",   "10", "5",      "20", "0",      "0",  "VERTEX", "10", "5",
         "20", "5",        "0",  "SEQEND",   "0",  "LINE",   "8",  "WALL",   "10", "7",      "20", "8",
         "11", "9",        "21", "9",        "0",  "ENDSEC", "0",  "EOF"});
    const auto after = [&file](const std::string& text) { return file.find(text) + text.size(); };
    struct Case {
        const char* name;
        size_t bytes;
        int panelEntities;
        std::vector<std::string> layers;
    };
    const Case cases[] = {
        {"in the second layer entry, before its name", after("62\r\n1\r\n"), 0, {}},
        {"in the polyline, its third vertex read", after("5\r\n20\r\n5\r\n"), 1, {"WALL", "DOOR"}},
        {"in the last line, its second point not reached", after("7\r\n20\r\n8\r\n"), 4, {"WALL", "DOOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Cut(file, c.bytes);
        PanelStore panel;
        QString error;
        EXPECT_EQ(panel.LoadDXF(path, error), c.panelEntities > 0);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(panel.EntityCount(), c.panelEntities);
        EXPECT_EQ(panel.Layers(), c.layers);
        std::vector<CadEntity> entities;
        EXPECT_TRUE(ReadCadDxf(path, entities).CutShort);
        EXPECT_EQ(entities.size(), static_cast<size_t>(c.panelEntities));
    }
}

} // namespace
