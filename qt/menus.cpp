/*
 * Builds the window's three menus and returns pointers to their items; no click is connected here.
 * buildMenus creates the empty menus, then one helper per menu fills them through the same Menus
 * object. The calculation items must be made before the file menu is finished, because they create
 * the exit action that both menus show. Choices of pace, scale and language are checkable items in
 * exclusive groups, each carrying its value as the action's data.
 */
#include "menus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <string>

#include "form1_layout.h"
#include "language.h"
#include "pace.h"
#include "view_scale.h"

namespace motus::qt {

namespace {

// A push button's caption as the window shows it, on one line.
QString buttonCaption(Ctl button) {
    // Looks the button up in the window's design by name, so menu and button share one caption.
    // simplified turns a line break or a run of spaces into one space; a name the design lacks
    // gives an empty caption.
    for (const Placement& p : form1Layout())
        if (p.name == info(button).name) return translatedCaption(p.caption).simplified();
    return QString();
}

// The push buttons clicked from "Расчёт", with their keys.
struct Command {
    Ctl button;
    QList<QKeySequence> keys;
};
// The order here is the order in the menu. The list is built on the first call and kept, so the
// returned reference stays valid.
const QList<Command>& commands() {
    static const QList<Command> list{
        {Ctl::Command1, {QKeySequence(Qt::Key_F5)}},
        {Ctl::Command3, {QKeySequence(Qt::Key_F6)}},
        {Ctl::Command10, {QKeySequence(Qt::Key_F7)}},
        {Ctl::Command2, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F8)}},
        {Ctl::Command7, {QKeySequence(Qt::Key_F9)}},
        {Ctl::Command8, {}},
        {Ctl::Command5, {QKeySequence(Qt::CTRL | Qt::Key_L)}},
        {Ctl::Command6, {QKeySequence(Qt::Key_F1)}},
        {Ctl::Command4, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    };
    return list;
}

// Joins the item to the group before handing it back, so a caller's setChecked already obeys the
// group's exclusivity. The item starts unchecked; the data lets a handler read the value without
// parsing the caption.
QAction* checkable(QMenu* menu, QActionGroup* group, const QString& caption, const QVariant& data) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setData(data);
    group->addAction(a);
    return a;
}

// "Файл" up to "Выход", which is the item of "Расчёт".
void addFileItems(Menus& m) {
    QMenu* file = m.file;
    // QMenu shows no tooltips unless told to; the lesson and unlock items below rely on them.
    file->setToolTipsVisible(true);
    m.open = file->addAction(QCoreApplication::translate("FileCommands", "Открыть…"));
    m.open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m.save = file->addAction(QCoreApplication::translate("FileCommands", "Сохранить"));
    m.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m.saveAs = file->addAction(QCoreApplication::translate("FileCommands", "Сохранить как…"));
    m.saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m.saveLesson = file->addAction(QCoreApplication::translate("FileCommands", "Сохранить как урок…"));
    m.saveLesson->setToolTip(QCoreApplication::translate(
        "FileCommands", "Эксперимент для класса: открытый, он не даёт менять поля, кроме оставленных открытыми"));
    m.unlock = file->addAction(QCoreApplication::translate("FileCommands", "Разблокировать"));
    m.unlock->setToolTip(QCoreApplication::translate("FileCommands", "Снять блокировку урока с полей окна"));
    m.unlock->setVisible(false);
    m.recentSeparator = file->addSeparator();
    // The slots for recent files are made once, empty and hidden, which fixes their place in the
    // menu. While all are hidden, the separators around them meet and QMenu by default shows them
    // as one.
    for (int i = 0; i < kRecentFiles; ++i) {
        QAction* a = file->addAction(QString());
        a->setVisible(false);
        m.recent << a;
    }
    file->addSeparator();
    m.exportResults = file->addAction(QCoreApplication::translate("FileCommands", "Экспорт результатов (CSV)…"));
    m.record = file->addAction(QCoreApplication::translate("FileCommands", "Запись хода расчёта (CSV)…"));
    m.record->setCheckable(true);
    m.pictures = file->addAction(QCoreApplication::translate("FileCommands", "Сохранить рисунки (PNG)…"));
    m.copy = file->addAction(QCoreApplication::translate("FileCommands", "Копировать таблицу результатов"));
    file->addSeparator();
}

