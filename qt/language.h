// The window's language: Russian, the language the program is written in, or
// English. Qt's own texts (dialogs, context menus, --help) follow it.
#pragma once

#include <QString>
#include <QStringList>

namespace motus::qt {

inline const QString kRussian = QStringLiteral("ru");
inline const QString kEnglish = QStringLiteral("en");

// English when the preferred UI languages put English before Russian,
// Russian otherwise (also when they name neither).
QString systemLanguage(const QStringList& uiLanguages);

// "Вид" > "Язык": "ru", "en", or empty for the system's choice.
QString storedLanguage();
void storeLanguage(const QString& language);

// The stored choice, or the system's.
QString windowLanguage();

// Loads Qt's translations and the program's for the language into the
// running application and lets the core compose its texts in it. Russian
// needs no translation of the program's texts.
void installTranslations(const QString& language);

}  // namespace motus::qt
