/*
 * Adapts file names and filter texts to the file dialogs: it rewrites paired filter texts into the
 * dialogs' form, completes missing extensions and gives extensions in one case for comparison.
 */
#include "files/FileDialogFilter.h"

#include <QStringList>
#include <algorithm>
#include <cctype>

QString DialogFilter(const QString& paired) {
    const QStringList parts = paired.split(QLatin1Char('|'));
    QStringList filters;
    // Takes description and patterns in steps of two; a last part without a partner is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description's own pattern list gives way to the one that holds both cases.
        if (description.endsWith(QLatin1Char(')')))
            if (const qsizetype open = description.lastIndexOf(QLatin1Char('(')); open >= 0)
                description = description.left(open).trimmed();
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // A pattern without letters, such as "*.*", is the same in both cases and is listed
            // once.
            for (const QString& variant : {pattern.trimmed().toLower(), pattern.trimmed().toUpper()})
                if (!patterns.contains(variant)) patterns.append(variant);
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::filesystem::path WithDefaultExtension(const std::filesystem::path& name, std::string_view ext) {
    // Whatever follows the last dot counts as an extension, so "plan.v2" stays as it is.
    if (name.has_extension()) return name;
    std::filesystem::path withExt = name;
    withExt += std::string(ext);
    return withExt;
}

std::string UpperExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}
