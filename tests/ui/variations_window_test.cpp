// The window "Вариации истинного пути" as a person reaches it: the menu
// command, a study of the preset off the GUI thread, its table and verdicts,
// every plot, the CSV export, and a refusal shown in the status line.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

// Each test works on a desktop of its own: init builds it, cleanup destroys it even after a failed
// check, so no field, menu state or result passes from one test to the next. The settings are put
// in place once, before the application is set up and before the first desktop exists.
class VariationsWindowTest : public QObject {
    Q_OBJECT

    OwnSettings settings_;
    std::unique_ptr<Desktop> d_;
    VariationsWindow& win() { return d_->variations; }

    void computeAndWait() {
        // The spy is connected before the study starts, so the signal has a listener from the
        // beginning. wait() runs the event loop meanwhile, which lets a result queued from another
        // thread arrive.
        QSignalSpy ended(&win(), &VariationsWindow::ended);
        win().compute();
        QVERIFY(ended.wait(60'000));
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        // Otherwise closing a window that happens to be the last one could end the application
        // between two tests.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    // The item follows "Сравнить принципы…" and opens the window, not modal.
    void menuOpensTheWindow() {
        const QList<QAction*> items = d_->window.form1().calculationMenu()->actions();
        const qsizetype at = items.indexOf(d_->principlesAction);
        // indexOf gives -1 for an absent action, and at + 1 would then pick the first item of the
        // menu.
        QVERIFY(at >= 0);
        QAction* item = items.value(at + 1);
        QCOMPARE(item->text(), QStringLiteral("Вариации истинного пути…"));
        item->trigger();
        QVERIFY(win().isVisible());
        QVERIFY(win().isWindow());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void presetStudyFillsTableVerdictsAndPlots() {
        d_->program.press(Ctl::Command8);
        computeAndWait();
        QVERIFY(win().result().ok);
        QCOMPARE(win().table()->rowCount(), 5);
        const QString summary = win().summary()->text();
        QVERIFY2(summary.contains(QStringLiteral("минимум")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("мода 1")), qPrintable(summary));
        // δ²W of mode 1 is negative: drawn in red.
        QCOMPARE(win().table()->item(0, 3)->foreground().color(), QColor(180, 0, 0));
        // Each view has to draw something: every second pixel in both directions is sampled, 320 x
        // 200 points, and more than 20 must be strongly coloured. Black, white and grey have
        // saturation 0, so axes and text in those colours do not count.
        for (int v = 0; v < win().view()->count(); ++v) {
            win().view()->setCurrentIndex(v);
            const QImage img = win().plot()->image(QSize(640, 400));
            int coloured = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2) {
                    const QColor c = img.pixelColor(x, y);
                    coloured += c.saturation() > 100;
                }
            QVERIFY2(coloured > 20, qPrintable(QStringLiteral("view %1").arg(v)));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.csv"));
        QVERIFY(win().exportCsv(path, CsvStyle::SemicolonComma));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        QVERIFY(text.contains("energy;verdict;saddle mode 1"));
    }

    void dragIsRefusedInTheStatusLine() {
        d_->program.press(Ctl::Command8);
        // The preset alone gives a result that is ok in the test above, so this one field brings
        // the refusal. A refused study must emit ended too, or computeAndWait would fail.
        d_->window.setText(Ctl::Text18, "0,1");
        computeAndWait();
        QVERIFY(!win().result().ok);
        QVERIFY(win().status()->text().contains(QStringLiteral("Kj")));
    }
};

QTEST_MAIN(VariationsWindowTest)
#include "variations_window_test.moc"
