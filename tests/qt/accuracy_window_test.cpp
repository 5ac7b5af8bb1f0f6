// The accuracy estimate as a person reaches it: the menu command and its
// shortcut, the window "Точность" filled off the GUI thread while the main
// window stays exactly as it was, cancelling, a failed run, and copying.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <cstring>

#include "model/number_text.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// An estimate of the preset takes a fraction of a second; this leaves room
// for a loaded machine.
constexpr int kEstimateTimeoutMs = 60'000;

bool isFiniteNumber(const QString& text) {
    const ParsedNumber p = parseNumber(text.toStdString());
    return p.status == ParseStatus::Ok && std::isfinite(p.value);
}

void pressCtrlT(Desktop& d) { QTest::keyClick(&d.window.form1(), Qt::Key_T, Qt::ControlModifier); }

}  // namespace

class AccuracyWindowTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

    std::unique_ptr<Desktop> d_;
    AccuracyWindow& acc() { return d_->accuracy; }
    QString cell(int row, int column) { return acc().results()->item(row, column)->text(); }
    QString runCell(int row, int column) { return acc().runs()->item(row, column)->text(); }
    bool idle() { return !acc().running(); }

    // The preset, run to its end from the main window.
    void presetRun() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    // "Расчёт" > "Оценить точность…" with Ctrl+T, reached by the mouse or
    // the shortcut, opens the window "Точность" and starts an estimate.
    void menuOpensTheWindow_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("menu") << true;
        QTest::newRow("shortcut") << false;
    }
    void menuOpensTheWindow() {
        QFETCH(bool, byMouse);
        click(*d_, Ctl::Command8);
        QMenuBar* bar = d_->window.form1().menuBar();
        // "Расчёт" comes after "Файл", before "Вид".
        QCOMPARE(bar->actions().size(), qsizetype{3});
        QMenu* menu = bar->actions().at(1)->menu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Расчёт"));
        QAction* action = d_->window.form1().accuracyAction();
        QVERIFY(menu->actions().contains(action));
        QCOMPARE(action->text(), QStringLiteral("Оценить точность…"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));

        QSignalSpy started(&acc(), &AccuracyWindow::started);
        QVERIFY(!acc().isVisible());
        d_->window.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d_->window.form1()));
        if (byMouse) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            QTRY_VERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        } else {
            pressCtrlT(*d_);
        }
        QCOMPARE(started.size(), 1);
        QVERIFY(acc().isVisible());
        QVERIFY(acc().isWindow());
        QCOMPARE(acc().windowTitle(), QStringLiteral("Точность"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        // Not modal: the main window still takes clicks.
        QVERIFY(!QApplication::activeModalWidget());
        click(*d_, Ctl::Command9);
    }

    // The estimate only reads the main window: after the preset's run every
    // field, selection, the state and both plots are as they were, and the
    // value at Dt is the run's own result.
    void estimateLeavesTheMainWindowAlone() {
        presetRun();
        const QString time = fieldText(*d_, Ctl::Text65);
        QVERIFY(isFiniteNumber(time));
        const MainWindowState before = snapshot(*d_);
        MessageCatcher boxes;
        QSignalSpy ended(&acc(), &AccuracyWindow::ended);
        pressCtrlT(*d_);
        QVERIFY(acc().running());
        QVERIFY(acc().cancelButton()->isEnabled());
        QVERIFY(acc().progressBar()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(ended.size(), 1);
        QVERIFY(!acc().cancelButton()->isEnabled());
        QVERIFY(!acc().progressBar()->isVisible());
        QVERIFY(boxes.texts.isEmpty());

        // Numbers written to the main window since would show now.
        d_->window.present();
        const MainWindowState after = snapshot(*d_);
        QCOMPARE(after.texts, before.texts);
        QCOMPARE(after.shown, before.shown);
        QCOMPARE(after.selected, before.selected);
        QVERIFY(after.state == before.state);
        QCOMPARE(after.message, before.message);
        QVERIFY(after.picture1 == before.picture1);
        QVERIFY(after.picture2 == before.picture2);

        QCOMPARE(acc().results()->rowCount(), kResultCount);
        QCOMPARE(acc().results()->columnCount(), 6);
        QCOMPARE(acc().atCrossing()->columnCount(), 6);
        const QStringList heads{"Time", "R * S", "R^2", "m * V", "T -- U", "T", "T + U"};
        for (int r = 0; r < kResultCount; ++r) {
            QCOMPARE(acc().results()->verticalHeaderItem(r)->text(), heads[r]);
            // The three values, and the error, which a completed estimate
            // always has; the order may be undefined, or left out ("—") where
            // it is no power of the step.
            for (int c : {0, 1, 2, 4}) QVERIFY2(isFiniteNumber(cell(r, c)), qPrintable(heads[r] + ": " + cell(r, c)));
            QVERIFY(cell(r, 3).isEmpty() || cell(r, 3) == QStringLiteral("—") || isFiniteNumber(cell(r, 3)));
            // The value with its error, or that it does not converge.
            QVERIFY2(cell(r, 5).contains(QStringLiteral(" ± ")) || cell(r, 5) == QStringLiteral("не сходится"),
                     qPrintable(cell(r, 5)));
            const QString atCrossing = acc().atCrossing()->item(r, 5)->text();
            QVERIFY2(atCrossing.contains(QStringLiteral(" ± ")), qPrintable(atCrossing));
        }
        // The frozen free-flight values end at step ends past the crossing:
        // the verdict sends the reader to the crossing.
        QVERIFY2(acc().verdict()->text().startsWith(QStringLiteral("Сходится")), qPrintable(acc().verdict()->text()));
        QVERIFY(acc().verdict()->text().contains(QStringLiteral("на пересечении")));
        QCOMPARE(cell(0, 0), time);
        for (int run = 0; run < 3; ++run) {
            QCOMPARE(runCell(AccuracyWindow::Outcome, run), QStringLiteral("завершён"));
            QVERIFY(isFiniteNumber(runCell(AccuracyWindow::Energy, run)));
            const QString crossing = runCell(AccuracyWindow::Crossing, run);
            QVERIFY(crossing.isEmpty() || isFiniteNumber(crossing));
        }
        // Columns in the order of the steps: half the step, twice the steps.
        const double steps1 = runCell(AccuracyWindow::Steps, 0).toDouble();
        const double steps2 = runCell(AccuracyWindow::Steps, 1).toDouble();
        const double steps4 = runCell(AccuracyWindow::Steps, 2).toDouble();
        QVERIFY(steps1 > 0);
        QVERIFY(std::abs(steps2 - 2 * steps1) <= 2);
        QVERIFY(std::abs(steps4 - 2 * steps2) <= 2);
    }

    // The shortcut acts between two steps of a run, as a click does; the
    // estimate runs beside it and takes the inputs, not the running state.
    void shortcutDuringARun() {
        click(*d_, Ctl::Command8);
        int depth = -1;
        bool runningThen = false;
        QTimer::singleShot(0, &d_->window.form1(), [&] {
            depth = d_->program.experiment.runDepth();
            pressCtrlT(*d_);
            runningThen = acc().running();
        });
        click(*d_, Ctl::Command1);
        QCOMPARE(depth, 1);
        QVERIFY(runningThen);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(cell(0, 0), fieldText(*d_, Ctl::Text65));
    }

    // "Отмена" stops a long estimate: the window turns idle, shows no
    // values, and a second command while it runs starts no second estimate.
    void cancelALongEstimate() {
        click(*d_, Ctl::Command8);
        type(*d_, Ctl::Text54, QStringLiteral("1E-9"));
        QSignalSpy started(&acc(), &AccuracyWindow::started);
        QSignalSpy ended(&acc(), &AccuracyWindow::ended);
        pressCtrlT(*d_);
        QVERIFY(acc().running());
        // Some progress is shown before the cancel.
        QTRY_VERIFY_WITH_TIMEOUT(acc().status()->text().contains(QStringLiteral("T =")), kEstimateTimeoutMs);

        d_->window.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d_->window.form1()));
        pressCtrlT(*d_);
        QVERIFY(QTest::qWaitForWindowActive(&acc()));
        QCOMPARE(started.size(), 1);
        QVERIFY(acc().running());

        QTest::mouseClick(acc().cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(acc().status()->text(), QStringLiteral("Оценка отменена."));
        for (int r = 0; r < kResultCount; ++r) QVERIFY(cell(r, 0).isEmpty());
    }

    // Closing either window stops the estimate that runs; the program
    // ends with its main window.
    void closingStopsTheEstimate_data() {
        QTest::addColumn<bool>("main");
        QTest::newRow("the window Точность") << false;
        QTest::newRow("the main window") << true;
    }
    void closingStopsTheEstimate() {
        QFETCH(bool, main);
        click(*d_, Ctl::Command8);
        type(*d_, Ctl::Text54, QStringLiteral("1E-9"));
        pressCtrlT(*d_);
        QVERIFY(acc().running());
        if (main) d_->window.form1().close();
        else acc().close();
        QVERIFY(!acc().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
    }

    // A run that fails shows as failed in the table, with its message, and
    // no message box comes up.
    void failedRunInTheTable() {
        click(*d_, Ctl::Command8);
        type(*d_, Ctl::Text54, QStringLiteral("x"));
        MessageCatcher boxes;
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QVERIFY(boxes.texts.isEmpty());
        for (int run = 0; run < 3; ++run) {
            const QString outcome = runCell(AccuracyWindow::Outcome, run);
            QVERIFY2(outcome.startsWith(QStringLiteral("сбой: ")) && outcome.size() > 6, qPrintable(outcome));
            for (int r = 0; r < kResultCount; ++r) QCOMPARE(cell(r, run), QStringLiteral("сбой"));
        }
        for (int r = 0; r < kResultCount; ++r) {
            QVERIFY(cell(r, 3).isEmpty());
            QVERIFY(cell(r, 4).isEmpty());
        }
        QVERIFY(acc().status()->text().contains(QStringLiteral("3")));
    }

    // The warnings of the run at the form's step under the verdict, and in
    // the copy: the preset's arc is thrown 19,8° off its start tangent;
    // the free flight has none.
    void warningsOfTheRun() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Option4);
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        const QString warned = acc().warnings()->text();
        QVERIFY2(warned.contains(QStringLiteral("Пуск под углом 19,8° к направляющей")), qPrintable(warned));
        acc().copy();
        QVERIFY(QGuiApplication::clipboard()->text().contains(warned));

        click(*d_, Ctl::Option7);
        QVERIFY(d_->window.selected(Ctl::Option7));
        d_->window.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d_->window.form1()));
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle() && acc().verdict()->text().contains(QStringLiteral("Сходится")), kEstimateTimeoutMs);
        QVERIFY2(acc().warnings()->text().isEmpty(), qPrintable(acc().warnings()->text()));
    }

    // After "Пуск вдоль направляющей" the verdict no longer advises it, and
    // the observed order stands only where it is a sane power of the step,
    // with a tooltip saying what it is.
    void adviceAfterALaunchAlongTheGuide() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Option4);
        d_->window.form1().launchAction()->trigger();
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        const QString verdict = acc().verdict()->text();
        QVERIFY2(!verdict.contains(QStringLiteral("пустите тело вдоль направляющей")), qPrintable(verdict));
        QVERIFY(!acc().warnings()->text().contains(QStringLiteral("Пуск под углом")));
        for (QTableWidget* t : {acc().results(), acc().atCrossing()})
            for (int r = 0; r < kResultCount; ++r) {
                const QTableWidgetItem* p = t->item(r, 3);
                if (!p || p->text().isEmpty()) continue;
                QVERIFY(p->toolTip().contains(QStringLiteral("наблюдаемый порядок")));
                if (p->text() == QStringLiteral("—")) continue;
                const double order = p->text().replace(',', '.').toDouble();
                QVERIFY2(order >= kMinOrder && order <= kMaxOrder, qPrintable(p->text()));
            }
    }

    // Everything shown copied as text: the step, both tables (a header line
    // and a line per result, seven cells each), the runs, the verdict and the
    // status; by the button and by Ctrl+C in the window.
    void copyTheTable_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Копировать") << false;
        QTest::newRow("Ctrl+C") << true;
    }
    void copyTheTable() {
        QFETCH(bool, byKey);
        presetRun();
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QGuiApplication::clipboard()->clear();
        if (byKey) {
            QVERIFY(QTest::qWaitForWindowActive(&acc()));
            acc().results()->setFocus();
            acc().results()->setCurrentCell(2, 1);
            QTest::keyClick(acc().results(), Qt::Key_C, Qt::ControlModifier);
        } else {
            QTest::mouseClick(acc().copyButton(), Qt::LeftButton);
        }
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 2 * (1 + kResultCount + 1) + 5 + 2);
        QCOMPARE(lines[0], QStringLiteral("Шаг Dt = 0,5 с"));
        const QString head = QStringLiteral("\tDt\tDt/2\tDt/4\tp\tпогрешность Dt/4\tитог");
        const auto table = [&](int first, QTableWidget* t) {
            QCOMPARE(lines[first], head);
            for (int r = 0; r < kResultCount; ++r) {
                const QStringList cells = lines[first + 1 + r].split(QLatin1Char('\t'));
                QCOMPARE(cells.size(), 7);
                QCOMPARE(cells[0], t->verticalHeaderItem(r)->text());
                for (int c = 0; c < 6; ++c) QCOMPARE(cells[c + 1], t->item(r, c)->text());
            }
        };
        QVERIFY(lines[1].startsWith(QStringLiteral("В конце шага")));
        table(2, acc().results());
        QVERIFY(lines[10].startsWith(QStringLiteral("На пересечении")));
        table(11, acc().atCrossing());
        QCOMPARE(lines[19], QStringLiteral("\tDt\tDt/2\tDt/4"));
        QVERIFY(lines[20].startsWith(QStringLiteral("итог\tзавершён")));
        QCOMPARE(lines[24], acc().verdict()->text());
        QCOMPARE(lines[25], acc().status()->text());
        // Numbers with the window's decimal comma.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\d,\\d"))));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));
    }

    // "Отмена" stops a step choice as it stops an estimate: nothing chosen,
    // nothing to apply. At Dt = 0,001 the first level alone takes seconds.
    void cancelAStepChoice() {
        click(*d_, Ctl::Command8);
        type(*d_, Ctl::Text54, QStringLiteral("0,001"));
        pressCtrlT(*d_);
        QTest::mouseClick(acc().cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QTest::mouseClick(acc().chooseButton(), Qt::LeftButton);
        QVERIFY(acc().running());
        QTRY_VERIFY_WITH_TIMEOUT(acc().status()->text().contains(QStringLiteral("T =")), kEstimateTimeoutMs);
        QTest::mouseClick(acc().cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(acc().status()->text(), QStringLiteral("Оценка отменена."));
        QVERIFY(acc().choice()->text().isEmpty());
        QVERIFY(!acc().applyButton()->isEnabled());
        QVERIFY(acc().chooseButton()->isEnabled());
        QCOMPARE(fieldText(*d_, Ctl::Text54), QStringLiteral("0,001"));
    }

    // "Подобрать шаг…" halves the step until the chosen tolerance is met;
    // "Применить" writes the step into "шаг, с" and changes nothing else.
    void chooseAndApplyAStep() {
        presetRun();
        // At the preset's 0,5 s the free flight meets 1E-9 already: a step
        // the tolerance makes smaller.
        type(*d_, Ctl::Text54, QStringLiteral("20"));
        QSignalSpy ended(&acc(), &AccuracyWindow::ended);
        pressCtrlT(*d_);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(acc().tolerance()->currentText(), QStringLiteral("1E-6"));
        QCOMPARE(acc().tolerance()->count(), 7);
        acc().tolerance()->setCurrentIndex(acc().tolerance()->findText(QStringLiteral("1E-9")));
        QVERIFY(!acc().applyButton()->isEnabled());
        QTest::mouseClick(acc().chooseButton(), Qt::LeftButton);
        QVERIFY(acc().running());
        QVERIFY(!acc().chooseButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kEstimateTimeoutMs);
        QCOMPARE(ended.size(), 2);
        const QString choice = acc().choice()->text();
        QVERIFY2(choice.startsWith(QStringLiteral("Шаг ")), qPrintable(choice));
        QVERIFY(acc().applyButton()->isEnabled());

        d_->window.present();
        MainWindowState before = snapshot(*d_);
        QTest::mouseClick(acc().applyButton(), Qt::LeftButton);
        d_->window.present();
        MainWindowState after = snapshot(*d_);
        const QString step = fieldText(*d_, Ctl::Text54);
        QVERIFY(step != QStringLiteral("20"));
        QVERIFY2(choice.contains(step + QStringLiteral(" с")), qPrintable(choice + " / " + step));
        // Only "шаг, с" changed.
        int changed = 0;
        for (int i = 0; i < before.texts.size(); ++i) changed += before.texts[i] != after.texts[i];
        QCOMPARE(changed, 1);
        QCOMPARE(after.selected, before.selected);
        QVERIFY(after.state == before.state);
        QVERIFY(!acc().applyButton()->isEnabled());
    }
};

QTEST_MAIN(AccuracyWindowTest)
#include "accuracy_window_test.moc"
