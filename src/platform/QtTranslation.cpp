#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

QLocale::Language LanguageNamed(const QString& name) {
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return language;
    }
    return QLocale::AnyLanguage;
}

} // namespace

void UseQtTranslation(const QString& language) {
    // Owned by the application, so it goes with it.
    static QPointer<QTranslator> installed;
    delete installed; // a deleted translator is taken out of the application's list
    const QLocale::Language named = LanguageNamed(language);
    if (named == QLocale::AnyLanguage) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_xx" draws in the catalogues of the Qt modules in use.
    if (!translator->load(QLocale(named), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
