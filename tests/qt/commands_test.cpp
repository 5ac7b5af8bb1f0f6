// The buttons of the main window clicked as a person clicks them: the preset,
// the angle tools, a message, a run to its end, and the plots cleared during
// a run. Buttons clicked during a run are the interleavings test's.
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "model/messages.h"
#include "model/number_text.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

QString text(double v) { return QString::fromStdString(numberToText(v, ',')); }

// Whether the trajectory plot shows anything but its background within a
// pixel of the point (x, y) of its user scale (-10, 10)-(10, -13).
bool drawnNear(const PlotSurface& p, double x, double y) {
    const QImage& img = p.image();
    const double dpr = img.devicePixelRatio();
    const int cx = static_cast<int>((x + 10) * p.width() / 20 * dpr);
    const int cy = static_cast<int>((10 - y) * p.height() / 23 * dpr);
    const int reach = static_cast<int>(dpr + 0.5);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (img.valid(cx + dx, cy + dy) && img.pixelColor(cx + dx, cy + dy) != p.background()) return true;
    return false;
}

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

    std::unique_ptr<Desktop> d_;
    State& st() { return d_->program.experiment.st; }
    PlotSurface& picture1() { return d_->window.form1().picture(Ctl::Picture1); }
    // A run that goes on until it is stopped.
    void endless() { d_->window.form1().selection(Ctl::Check16)->setChecked(false); }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    // Rows computed from unlike set-ups are marked: in each of their cells'
    // tooltips and beside the status; rows alike are not.
    void unlikeRowsAreMarked() {
        type(*d_, Ctl::Text54, QStringLiteral("0,01"));
        click(*d_, Ctl::Command1);
        auto* note = d_->window.form1().statusBar()->findChild<QLabel*>(QStringLiteral("rowsNote"));
        QVERIFY(note);
        QVERIFY(note->isHidden());
        // The same set-up on the straight guide: alike.
        d_->window.form1().selection(Ctl::Option1)->setChecked(true);
        click(*d_, Ctl::Command1);
        QVERIFY(note->isHidden());
        QVERIFY(!d_->window.form1().field(Ctl::Text66)->quantityTip().contains('\n'));
        // Another mass for the guide's next run: rows 1 and 5 differ.
        type(*d_, Ctl::Text1, QStringLiteral("2"));
        click(*d_, Ctl::Command1);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("≠ строки 1 и 5 получены при разных входных данных: m1"));
        QVERIFY2(d_->window.form1().field(Ctl::Text66)->quantityTip().endsWith(
                     QStringLiteral("\nСтрока 1 получена при других входных данных: m1: 2 (в строке 5: 1)")),
                 qPrintable(d_->window.form1().field(Ctl::Text66)->quantityTip()));
        QVERIFY(d_->window.form1().field(Ctl::Text70)->quantityTip().contains(QStringLiteral("Строка 5")));
        QVERIFY(!d_->window.form1().field(Ctl::Text69)->quantityTip().contains('\n'));
    }

    void preset() {
        click(*d_, Ctl::Command8);
        const std::pair<Ctl, const char*> expected[] = {
            {Ctl::Text1, "1E-21"},       {Ctl::Text11, "5976"},        {Ctl::Text21, "21"},
            {Ctl::Text2, "-5"},          {Ctl::Text12, "5"},           {Ctl::Text22, "-4"},
            {Ctl::Text13, "6378"},       {Ctl::Text23, "3"},           {Ctl::Text4, "10"},
            {Ctl::Text5, "0,1"},         {Ctl::Text7, "-1380"},        {Ctl::Text8, "8000"},
            {Ctl::Text9, "-6378000"},    {Ctl::Text10, "-6378000"},    {Ctl::Text19, "6145503,5"},
            {Ctl::Text20, "-8084278,2"}, {Ctl::Text15, "6333000"},     {Ctl::Text16, "-150000"},
            {Ctl::Text29, "1000000"},    {Ctl::Text54, "0,5"},
        };
        for (auto [c, t] : expected) QCOMPARE(fieldText(*d_, c), QString::fromLatin1(t));
        QVERIFY(d_->window.form1().selection(Ctl::Option15)->isChecked());
        QVERIFY(!d_->window.form1().selection(Ctl::Option12)->isChecked());
        QVERIFY(!d_->window.form1().selection(Ctl::Check17)->isChecked());
        QVERIFY(d_->window.selected(Ctl::Option15));
        QCOMPARE(d_->window.checked(Ctl::Check17), 0);
        // Fields outside the preset keep their defaults.
        QCOMPARE(fieldText(*d_, Ctl::Text51), QStringLiteral("1"));
        QCOMPARE(fieldText(*d_, Ctl::Text28), QStringLiteral("1"));
    }

    void angleTools_data() {
        QTest::addColumn<QString>("alfa");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("45 minus pi") << "45" << int(Ctl::Command9) << "-135";
        QTest::newRow("45 plus pi") << "45" << int(Ctl::Command11) << "225";
        QTest::newRow("decimal comma") << "13,025" << int(Ctl::Command9) << "-166,975";
    }
    void angleTools() {
        QFETCH(QString, alfa);
        QFETCH(int, button);
        QFETCH(QString, result);
        type(*d_, Ctl::Text14, alfa);
        click(*d_, static_cast<Ctl>(button));
        QCOMPARE(fieldText(*d_, Ctl::Text14), result);
    }

    // Pi is 3.141592654 here, so the y component is not exactly 5.
    void velocityTool() {
        type(*d_, Ctl::Text6, "10");
        type(*d_, Ctl::Text14, "30");
        click(*d_, Ctl::Command12);
        QCOMPARE(fieldText(*d_, Ctl::Text7), QStringLiteral("8,66025403750255"));
        QCOMPARE(fieldText(*d_, Ctl::Text8), QStringLiteral("5,00000000059208"));
    }

    // A failed command shows one modal box titled "Motus" with one button.
    void message() {
        type(*d_, Ctl::Text54, "шаг");
        MessageCatcher boxes;
        click(*d_, Ctl::Command1);
        QCOMPARE(boxes.texts, QStringList{QString::fromUtf8(msg::kBadInput)});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Motus")});
        QCOMPARE(boxes.buttons, QList<int>{1});
    }

    // The default run ends by itself at X>Xk, with the read-outs of its last step.
    void runToTheEnd() {
        type(*d_, Ctl::Text54, "0,01");
        MessageCatcher boxes;
        click(*d_, Ctl::Command1);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(st().StopFlag, 1);
        QVERIFY(st().Xcur[5] > 32.4);
        QCOMPARE(fieldText(*d_, Ctl::Text60), text(st().T));
        QCOMPARE(fieldText(*d_, Ctl::Text31), text(st().Xcur[5]));
        QCOMPARE(fieldText(*d_, Ctl::Text41), text(st().Ycur[5]));
        QVERIFY(fieldText(*d_, Ctl::Text65) != QStringLiteral("Text65"));
    }

    // Clearing during a run wipes the markers; the run goes on drawing.
    void clearDuringRun() {
        endless();
        // A step small enough that the body is still on the picture when the
        // run is stopped, however fast the machine steps.
        field(*d_, Ctl::Text54)->setText(QStringLiteral("1E-07"));
        MessageCatcher boxes;
        // The start marker's lowest point, below the path of the body.
        const double mx = -9 / 5.0, my = -0.2;
        bool markerBefore = false, markerAfter = true;
        double atClear = -1;
        QTimer::singleShot(20, [&] {
            markerBefore = drawnNear(picture1(), mx, my);
            atClear = st().T;
            click(*d_, Ctl::Command5);
        });
        QTimer::singleShot(60, [&] { click(*d_, Ctl::Command2); });
        click(*d_, Ctl::Command1);
        markerAfter = drawnNear(picture1(), mx, my);
        QVERIFY(markerBefore);
        QVERIFY(!markerAfter);
        QVERIFY(st().T > atClear);
        QVERIFY(drawnNear(picture1(), st().Xcur[5] / 5, st().Ycur[5] / 5));
        QVERIFY(boxes.texts.isEmpty());
    }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
