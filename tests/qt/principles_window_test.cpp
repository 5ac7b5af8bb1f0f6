// The window "Принципы" as a person reaches it: the menu command and its
// shortcut, a family filled off the GUI thread while the main window stays
// exactly as it was, the plot, the exports and the clipboard, cancelling.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QPushButton>
#include <QCheckBox>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ui_fixture.h"
#include "qt/view_scale.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// A small family of the preset takes seconds; this leaves room for a loaded
// machine and the sanitizers.
constexpr int kFamilyTimeoutMs = 100'000;

}  // namespace

class PrinciplesWindowTest : public QObject {
    Q_OBJECT

    // The file test's recent files stay this test's own.
    OwnSettings settings_;
    std::unique_ptr<Desktop> d_;
    PrinciplesWindow& win() { return d_->principles; }
    bool idle() { return !win().running(); }

    // Three arcs around the free path at a tolerance that needs no fine step.
    void smallFamily(int principle) {
        win().principle()->setCurrentIndex(principle);
        win().fromField()->setText(QStringLiteral("100000"));
        win().toField()->setText(QStringLiteral("200000"));
        win().countField()->setValue(3);
        PrinciplesSetup s = *win().setup();
        s.tolerance = 1e-3;
        win().setSetup(s);
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    // "Расчёт" > "Сравнить принципы…" (Ctrl+P) comes after the launch along
    // the guide and opens the window, not modal.
    void menuOpensTheWindow() {
        QMenu* menu = d_->window.form1().calculationMenu();
        const QList<QAction*> items = menu->actions();
        const qsizetype launch = items.indexOf(d_->window.form1().launchAction());
        QVERIFY(launch >= 0);
        QCOMPARE(items.value(launch + 1), d_->principlesAction);
        QCOMPARE(d_->principlesAction->text(), QStringLiteral("Сравнить принципы…"));
        QCOMPARE(d_->principlesAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        d_->window.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d_->window.form1()));
        QTest::keyClick(&d_->window.form1(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(win().isVisible());
        QVERIFY(win().isWindow());
        QCOMPARE(win().windowTitle(), QStringLiteral("Принципы"));
        // The study's pi is said beside its numbers.
        const QLabel* pi = win().findChild<QLabel*>(QStringLiteral("piNote"));
        QVERIFY(pi && pi->isVisible());
        QVERIFY(pi->text().contains(QStringLiteral("π полной точности")));
        QVERIFY(!QApplication::activeModalWidget());
        // The principle's statement follows the choice.
        QVERIFY(win().statement()->text().contains(QStringLiteral("m V ds")));
        win().principle()->setCurrentIndex(1);
        QVERIFY(win().statement()->text().contains(QStringLiteral("(T − U) dt")));
    }

    // A family only reads the main window: after the preset's run every
    // field, selection, the state and both plots are as they were. The rows
    // fill in, the plot shows them, and the table leaves by CSV, PNG and the
    // clipboard.
    void familyLeavesTheMainWindowAlone() {
        click(*d_, Ctl::Command8);
        click(*d_, Ctl::Command1);
        const MainWindowState before = snapshot(*d_);
        MessageCatcher boxes;
        // As at a start: the scale restored before any family.
        d_->window.form1().restoreScale();
        win().open();
        smallFamily(1);
        QSignalSpy ended(&win(), &PrinciplesWindow::ended);
        click(win().compareButton());
        QVERIFY(win().running());
        QVERIFY(win().cancelButton()->isEnabled());
        QVERIFY(win().progressBar()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kFamilyTimeoutMs);
        QCOMPARE(ended.size(), 1);
        QVERIFY(boxes.texts.isEmpty());
        d_->window.present();
        const MainWindowState after = snapshot(*d_);
        QCOMPARE(after.texts, before.texts);
        QCOMPARE(after.shown, before.shown);
        QCOMPARE(after.selected, before.selected);
        QVERIFY(after.state == before.state);
        QCOMPARE(after.message, before.message);
        QVERIFY(after.picture1 == before.picture1);
        QVERIFY(after.picture2 == before.picture2);

        // Three arcs, the straight guide, the free path.
        QTableWidget* t = win().table();
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(t->verticalHeaderItem(4)->text(), QStringLiteral("свободный полёт"));
        for (int r : {0, 1, 2, 4})
            for (int c = 1; c <= kQuantityCount; ++c)
                QVERIFY2(t->item(r, c)->text().contains(QStringLiteral(" ± ")), qPrintable(t->item(r, c)->text()));
        // The straight guide cannot take the free flight's time.
        QCOMPARE(t->item(3, 1)->text(), QStringLiteral("недостижимо"));
        QCOMPARE(win().status()->text(), QStringLiteral("Готово."));
        // Every row can be read at every scale offered on a 1080p screen, not
        // only a header over a scroll bar: each lies whole inside the table's
        // visible part.
        d_->window.form1().availableArea = [] { return QSize(1920, 1040); };
        for (int percent : {0, 100, 125, 150, 175, 200}) {
            if (percent && !d_->window.form1().fitsScreen(percent)) continue;
            if (percent) d_->window.form1().setScale(percent);
            QApplication::processEvents();
            for (int r = 0; r < t->rowCount(); ++r) {
                const QRect cell = t->visualRect(t->model()->index(r, 0));
                QVERIFY2(t->viewport()->rect().contains(cell), qPrintable(QStringLiteral("%1 %: row %2").arg(percent).arg(r)));
            }
        }
        d_->window.form1().setScale(100);

        // The quantity follows the comparison: ∫(T − U) dt at the same time.
        QCOMPARE(win().quantity()->currentIndex(), static_cast<int>(PrincipleQuantity::TmU));
        // Relative to the free path the gap to the nearest arc is plain to see,
        // and the ticks never read alike.
        win().relative()->setChecked(true);
        (void)win().plot()->image(QSize(640, 400));
        QVERIFY2(win().plot()->gapPixels() >= 20, qPrintable(QString::number(win().plot()->gapPixels())));
        const QStringList ticks = win().plot()->yTicks();
        QVERIFY(ticks.size() >= 3);
        QCOMPARE(QSet<QString>(ticks.begin(), ticks.end()).size(), ticks.size());
        win().relative()->setChecked(false);
        (void)win().plot()->image(QSize(640, 400));
        const QStringList absolute = win().plot()->yTicks();
        QCOMPARE(QSet<QString>(absolute.begin(), absolute.end()).size(), absolute.size());
        for (const QString& t : absolute) QVERIFY2(!t.contains('.'), qPrintable(t));

        // The plot draws something besides its white ground at every quantity.
        for (int q = 0; q < kQuantityCount; ++q) {
            win().quantity()->setCurrentIndex(q);
            const QImage img = win().plot()->image(QSize(640, 400));
            int dark = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2) dark += qGray(img.pixel(x, y)) < 128;
            QVERIFY2(dark > 500, qPrintable(QString::number(q)));
        }

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("family.csv")), png = dir.filePath(QStringLiteral("family.png"));
        QVERIFY(win().exportCsv(csv, CsvStyle::SemicolonComma));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("недостижимо")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 4 + 3 + 5);
        QVERIFY(win().exportPng(png));
        QVERIFY(QImage(png).width() >= 800);
        // The slide: one picture at projector size.
        const QString slide = dir.filePath(QStringLiteral("slide.png"));
        QVERIFY(win().exportSlide(slide));
        QCOMPARE(QImage(slide).size(), QSize(1920, 1080));
        // The same as SVG: its lines and text kept as such, the plot's
        // included, not a picture pasted in.
        const QString svg = dir.filePath(QStringLiteral("slide.svg"));
        QVERIFY(win().exportSlide(svg));
        QFile s(svg);
        QVERIFY(s.open(QIODevice::ReadOnly));
        const QString vector = QString::fromUtf8(s.readAll());
        QVERIFY(vector.contains(QStringLiteral("<svg")));
        QVERIFY(vector.contains(QStringLiteral("width=\"1920\"")));
        QVERIFY(vector.contains(QStringLiteral("Гамильтон")));
        QVERIFY(vector.contains(QStringLiteral("абсцисса центра дуги")));
        QVERIFY(!vector.contains(QStringLiteral("<image")));
        // A file that cannot be written: one message naming it.
        QVERIFY(!win().exportCsv(dir.filePath(QStringLiteral("no/such/family.csv")), CsvStyle::CommaPoint));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains(QStringLiteral("family.csv")));
        win().copy();
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[5].startsWith(QStringLiteral("свободный полёт\t")));
    }

    // "Отмена" and closing the window end the runs; the rows not done say so.
    void cancelAndCloseEndTheFamily_data() {
        QTest::addColumn<bool>("byClose");
        QTest::newRow("cancel") << false;
        QTest::newRow("close") << true;
    }
    void cancelAndCloseEndTheFamily() {
        QFETCH(bool, byClose);
        click(*d_, Ctl::Command8);
        win().open();
        win().principle()->setCurrentIndex(1);
        win().compare();
        QVERIFY(win().running());
        if (byClose)
            win().close();
        else
            click(win().cancelButton());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kFamilyTimeoutMs);
        QVERIFY(win().result().cancelled);
        QCOMPARE(win().status()->text(), QStringLiteral("Расчёт отменён."));
        QCOMPARE(win().table()->item(0, 1)->text(), QStringLiteral("отменено"));
    }

    // The family's set-up goes with the experiment: a file opened sets the
    // fields; an edit of them marks the open file changed, and saving keeps
    // it for the next opening.
    void theSetupIsKeptWithTheExperiment() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("family.motus2"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Motus2 experiment 1\nPrinciplesKind = time\nPrinciplesFrom = -1000.5\nPrinciplesTo = 2000\n"
                "PrinciplesCount = 4\nPrinciplesTolerance = 1E-4\n");
        f.close();
        QVERIFY(d_->files.open(path));
        QCOMPARE(win().principle()->currentIndex(), 1);
        QCOMPARE(win().fromField()->text(), QStringLiteral("-1000,5"));
        QCOMPARE(win().toField()->text(), QStringLiteral("2000"));
        QCOMPARE(win().countField()->value(), 4);
        QCOMPARE(win().setup()->tolerance, 1e-4);
        QVERIFY(!d_->window.form1().isWindowModified());

        win().countField()->setValue(9);
        QCOMPARE(d_->program.family.count, 9);
        QTRY_VERIFY(d_->window.form1().isWindowModified());
        QVERIFY(d_->files.save());
        QVERIFY(!d_->window.form1().isWindowModified());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains("\nPrinciplesKind = time  #"));
        QVERIFY(text.contains("\nPrinciplesFrom = -1000.5  #"));
        QVERIFY(text.contains("\nPrinciplesCount = 9  #"));
        QVERIFY(text.contains("\nPrinciplesTolerance = 1E-4  #"));
    }

    // A free path that does not come to the end point is no path to compare:
    // after a launch along the guide it lands hundreds of km away, and its
    // row, the plot and the verdict say so.
    void aFreePathThatMissesTheEndIsMarked() {
        click(*d_, Ctl::Command8);
        d_->window.form1().selection(Ctl::Option4)->click();
        d_->window.form1().launchAction()->trigger();
        win().open();
        smallFamily(1);
        click(win().compareButton());
        QTRY_VERIFY_WITH_TIMEOUT(idle(), kFamilyTimeoutMs);
        QVERIFY(win().freeMiss());
        QVERIFY2(*win().freeMiss() > 100'000, qPrintable(QString::number(*win().freeMiss())));
        QVERIFY(win().status()->text().contains(QStringLiteral("VX, VY не ведут в конечную точку")));
        QVERIFY(win().table()->verticalHeaderItem(4)->text().contains(QStringLiteral("мимо конечной точки")));
        QVERIFY(win().table()->item(4, 1)->toolTip().contains(QStringLiteral("VX, VY не ведут в конечную точку")));
    }

    // The statement follows the choice however it is set: from a file too.
    void theStatementFollowsASetSetup() {
        PrinciplesSetup s;
        s.principle = Principle::SameTime;
        win().setSetup(s);
        QVERIFY(win().statement()->text().contains(QStringLiteral("(T − U) dt")));
        QCOMPARE(win().quantity()->currentIndex(), static_cast<int>(PrincipleQuantity::TmU));
        s.principle = Principle::SameEnergy;
        s.quantity = static_cast<int>(PrincipleQuantity::Time);
        s.axis = PrincipleAxis::Apex;
        win().setSetup(s);
        QVERIFY(win().statement()->text().contains(QStringLiteral("m V ds")));
        QCOMPARE(win().quantity()->currentIndex(), static_cast<int>(PrincipleQuantity::Time));
        QCOMPARE(win().axis()->currentIndex(), 1);
        QCOMPARE(d_->program.family.quantity, static_cast<int>(PrincipleQuantity::Time));
        // A person's choice of the comparison brings its own quantity back.
        win().principle()->setCurrentIndex(1);
        QCOMPARE(win().quantity()->currentIndex(), static_cast<int>(PrincipleQuantity::TmU));
        QVERIFY(!d_->program.family.quantity);
    }

    // Both study windows fit the screen at every scale offered on it, their
    // buttons inside; what does not fit scrolls.
    void bothWindowsFitTheScreen_data() {
        QTest::addColumn<QSize>("room");
        QTest::newRow("1920x1080") << QSize(1920, 1040);
        QTest::newRow("1366x768") << QSize(1366, 728);
    }
    void bothWindowsFitTheScreen() {
        QFETCH(QSize, room);
        Form1& form = d_->window.form1();
        form.availableArea = [room] { return room; };
        d_->accuracy.show();
        win().open();
        int offered = 0;
        for (int percent : kScalePercents) {
            if (!form.fitsScreen(percent)) continue;
            ++offered;
            form.setScale(percent);
            QApplication::processEvents();
            for (QWidget* w : {static_cast<QWidget*>(&d_->accuracy), static_cast<QWidget*>(&win())}) {
                const QString where = QStringLiteral("%1 at %2 %").arg(w->objectName()).arg(percent);
                QVERIFY2(w->width() <= room.width() && w->height() <= room.height(), qPrintable(where));
                for (QPushButton* b : w->findChildren<QPushButton*>()) {
                    const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
                    QVERIFY2(w->rect().contains(r), qPrintable(where + QStringLiteral(": ") + b->text()));
                }
            }
        }
        QVERIFY(offered >= (room.width() > 1800 ? 3 : 1));
        form.setScale(100);
    }

    // On the preset's same-time family the free path and the nearest arc
    // differ by 1E-4 of the value, under a pixel on the values' scale; the
    // relative plot puts them at least 20 px apart and keeps every arc in.
    void theRelativePlotShowsTheGap() {
        PrinciplesResult r;
        r.setup.principle = Principle::SameTime;
        r.rows = principleGuides(r.setup);
        const double tmu[] = {9.81577E+10, 9.15635E+10, 8.46944E+10, 7.79399E+10, 7.17255E+10, 6.64380E+10, 6.23908E+10,
                              5.98214E+10, 5.89036E+10, 5.97622E+10, 6.24861E+10, 6.71382E+10, 7.37628E+10};
        for (std::size_t i = 0; i < 13; ++i) {
            r.rows[i].status = PrincipleRow::Status::Done;
            r.rows[i].values[static_cast<int>(PrincipleQuantity::TmU)] = tmu[i];
            r.rows[i].errors[static_cast<int>(PrincipleQuantity::TmU)] = 6000;
        }
        r.rows[13].status = PrincipleRow::Status::Unreachable;
        r.rows[14].status = PrincipleRow::Status::Done;
        r.rows[14].values[static_cast<int>(PrincipleQuantity::TmU)] = 5.88976532E+10;
        PrinciplesPlot& plot = *win().plot();
        for (const bool relative : {false, true}) {
            plot.show(r, PrincipleQuantity::TmU, PrincipleAxis::X4, relative, ',', std::nullopt);
            (void)plot.image(QSize(545, 475));
            if (relative) {
                QVERIFY2(plot.gapPixels() >= 20, qPrintable(QString::number(plot.gapPixels())));
                QVERIFY(plot.yTicks().contains(QStringLiteral("1E-4")));
            } else {
                QVERIFY2(plot.gapPixels() < 1, qPrintable(QString::number(plot.gapPixels())));
            }
            // Errors of 1E-7 of the value are below a pixel either way, and the legend says so.
            QVERIFY(!plot.barsVisible());
        }
    }

    // A range that is no number says so and starts nothing.
    void badRangeStartsNothing() {
        win().open();
        win().fromField()->setText(QStringLiteral("сто"));
        win().compare();
        QVERIFY(!win().running());
        QVERIFY(win().status()->text().contains(QStringLiteral("числами")));
    }
};

QTEST_MAIN(PrinciplesWindowTest)
#include "principles_window_test.moc"
