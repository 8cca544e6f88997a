// Requests that once gave a program cutting into the part, one rs274 refused, or a refusal whose cause
// did not hold, each rebuilt from the numbers of its file and driven through the commands as a user
// does: the program runs in rs274 and keeps the tool off the part, or the request is refused with the
// message of its real cause.
#include "cam/CamCase.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

class CamCaseTest : public MachiningFixture {
protected:
    // The CAM tab and the machining origin as the case sets them.
    static void Apply(const CamCase& c) {
        const auto value = [&](const char* name, double& field) {
            if (const auto it = c.values.find(name); it != c.values.end()) field = it->second;
        };
        value("D", CamPanel.EditDiameter), value("FA", CamPanel.EditFA), value("XY", CamPanel.EditXY);
        value("BZ", CamPanel.EditBZ), value("EZ", CamPanel.EditEZ), value("Q", CamPanel.EditQ);
        value("R", CamPanel.EditR), value("IZ", CamPanel.EditIZ), value("tol", CamPanel.PocketTolEdit);
        value("helix", CamPanel.HelicalFacEdit);
        CamPanel.HelicalModeCheck = CamPanel.HelicalFacEdit > 0;
        SetLead(c.lead);
        CamPanel.ToLeftButton = c.toLeft, CamPanel.G41Button = c.g41;
        CamPanel.FloatPoint = c.decimals, CamPanel.NcRoutCheck = !c.ijArcs;
        MachOrigin = c.origin;
    }

    // The case's command, driven as the file says: 0 when it wrote a stage, else its refusal.
    int Machine(const CamCase& c) {
        Apply(c);
        const Outline& first = c.groups.front();
        if (c.kind == "comp-contour" || c.kind == "contour")
            return MillContour(c.kind == "comp-contour", first, c.start, c.element);
        if (c.kind == "contour-line") return MillContourLine(c.profile, first, c.element, c.start);
        if (c.kind == "part-contour-line") {
            // The chain clicked on the side the tool cuts, beside the middle of its first element.
            const double away = std::min(0.1, LengthOf(first.front()) / 10);
            const tgPoint click = Aside(first.front(), 0.5, c.toLeft ? -away : away);
            return MillContourLine(c.profile, first, 0, c.start, &click, c.exit);
        }
        return MillPocket(c);
    }

    // A pocket, or an island pocket of the contours picked in the case's order, each at the middle of
    // its middle element (the element at half its count), where the check that wrote the cases picked.
    int MillPocket(const CamCase& c) {
        ClearDrawing();
        ui.boxes.clear();
        ToolPos = {};
        const size_t before = CamStges.size();
        std::vector<int> firsts;
        for (const Outline& group : c.groups) firsts.push_back(Draw(group));
        const bool islands = c.kind == "island-pocket";
        Start(islands ? ccIslandPocket : ccPocket);
        form.CommandEvent(evParams);
        const std::vector<int> picks = islands ? c.picks : std::vector<int>{0};
        for (size_t i = 0; i < picks.size(); ++i) {
            const Outline& group = c.groups[picks[i]];
            const tgPoint at = Aside(group[group.size() / 2], 0.5, 0);
            Pick(firsts[picks[i]] + int(group.size() / 2), at.X, at.Y);
            if (!islands) break;
            if (Step() != 5) return Outcome(before);
            form.CommandEvent(i + 1 < picks.size() ? evYes : evNo);
        }
        Pair(c.start.X, c.start.Y);
        return Outcome(before);
    }

    // Checks the stage's program against the drawn part.
    void CheckProgram(const CamCase& c) {
        const Outline& first = c.groups.front();
        const Side material = c.variant == "out" ? Inside : Outside;
        if (c.kind == "comp-contour" || c.kind == "contour")
            return CheckClosed(first, material, c.kind == "contour" ? CamPanel.EditFA : 0);
        if (c.kind == "contour-line") return CheckLevelWalls(first, material);
        if (c.kind == "part-contour-line") return CheckOpen(first, LevelOffsets());
        CheckPocket(c);
    }

    // Below the top of the part, plunges and links included, the tool centre stays where the tool keeps
    // off the pocket's walls and islands.
    void CheckPocket(const CamCase& c) {
        REQUIRE_RS274();
        const QString calls = Run(CamPanel.EditDiameter);
        if (calls.isEmpty()) return;
        // The outline that holds the others is the largest; every contour counter-clockwise first.
        ClipperLib::Paths pocket;
        for (const Outline& group : c.groups) {
            pocket.push_back(PathOf(group));
            if (!ClipperLib::Orientation(pocket.back()))
                std::reverse(pocket.back().begin(), pocket.back().end());
        }
        const auto outer = std::max_element(pocket.begin(), pocket.end(), [](const auto& a, const auto& b) {
            return ClipperLib::Area(a) < ClipperLib::Area(b);
        });
        for (auto p = pocket.begin(); p != pocket.end(); ++p)
            if (p != outer) std::reverse(p->begin(), p->end());
        const ClipperLib::Paths area = Offset(pocket, -(CamPanel.EditFA + CamPanel.EditDiameter / 2 - Reach),
                                              ClipperLib::etClosedPolygon, Fine);
        const ClipperLib::Paths outside =
            LeavesArea(CentreLinesBelow(DrawnMoves(calls), CamPanel.EditBZ - 1e-6), area);
        EXPECT_TRUE(outside.empty()) << "the tool reaches into the material at ("
                                     << (outside.empty() ? 0 : outside[0][0].X / Scale) << ", "
                                     << (outside.empty() ? 0 : outside[0][0].Y / Scale) << ")";
    }
};

struct Expected {
    const char* file;
    int outcome; // 0: a stage that runs and keeps off the part; else the refusal of the real cause
};

class CamCaseFiles : public CamCaseTest, public testing::WithParamInterface<Expected> {};

TEST_P(CamCaseFiles, KeepsTheToolOffThePartOrNamesTheRealCause) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase c = ReadCase(GetParam().file);
    ASSERT_FALSE(c.groups.empty() || c.groups.front().empty()) << "no shape in " << GetParam().file;
    const int outcome = Machine(c);
    ASSERT_EQ(outcome, GetParam().outcome);
    if (outcome == 0) CheckProgram(c);
}

INSTANTIATE_TEST_SUITE_P(
    SharedCases, CamCaseFiles,
    testing::Values(Expected{"part-contour-line-6000027.txt", 0}, Expected{"island-pocket-9000088.txt", 0},
                    Expected{"island-pocket-9000095.txt", 0}, Expected{"pocket-7000240.txt", 0},
                    Expected{"comp-contour-2000617.txt", 0}, Expected{"refused-contour-1000363.txt", 0},
                    Expected{"refused-contour-line-5000236.txt", 0},
                    Expected{"refused-comp-contour-2000147.txt", 0xB04C}),
    [](const testing::TestParamInfo<Expected>& info) {
        std::string name = info.param.file;
        name.resize(name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
} // namespace cam_test::cam_cases
