#include "HostilePreview.h"
#include "ProgramFixture.h"
#include "display/PreviewKinds.h"
#include "engine/DrawForm.h"
#include "files/DocumentCommands.h"
#include "support/ScriptedUi.h"
#include "support/SharedFixtures.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Files made by a fuzzer that opens, fits and redraws drawings: each once made the redraw loop for
// minutes or reach undefined behaviour. They live beside the checkout; the ctest time limit of these
// tests is what tells a hang.

namespace {

using namespace test_support;

namespace fs = std::filesystem;

const fs::path HostileFolder = SharedFixtures / "hostile";

bool IsTransferFile(const fs::path& file) {
    return file.filename().string().ends_with("WORP.DAT");
}

std::vector<fs::path> HostileFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(HostileFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".lv1" || IsTransferFile(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A test name from the file name: letters and digits only.
std::string NameOf(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class HostileDrawing : public testing::TestWithParam<fs::path> {
protected:
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    TDrawForm& view = *DrawForm;

    // The pointer comes to rest at the view centre; the first move after start-up is only swallowed.
    void HoverAtCentre() {
        for (int i = 0; i < 2; ++i) view.FormMouseMove(Qt::NoButton, {}, view.ViewCenterX, view.ViewCenterY);
    }
};

TEST(HostileDrawings, TheFixtureFolderIsBesideTheCheckout) {
    REQUIRE_SHARED_FIXTURES();
    EXPECT_FALSE(HostileFiles().empty());
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostileDrawing);

// Opening ends with the drawing shown, fitted and redrawn, or with the reader's message; either way
// the view still redraws and answers the pointer, fitted and at true size.
TEST_P(HostileDrawing, OpensFitsRedrawsAndHovers) {
    const fs::path file = GetParam();
    if (IsTransferFile(file)) {
        fs::copy_file(file, folder.path / "WORP.DAT");
        view.PreviewPaste(0, 0, pfStart | pfDraw);
        view.PreviewPaste(10, 10, pfErase | pfDraw);
        view.EndPreview();
    } else if (MainForm->FileCommands->OpenDrawingFile(file)) {
        // A record that cannot be read ends the drawing there, with the one message that says so.
        if (ui.boxes.empty())
            EXPECT_GT(view.EntityCount, 0);
        else
            EXPECT_TRUE(ui.boxes.size() == 1 &&
                        ui.boxes[0].text.endsWith(QStringLiteral("それより後は読み込んでいません。")))
                << ui.boxes.front().text.toStdString();
        EXPECT_TRUE(view.ViewScale > 0 && std::isfinite(view.ViewScale)) << view.ViewScale;
    } else {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("ファイルは読み込まれませんでした")))
            << ui.boxes[0].text.toStdString();
    }
    view.Refresh(false);
    HoverAtCentre();
    // At true size too, where the fit would have made the drawing tiny.
    ASSERT_TRUE(view.SetViewScale(1));
    view.Refresh(false);
    HoverAtCentre();
}

// Selected in an open dialog, the file shows in the preview, fitted, or leaves it empty; the preview
// paints either way, fitted and at true size.
TEST_P(HostileDrawing, PreviewsInTheOpenDialog) {
    EXPECT_EQ(PreviewAndPaint(GetParam()), !IsTransferFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HostileDrawing, testing::ValuesIn(HostileFiles()), NameOf);

} // namespace
