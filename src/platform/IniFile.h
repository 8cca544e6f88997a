#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A settings file with private-profile semantics: "[SECTION]" headers and "key=value" lines,
// sections and keys matched without regard to ASCII case, values kept as the CP932 bytes found in
// the file. Every write goes straight to the file; the file is replaced atomically, keeping its
// permissions, so a failed write leaves the old file as it was and the object unchanged. A file the user
// may not write (made read-only) is not replaced. Between BeginBatch and CommitBatch the writes
// are held back and then land together, in one replacement of the file.
class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // An integer as settings files write them: blanks around it, one optional sign, then decimal
    // digits or hexadecimal ones after "0x" or "$". False for anything else.
    static bool ParseInteger(std::string_view text, long long& value);

    // Decimal, or hexadecimal with "0x" or "$"; the default when the value is missing or not a number.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // Any integer other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSection(std::string_view section) const; // keys in file order
    std::vector<std::string> ReadSections() const;

    // Each returns false when the file could not be written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

    // Holds back the following writes (they succeed in memory) until CommitBatch.
    void BeginBatch();
    // Writes the batch as one file replacement. On failure the file stays as it was and the object
    // returns to its state before BeginBatch.
    bool CommitBatch();

    // What the system answered to the last write that failed; clear after one that succeeded.
    const std::error_code& WriteFailure() const { return failure_; }

private:
    struct Line {
        std::string key;  // empty for comments and blank lines
        std::string text; // the value, or the whole line when key is empty
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };

    const Section* FindSection(std::string_view name) const;
    static const Line* FindKey(const Section& section, std::string_view key);
    bool Save(const std::vector<Section>& sections);
    // Makes `next` the content: at once into the file, or into the batch while one is open.
    bool Apply(std::vector<Section> next);

    std::filesystem::path path_;
    std::vector<Section> sections_; // the first, unnamed section holds lines before any header
    std::optional<std::vector<Section>> beforeBatch_; // set while a batch is open
    std::error_code failure_;
};