// "Расчёт": the studies, the push buttons' commands and the pace.
void addCalculationItems(Menus& m) {
    QMenu* calculation = m.calculation;
    m.accuracy = calculation->addAction(QCoreApplication::translate("motus::qt::Form1", "Оценить точность…"));
    m.accuracy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m.launch = calculation->addAction(QCoreApplication::translate("motus::qt::Form1", "Пуск вдоль направляющей"));
    m.launch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m.principles = calculation->addAction(QCoreApplication::translate("motus::qt::PrinciplesWindow", "Сравнить принципы…"));
    m.principles->setObjectName(QStringLiteral("principlesAction"));
    m.principles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m.variations = calculation->addAction(QCoreApplication::translate("motus::qt::VariationsWindow", "Вариации истинного пути…"));
    m.variations->setObjectName(QStringLiteral("variationsAction"));
    calculation->addSeparator();
    for (const Command& c : commands()) {
        QAction* a = calculation->addAction(buttonCaption(c.button));
        // Command2 has two keys, so its text gets a tab and both names below; Command1 has one and
        // keeps its plain caption, while Command8 has an empty list and so no shortcut.
        a->setShortcuts(c.keys);
        // A menu shows only the first key of an item; the text after a tab
        // takes its place, so that every key is there to be read.
        if (c.keys.size() > 1) a->setText(a->text() + '\t' + QKeySequence::listToString(c.keys, QKeySequence::NativeText));
        m.commands.emplace_back(c.button, a);
        // buildMenus needs this pointer to end the file menu, so the table has to keep its
        // Command4 entry.
        if (c.button == Ctl::Command4) m.exit = a;
    }
    calculation->addSeparator();
    m.pace = calculation->addMenu(QCoreApplication::translate("QtWindow", "Темп"));
    m.paces = new QActionGroup(m.pace);
    m.paces->setExclusive(true);
    // Zero is worded as the maximum; other rates fill the %1. No item is checked here, so the
    // current pace has to be marked by whoever holds the group.
    for (int rate : Pace::kRates) {
        const QString label = rate == 0 ? QCoreApplication::translate("QtWindow", "максимальный")
                                        : QCoreApplication::translate("QtWindow", "%1 с/с (модельных секунд в секунду)").arg(rate);
        checkable(m.pace, m.paces, label, rate);
    }
}

// "Вид": the scale, the language, the oscillogram's legend and its scale.
void addViewItems(Menus& m) {
    m.scale = m.view->addMenu(QCoreApplication::translate("motus::qt::Form1", "Масштаб"));
    m.scales = new QActionGroup(m.scale);
    m.scales->setExclusive(true);
    // 100 is the design's size and starts out checked; another scale in force must be marked
    // afterwards.
    for (const int percent : kScalePercents)
        checkable(m.scale, m.scales, QStringLiteral("%1 %").arg(percent), percent)->setChecked(percent == 100);
    // The language takes effect at the next start: every window and Qt's
    // dialogs are then made in it from the first text on.
    m.language = m.view->addMenu(QCoreApplication::translate("motus::qt::Form1", "Язык"));
    m.language->setObjectName(QStringLiteral("languageMenu"));
    m.languages = new QActionGroup(m.language);
    m.languages->setExclusive(true);
    const QString stored = storedLanguage();
    // Each language under its own name, so that one who cannot read the
    // window's finds his.
    const std::pair<QString, QString> choices[] = {{QString(), QCoreApplication::translate("motus::qt::Form1", "Как в системе")},
                                                   {kRussian, QStringLiteral("Русский")},
                                                   {kEnglish, QStringLiteral("English")}};
    // With nothing stored, the empty string equals the first entry's code, so the system's choice
    // is checked; "en" checks English. storedLanguage returns only these three values, so one item
    // always matches.
    for (const auto& [code, caption] : choices) checkable(m.language, m.languages, caption, code)->setChecked(code == stored);
    m.legend = m.view->addAction(QCoreApplication::translate("Desktop", "Легенда осциллограммы"));
    m.legend->setCheckable(true);
    m.legend->setChecked(true);
    m.fitOscillogram = m.view->addAction(QCoreApplication::translate("Desktop", "Подобрать масштаб осциллограммы"));
    m.fitOscillogram->setObjectName(QStringLiteral("fitOscillogramAction"));
}

}  // namespace

// The menu bar owns the menus and each menu the items it created, so the returned pointers hold
// only as long as the bar does.
Menus buildMenus(QMenuBar& bar) {
    Menus m;
    m.file = bar.addMenu(QCoreApplication::translate("motus::qt::Form1", "Файл"));
    m.calculation = bar.addMenu(QCoreApplication::translate("motus::qt::Form1", "Расчёт"));
    m.view = bar.addMenu(QCoreApplication::translate("motus::qt::Form1", "Вид"));
    m.view->setObjectName(QStringLiteral("viewMenu"));
    addFileItems(m);
    addCalculationItems(m);
    // "Выход" ends "Файл" too, the one item behind both.
    m.file->addAction(m.exit);
    addViewItems(m);
    return m;
}

}  // namespace motus::qt
