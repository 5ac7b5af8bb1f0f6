// The window "Вариации истинного пути" as a person reaches it: the menu
// command, a study of the preset off the GUI thread, its table and verdicts,
// every plot, the CSV export, and a refusal shown in the status line.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

class VariationsWindowTest : public QObject {
    Q_OBJECT

    OwnSettings settings_;
    std::unique_ptr<Desktop> d_;
    VariationsWindow& win() { return d_->variations; }

    void computeAndWait() {
        QSignalSpy ended(&win(), &VariationsWindow::ended);
        win().compute();
        QVERIFY(ended.wait(60'000));
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    // The item follows "Сравнить принципы…" and opens the window, not modal.
    // The plot's tick labels carry the decimal sign the window was given.
    void plotLabelsTakeTheDecimalSign() {
        VariationsPlot plot;
        plot.show({{{0, 0.5, 1}, {0, 0.25, 0.5}, Qt::black, QStringLiteral("s"), false}}, {}, QStringLiteral("x"),
                  QStringLiteral("y"), false);
        const QImage comma = plot.image(QSize(400, 300));
        plot.setDecimalSeparator('.');
        QVERIFY(plot.image(QSize(400, 300)) != comma);
        plot.setDecimalSeparator(',');
        QCOMPARE(plot.image(QSize(400, 300)), comma);
    }

    void menuOpensTheWindow() {
        const QList<QAction*> items = d_->window.form1().calculationMenu()->actions();
        const qsizetype at = items.indexOf(d_->principlesAction);
        QVERIFY(at >= 0);
        QAction* item = items.value(at + 1);
        QCOMPARE(item->text(), QStringLiteral("Вариации истинного пути…"));
        item->trigger();
        QVERIFY(win().isVisible());
        QVERIFY(win().isWindow());
        QVERIFY(!QApplication::activeModalWidget());
        // The study's pi is said beside its numbers.
        const QLabel* pi = win().findChild<QLabel*>(QStringLiteral("piNote"));
        QVERIFY(pi && pi->isVisible());
        QVERIFY(pi->text().contains(QStringLiteral("π полной точности")));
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
        // The copy: the summary, then the table's head and its five rows.
        QGuiApplication::clipboard()->clear();
        win().copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(summary + QLatin1Char('\n')));
        const QStringList lines = copied.mid(summary.size() + 1).chopped(1).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines[0].startsWith(QStringLiteral("\tδS/δε, норм.")), qPrintable(lines[0]));
        for (int r = 0; r < 5; ++r) {
            const QStringList cells = lines[r + 1].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), win().table()->columnCount() + 1);
            QCOMPARE(cells[0], QStringLiteral("n = %1").arg(r + 1));
            for (int c = 0; c < win().table()->columnCount(); ++c)
                QCOMPARE(cells[c + 1], win().table()->item(r, c) ? win().table()->item(r, c)->text() : QString());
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

    // The set-up goes with the experiment: a file opened sets the fields
    // (the largest |eps| to the bit), an edit marks the experiment changed,
    // and saving keeps it for the next opening.
    void theSetupIsKeptWithTheExperiment() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("variations.motus2"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Motus2 experiment 1\nVariationsModes = 3\nVariationsLargest = 0.30000000000000004\n");
        f.close();
        QVERIFY(d_->files.open(path));
        QCOMPARE(win().modesField()->value(), 3);
        QCOMPARE(win().largestField()->text(), QStringLiteral("0,30000000000000004"));
        QCOMPARE(*win().typedSetup()->largest, 0.1 + 0.2);
        QCOMPARE(d_->program.variations.modes, 3);
        QVERIFY(!d_->files.modified());
        QVERIFY(!d_->window.form1().isWindowModified());

        win().modesField()->setValue(7);
        QCOMPARE(d_->program.variations.modes, 7);
        QTRY_VERIFY(d_->window.form1().isWindowModified());
        win().largestField()->setText(QStringLiteral("2,5"));
        QCOMPARE(*d_->program.variations.largest, 2.5);
        // A text that is no positive number leaves the kept value.
        win().largestField()->setText(QStringLiteral("-1"));
        QCOMPARE(*d_->program.variations.largest, 2.5);
        win().largestField()->setText(QStringLiteral("2,5"));
        QVERIFY(d_->files.save());
        QVERIFY(!d_->window.form1().isWindowModified());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains("\nVariationsModes = 7  #"));
        QVERIFY(text.contains("\nVariationsLargest = 2.5  #"));

        // Emptied, the largest is the default again and is not written.
        win().largestField()->clear();
        QVERIFY(!d_->program.variations.largest);
        QVERIFY(d_->program.experimentFileText().find("VariationsLargest") == std::string::npos);
        QTRY_VERIFY(d_->window.form1().isWindowModified());
    }

    // With no file, an edit of the set-up is work the close question asks about.
    void anEditOfAnUntitledExperimentIsAskedAbout() {
        QVERIFY(!d_->files.modified());
        win().modesField()->setValue(2);
        QVERIFY(d_->files.modified());
        win().modesField()->setValue(5);
        QVERIFY(!d_->files.modified());
        QString asked;
        d_->files.askSave = [&](const QString& question) {
            asked = question;
            return FileCommands::Answer::Cancel;
        };
        win().largestField()->setText(QStringLiteral("1"));
        QVERIFY(!d_->files.mayClose());
        QVERIFY(!asked.isEmpty());
    }

    void dragIsRefusedInTheStatusLine() {
        d_->program.press(Ctl::Command8);
        d_->window.setText(Ctl::Text18, "0,1");
        computeAndWait();
        QVERIFY(!win().result().ok);
        QVERIFY(win().status()->text().contains(QStringLiteral("Kj")));
    }
};

QTEST_MAIN(VariationsWindowTest)
#include "variations_window_test.moc"
