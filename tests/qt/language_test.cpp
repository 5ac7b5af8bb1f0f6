// The window's language: chosen by the system's preferred languages or by
// "Вид" > "Язык", and, in English, no Russian left in the window, its menus,
// the help and a message; Qt's own dialogs in Russian under a Russian
// locale. Some cases need the environment they are registered with.
#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "program/help_text.h"
#include "model/translate.h"
#include "qt/language.h"
#include "qt/settings.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// The texts a person reads in a menu and its submenus.
void menuTexts(QMenu* menu, const QString& path, QStringList& out) {
    for (QAction* a : menu->actions()) {
        const QString here = path + QStringLiteral(" > ") + a->text();
        // Each language keeps its own name in the language menu.
        if (a->text() == QStringLiteral("Русский") && menu->objectName() == QStringLiteral("languageMenu")) continue;
        out << here << a->toolTip();
        if (a->menu()) {
            emit a->menu()->aboutToShow();
            menuTexts(a->menu(), here, out);
        }
    }
}

// The texts of a widget and its children a person reads or points at.
void widgetTexts(QWidget& top, QStringList& out) {
    QList<QWidget*> all = top.findChildren<QWidget*>();
    all.prepend(&top);
    for (QWidget* w : all) {
        const QString name = w->objectName();
        out << name + QStringLiteral(": ") + w->toolTip() << name + QStringLiteral(": ") + w->windowTitle();
        if (auto* l = qobject_cast<QLabel*>(w)) out << name + QStringLiteral(": ") + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << name + QStringLiteral(": ") + b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) out << name + QStringLiteral(": ") + g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w)) out << name + QStringLiteral(": ") + e->text();
        if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->horizontalHeaderItem(c)) out << name + QStringLiteral(": ") + t->horizontalHeaderItem(c)->text();
    }
}

