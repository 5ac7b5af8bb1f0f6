// The message box of a run whose scales do not fit, shown at its first plotted
// step: while it is up the program's windows take no input, yet closing the
// main window ends the run and the program.
#include <QtTest>

#include <functional>

#include "model/messages.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// A run that shows the scale mismatch at its first plotted step, goes on
// failing to plot without another box and, without the end condition, never
// ends by itself.
std::unique_ptr<Desktop> boxAtFirstStep() {
    auto d = makeDesktop();
    d->window.form1().selection(Ctl::Check16)->setChecked(false);
    type(*d, Ctl::Text51, QStringLiteral("0"));
    return d;
}

// Calls `act` once for each message box that comes up, from inside the box's
// own event loop, with the box's number from 1. A watchdog closes the main
// window and accepts the boxes if the run has not ended long after, so a
// fault fails the test instead of hanging it.
class EachBox {
public:
    explicit EachBox(Desktop& d, std::function<void(QMessageBox&, int)> act) : act_(std::move(act)) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Boxes live one at a time on the stack, often at one address.
            if (box == seen_.data()) {
                if (hung) box->accept();
                return;
            }
            seen_ = box;
            act_(*box, ++boxes);
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this, &d] {
            hung = true;
            d.window.form1().close();
        });
        watchdog_.start(20000);
    }

    int boxes = 0;
    bool hung = false;

private:
    std::function<void(QMessageBox&, int)> act_;
    QPointer<QMessageBox> seen_;
    QTimer poll_;
    QTimer watchdog_;
};

// Notes whether a window was blocked by a modal one, the state in which Qt
// drops the window manager's close request.
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QWindow* w) { w->installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) blocked = true;
        if (e->type() == QEvent::WindowUnblocked) blocked = false;
        return false;
    }
};

QPoint centreIn(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }

    // The main window closed as the window manager closes it, while a box is
    // up: the box goes, the run ends without another box, and the program's
    // event loop ends with the last window.
    void closingTheMainWindowEndsTheRun() {
        auto d = boxAtFirstStep();
        Form1& form = d->window.form1();
        BlockWatch watch(form.windowHandle());
        bool blockedWhileUp = true, goneAfterClose = false;
        EachBox each(*d, [&](QMessageBox& box, int n) {
            if (n > 1) return box.accept();
            QCOMPARE(box.windowTitle(), QStringLiteral("Motus"));
            QCOMPARE(box.text(), QString::fromUtf8(msg::kScaleMismatch));
            QCOMPARE(box.buttons().size(), qsizetype{1});
            blockedWhileUp = watch.blocked;
            QCloseEvent close;
            QCoreApplication::sendEvent(form.windowHandle(), &close);
            goneAfterClose = !box.isVisible();
        });
        QTimer::singleShot(0, [&] { click(*d, Ctl::Command1); });
        const int code = QApplication::exec();
        QVERIFY(!each.hung);
        QCOMPARE(code, 0);
        QCOMPARE(each.boxes, 1);
        QVERIFY2(!blockedWhileUp, "the box blocks the main window, whose close request Qt then drops");
        QVERIFY(goneAfterClose);
        QVERIFY(!form.isVisible());
        QVERIFY(!d->window.processEvents());
    }

    // The time a box is up is no time of the steps, so the status bar shows
    // no rate then (it said "шагов в секунду: 0").
    void noRateWhileBoxesAreUp() {
        auto d = boxAtFirstStep();
        QStringList statuses;
        EachBox each(*d, [&](QMessageBox& box, int) {
            QTest::qWait(300);
            statuses << d->window.status();
            // Its stop ends the run after that step.
            d->window.form1().button(Ctl::Command2)->click();
            box.accept();
        });
        click(*d, Ctl::Command1);
        QVERIFY(!each.hung);
        QCOMPARE(statuses.size(), qsizetype{1});
        for (const QString& s : statuses) {
            QVERIFY2(s.startsWith(QStringLiteral("Расчёт: ")), qPrintable(s));
            QVERIFY2(!s.contains(QStringLiteral("шагов в секунду")), qPrintable(s));
        }
        // The plot's message is the run's: a failed run, though a stop ended it.
        QCOMPARE(d->window.status(), QStringLiteral("Ошибка: ") + QString::fromUtf8(msg::kScaleMismatch).simplified());
    }

    // However long the text, the box and its OK button fit on the screen:
    // what would not is shown cut, ending in "…".
    void everyBoxFitsTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("100 000 letters") << QString(100000, QLatin1Char('x'));
        QTest::newRow("100 000 words") << QStringLiteral("ключ ").repeated(20000);
        QTest::newRow("5 000 lines") << QStringLiteral("строка\n").repeated(5000);
        QTest::newRow("short") << QStringLiteral("Введите правильно данные");
    }
    void everyBoxFitsTheScreen() {
        QFETCH(QString, text);
        auto d = makeDesktop();
        QRect box, ok, screen;
        QString shown;
        EachBox each(*d, [&](QMessageBox& b, int) {
            QTest::qWait(50);
            box = b.frameGeometry();
            screen = b.screen()->availableGeometry();
            QAbstractButton* button = b.buttons().value(0);
            if (button) ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            shown = b.text();
            b.accept();
        });
        d->window.message(text.toStdString());
        QCOMPARE(each.boxes, 1);
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(box.width()).arg(box.height()).arg(screen.width()).arg(screen.height())));
        QVERIFY(screen.contains(ok));
        if (text.size() < 100) {
            QCOMPARE(shown, text);
        } else {
            QVERIFY(shown.endsWith(QStringLiteral("…")));
            // Long words may break where a zero-width space is.
            QVERIFY(text.startsWith(shown.chopped(1).remove(QChar(0x200B))));
        }
    }

    // While a box is up, a person's input through the window system reaches
    // neither the main window nor the help window; Esc closes the box and
    // the run goes on, failing to plot without another box.
    void otherWindowsTakeNoInput_data() {
        QTest::addColumn<QString>("act");
        QTest::newRow("click on Остановить") << "stop";
        QTest::newRow("keys into the help text") << "type";
        QTest::newRow("click on Закрыть of the help window") << "close help";
    }
    void otherWindowsTakeNoInput() {
        QFETCH(QString, act);
        auto d = boxAtFirstStep();
        Form1& form = d->window.form1();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(help && QTest::qWaitForWindowExposed(help));
        help->text()->setFocus();
        const QString helpText = help->text()->toPlainText();
        const State& st = d->program.experiment.st;
        bool reached = true, escClosed = false;
        double boxAt = 0;
        EachBox each(*d, [&](QMessageBox& box, int) {
            boxAt = st.T;
            if (act == "stop") {
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centreIn(form.button(Ctl::Command2)));
                reached = st.StopFlag != 0;
            } else if (act == "type") {
                QTest::keyClick(help->windowHandle(), Qt::Key_X);
                reached = help->text()->toPlainText() != helpText;
            } else {
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, centreIn(help->closeButton()));
                reached = !d->window.form2();
            }
            QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
            escClosed = !box.isVisible();
            QTimer::singleShot(200, &form, [&] { form.close(); });
        });
        click(*d, Ctl::Command1);
        QVERIFY(!each.hung);
        QVERIFY(!reached);
        QVERIFY(escClosed);
        QCOMPARE(each.boxes, 1);
        QVERIFY(st.T > boxAt);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
