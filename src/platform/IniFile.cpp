/*
 * The constructor parses the whole file into sections of lines, and every read is answered from
 * that memory. Lines that hold no key keep their raw text, so a save writes comments and blank
 * lines back. A write edits a copy of the sections and hands it to Apply, which saves the copy
 * before making it current, or just makes it current while a batch is open. CommitBatch then saves
 * once, and on failure puts back the sections that BeginBatch set aside.
 */
#include "platform/IniFile.h"

#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

// Folds A to Z by itself, so the result does not depend on the locale.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The result points into s and lives no longer than the text behind it.
std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// A value wrapped in a pair of matching quotes is read without them.
std::string_view Unquote(std::string_view s) {
    // The size check keeps a lone quote as it is, since it would otherwise count as both ends of a
    // pair.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    // Section 0 has no header, so the searches by name start at 1.
    sections_.push_back({});
    std::string bytes;
    if (!ReadRegularFile(path_, bytes)) return;
    std::istringstream in(std::move(bytes));
    std::string raw;
    while (std::getline(in, raw)) {
        // getline splits at the line feed alone, and Save ends each line with "\r\n" itself, so a
        // carriage return kept here would be doubled in raw lines.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // This view points into raw, which the next getline overwrites; whatever is kept is
        // therefore copied into strings.
        std::string_view line = Trim(raw);
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
            sections_.push_back({std::string(Trim(line.substr(1, line.find(']') - 1))), {}});
            continue;
        }
        // The first '=' splits the line: "a=b=c" gives the key a with the value "b=c". A line that
        // starts with ';' or has nothing before the '=' is kept raw.
        size_t eq = line.find('=');
        if (eq != std::string_view::npos && line.front() != ';' && !Trim(line.substr(0, eq)).empty())
            sections_.back().lines.push_back(
                {std::string(Trim(line.substr(0, eq))), std::string(Unquote(Trim(line.substr(eq + 1))))});
        else
            sections_.back().lines.push_back({"", raw});
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (size_t i = 1; i < sections_.size(); ++i)
        if (SameText(sections_[i].name, name)) return &sections_[i];
    return nullptr;
}

// Lines without a key are passed over, so an empty key finds nothing. Of duplicate keys the first
// counts.
const IniFile::Line* IniFile::FindKey(const Section& section, std::string_view key) {
    for (const Line& line : section.lines)
        if (!line.key.empty() && SameText(line.key, key)) return &line;
    return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Section* s = FindSection(section);
    const Line* line = s ? FindKey(*s, key) : nullptr;
    return line ? line->text : std::string(def);
}

// Leaves value untouched unless the whole text is a number. "-0x10" loses its sign, then its
// prefix, is read as 16 in base 16 and ends as -16.
bool IniFile::ParseInteger(std::string_view text, long long& value) {
    std::string_view v = Trim(text);
    const bool negative = !v.empty() && v.front() == '-';
    if (negative || (!v.empty() && v.front() == '+')) v.remove_prefix(1);
    int base = 10;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    } else if (v.size() > 1 && v[0] == '$') {
        base = 16;
        v.remove_prefix(1);
    }
    // from_chars would take a second sign itself.
    if (v.empty() || v.front() == '-' || v.front() == '+') return false;
    long long parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed, base);
    // Trailing characters, as in "12px", and numbers too large for long long both fail here.
    if (ec != std::errc() || end != v.data() + v.size()) return false;
    value = negative ? -parsed : parsed;
    return true;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    long long value = 0;
    // A missing key reads as an empty text, which is no integer, so it takes the default as well.
    if (!ParseInteger(ReadString(section, key, ""), value)) return def;
    // Hexadecimal colours such as 0xFFFFFFFF wrap to the 32-bit value the file meant.
    if (value < INT32_MIN || value > UINT32_MAX) return def;
    // 4294967295 passes the range check and becomes -1, while 4294967296 has already given the
    // default.
    return static_cast<int>(static_cast<uint32_t>(value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const {
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    return s && FindKey(*s, key);
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Line& line : s->lines)
            if (!line.key.empty()) keys.push_back(line.key);
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
    return names;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Section> next = sections_;
    Section* s = nullptr;
    for (size_t i = 1; i < next.size(); ++i)
        if (SameText(next[i].name, section)) s = &next[i];
    // Adding a section may move the others in memory, so s is taken from the reference that
    // emplace_back returns.
    if (!s) s = &next.emplace_back(Section{std::string(section), {}});
    auto it = std::find_if(s->lines.begin(), s->lines.end(),
                           [&](const Line& l) { return !l.key.empty() && SameText(l.key, key); });
    if (it != s->lines.end()) {
        it->text = std::string(value);
    } else {
        // New keys go after the last key, before trailing blank lines.
        auto pos = s->lines.end();
        // A comment line stops the walk back, so the new key lands below it.
        while (pos != s->lines.begin() && std::prev(pos)->key.empty() && Trim(std::prev(pos)->text).empty())
            --pos;
        s->lines.insert(pos, Line{std::string(key), std::string(value)});
    }
    return Apply(std::move(next));
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

// Removes every duplicate of the key, in every section of that name. A key that is not there is no
// error, and the content is still passed on to Apply.
bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    std::vector<Section> next = sections_;
    for (size_t i = 1; i < next.size(); ++i)
        if (SameText(next[i].name, section))
            std::erase_if(next[i].lines,
                          [&](const Line& l) { return !l.key.empty() && SameText(l.key, key); });
    return Apply(std::move(next));
}

bool IniFile::EraseSection(std::string_view section) {
    std::vector<Section> next = sections_;
    // Runs backwards, so that an erased section shifts only those already looked at, and stops
    // before section 0.
    for (size_t i = next.size(); i-- > 1;)
        if (SameText(next[i].name, section)) next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
    return Apply(std::move(next));
}

// While a batch is open, Save is skipped and the change succeeds in memory. Otherwise sections_
// changes only after the file has been written.
bool IniFile::Apply(std::vector<Section> next) {
    if (!beforeBatch_ && !Save(next)) return false;
    sections_ = std::move(next);
    return true;
}

void IniFile::BeginBatch() {
    // A second call keeps the first copy, so batches do not nest: the first CommitBatch ends them
    // all.
    if (!beforeBatch_) beforeBatch_ = sections_;
}

bool IniFile::CommitBatch() {
    if (!beforeBatch_) return true;
    std::vector<Section> before = std::move(*beforeBatch_);
    // The batch is closed before the save, so whatever the outcome, later writes go straight to
    // the file again.
    beforeBatch_.reset();
    if (Save(sections_)) return true;
    sections_ = std::move(before);
    return false;
}

// Takes the sections as an argument because Apply saves a candidate that is not yet current.
bool IniFile::Save(const std::vector<Section>& sections) {
    std::ostringstream out;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) out << '[' << sections[i].name << "]\r\n";
        for (const Line& line : sections[i].lines) {
            if (line.key.empty())
                out << line.text << "\r\n";
            else
                out << line.key << '=' << line.text << "\r\n";
        }
    }
    // The replacement keeps the file's permissions and refuses a file the user may not write, which a
    // rename in a writable folder would pass over.
    const std::string text = out.str();
    return ReplaceFileContents(path_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, failure_);
}
