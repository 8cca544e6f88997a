// The main of a fuzz target built without libFuzzer: runs the target's entry point once on each file
// named, on every file of each folder named, and on the files of a folder whose name matches a pattern
// (`folder/*.lv1`), in name order. A finding ends the process the way it ends a fuzzing run, by abort()
// or a sanitizer's report. As in libFuzzer, `-timeout=N` ends the run when one seed takes longer than
// N seconds. A named folder or file that does not exist, or a pattern that matches nothing, is passed
// over with a note (the shared fixtures live beside the checkout); in CI (CI=true) it fails the run.
#include "FuzzSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present in a sanitized build only: where a seed that ran out of time was.
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

namespace {

namespace fs = std::filesystem;

// What the alarm reports, made before the seed runs: a signal handler may only write it.
std::string timeoutReport;

void OnTimeout(int) {
    if (::write(STDERR_FILENO, timeoutReport.data(), timeoutReport.size()) < 0) std::abort();
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    std::abort();
}

std::vector<fs::path> SeedFiles(const fs::path& named) {
    std::vector<fs::path> files;
    std::error_code ec;
    const std::string pattern = named.filename().string();
    if (pattern.find_first_of("*?[") != std::string::npos) {
        for (fs::directory_iterator it(named.parent_path(), ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && ::fnmatch(pattern.c_str(), it->path().filename().c_str(), 0) == 0)
                files.push_back(it->path());
    } else if (fs::is_regular_file(named, ec)) {
        files.push_back(named);
    } else if (fs::is_directory(named, ec)) {
        for (fs::recursive_directory_iterator it(named, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the entry point on the file's bytes, ending the process when it takes longer than the timeout
// (0: no limit).
void RunSeed(const fs::path& file, unsigned timeout) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> read{std::istreambuf_iterator<char>(in), {}};
    // Exactly as large as the seed, as libFuzzer hands it: grown while reading, the buffer would have
    // room past the end, where AddressSanitizer sees no fault.
    const std::vector<uint8_t> bytes(read.begin(), read.end());
    std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);
    timeoutReport = "the seed ran longer than " + std::to_string(timeout) + " s: " + file.string() + "\n";
    ::alarm(timeout);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ::alarm(0);
}

} // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    constexpr std::string_view timeoutOption = "-timeout=";
    unsigned timeout = 0;
    std::signal(SIGALRM, OnTimeout);
    const char* ci = std::getenv("CI");
    const bool seedsRequired = ci && std::strcmp(ci, "true") == 0;
    int count = 0;
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(timeoutOption)) {
            timeout = std::strtoul(argv[i] + timeoutOption.size(), nullptr, 10);
            continue;
        }
        const std::vector<fs::path> files = SeedFiles(argv[i]);
        if (files.empty()) {
            std::printf("no seed found, %s: %s\n", seedsRequired ? "the run fails" : "passed over", argv[i]);
            ++missing;
        }
        for (const fs::path& file : files) RunSeed(file, timeout);
        count += int(files.size());
    }
    std::printf("%d seeds run\n", count);
    std::error_code ec;
    fs::remove_all(ScratchFolder(), ec);
    return seedsRequired && missing > 0 ? 1 : 0;
}
