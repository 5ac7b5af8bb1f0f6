/*
 * Picks the window's language and loads the texts for it. A stored choice wins; otherwise the
 * system's preferred languages decide. installTranslations then puts the catalogues into the
 * running application and points the core's text hook at Qt's lookup, or clears the hook for
 * Russian.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string>

#include "settings.h"
#include "model/translate.h"

namespace motus::qt {

namespace {

std::string coreTranslation(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

// Matches the bare code or the code followed by a separator: "en", "EN-us" and "en_GB" are
// English, "eng" is not.
bool isLanguage(const QString& tag, const QString& language) {
    return tag.compare(language, Qt::CaseInsensitive) == 0 ||
           tag.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive) ||
           tag.startsWith(language + QLatin1Char('_'), Qt::CaseInsensitive);
}

}  // namespace

QString systemLanguage(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        if (isLanguage(tag, kEnglish)) return kEnglish;
        if (isLanguage(tag, kRussian)) return kRussian;
    }
    return kRussian;
}

QString storedLanguage() {
    const QString v = settings().value(setting::kLanguage).toString();
    // Any other stored value counts as no choice, so the system's languages decide.
    return v == kRussian || v == kEnglish ? v : QString();
}

void storeLanguage(const QString& language) {
    QSettings s = settings();
    if (language.isEmpty())
        s.remove(setting::kLanguage);
    else
        s.setValue(setting::kLanguage, language);
}

QString windowLanguage() {
    const QString stored = storedLanguage();
    return stored.isEmpty() ? systemLanguage(QLocale::system().uiLanguages()) : stored;
}

void installTranslations(const QString& language) {
    // The translators are children of the application object, which must exist by now; they go
    // with it, so main calls this again for its QApplication.
    auto* app = QCoreApplication::instance();
    // Qt's texts are English at the source; Russian comes from its catalogue.
    auto* qtTexts = new QTranslator(app);
    if (qtTexts->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    if (language == kRussian) {
        setTextTranslator(nullptr);
        return;
    }
    auto* own = new QTranslator(app);
    if (own->load(QStringLiteral(":/i18n/motus2_") + language))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    setTextTranslator(&coreTranslation);
}

}  // namespace motus::qt
