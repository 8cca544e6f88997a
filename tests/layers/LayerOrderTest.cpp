#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace layer_check {

namespace fs = std::filesystem;

// One row of the layer table in a source tree's README.md: its folders and what they may include.
struct Layer {
    int number = 0;
    std::vector<std::string> folders;
    std::set<std::string> mayInclude;
    bool everything = false;
};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!Trim(item).empty()) items.push_back(Trim(item));
    return items;
}

// The cells of a table row "| a | b |".
std::vector<std::string> TableCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
    return cells;
}

// Rows "| n | folder, folder | folder, ..., and each other |"; "nothing of ours" allows no folder,
// "everything" every folder.
std::vector<Layer> ReadLayerTable(const fs::path& readme) {
    std::vector<Layer> layers;
    std::ifstream in(readme);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> cells = TableCells(line);
        if (cells.size() < 3 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0])))
            continue;
        Layer layer;
        layer.number = std::stoi(cells[0]);
        layer.folders = SplitList(cells[1]);
        const std::string& uses = cells[2];
        layer.everything = uses == "everything";
        if (uses.rfind("nothing of ours", 0) != 0 && !layer.everything)
            for (std::string item : SplitList(uses)) {
                if (item == "and each other")
                    layer.mayInclude.insert(layer.folders.begin(), layer.folders.end());
                else
                    layer.mayInclude.insert(item);
            }
        layers.push_back(layer);
    }
    return layers;
}

// A file's folder: the first folder below src/, or the file's own name for a file directly in src/.
std::string FolderOf(const fs::path& relative) {
    return relative.begin()->string();
}

struct Include {
    std::string file; // relative to src/
    std::string header;
};

// Every .h and .cpp file below src/, relative to it, in order of their names.
std::vector<std::string> SourceFiles(const fs::path& src) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(fs::relative(entry.path(), src).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The headers a file includes in quotes, in its order.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> headers;
    std::ifstream in(file);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, quoted)) headers.push_back(match[1]);
    return headers;
}

std::vector<Include> ReadIncludes(const fs::path& src) {
    std::vector<Include> includes;
    for (const std::string& file : SourceFiles(src))
        for (const std::string& header : QuotedIncludes(src / file)) includes.push_back({file, header});
    return includes;
}

// What is wrong with the tree's includes, one line each: an include of a folder the table does not
// allow (naming the file, the include and both layers), a folder the table does not know, and a circle
// of includes between folders.
std::vector<std::string> LayerViolations(const fs::path& src) {
    const std::vector<Layer> layers = ReadLayerTable(src / "README.md");
    std::map<std::string, const Layer*> layerOf;
    for (const Layer& layer : layers)
        for (const std::string& folder : layer.folders) layerOf[folder] = &layer;
    auto name = [&](const std::string& folder) {
        const auto found = layerOf.find(folder);
        return folder + (found == layerOf.end() ? " (in no layer)"
                                                : " (layer " + std::to_string(found->second->number) + ")");
    };

    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& include : ReadIncludes(src)) {
        const std::string from = FolderOf(include.file);
        const bool inFolder = include.header.find('/') == std::string::npos;
        const std::string to = inFolder ? from : FolderOf(include.header);
        if (to == from) continue;
        uses[from].insert(to);
        const auto layer = layerOf.find(from);
        const bool allowed = layer != layerOf.end() && layerOf.count(to) &&
                             (layer->second->everything || layer->second->mayInclude.count(to));
        if (!allowed)
            problems.push_back("src/" + include.file + " includes \"" + include.header + "\": " + name(from) +
                               " may not include " + name(to));
    }

    // Depth-first search for a circle; each circle is reported once, from its smallest folder.
    std::set<std::string> reported;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        const auto onPath = std::find(path.begin(), path.end(), folder);
        if (onPath != path.end()) {
            std::vector<std::string> circle(onPath, path.end());
            std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
            std::string text;
            for (const std::string& step : circle) text += step + " -> ";
            if (reported.insert(text).second)
                problems.push_back("circle of includes: " + text + circle.front());
            return;
        }
        path.push_back(folder);
        for (const std::string& next : uses[folder]) visit(next);
        path.pop_back();
    };
    for (const auto& [folder, _] : std::map(uses)) visit(folder);
    return problems;
}

// What the subfolder table calls the files directly in a folder.
const std::string TopOfFolder = "the top";

// The rows "| folder | entry, entry, ... |" of the table headed "| folder | subfolders ... |": each
// folder's subfolders and its top, first to last.
std::map<std::string, std::vector<std::string>> ReadSubfolderTable(const fs::path& readme) {
    std::map<std::string, std::vector<std::string>> order;
    std::ifstream in(readme);
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| folder |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind('|', 0) != 0) break;
        const std::vector<std::string> cells = TableCells(line);
        if (cells.size() >= 2 && cells[0].rfind("---", 0) != 0) order[cells[0]] = SplitList(cells[1]);
    }
    return order;
}

