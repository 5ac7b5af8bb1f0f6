// What the Qt window saves the run loop, which asks for events after every
// step and writes its read-outs as numbers: Qt's event processing at most once
// a millisecond, read-outs shown at most once a display frame during a run and
// at once when the loop goes idle, before a message and when a field is read,
// and a field's text set only when it changes. The window's clock is moved by
// hand, so nothing here depends on the machine's speed.
#include <QtTest>

#include <chrono>

#include "model/number_text.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace std::chrono_literals;

namespace {

using Clock = QtWindow::Clock;

Clock::time_point now;
Clock::time_point handClock() { return now; }
// Well past the clock's epoch, where the window's last dispatch and frame
// start out.
const Clock::time_point kStart = Clock::time_point(1h);

// Counts the user events posted to it as they are delivered.
class Receiver final : public QObject {
public:
    int delivered = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++delivered;
        return true;
    }
};

QString shown(double v) { return QString::fromStdString(numberToText(v, ',')); }

enum class Act { Button, Message, Read };

}  // namespace

Q_DECLARE_METATYPE(Act)

class QtWindowTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    test::OwnSettings settings_;

    std::unique_ptr<QtWindow> w_;
    QLineEdit* field(Ctl c) { return w_->form1().field(c); }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }
    // Every case starts just after a dispatch that also began a display frame.
    void init() {
        w_ = std::make_unique<QtWindow>(',');
        w_->clock = handClock;
        now = kStart;
        w_->processEvents();
    }
    void cleanup() { w_.reset(); }

    // An event waiting when the loop asks again is left to a later call until
    // a millisecond has passed since Qt last ran, and is not lost meanwhile.
    void dispatchAtMostOncePerMillisecond_data() {
        QTest::addColumn<int>("laterUs");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("same reading") << 0 << false;
        QTest::newRow("999 us later") << 999 << false;
        QTest::newRow("1 ms later") << 1000 << true;
        QTest::newRow("a frame later") << 16000 << true;
    }
    void dispatchAtMostOncePerMillisecond() {
        QFETCH(int, laterUs);
        QFETCH(bool, delivered);
        Receiver r;
        QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
        now = kStart + std::chrono::microseconds(laterUs);
        QVERIFY(w_->processEvents());
        QCOMPARE(r.delivered, delivered ? 1 : 0);
        if (delivered) return;
        now = kStart + 1ms;
        QVERIFY(w_->processEvents());
        QCOMPARE(r.delivered, 1);
    }

    // A run writing its read-out every millisecond shows it at 16, 32 and
    // 48 ms, each time with the number of that moment.
    void numbersShownOncePerFrame() {
        QLineEdit* f = field(Ctl::Text31);
        QList<int> shownAt;
        for (int ms = 1; ms <= 50; ++ms) {
            w_->setNumber(Ctl::Text31, ms);
            now = kStart + std::chrono::milliseconds(ms);
            const QString before = f->text();
            QVERIFY(w_->processEvents());
            if (f->text() == before) continue;
            shownAt << ms;
            QCOMPARE(f->text(), shown(ms));
        }
        QCOMPARE(shownAt, (QList<int>{16, 32, 48}));
    }

    // Mid-frame, the numbers are shown anyway when the loop goes idle and
    // before a message box; reading a field shows its own number only.
    void numbersShownWhenNeeded_data() {
        QTest::addColumn<Act>("act");
        QTest::addColumn<bool>("otherShown");
        QTest::newRow("idle after a button") << Act::Button << true;
        QTest::newRow("before a message") << Act::Message << true;
        QTest::newRow("field read") << Act::Read << false;
    }
    void numbersShownWhenNeeded() {
        QFETCH(Act, act);
        QFETCH(bool, otherShown);
        QLineEdit* f = field(Ctl::Text31);
        QLineEdit* other = field(Ctl::Text32);
        const QString otherBefore = other->text();
        auto write = [this] {
            w_->setNumber(Ctl::Text31, 2.5);
            w_->setNumber(Ctl::Text32, 7);
            now = kStart + 5ms;
            w_->processEvents();
        };
        QString seen;
        switch (act) {
            case Act::Button: {
                QString seenMidFrame;
                w_->onButton([&](Ctl) {
                    write();
                    seenMidFrame = f->text();
                });
                w_->form1().button(Ctl::Command1)->click();
                QVERIFY(seenMidFrame != shown(2.5));
                seen = f->text();
                break;
            }
            case Act::Message: {
                write();
                QVERIFY(f->text() != shown(2.5));
                // What the field shows while the box is open.
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        seen = f->text();
                        box->accept();
                    }
                });
                poll.start(5);
                w_->message("Done");
                break;
            }
            case Act::Read:
                write();
                QVERIFY(f->text() != shown(2.5));
                seen = QString::fromStdString(w_->text(Ctl::Text31));
                QCOMPARE(f->text(), shown(2.5));
                break;
        }
        QCOMPARE(seen, shown(2.5));
        QCOMPARE(other->text(), otherShown ? shown(7) : otherBefore);
    }

    // The field's modified flag marks whether its text was set again: any
    // setText clears it, while textChanged comes only for a different text.
    // A selected text is set again, so the selection goes.
    void textSetOnlyWhenChanged_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("asNumber");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("setAgain");
        QTest::newRow("same text") << "2,5" << false << false << false;
        QTest::newRow("other text") << "2,6" << false << false << true;
        QTest::newRow("same text, selected") << "2,5" << false << true << true;
        QTest::newRow("same number at a frame") << "2,5" << true << false << false;
        QTest::newRow("other number at a frame") << "2,6" << true << false << true;
        QTest::newRow("same number, selected") << "2,5" << true << true << true;
    }
    void textSetOnlyWhenChanged() {
        QFETCH(QString, written);
        QFETCH(bool, asNumber);
        QFETCH(bool, selected);
        QFETCH(bool, setAgain);
        QLineEdit* f = field(Ctl::Text31);
        w_->setText(Ctl::Text31, "2,5");
        if (selected) f->selectAll();
        f->setModified(true);
        if (asNumber) {
            w_->setNumber(Ctl::Text31, toNumber(written.toStdString()));
            w_->present();
        } else {
            w_->setText(Ctl::Text31, written.toStdString());
        }
        QCOMPARE(f->text(), written);
        QCOMPARE(!f->isModified(), setAgain);
        QVERIFY(!f->hasSelectedText());
        QCOMPARE(f->cursorPosition(), 0);
    }
};

QTEST_MAIN(QtWindowTest)
#include "qt_window_test.moc"
