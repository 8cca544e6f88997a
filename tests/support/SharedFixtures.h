#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

// Drawing files of other programs, kept beside the checkout (../shared/fixtures) rather than in it.
inline const std::filesystem::path SharedFixtures = LORVEX_SHARED_FIXTURES;

// Whether a test that reads them runs here: a clone of the project alone has no such folder. CI has it,
// so there a missing folder is a failure rather than a reason to leave the checks out.
inline bool SharedFixturesPresent() {
    return std::filesystem::is_directory(SharedFixtures);
}

} // namespace test_support

// Skips the calling test, saying why, where the shared fixtures are missing (fails it in CI).
#define REQUIRE_SHARED_FIXTURES()                                                                            \
    do {                                                                                                     \
        if (!test_support::SharedFixturesPresent()) {                                                        \
            if (std::getenv("CI")) FAIL() << test_support::SharedFixtures << " is missing";                  \
            GTEST_SKIP() << test_support::SharedFixtures                                                     \
                         << " is missing: this test reads the drawing files of other programs kept there";   \
        }                                                                                                    \
    } while (false)
