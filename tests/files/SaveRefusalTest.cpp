/*
 * Tries to save one drawing into three places that cannot take it, with the Lv1 writer and the DXF
 * export in turn. The places are prepared once; each attempt then starts with Modified set and the
 * list of message boxes empty, so what is checked afterwards comes from that attempt alone.
 */
#include "files/drawing/DrawFileWriter.h"
#include "files/dxf/DxfTestSupport.h"
#include "support/UnprivilegedUser.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

// A save the system refuses says which file and why, as the NC program's save does: the drawing's own
// file and the DXF export alike; the drawing keeps its changes.
TEST_F(DxfTest, ARefusedSaveNamesTheFileAndWhy) {
    view.AddLine(1, 0, 1, 0, 0, 10, 5, false);
    // Puts a regular file where the second case needs a folder, so that the path runs through
    // something that cannot hold files.
    WriteAll(folder / "plain", "not a folder");
    fs::create_directories(folder / "locked");
    // 0555 leaves reading and entering the folder allowed and takes away writing, so the later
    // check for the file can still look inside.
    fs::permissions(folder / "locked", fs::perms(0555));
    struct Case {
        const char* what;
        fs::path into;
        const char* reason;
        bool byPermissions; // refused by the permission bits alone
    };
    const Case cases[] = {
        {"a missing folder", folder / "missing", "保存先のフォルダがありません。", false},
        {"a folder under a file", folder / "plain", "保存先の途中に、フォルダではなくファイルがあります。",
         false},
        {"a read-only folder", folder / "locked", "書き込む権限がありません。", true},
    };
    const std::pair<const char*, std::function<bool(const fs::path&)>> saves[] = {
        {"part.lv1", [this](const fs::path& file) { return WriteLv1File(view, file); }},
        {"part.dxf", [this](const fs::path& file) { return ExportDXF(view, settings, file); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, save] : saves) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            const fs::path file = c.into / name;
            view.Modified = true;
            ui.boxes.clear();
            bool written;
            {
                // Root passes over permission bits, so the read-only case has to run as another
                // user. The inner block limits that to the save; the checks below run after the
                // object is gone.
                UnprivilegedUser user(c.byPermissions);
                if (c.byPermissions && !user.HeldBackByPermissions()) {
                    std::printf("[  SKIPPED ] %s: root cannot be made to meet the read-only folder here\n",
                                c.what);
                    // Leaves before written has been given a value; the checks that read it are
                    // skipped as well.
                    continue;
                }
                written = save(file);
            }
            EXPECT_FALSE(written);
            // A path that leads through a regular file counts as not found, so exists returns
            // false here and does not throw.
            EXPECT_FALSE(fs::exists(file));
            EXPECT_TRUE(view.Modified);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("保存に失敗しました！\n") +
                                            QString::fromStdString(file.string()) + "\n" +
                                            QString::fromUtf8(c.reason));
        }
    }
}

} // namespace
