#pragma once

#include "platform/RegularFile.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The group pairs of an ASCII DXF file: a group-code line, then a value line. A line ends at CR, LF or
// CR LF, in any mix; the line end is not part of the value. A UTF-8 byte order mark before the first line is
// skipped. The file is read in large blocks, never whole, so a large drawing costs little more memory than
// what is made of it.
//
// A last line without its line end that holds the beginning of a code or a number where a whole one
// should stand (blanks, digits, a sign, a point, an exponent's E) is where a copy or a download broke off:
// it ends the file as any other cut does, without Failed.
class DxfGroups {
public:
    explicit DxfGroups(FileHandle file);

    // The next pair; false at the end of the file. A code line that is no integer sets Failed.
    bool Next();
    // The pair is the group 0 EOF that a whole file ends with. Its value is read as numbers are, blanks
    // around it left out, and so are the DOS end byte and the NULs that padding leaves; case does not
    // matter.
    bool AtEndMarker() const { return ended_; }
    int Code() const { return code_; }
    // The raw value line, valid until the next call.
    std::string_view Value() const { return value_; }
    // The value as a number; false (and Failed set) when it is none, or when it is the last line and
    // the file was cut inside it (Failed not set).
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
    // Counts the line read, without the byte order mark where it is the first.
    bool Counted(std::string_view& line);
    bool Refill();
    // A line that does not read as what it should be: an error, or where the file was cut.
    bool Refuse(std::string_view line);

    FileHandle file_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    bool unended_ = false; // the last line read is the file's last and has no line end
    bool failed_ = false;
    bool ended_ = false;
    long lines_ = 0;
    int code_ = 0;
    std::string_view value_;
};
