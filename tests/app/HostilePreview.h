#pragma once

#include <filesystem>

namespace test_support {

// Previews the file as an open dialog does, then paints the preview fitted and at true size. False
// when no preview reader takes the file's extension. (The drawing view's tests cannot include the
// preview panel's declarations, whose kind names clash with the view's.)
bool PreviewAndPaint(const std::filesystem::path& file);

} // namespace test_support
