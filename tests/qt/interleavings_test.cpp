// The window during a run: buttons clicked while the run loop handles events
// (stop, nested continue and start, one step, help, exit), the main window
// closed through its frame, selections changed, and message boxes that keep
// the main window's buttons from running while they are open.
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

#include "model/messages.h"
#include "model/number_text.h"
#include "qt/run_status.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// Acts of a user during a run, each done a while after the one before, from
// inside the run loop's event processing. A watchdog closes the window if
// the run has not ended long after the last act, so a loop that never ends
// fails the test instead of hanging it.
class Acts {
public:
    explicit Acts(Desktop& d) : d_(d) {
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(20000);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            hung = true;
            d_.window.form1().close();
        });
    }

    void then(std::function<void()> act) { acts_.push_back(std::move(act)); }

    // Clicks the button that runs the loop ("Начать" or "Продолжить") and
    // returns when its handler has returned.
    void run(Ctl button = Ctl::Command1) {
        next_ = 0;
        schedule();
        watchdog_.start();
        click(d_, button);
        watchdog_.stop();
    }

    // Steps made so far, as the run's time counts them.
    long steps() const {
        const State& st = d_.program.experiment.st;
        return std::lround(st.T / st.Dt);
    }

    bool hung = false;
    int done = 0;

private:
    void schedule() {
        if (next_ >= acts_.size()) return;
        // Each act waits until the run has made some steps since the last.
        const long from = steps();
        poll(from);
    }
    void poll(long from) {
        QTimer::singleShot(2, [this, from] {
            if (steps() < from + 20 && !hung) return poll(from);
            // The next act is due while this one may run a nested loop.
            const std::size_t i = next_++;
            ++done;
            schedule();
            acts_[i]();
        });
    }

    Desktop& d_;
    std::vector<std::function<void()>> acts_;
    std::size_t next_ = 0;
    QTimer watchdog_;
};

// The default experiment without the stop at the end point: it runs until
// it is stopped.
std::unique_ptr<Desktop> endlessRun() {
    auto d = makeDesktop();
    d->window.form1().selection(Ctl::Check16)->setChecked(false);
    return d;
}

int topLevelVisible() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

}  // namespace

class InterleavingsTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }

    // "Остановить" ends the run after one more step; "Продолжить" goes on
    // from there; "Сделать 1 шаг решения" makes exactly one; the read-outs
    // show the state the loop left.
    void stopContinueAndOneStep() {
        auto d = endlessRun();
        const State& st = d->program.experiment.st;
        MessageCatcher boxes;
        long atStop = 0;
        Acts acts(*d);
        acts.then([&] {
            click(*d, Ctl::Command2);
            atStop = acts.steps();
        });
        acts.run();
        QVERIFY(!acts.hung);
        QCOMPARE(st.StopFlag, int16{1});
        QCOMPARE(acts.steps(), atStop + 1);
        QCOMPARE(fieldText(*d, Ctl::Text60).toStdString(), numberToText(st.T, ','));
        QCOMPARE(fieldText(*d, Ctl::Text32).toStdString(), numberToText(st.VXcur[5], ','));

        const long before = acts.steps();
        long atSecondStop = 0;
        Acts more(*d);
        more.then([&] {
            click(*d, Ctl::Command2);
            atSecondStop = more.steps();
        });
        more.run(Ctl::Command3);
        QVERIFY(!more.hung);
        QVERIFY(atSecondStop >= before + 20);
        QCOMPARE(more.steps(), atSecondStop + 1);

        const double t = st.T;
        click(*d, Ctl::Command10);
        QCOMPARE(st.T, t + st.Dt);
        QCOMPARE(fieldText(*d, Ctl::Text60).toStdString(), numberToText(st.T, ','));
        QCOMPARE(fieldText(*d, Ctl::Text31).toStdString(), numberToText(st.Xcur[5], ','));
        QVERIFY(boxes.texts.isEmpty());
    }

    // Loops nested by "Продолжить", "Начать" and "Сделать 1 шаг решения"
    // clicked during a run all end: one stop unwinds every level, one more
    // step each; one step clicked in a run stops it the same way.
    void nestedLoopsUnwind_data() {
        QTest::addColumn<QList<int>>("buttons");
        const int cont = static_cast<int>(Ctl::Command3), start = static_cast<int>(Ctl::Command1),
                  step = static_cast<int>(Ctl::Command10), stop = static_cast<int>(Ctl::Command2);
        QTest::newRow("continue, continue, stop") << QList<int>{cont, cont, stop};
        QTest::newRow("start, continue, stop") << QList<int>{start, cont, stop};
        QTest::newRow("one step") << QList<int>{step};
        QTest::newRow("continue, one step") << QList<int>{cont, step};
    }
    void nestedLoopsUnwind() {
        QFETCH(QList<int>, buttons);
        auto d = endlessRun();
        const State& st = d->program.experiment.st;
        Acts acts(*d);
        // A click here returns only when the loop it starts has ended.
        for (int b : buttons) acts.then([&, b] { click(*d, static_cast<Ctl>(b)); });
        acts.run();
        QVERIFY(!acts.hung);
        QCOMPARE(acts.done, int(buttons.size()));
        QCOMPARE(st.StopFlag, int16{1});
        QVERIFY(d->window.form1().isVisible());
        QVERIFY(st.T > 0);
        QVERIFY(std::isfinite(st.S[5]) && std::isfinite(st.S[10]));
        QCOMPARE(fieldText(*d, Ctl::Text60).toStdString(), numberToText(st.T, ','));
    }

    // The end option clicked during a run takes effect at the next end
    // test: the run stops by itself, the table holds the arrival time.
    void endOptionDuringRun() {
        auto d = makeDesktop();
        const State& st = d->program.experiment.st;
        Acts acts(*d);
        acts.then([&] { click(*d, Ctl::Option13); });
        acts.run();
        QVERIFY(!acts.hung);
        QCOMPARE(st.StopFlag, int16{1});
        QVERIFY(st.TimeK[5] > 0);
        QCOMPARE(st.TimeK[5], st.T);
        QCOMPARE(fieldText(*d, Ctl::Text65).toStdString(), numberToText(st.TimeK[5], ','));
    }

    // The help window opened during a run leaves it running.
    void helpDuringRun() {
        auto d = endlessRun();
        Acts acts(*d);
        long atHelp = 0;
        acts.then([&] {
            click(*d, Ctl::Command6);
            atHelp = acts.steps();
        });
        acts.then([&] { click(*d, Ctl::Command2); });
        acts.run();
        QVERIFY(!acts.hung);
        QVERIFY(d->window.form2() && d->window.form2()->isVisible());
        QVERIFY(acts.steps() >= atHelp + 20);
        QVERIFY(d->window.mainOpen());
    }

    // "Выход", or the main window closed through its frame, during a run,
    // with or without the help window: the run ends at its next event
    // processing, both windows are gone, the run no longer advances, and no
    // message is shown, not even by a command that fails afterwards.
    void closingDuringRun_data() {
        QTest::addColumn<bool>("exitButton");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("nested");
        QTest::newRow("exit") << true << false << false;
        QTest::newRow("exit, help open") << true << true << false;
        QTest::newRow("exit in a nested loop, help open") << true << true << true;
        QTest::newRow("frame") << false << false << false;
        QTest::newRow("frame, help open") << false << true << false;
        QTest::newRow("frame in a nested loop, help open") << false << true << true;
    }
    void closingDuringRun() {
        QFETCH(bool, exitButton);
        QFETCH(bool, help);
        QFETCH(bool, nested);
        auto d = endlessRun();
        const State& st = d->program.experiment.st;
        if (help) click(*d, Ctl::Command6);
        MessageCatcher boxes;
        Acts acts(*d);
        if (nested) acts.then([&] { click(*d, Ctl::Command3); });
        double closedAt = -1;
        acts.then([&] {
            if (exitButton)
                click(*d, Ctl::Command4);
            else
                d->window.form1().close();
            closedAt = st.T;
        });
        acts.run();
        QVERIFY(!acts.hung);
        QCOMPARE(st.T, closedAt);
        QCOMPARE(st.StopFlag, int16{0});
        QVERIFY(!d->window.mainOpen());
        QVERIFY(!d->window.form1().isVisible());
        QVERIFY(!d->window.form2());
        QCOMPARE(topLevelVisible(), 0);
        QVERIFY(!d->window.processEvents());
        field(*d, Ctl::Text54)->setText(QStringLiteral("шаг"));
        d->program.press(Ctl::Command1);
        QVERIFY(boxes.texts.isEmpty());
    }

    // The plotting failure shows one modal box in a run command, however
    // many plotting calls meet it; while it is open, a click on "Остановить"
    // does not reach the main window; after it the run goes on, plotting
    // calls failing without a box, until it is stopped.
    void messageBoxesDuringRun() {
        auto d = endlessRun();
        type(*d, Ctl::Text51, QStringLiteral("0"));
        type(*d, Ctl::Text28, QStringLiteral("50"));
        const State& st = d->program.experiment.st;
        QWindow* form = d->window.form1().windowHandle();
        QPushButton* stop = d->window.form1().button(Ctl::Command2);
        const QPoint stopAt = stop->mapTo(&d->window.form1(), stop->rect().center());
        int boxes = 0;
        bool blocked = true;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // Ten plotting calls past the box: stopped by the same click.
                if (boxes > 0 && st.T / st.Dt >= 500) {
                    closer.stop();
                    QTest::mouseClick(form, Qt::LeftButton, {}, stopAt);
                }
                return;
            }
            ++boxes;
            QCOMPARE(box->windowTitle(), QStringLiteral("Motus"));
            QCOMPARE(box->text(), QString::fromUtf8(msg::kScaleMismatch));
            // A user's click through the window system, as a person makes
            // it, does not get past the open box.
            QTest::mouseClick(form, Qt::LeftButton, {}, stopAt);
            if (st.StopFlag != 0) blocked = false;
            box->accept();
        });
        closer.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] { d->window.form1().close(); });
        watchdog.start(20000);
        click(*d, Ctl::Command1);
        QVERIFY(watchdog.isActive());
        watchdog.stop();
        QCOMPARE(boxes, 1);
        QVERIFY(blocked);
        QCOMPARE(st.StopFlag, int16{1});
        QVERIFY(std::lround(st.T / st.Dt) >= 500);
        QVERIFY(d->window.form1().warningLabel()->line().contains(QStringLiteral("Осциллограмма не помещается")));
    }
};

QTEST_MAIN(InterleavingsTest)
#include "interleavings_test.moc"
