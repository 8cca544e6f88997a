#pragma once

#include <QString>
#include <set>
#include <string>
#include <string_view>

// Texts and names that another program wrote in UTF-8 (the texts of newer DXF files, file names), as the
// drawing, which holds CP932, takes them.

// What an import could not hold of its file: the characters CP932 has no code for, each once in the
// order first met, in how many texts of the drawing they stood, and in which names (of layers, of the
// page), each counted once however often it is used.
struct LostCharacters {
    QString Characters;
    int Texts = 0;
    std::set<std::string> Names; // as the file gives them

    // The characters (UTF-8) that are not noted yet.
    void Add(std::string_view utf8);
    // A name that lost the characters given (nothing when none).
    void AddName(std::string_view name, std::string_view lost);
    void Merge(const LostCharacters& other);
    bool Empty() const { return Characters.isEmpty(); }
};

// The text in CP932. The diameter marks ⌀ (U+2300), Ø (U+00D8) and ø (U+00F8) become φ, as a DXF file's
// own code %%c does; every other character CP932 has no code for becomes "?" and its UTF-8 bytes are
// added to `lost`.
std::string ImportedText(std::string_view utf8, std::string& lost);

// After an import that lost characters, tells the user which, and in how many texts and names.
void TellLostCharacters(const LostCharacters& lost);
