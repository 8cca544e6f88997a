// Requests that once gave a program cutting into the part, one rs274 refused, or a refusal whose cause
// did not hold, each rebuilt from the numbers of its file and driven through the commands as a user
// does: the program runs in rs274 and keeps the tool off the part, or the request is refused with the
// message of its real cause.
#include "cam/CamCase.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

struct Expected {
    const char* file;
    int outcome;          // 0: a stage that runs and keeps off the part; else the refusal of the real cause
    bool cleared = false; // a pocket clears all the tool can reach
};

class CamCaseFiles : public CamCaseTest, public testing::WithParamInterface<Expected> {};

// The file's name without its folder and extension, in the letters a test name may hold.
std::string CaseName(const testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.file;
    name = name.substr(name.rfind('/') + 1);
    name.resize(name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

TEST_P(CamCaseFiles, KeepsTheToolOffThePartOrNamesTheRealCause) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase c = ReadCase(GetParam().file);
    ASSERT_FALSE(c.groups.empty() || c.groups.front().empty()) << "no shape in " << GetParam().file;
    const int outcome = Machine(c);
    ASSERT_EQ(outcome, GetParam().outcome);
    if (outcome == 0) CheckProgram(c, GetParam().cleared);
    // None of these pockets loses an area: a word that part of one was left would be false.
    EXPECT_FALSE(form.PromptText.contains(Text(0xB08D)));
}

INSTANTIATE_TEST_SUITE_P(
    SharedCases, CamCaseFiles,
    testing::Values(
        Expected{"part-contour-line-6000027.txt", 0}, Expected{"island-pocket-9000088.txt", 0, true},
        Expected{"island-pocket-9000095.txt", 0}, Expected{"pocket-7000240.txt", 0},
        Expected{"comp-contour-2000617.txt", 0}, Expected{"refused-contour-1000363.txt", 0},
        Expected{"refused-contour-line-5000236.txt", 0}, Expected{"refused-contour-line-5000001.txt", 0},
        Expected{"refused-comp-contour-2000147.txt", 0xB04D},
        Expected{"refused-comp-open-4000028.txt", 0xB054}, Expected{"refused-comp-open-4000047.txt", 0xB054},
        Expected{"refused-comp-contour-2000009.txt", 0}, Expected{"slow-island-pocket-9000150.txt", 0},
        Expected{"zigzag-8000190.txt", 0}),
    CaseName);

// Requests on closed contours of real part drawings, whose joints lie micrometres apart.
INSTANTIATE_TEST_SUITE_P(RealDrawings, CamCaseFiles,
                         testing::Values(Expected{"real/refused-rounded-rect-gap-contour-out.txt", 0},
                                         Expected{"real/refused-rounded-rect-gap-contour-in.txt", 0},
                                         Expected{"real/refused-rounded-rect-gap-comp-G41.txt", 0},
                                         Expected{"real/part-a-pocket-joint.txt", 0},
                                         Expected{"real/part-a-pocket-arc-ring.txt", 0},
                                         Expected{"real/refused-part-b-pocket.txt", 0, true},
                                         Expected{"real/refused-part-c-zigzag.txt", 0}),
                         CaseName);

} // namespace
} // namespace cam_test::cam_cases