QStringList russianIn(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts)
        if (t.contains(kCyrillic)) found << t;
    return found;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    OwnSettings settings_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }
    void init() { storeLanguage(QString()); }

    void systemChoice_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none, as a machine with no locale") << QStringList{} << kRussian;
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << kRussian;
        QTest::newRow("English alone") << QStringList{QStringLiteral("en-US"), QStringLiteral("en")} << kEnglish;
        QTest::newRow("Russian alone") << QStringList{QStringLiteral("ru-RU"), QStringLiteral("ru")} << kRussian;
        QTest::newRow("English before Russian") << QStringList{QStringLiteral("en_GB"), QStringLiteral("ru")} << kEnglish;
        QTest::newRow("Russian before English") << QStringList{QStringLiteral("ru"), QStringLiteral("en")} << kRussian;
        QTest::newRow("German, then English") << QStringList{QStringLiteral("de-DE"), QStringLiteral("en")} << kEnglish;
        QTest::newRow("Ukrainian alone") << QStringList{QStringLiteral("uk-UA")} << kRussian;
        // A language whose tag only begins with the letters is another one.
        QTest::newRow("not English") << QStringList{QStringLiteral("eng-x"), QStringLiteral("enx")} << kRussian;
    }
    void systemChoice() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, expected);
        QCOMPARE(systemLanguage(uiLanguages), expected);
    }

    // The menu's choice is stored and overrides the system's; a stored value
    // that is no language of the program is the system's choice.
    void menuChoiceIsRemembered() {
        auto d = makeDesktop();
        QMenu* menu = d->window.form1().findChild<QMenu*>(QStringLiteral("languageMenu"));
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QVERIFY(actions[0]->isChecked());
        QCOMPARE(actions[2]->text(), QStringLiteral("English"));
        actions[2]->trigger();
        QCOMPARE(storedLanguage(), kEnglish);
        QCOMPARE(windowLanguage(), kEnglish);
        QVERIFY(!d->window.form1().statusBar()->currentMessage().isEmpty());
        actions[1]->trigger();
        QCOMPARE(windowLanguage(), kRussian);
        QVERIFY(!actions[2]->isChecked());
        actions[0]->trigger();
        QCOMPARE(storedLanguage(), QString());
        settings().setValue(setting::kLanguage, QStringLiteral("fr"));
        QCOMPARE(storedLanguage(), QString());
        QCOMPARE(windowLanguage(), systemLanguage(QLocale::system().uiLanguages()));
    }

    // Under LANGUAGE=en: the window, every menu, the help and a message box
    // have no Russian left; numbers keep the locale's form.
    void englishWindow() {
        if (systemLanguage(QLocale::system().uiLanguages()) != kEnglish) QSKIP("needs LANGUAGE=en");
        installTranslations(windowLanguage());
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        QStringList texts;
        widgetTexts(form, texts);
        for (QAction* a : form.menuBar()->actions()) {
            texts << a->text();
            if (a->menu()) {
                emit a->menu()->aboutToShow();
                menuTexts(a->menu(), a->text(), texts);
            }
        }
        QCOMPARE(russianIn(texts), QStringList{});
        QVERIFY(texts.contains(QStringLiteral("Command1: Start")));
        QStringList accuracy;
        widgetTexts(d->accuracy, accuracy);
        QCOMPARE(russianIn(accuracy), QStringList{});
        QStringList principles;
        widgetTexts(d->principles, principles);
        QCOMPARE(russianIn(principles), QStringList{});
        // The exports speak the window's language too: the results CSV's
        // labels and units, the principles CSV with its tolerance as offered.
        const QString results = QString::fromStdString(resultsCsv(d->window, d->program.runInputs(), CsvStyle::CommaPoint, 0));
        QVERIFY(results.contains(QStringLiteral("Results table")));
        QVERIFY(!results.contains(QStringLiteral("Таблица результатов")));
        QVERIFY(!results.contains(QStringLiteral("Входные данные")));
        PrinciplesResult family;
        family.rows = principleGuides(family.setup);
        const QString table = QString::fromStdString(principlesCsv(family, CsvStyle::CommaPoint, 0));
        QVERIFY2(table.contains(QStringLiteral("tolerance,1E-6")), qPrintable(table));
        QCOMPARE(russianIn(table.split(QStringLiteral("\r\n"))), QStringList{});

        d->window.showHelp();
        QVERIFY(d->window.form2());
        QStringList help;
        widgetTexts(*d->window.form2(), help);
        help << d->window.form2()->text()->toPlainText();
        // The help names the language menu's entries, Russian among them.
        help.replaceInStrings(QStringLiteral("\"Русский\""), QStringLiteral("\"Russian\""));
        QCOMPARE(russianIn(help), QStringList{});
        QVERIFY(d->window.form2()->text()->toPlainText().startsWith(QStringLiteral("The program Motus2")));

        // A field that is no number: the run start's message.
        form.field(Ctl::Text1)->setText(QStringLiteral("abc"));
        QStringList box;
        QTimer::singleShot(50, [&] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m) return;
            widgetTexts(*m, box);
            m->accept();
        });
        click(*d, Ctl::Command1);
        QVERIFY(box.join(QLatin1Char('\n')).contains(QStringLiteral("Enter the data correctly")));
        QCOMPARE(russianIn(box), QStringList{});
        // The core's texts too, and the driver's stay Russian without a translator.
        QCOMPARE(QString::fromStdString(translated("Files", "нет значения")), QStringLiteral("no value"));
    }

    // Under LANG=ru_RU.UTF-8: Qt's own file dialog speaks Russian.
    void russianQtDialogs() {
        if (QLocale::system().language() != QLocale::Russian) QSKIP("needs LANG=ru_RU.UTF-8");
        QCOMPARE(windowLanguage(), kRussian);
        installTranslations(windowLanguage());
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        const QString open = buttons->button(QDialogButtonBox::Open)->text();
        const QString cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        QVERIFY2(open.contains(kCyrillic), qPrintable(open));
        QVERIFY2(cancel.contains(kCyrillic), qPrintable(cancel));
        // The program's own texts are the source, untranslated.
        QCOMPARE(QString::fromStdString(translated("Files", "нет значения")), QStringLiteral("нет значения"));
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
