// Ten thousand presses of "Продолжить" or "Начать" during a run, by mouse,
// by the space bar and by click(): loops nest down to the bound and no
// further, the presses in the deepest loop change nothing, the program
// survives, and the window shows what a plain run of as many steps shows.
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

enum class How { Mouse, Space, Click };

// Presses a button a number of times from inside the run's event processing.
// A press above the deepest loop starts a loop and returns only when the run
// is stopped, so the next press is due in that loop's processing. In the
// deepest loop a press returns at once, and presses come a hundred to a
// processing, as clicks queued meanwhile are handled within one.
class Presser {
public:
    Presser(Desktop& d, Ctl button, How how, int total) : d_(d), button_(button), how_(how), total_(total) {
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(60000);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            hung = true;
            d_.window.form1().close();
        });
    }

    // Clicks "Начать" and returns when the run, stopped after the last press, has ended.
    void run() {
        QTimer::singleShot(0, &d_.window.form1(), [this] { burst(); });
        watchdog_.start();
        click(d_, Ctl::Command1);
        watchdog_.stop();
    }

    int done = 0, deepest = 0, refused = 0, disturbed = 0;
    bool hung = false;

private:
    void burst() {
        if (hung) return;
        if (done == total_) {
            click(d_, Ctl::Command2);
            return;
        }
        QTimer::singleShot(0, &d_.window.form1(), [this] { burst(); });
        for (int i = 0; i < 100 && done < total_; ++i) press();
    }

    void press() {
        const Experiment& ex = d_.program.experiment;
        const int depth = ex.runDepth();
        const double t = ex.st.T, x = ex.st.S[5];
        const int16 flag = ex.st.StopFlag;
        deepest = std::max(deepest, depth);
        ++done;
        QPushButton* b = d_.window.form1().button(button_);
        switch (how_) {
            case How::Mouse: QTest::mouseClick(b, Qt::LeftButton); break;
            case How::Space: QTest::keyClick(b, Qt::Key_Space); break;
            case How::Click: b->click(); break;
        }
        if (depth != Experiment::kMaxRunDepth) return;
        ++refused;
        if (ex.st.T != t || ex.st.S[5] != x || ex.st.StopFlag != flag || ex.runDepth() != depth) ++disturbed;
    }

    Desktop& d_;
    Ctl button_;
    How how_;
    int total_;
    QTimer watchdog_;
};

}  // namespace

class NestingTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }

    void tenThousandPresses_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("how");
        const int cont = static_cast<int>(Ctl::Command3), start = static_cast<int>(Ctl::Command1);
        QTest::newRow("Продолжить, mouse") << cont << static_cast<int>(How::Mouse);
        QTest::newRow("Продолжить, space bar") << cont << static_cast<int>(How::Space);
        QTest::newRow("Начать, click()") << start << static_cast<int>(How::Click);
    }
    void tenThousandPresses() {
        QFETCH(int, button);
        QFETCH(int, how);
        const int presses = 10000, bound = Experiment::kMaxRunDepth;
        auto d = makeDesktop();
        d->window.form1().selection(Ctl::Check16)->setChecked(false);
        const Experiment& ex = d->program.experiment;
        MessageCatcher boxes;
        Presser presser(*d, static_cast<Ctl>(button), static_cast<How>(how), presses);
        presser.run();
        QVERIFY(!presser.hung);
        QCOMPARE(presser.done, presses);
        QCOMPARE(presser.deepest, bound);
        // All but the presses that made the loops below the run's.
        QCOMPARE(presser.refused, presses - (bound - 1));
        QCOMPARE(presser.disturbed, 0);
        QCOMPARE(ex.runDepth(), 0);
        QCOMPARE(ex.st.StopFlag, int16{1});
        QVERIFY(d->window.mainOpen() && d->window.form1().isVisible());
        QVERIFY(boxes.texts.isEmpty());

        // The same number of steps from a start, one at a time, on a window of its own.
        const long steps = std::lround(ex.st.T / ex.st.Dt);
        QVERIFY(steps >= bound);
        auto plain = makeDesktop(false);
        plain->window.form1().selection(Ctl::Check16)->setChecked(false);
        Experiment& px = plain->program.experiment;
        QVERIFY(px.prepareRun());
        for (long i = 0; i < steps; ++i) px.Command10Click();
        plain->window.present();
        QCOMPARE(ex.st.T, px.st.T);
        for (int i = 1; i <= 20; ++i) QCOMPARE(ex.st.S[i], px.st.S[i]);
        for (const ControlInfo& c : kControls)
            if (c.kind == CtlKind::Text) QCOMPARE(fieldText(*d, c.id), fieldText(*plain, c.id));
    }
};

QTEST_MAIN(NestingTest)
#include "nesting_test.moc"
