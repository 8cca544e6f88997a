#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

// The user texts of a language file: one "(xxxx)text" line per message id, xxxx being the id in four
// lower-case hexadecimal digits. The file is CP932; the texts are held decoded.
class LanguageTable {
public:
    // Replaces the lines with those of the file. False, with no lines left, when it cannot be read.
    bool LoadFromFile(const std::filesystem::path& file);
    void SetLines(QStringList lines) { lines_ = std::move(lines); }
    const QStringList& Lines() const { return lines_; }

    // The first line that contains the id's key anywhere, without its first six characters; the empty
    // text when no line holds the key.
    QString Text(int msgId) const;

private:
    QStringList lines_;
};

// The program's texts, loaded once at start-up.
LanguageTable& LangTable();
