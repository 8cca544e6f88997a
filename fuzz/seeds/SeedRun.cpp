// The main of a fuzz target built without libFuzzer: runs the target's entry point once on each file
// named, and on every file of each folder named, in name order. A folder or file that does not exist is
// passed over with a note (the shared fixtures live beside the checkout). A finding ends the process
// the way it ends a fuzzing run, by abort() or a sanitizer's report.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SeedFiles(const fs::path& named) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_regular_file(named, ec)) {
        files.push_back(named);
    } else if (fs::is_directory(named, ec)) {
        for (fs::recursive_directory_iterator it(named, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
        std::sort(files.begin(), files.end());
    } else {
        std::printf("not found, passed over: %s\n", named.c_str());
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : SeedFiles(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("%d seeds run\n", count);
    std::error_code ec;
    fs::remove_all(ScratchFolder(), ec);
    return 0;
}
