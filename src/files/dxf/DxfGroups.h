#pragma once

#include "platform/RegularFile.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The group pairs of an ASCII DXF file: a group-code line, then a value line. Lines may end in LF or
// CR LF; the CR is not part of the value. The file is read in large blocks, never whole, so a large
// drawing costs little more memory than what is made of it.
class DxfGroups {
public:
    explicit DxfGroups(FileHandle file);

    // The next pair; false at the end of the file. A code line that is no integer sets Failed.
    bool Next();
    int Code() const { return code_; }
    // The raw value line, valid until the next call.
    std::string_view Value() const { return value_; }
    // The value as a number; false (and Failed set) when it is none.
    bool Number(double& out);
    bool Integer(int& out);
    bool Failed() const { return failed_; }
    // Lines read so far: the number of the line being read when something failed.
    long Lines() const { return lines_; }
    // A file that holds something but whose last pair read is not the group 0 EOF, which a whole file
    // ends with: it was cut short, by a copy or a download that broke off.
    bool CutShort() const { return lines_ > 0 && !ended_; }

private:
    bool ReadLine(std::string_view& line);
    bool Refill();

    FileHandle file_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool ended_ = false;
    long lines_ = 0;
    int code_ = 0;
    std::string_view value_;
};
