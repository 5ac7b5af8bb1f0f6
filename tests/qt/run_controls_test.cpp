// A run a person watches and steers: its pace, the keys of the commands, the
// status bar, the field a bad input is in, and the Tab order.
#include <QtTest>

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

#include "model/messages.h"
#include "model/number_text.h"
#include "qt/pace.h"
#include "qt/run_status.h"
#include "qt/settings.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;
using namespace std::chrono_literals;

namespace {

QString text(double v) { return QString::fromStdString(numberToText(v, ',')); }

// Everything a run leaves behind that a person sees: every field, both plots.
struct Outcome {
    QStringList fields;
    QImage picture1, picture2;
    double T;
    bool operator==(const Outcome&) const = default;
};

}  // namespace

class RunControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Desktop> d_;
    OwnSettings settings_;
    State& st() { return d_->program.experiment.st; }
    QtWindow& win() { return d_->window; }
    QPushButton* button(Ctl c) { return win().form1().button(c); }
    void endless() { win().form1().selection(Ctl::Check16)->setChecked(false); }

    Outcome outcome() {
        Outcome o;
        for (const ControlInfo& c : kControls)
            if (c.kind == CtlKind::Text) o.fields << fieldText(*d_, c.id);
        o.picture1 = win().form1().picture(Ctl::Picture1).image();
        o.picture2 = win().form1().picture(Ctl::Picture2).image();
        o.T = st().T;
        return o;
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() {
        settings().remove(setting::kPace);
        d_ = makeDesktop();
        win().form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win().form1()));
    }
    void cleanup() { d_.reset(); }

    // On a clock moved by hand: waits while ahead, runs on while behind, and
    // starts afresh when well behind.
    void paceDelay() {
        Pace p;
        const Pace::Clock::time_point t0{};
        QCOMPARE(p.delay(t0 + 5s, 3), Pace::Clock::duration{});
        p.setRate(100);
        QCOMPARE(p.delay(t0, 0), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0, 1), Pace::Clock::duration(10ms));
        QCOMPARE(p.delay(t0 + 4ms, 1), Pace::Clock::duration(6ms));
        QCOMPARE(p.delay(t0 + 50ms, 1), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0 + 50ms, 2), Pace::Clock::duration{});
        // 500 ms behind: the reference moves to now.
        QCOMPARE(p.delay(t0 + 520ms, 2), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0 + 520ms, 2.5), Pace::Clock::duration(5ms));
        // A new run starts at T = 0 again.
        QCOMPARE(p.delay(t0 + 600ms, 0), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0 + 600ms, 1), Pace::Clock::duration(10ms));
        p.setRate(7);
        QCOMPARE(p.rate(), 0);
    }

    // Steps of any size the form takes: a delay in seconds of double, never
    // more than the longest single wait, none for a time that is no number.
    void paceDelayAtTheExtremes() {
        Pace p;
        const Pace::Clock::time_point t0{};
        p.setRate(1);
        QCOMPARE(p.delay(t0, 0), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0, 3600), Pace::Clock::duration(3600s));
        QCOMPARE(p.delay(t0, 1e10), Pace::Clock::duration(Pace::kMaxDelay));
        QCOMPARE(p.delay(t0 + 1000h, 1e300), Pace::Clock::duration(Pace::kMaxDelay));
        QCOMPARE(p.delay(t0, 1.7976931348623157e308), Pace::Clock::duration(Pace::kMaxDelay));
        QCOMPARE(p.delay(t0, std::numeric_limits<double>::infinity()), Pace::Clock::duration(Pace::kMaxDelay));
        QCOMPARE(p.delay(t0, std::numeric_limits<double>::quiet_NaN()), Pace::Clock::duration{});
        // From a reference at the largest T, a T of no number, and the
        // smallest step at the fastest pace.
        p.restart();
        QCOMPARE(p.delay(t0, 1.7976931348623157e308), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0, std::numeric_limits<double>::infinity()), Pace::Clock::duration(Pace::kMaxDelay));
        p.setRate(10000);
        QCOMPARE(p.delay(t0, 0), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0, 4.9406564584124654e-324), Pace::Clock::duration{});
        QCOMPARE(p.delay(t0, 1), Pace::Clock::duration(100us));
    }

    // "Остановить" during a wait of 30 s, or of 1E+10 s (with a box after
    // every step, the scales overrun), ends the wait at once; the run makes
    // its one more step and stops. The status bar meanwhile shows the pace.
    void stopEndsALongWaitAtOnce_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("30 s") << QStringLiteral("30");
        QTest::newRow("1E+10 s") << QStringLiteral("1E+10");
    }
    void stopEndsALongWaitAtOnce() {
        QFETCH(QString, step);
        endless();
        type(*d_, Ctl::Text54, step);
        win().setPace(1);
        MessageCatcher boxes;
        double atStop = -1;
        QString waiting;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (atStop < 0 && win().pacing()) {
                atStop = st().T;
                waiting = win().status();
                click(*d_, Ctl::Command2);
            }
        });
        poll.start(20);
        QElapsedTimer wall;
        wall.start();
        click(*d_, Ctl::Command1);
        QVERIFY2(wall.elapsed() < 10000, qPrintable(QString::number(wall.elapsed())));
        QVERIFY(atStop > 0);
        QCOMPARE(st().T, atStop + st().Dt);
        QVERIFY2(waiting.endsWith(QStringLiteral("; темп: 1 с/с (Расчёт → Темп)")), qPrintable(waiting));
        QVERIFY2(!waiting.contains(QStringLiteral("шагов в секунду")), qPrintable(waiting));
    }

    // A change of pace during a wait of 30 s takes effect at once: at full
    // speed the run goes on by many steps until stopped; so does any other
    // command, "Очистить рисунки" here, after which the run waits anew.
    void aCommandEndsTheWait_data() {
        QTest::addColumn<bool>("fullSpeed");
        QTest::newRow("максимальный") << true;
        QTest::newRow("Очистить рисунки") << false;
    }
    void aCommandEndsTheWait() {
        QFETCH(bool, fullSpeed);
        endless();
        type(*d_, Ctl::Text54, "30");
        win().setPace(1);
        double atCommand = -1;
        int waits = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (atCommand < 0 && win().pacing()) {
                atCommand = st().T;
                ++waits;
                if (fullSpeed) {
                    QAction* max = nullptr;
                    for (QAction* a : win().form1().calculationMenu()->findChildren<QAction*>())
                        if (a->text() == QStringLiteral("максимальный")) max = a;
                    QVERIFY(max);
                    max->trigger();
                } else {
                    click(*d_, Ctl::Command5);
                }
            } else if (atCommand > 0 && (fullSpeed ? st().T >= atCommand + 100 * st().Dt : win().pacing())) {
                click(*d_, Ctl::Command2);
            }
        });
        poll.start(20);
        QElapsedTimer wall;
        wall.start();
        click(*d_, Ctl::Command1);
        QVERIFY2(wall.elapsed() < 10000, qPrintable(QString::number(wall.elapsed())));
        QVERIFY(atCommand > 0);
        if (fullSpeed) {
            QCOMPARE(win().pace(), 0);
            QVERIFY(st().T > atCommand + 100 * st().Dt);
        } else {
            QCOMPARE(st().T, atCommand + 2 * st().Dt);
        }
    }

    // The pace decides when steps happen, never what they compute.
    void paceIsBitIdentical() {
        type(*d_, Ctl::Text54, "0,01");
        click(*d_, Ctl::Command1);
        const Outcome full = outcome();
        click(*d_, Ctl::Command5);
        win().setPace(1000);
        click(*d_, Ctl::Command1);
        QCOMPARE(win().pace(), 1000);
        QVERIFY(outcome() == full);
        QCOMPARE(st().StopFlag, 1);
    }

    // A model second at one model second per second takes about a second.
    void paceKeepsToTheClock() {
        endless();
        type(*d_, Ctl::Text54, "0,01");
        win().setPace(1);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (st().T >= 1) click(*d_, Ctl::Command2);
        });
        poll.start(5);
        QElapsedTimer wall;
        wall.start();
        click(*d_, Ctl::Command1);
        QVERIFY2(wall.elapsed() >= 500 && wall.elapsed() <= 5000, qPrintable(QString::number(wall.elapsed())));
    }

    // "Остановить" handled while the loop waits: exactly one more step.
    void stopDuringWait() {
        endless();
        type(*d_, Ctl::Text54, "0,01");
        win().setPace(1);
        double atStop = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (atStop < 0 && win().pacing() && st().T > 0.05) {
                atStop = st().T;
                click(*d_, Ctl::Command2);
            }
        });
        poll.start(5);
        click(*d_, Ctl::Command1);
        QVERIFY(atStop > 0);
        QCOMPARE(st().T, atStop + st().Dt);
    }

    // Absent or broken, the saved pace means full speed; a chosen one is kept.
    void paceSetting_data() {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<int>("pace");
        QTest::newRow("absent") << QVariant() << 0;
        QTest::newRow("broken") << QVariant(QStringLiteral("быстро")) << 0;
        QTest::newRow("not offered") << QVariant(50) << 0;
        QTest::newRow("offered") << QVariant(100) << 100;
    }
    void paceSetting() {
        QFETCH(QVariant, saved);
        QFETCH(int, pace);
        d_.reset();
        QSettings s = settings();
        if (saved.isValid()) s.setValue(setting::kPace, saved);
        else s.remove(setting::kPace);
        s.sync();
        d_ = makeDesktop();
        QCOMPARE(win().pace(), pace);
        // The menu shows it, and a choice there is saved.
        QMenu* menu = nullptr;
        for (QAction* a : win().form1().calculationMenu()->actions())
            if (a->menu() && a->text() == QStringLiteral("Темп")) menu = a->menu();
        QVERIFY(menu);
        int checked = 0;
        for (QAction* a : menu->actions())
            if (a->isChecked()) {
                ++checked;
                QCOMPARE(a->data().toInt(), pace);
            }
        QCOMPARE(checked, 1);
        menu->actions().at(3)->trigger();
        QCOMPARE(win().pace(), 100);
        QCOMPARE(settings().value(setting::kPace).toInt(), 100);
    }

    // Each key reaches its button's click, at rest and during a run, and the
    // menu shows it.
    void shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("duringRun");
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            Ctl button;
        } keys[] = {
            {"F5", Qt::Key_F5, {}, Ctl::Command1},         {"F6", Qt::Key_F6, {}, Ctl::Command3},
            {"F7", Qt::Key_F7, {}, Ctl::Command10},        {"Esc", Qt::Key_Escape, {}, Ctl::Command2},
            {"F8", Qt::Key_F8, {}, Ctl::Command2},         {"F9", Qt::Key_F9, {}, Ctl::Command7},
            {"Ctrl+L", Qt::Key_L, Qt::ControlModifier, Ctl::Command5},
            {"F1", Qt::Key_F1, {}, Ctl::Command6},         {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, Ctl::Command4},
        };
        for (bool run : {false, true})
            for (const auto& k : keys)
                QTest::addRow("%s%s", k.name, run ? " during a run" : "")
                    << int(k.key) << int(k.mods) << int(k.button) << run;
    }
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, target);
        QFETCH(bool, duringRun);
        const Ctl pressedButton = static_cast<Ctl>(target);
        QList<Ctl> pressed;
        QSignalSpy clicks(button(pressedButton), &QAbstractButton::clicked);
        // A run is a loop in a handler that processes events until stopped.
        bool stop = false;
        win().onButton([&](Ctl c) {
            pressed << c;
            if (c == Ctl::Command2) stop = true;
            if (c == Ctl::Command1 && pressed.size() == 1 && duringRun)
                while (!stop && win().processEvents()) {
                }
        });
        QLineEdit* f = field(*d_, Ctl::Text1);
        f->setFocus();
        const auto press = [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        if (duringRun) {
            QTimer::singleShot(10, [&] {
                press();
                click(*d_, Ctl::Command2);
            });
            click(*d_, Ctl::Command1);
            QCOMPARE(pressed, (QList<Ctl>{Ctl::Command1, pressedButton, Ctl::Command2}));
        } else {
            press();
            QCOMPARE(pressed, QList<Ctl>{pressedButton});
        }
        QCOMPARE(clicks.count(), pressed.count(pressedButton));
        bool shown = false;
        const QString keyText = QKeySequence(key | modifiers).toString(QKeySequence::NativeText);
        for (QAction* a : win().form1().calculationMenu()->actions()) {
            if (a->text().section('\t', 0, 0) != button(pressedButton)->text().simplified()) continue;
            // The menu shows the first key as the item's; a second one, as
            // F8 beside Esc, after a tab in its text.
            shown = a->shortcuts().contains(QKeySequence(key | modifiers)) &&
                    (a->shortcuts().first() == QKeySequence(key | modifiers) || a->text().contains(keyText));
        }
        QVERIFY(shown);
    }

    // Alt alone leads from a field into the menu bar, so the pace is reached
    // from the keyboard too.
    void menuFromKeyboard() {
        QLineEdit* f = field(*d_, Ctl::Text1);
        f->setFocus();
        QTest::keyPress(f, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(f, Qt::Key_Alt);
        QMenuBar* bar = win().form1().menuBar();
        QVERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->menu(), win().form1().fileMenu());
        QTest::keyClick(bar, Qt::Key_Escape);
    }

    // Esc closes a message box and stops nothing.
    void escapeBelongsToTheBox() {
        field(*d_, Ctl::Text54)->setText(QStringLiteral("шаг"));
        QSignalSpy stops(button(Ctl::Command2), &QAbstractButton::clicked);
        bool closed = false;
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTimer::singleShot(2000, [&] {
            if (auto* box = QApplication::activeModalWidget()) box->close();
        });
        field(*d_, Ctl::Text1)->setFocus();
        QTest::keyClick(field(*d_, Ctl::Text1), Qt::Key_F5);
        closed = QApplication::activeModalWidget() == nullptr;
        QVERIFY(closed);
        QCOMPARE(stops.count(), 0);
    }

    void statusTexts() {
        QCOMPARE(win().status(), QStringLiteral("Готово"));
        // Running: the kind in words, T and the rate; then stopped at T.
        endless();
        type(*d_, Ctl::Text54, "0,001");
        QString running;
        QTimer::singleShot(600, [&] {
            running = win().status();
            click(*d_, Ctl::Command2);
        });
        click(*d_, Ctl::Command1);
        const QString kind = win().form1().selection(Ctl::Option7)->text();
        QVERIFY(win().selected(Ctl::Option7));
        QVERIFY2(running.startsWith(QStringLiteral("Расчёт: ") + kind + QStringLiteral(", T = ")), qPrintable(running));
        QVERIFY2(running.contains(QStringLiteral("шагов в секунду: ")), qPrintable(running));
        QCOMPARE(win().status(), QStringLiteral("Остановлено при T = ") + text(st().T));
        // One step stops too.
        click(*d_, Ctl::Command10);
        QCOMPARE(win().status(), QStringLiteral("Остановлено при T = ") + text(st().T));
        // Ended by its condition.
        win().form1().selection(Ctl::Check16)->setChecked(true);
        type(*d_, Ctl::Text54, "0,01");
        click(*d_, Ctl::Command1);
        QVERIFY(win().selected(Ctl::Option12));
        QCOMPARE(win().status(), QStringLiteral("Завершено по условию X>Xk при T = ") + text(st().T));
        // Failed: the message.
        type(*d_, Ctl::Text54, "шаг");
        MessageCatcher boxes;
        click(*d_, Ctl::Command1);
        QCOMPARE(win().status(), QStringLiteral("Ошибка: ") + QString::fromUtf8(msg::kBadInput));
    }

    // A message of another command pressed during a run is none of the
    // run's: the run that is stopped then reads as stopped.
    void otherCommandsMessagesAreNoOutcome() {
        endless();
        type(*d_, Ctl::Text54, "0,001");
        type(*d_, Ctl::Text14, "угол");
        MessageCatcher boxes;
        QTimer::singleShot(300, [&] {
            click(*d_, Ctl::Command12);
            click(*d_, Ctl::Command2);
        });
        click(*d_, Ctl::Command1);
        QCOMPARE(boxes.texts, QStringList{QString::fromUtf8(msg::kBadInput)});
        QCOMPARE(win().status(), QStringLiteral("Остановлено при T = ") + text(st().T));
    }

    // The warnings of a run stand at the right of the status bar, beside how
    // it ended and never cutting it, until the next start or a launch along
    // the guide, whose warnings they were; Ctrl+G, a key of no other item,
    // launches along the guide and the bar says so.
    void launchAndWarnings() {
        click(*d_, Ctl::Command8);
        click(win().form1().selection(Ctl::Option4));
        click(*d_, Ctl::Command1);
        QCOMPARE(win().status(), QStringLiteral("Завершено по условию Y<Yk при T = ") + text(st().T));
        WarningLabel* w = win().form1().warningLabel();
        QVERIFY(w->isVisible());
        QCOMPARE(w->warnings().size(), 3);
        QVERIFY2(w->warnings()[0].startsWith(QStringLiteral("Пуск под углом 19,8° к направляющей")),
                 qPrintable(w->warnings()[0]));
        QVERIFY(w->warnings()[2].startsWith(QStringLiteral("Баланс энергии нарушен")));
        QVERIFY(w->line().contains(w->warnings()[1]));
        for (const QString& t : w->warnings()) QVERIFY(w->toolTip().contains(t));
        QStatusBar* bar = win().form1().statusBar();
        for (int percent : {100, 125}) {
            win().form1().setScale(percent);
            QVERIFY2(bar->width() - w->width() >= bar->fontMetrics().horizontalAdvance(bar->currentMessage()),
                     qPrintable(QString::number(percent)));
        }
        win().form1().setScale(100);

        QLineEdit* f = field(*d_, Ctl::Text1);
        f->setFocus();
        QTest::keyClick(f, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(win().status(), QStringLiteral("Пуск вдоль направляющей: Alfa0 = 79,9759020607938°, V0 = ") +
                                     fieldText(*d_, Ctl::Text6) + QStringLiteral(" м/с, VX = ") +
                                     fieldText(*d_, Ctl::Text7) + QStringLiteral(", VY = ") + fieldText(*d_, Ctl::Text8));
        QCOMPARE(fieldText(*d_, Ctl::Text14), QStringLiteral("79,9759020607938"));
        // The launch's warnings went with it; the next start keeps only the step's.
        QVERIFY(w->warnings().isEmpty());
        QVERIFY(!w->isVisible());
        click(*d_, Ctl::Command1);
        QCOMPARE(w->warnings().size(), 1);
        QVERIFY(w->warnings()[0].startsWith(QStringLiteral("Колебания контакта не разрешены шагом")));

        click(win().form1().selection(Ctl::Option7));
        const QString vx = fieldText(*d_, Ctl::Text7);
        win().form1().launchAction()->trigger();
        QCOMPARE(win().status(), QStringLiteral("Свободное движение: направляющей нет, направление пуска не изменено"));
        QCOMPARE(fieldText(*d_, Ctl::Text7), vx);
        // Free motion has no launch or contact to warn of; launched along the
        // arc's tangent, the free flight lands 627 km from (Xk; Yk), and that
        // alone is told.
        click(*d_, Ctl::Command1);
        QCOMPARE(w->warnings().size(), 1);
        QVERIFY2(w->warnings()[0].contains(QStringLiteral("от конечной (Xk; Yk)")), qPrintable(w->warnings()[0]));
        // Launched as the preset launches it, it lands at the end point:
        // the bar's right part is gone.
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        QVERIFY(!w->isVisible());

        int holders = 0;
        for (const QAction* a : win().form1().findChildren<QAction*>())
            if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_G))) ++holders;
        QCOMPARE(holders, 1);
    }

    // An integral's box ticked on the preset: its values lie beyond the
    // oscillogram at every plotting call. One box for the run, not one a
    // step holding the window; the warning says which scale; the run ends
    // as without the tick. The fitted scale then plots it without a box.
    void plottingFailureOnceAndTheScaleFitted() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        const Outcome plain = outcome();
        MessageCatcher boxes;
        // R * S and R^2 stay 0 in free flight and fit any scale.
        for (Ctl box : {Ctl::Check8, Ctl::Check9, Ctl::Check10, Ctl::Check11}) {
            win().form1().selection(box)->setChecked(true);
            const qsizetype before = boxes.texts.size();
            click(*d_, Ctl::Command1);
            QTRY_COMPARE(boxes.texts.size(), before + 1);
            QVERIFY(boxes.texts.last().contains(QStringLiteral("Несовместимость параметров")));
            QCOMPARE(outcome().fields, plain.fields);
            QVERIFY(win().form1().warningLabel()->line().contains(QStringLiteral("«M, ед/см»")));
            win().form1().selection(box)->setChecked(false);
        }
        win().form1().selection(Ctl::Check9)->setChecked(true);
        click(*d_, Ctl::Command1);
        win().form1().menus().fitOscillogram->trigger();
        QVERIFY2(win().status().startsWith(QStringLiteral("Масштаб осциллограммы: M = ")), qPrintable(win().status()));
        const qsizetype before = boxes.texts.size();
        click(*d_, Ctl::Command1);
        QApplication::processEvents();
        QCOMPARE(boxes.texts.size(), before);
        QVERIFY(!win().form1().warningLabel()->line().contains(QStringLiteral("Осциллограмма")));
    }

    // A pace kept from an earlier start is said at once and while the run
    // goes; at full speed nothing is added.
    void paceIsSaid() {
        endless();
        win().setPace(10000);
        QString atStart, later;
        win().onButton([&](Ctl c) {
            if (c == Ctl::Command1) atStart = win().status();
            d_->program.press(c);
        });
        QTimer::singleShot(400, [&] {
            later = win().status();
            click(*d_, Ctl::Command2);
        });
        click(*d_, Ctl::Command1);
        QVERIFY2(atStart.contains(QStringLiteral("темп: 10000 с/с")), qPrintable(atStart));
        QVERIFY2(later.startsWith(QStringLiteral("Расчёт: ")) && later.contains(QStringLiteral("темп: 10000 с/с")),
                 qPrintable(later));
        win().setPace(0);
        QVERIFY(paceNote(0).isEmpty());
    }

    // The preset has an item of the menu "Расчёт" of its own.
    void presetInTheMenu() {
        QAction* preset = win().commandAction(Ctl::Command8);
        QVERIFY(preset);
        QCOMPARE(preset->text(), QStringLiteral("задача Фейнмана"));
        preset->trigger();
        QCOMPARE(field(*d_, Ctl::Text9)->text(), QStringLiteral("-6378000"));
    }

    // A field that is no number gets the focus with its text selected; a
    // number whose value overflows leaves the focus where it was. So for the
    // run start and for the buttons that turn or split the start velocity.
    void badInputFocus_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("focused");
        const int start = int(Ctl::Command1);
        QTest::newRow("letter in m1") << start << int(Ctl::Text1) << "1a" << true;
        QTest::newRow("letter in Dt") << start << int(Ctl::Text54) << "x" << true;
        QTest::newRow("letter in NC0") << start << int(Ctl::Text51) << "n" << true;
        QTest::newRow("empty Xk") << start << int(Ctl::Text19) << "" << true;
        QTest::newRow("overflow in m1") << start << int(Ctl::Text1) << "1E999" << false;
        QTest::newRow("Alfa0 -- pi, letter in Alfa0") << int(Ctl::Command9) << int(Ctl::Text14) << "a" << true;
        QTest::newRow("Alfa0 + pi, letter in Alfa0") << int(Ctl::Command11) << int(Ctl::Text14) << "a" << true;
        QTest::newRow("VX, VY, letter in V0") << int(Ctl::Command12) << int(Ctl::Text6) << "v" << true;
    }
    void badInputFocus() {
        QFETCH(int, command);
        QFETCH(int, control);
        QFETCH(QString, input);
        QFETCH(bool, focused);
        QLineEdit* f = field(*d_, static_cast<Ctl>(control));
        f->setText(input);
        MessageCatcher boxes;
        click(*d_, static_cast<Ctl>(command));
        QCOMPARE(boxes.texts, QStringList{QString::fromUtf8(msg::kBadInput)});
        QCOMPARE(f->text(), input);
        QCOMPARE(win().form1().focusWidget() == f, focused);
        if (focused) QCOMPARE(f->selectedText(), input);
    }

    // From the first input, Tab reaches every button before any read-out.
    void tabOrder() {
        QSet<QWidget*> buttons, readOuts;
        for (const ControlInfo& c : kControls) {
            if (QPushButton* b = button(c.id)) buttons << b;
            if (c.kind == CtlKind::Text && c.defaultValue == c.name) readOuts << field(*d_, c.id);
        }
        QWidget* first = field(*d_, Ctl::Text1);
        first->setFocus();
        QSet<QWidget*> seen;
        QWidget* firstReadOut = nullptr;
        for (int i = 0; i < 400 && !firstReadOut; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            if (readOuts.contains(w)) firstReadOut = w;
            seen << w;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QVERIFY(firstReadOut);
        for (QWidget* b : buttons) QVERIFY2(seen.contains(b), qPrintable(b->objectName()));
        // The read-outs stay reachable: every one is visited further on.
        for (int i = 0; i < 400 && !readOuts.isEmpty(); ++i) {
            readOuts.remove(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(readOuts.isEmpty());
    }
};

QTEST_MAIN(RunControlsTest)
#include "run_controls_test.moc"
