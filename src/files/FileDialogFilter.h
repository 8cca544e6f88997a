#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

// A filter of the language file ("Drawings (*.lv1)|*.lv1|...": description and patterns in turn,
// patterns separated by ';') in the form the file dialogs take ("Drawings (*.lv1 *.LV1);;...").
// Each pattern is offered in lower and upper case, since file names on this system keep their case.
QString DialogFilter(const QString& paired);

// name with ext (which includes its dot) appended when it has no extension, as a file dialog does
// with its default extension.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& name, std::string_view ext);

// The extension of path, upper-cased: ".LV1" for plan.lv1, PLAN.Lv1 and plan.LV1.
std::string UpperExtension(const std::filesystem::path& path);
