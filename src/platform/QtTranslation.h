#pragma once

#include <QString>

// Qt's own texts (standard buttons, file and message dialogs) in the language named in English as Qt
// names it ("Japanese"), from Qt's installed catalogues. An earlier choice is replaced; a language Qt
// does not know, or has no catalogue for, leaves Qt's English.
void UseQtTranslation(const QString& language);