// Where a file below src/ stands in its folder: the subfolder it lies in, or the top.
struct Stage {
    std::string folder;
    std::string entry;
};

Stage StageOf(const std::string& relative) {
    const fs::path path(relative);
    const std::vector<std::string> parts(path.begin(), path.end());
    return {parts[0], parts.size() > 2 ? parts[1] : TopOfFolder};
}

std::string StageName(const Stage& stage) {
    return stage.entry == TopOfFolder ? "the top of " + stage.folder : stage.folder + "/" + stage.entry;
}

// What is wrong with the includes inside folders, one line each: a file in a subfolder, or at the top
// of a folder, that its folder's row of the subfolder table does not name (a folder without a row has
// no subfolders), and an include of a header of the same folder whose subfolder, or top, comes before
// the including file's.
std::vector<std::string> StageViolations(const fs::path& src) {
    const std::map<std::string, std::vector<std::string>> order = ReadSubfolderTable(src / "README.md");
    // The place of a stage in its folder's row; none for a stage the row does not name.
    auto place = [&](const Stage& stage) -> std::optional<size_t> {
        const auto row = order.find(stage.folder);
        if (row == order.end()) return std::nullopt;
        const auto found = std::find(row->second.begin(), row->second.end(), stage.entry);
        if (found == row->second.end()) return std::nullopt;
        return static_cast<size_t>(found - row->second.begin());
    };

    std::vector<std::string> problems;
    for (const std::string& file : SourceFiles(src)) {
        const Stage from = StageOf(file);
        // The top of a folder without a row is all there is of it.
        if (!place(from) && (from.entry != TopOfFolder || order.count(from.folder)))
            problems.push_back("src/" + file + ": " + StageName(from) + " is not in the subfolder order");
        for (const std::string& header : QuotedIncludes(src / file)) {
            if (header.find('/') == std::string::npos) continue; // beside the file
            const Stage to = StageOf(header);
            if (to.folder != from.folder || !place(from) || !place(to) || *place(to) >= *place(from))
                continue;
            problems.push_back("src/" + file + " includes \"" + header + "\": " + StageName(from) +
                               " may not include " + StageName(to) + ", which comes before it");
        }
    }
    return problems;
}

} // namespace layer_check

TEST(LayerOrder, NoFolderOfTheSourceTreeIncludesALayerAboveItOrCirclesBack) {
    const std::vector<std::string> problems =
        layer_check::LayerViolations(std::filesystem::path(LORVEX_SOURCE_DIR) / "src");
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(LayerOrder, TheCheckFindsAClimbingIncludeAndACircleInAPlantedTree) {
    const std::vector<std::string> problems =
        layer_check::LayerViolations(std::filesystem::path(LORVEX_TEST_DATA) / "layers" / "src");
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "src/low/Low.h includes \"high/High.h\": low (layer 1) may not include high (layer 2)",
                  "circle of includes: high -> low -> high",
                  "circle of includes: left -> right -> left",
              }));
}

TEST(LayerOrder, TheTableNamesEveryFolderOfTheSourceTree) {
    const std::filesystem::path src = std::filesystem::path(LORVEX_SOURCE_DIR) / "src";
    std::set<std::string> named;
    for (const layer_check::Layer& layer : layer_check::ReadLayerTable(src / "README.md"))
        named.insert(layer.folders.begin(), layer.folders.end());
    for (const auto& entry : std::filesystem::directory_iterator(src)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path();
    }
}

TEST(LayerOrder, InsideAFolderNoSubfolderIncludesOneBeforeItAndEachIsNamed) {
    const std::filesystem::path src = std::filesystem::path(LORVEX_SOURCE_DIR) / "src";
    for (const std::string& problem : layer_check::StageViolations(src)) ADD_FAILURE() << problem;
}

TEST(LayerOrder, TheCheckFindsAnIncludeAgainstTheSubfolderOrderAndUnnamedSubfoldersInAPlantedTree) {
    const std::vector<std::string> problems =
        layer_check::StageViolations(std::filesystem::path(LORVEX_TEST_DATA) / "layers" / "stages" / "src");
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "src/base/inner/Inner.h: base/inner is not in the subfolder order",
            "src/mill/Mill.h: the top of mill is not in the subfolder order",
            "src/tool/extra/Extra.h: tool/extra is not in the subfolder order",
            "src/tool/path/Path.cpp includes \"tool/Tool.h\": tool/path may not include the top of tool, "
            "which comes before it",
            "src/tool/path/Path.h includes \"tool/commands/Command.h\": tool/path may not include "
            "tool/commands, which comes before it",
        }));
}
