#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// A test helper of the same name as a type of the program breaks the one-definition rule without a
// word from compiler or linker, and the optimiser may then call one type's code for the other. So
// whatever the tests define lives in a namespace; this check reads every test source for definitions
// outside of one.
namespace scope_check {

namespace fs = std::filesystem;

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with comments, string and character literals and preprocessor lines blanked out; line
// breaks stay, so that lines keep their numbers.
std::string Code(const std::string& text) {
    std::string code = text;
    auto blank = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < code.size(); ++i)
            if (code[i] != '\n') code[i] = ' ';
    };
    bool lineStart = true;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        size_t end = i + 1;
        if (c == '/' && code.compare(i, 2, "//") == 0) {
            end = code.find('\n', i);
        } else if (c == '/' && code.compare(i, 2, "/*") == 0) {
            end = code.find("*/", i + 2);
            end = end == std::string::npos ? end : end + 2;
        } else if (c == '#' && lineStart) {
            end = i;
            do end = code.find('\n', end + 1);
            while (end != std::string::npos && code[end - 1] == '\\');
        } else if (c == 'R' && code.compare(i + 1, 1, "\"") == 0 && (i == 0 || !IsWordChar(code[i - 1]))) {
            const size_t open = code.find('(', i);
            std::string close = ")"; // built by appending: "literal" + string draws a false -Wrestrict at -O3
            close.append(code, i + 2, open - i - 2).append("\"");
            end = code.find(close, open);
            end = end == std::string::npos ? end : end + close.size();
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordChar(code[i - 1])))) {
            end = i + 1;
            while (end < code.size() && code[end] != c) end += code[end] == '\\' ? 2 : 1;
            ++end;
        } else {
            if (c == '\n')
                lineStart = true;
            else if (!std::isspace(static_cast<unsigned char>(c)))
                lineStart = false;
            ++i;
            continue;
        }
        if (end == std::string::npos) end = code.size();
        blank(i, end);
        i = end;
    }
    return code;
}

std::string Squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (space && (out.empty() || out.back() == ' ')) continue;
        out.push_back(space ? ' ' : c);
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// What the text defines outside every namespace, as "<line>: <what comes before its brace>". Test
// bodies, main() and extern blocks are no helpers, and what is static is the file's own.
std::vector<std::string> DefinitionsOutsideNamespaces(const std::string& text) {
    const std::string code = Code(text);
    std::vector<std::string> found;
    std::vector<bool> scopes; // true for a namespace
    size_t headStart = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c != '{' && c != '}' && c != ';') continue;
        const std::string head = Squeezed(code.substr(headStart, i - headStart));
        const size_t headFirst = std::min(code.find_first_not_of(" \t\n", headStart), i);
        headStart = i + 1;
        if (c == ';') continue;
        if (c == '}') {
            if (!scopes.empty()) scopes.pop_back();
            continue;
        }
        const bool isNamespace = head.rfind("namespace", 0) == 0 || head.rfind("inline namespace", 0) == 0;
        const bool allowed = head.rfind("TEST", 0) == 0 || head.rfind("int main(", 0) == 0 ||
                             head.rfind("extern", 0) == 0 || head.rfind("static ", 0) == 0;
        if (scopes.empty() && !isNamespace && !allowed) {
            const auto line = std::count(code.begin(), code.begin() + headFirst, '\n') + 1;
            found.push_back(std::to_string(line) + ": " + head);
        }
        scopes.push_back(isNamespace);
    }
    return found;
}

} // namespace scope_check

TEST(TestScope, EveryTestSourceDefinesItsHelpersInANamespace) {
    const std::filesystem::path tests = std::filesystem::path(LORVEX_SOURCE_DIR) / "tests";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tests)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        if (entry.path().string().find("/tests/data/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (const std::string& definition : scope_check::DefinitionsOutsideNamespaces(text))
            ADD_FAILURE() << entry.path().lexically_relative(tests).string() << ":" << definition;
    }
}

TEST(TestScope, TheCheckFindsDefinitionsOutsideNamespacesOnly) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"struct EntityView {\n    int kind;\n};\n", {"1: struct EntityView"}},
        {"namespace test_support {\nstruct EntityView {};\n} // namespace test_support\n", {}},
        {"namespace {\nvoid Helper() {}\n}\n", {}},
        {"class QWidget;\nTEST(Suite, Name) {\n    struct Local {};\n}\nint main() { return 0; }\n", {}},
        {"static bool operator==(Point a, Point b) { return a.x == b.x; }\n", {}},
        {"// struct InComment {\nconst char* s = \"struct InString {\";\ninline int Helper() { return 1; }\n",
         {"3: inline int Helper()"}},
        {"#define BLOCK {\nauto text = R\"(a { b)\";\nenum class Kind { A };\n", {"3: enum class Kind"}},
        {"template <class T>\nstruct Box {\n    T value;\n};\n", {"1: template <class T> struct Box"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(scope_check::DefinitionsOutsideNamespaces(text), expected) << text;
}
