// "Вид" > "Масштаб" and the read-outs' tooltips: the whole form scaled by one
// factor, remembered between starts, with results that do not depend on it;
// every read-out and result cell naming its quantity and unit.
#include <QActionGroup>
#include <QCheckBox>
#include <QMessageBox>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <QLabel>
#include <QtTest>

#include <cmath>
#include <cstring>

#include "model/number_text.h"
#include "qt/captioned_frame.h"
#include "qt/settings.h"
#include "qt/text_field.h"
#include "qt/view_scale.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// Every control of the form by name, with its place in its parent.
QMap<QString, QRect> places(Form1& form) {
    // Keys are object names, which QMap keeps sorted, so two snapshots of the same form can be
    // compared key by key. Unnamed widgets and separate windows are left out. Each rectangle is
    // relative to the widget's own parent, so a scaled one should be the designed one times the
    // factor at every nesting depth.
    QMap<QString, QRect> m;
    for (QWidget* w : form.client().findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->isWindow()) m[w->objectName()] = w->geometry();
    return m;
}

// Controls of one parent that overlap or leave it, and any covering a frame's caption.
QStringList overlaps(Form1& form) {
    return layoutFaults(form.client(), [](CaptionedFrame* f) { return f->rect(); });
}

// One pixel of slack absorbs the rounding of a scaled coordinate to an integer: 13 at 125 % is
// 16.25, so 16 and 17 both pass and 15 does not.
bool near(int actual, double expected) { return std::abs(actual - expected) <= 1.0; }

// The preset experiment: its trajectories of all three kinds.
void presetRun(Desktop& d) {
    // Command8 has to come first: it fills in the preset, and a run started by Command1 before it
    // would use the defaults.
    click(d, Ctl::Command8);
    click(d, Ctl::Command7);
    click(d, Ctl::Command1);
}

// Stricter than ==: it tells 0.0 from -0.0 and takes two NaNs with the same bits as equal. Use it
// only for plain numbers or arrays of them; padding bytes or pointers inside T would make equal
// values differ.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Qt Test calls the private slots itself: initTestCase once, init before each test function and
// each of its data rows, and a slot ending in _data to supply the rows of the slot it is named
// after. Each test builds its own desktop, but the stored settings and the application's font
// outlive a desktop, which is why init clears the scale.
class ViewTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

private slots:
    // No number is cut at a field's edge: one too wide shows rounded to what
    // fits and keeps its magnitude, while the field's text stays whole; the
    // widest values are those of the preset's three kinds and of the
    // defaults' run, at 100 % and 200 %.
    void numbersNeverCut_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("preset");
        for (int percent : {100, 200})
            for (bool preset : {false, true})
                QTest::addRow("%d %%, %s", percent, preset ? "preset" : "defaults") << percent << preset;
    }
    void numbersNeverCut() {
        QFETCH(int, percent);
        QFETCH(bool, preset);
        auto d = makeDesktop();
        // The scale is set before the runs, so the numbers arrive in fields that already have
        // their scaled width and font.
        d->window.form1().setScale(percent);
        if (preset) {
            click(*d, Ctl::Command8);
            // The options stand for free flight, the arc and the straight guide. Each is followed
            // by its own Command1, so the fields are checked after runs of all three.
            for (Ctl kind : {Ctl::Option7, Ctl::Option4, Ctl::Option1}) {
                click(*d, kind);
                click(*d, Ctl::Command1);
            }
        } else {
            click(*d, Ctl::Command1);
        }
        // Numbers set during a run reach the fields' text when the window is presented, so this
        // must come before any text is read.
        d->window.present();
        // Counts the fields that really were shortened. Without it the test would also pass if no
        // number were ever too wide and the rounding checks below never ran.
        int shortened = 0;
        for (const ControlInfo& c : kControls) {
            TextField* f = d->window.form1().field(c.id);
            if (!f) continue;
            // An empty short text means the field shows its whole text. If a number is too wide
            // and no short form was found, the whole text is taken here too, and the fits() check
            // below fails as it should.
            const QString shown = f->shortText().isEmpty() ? f->text() : f->shortText();
            const ParsedNumber whole = parseNumber(f->text().toStdString());
            if (whole.status != ParseStatus::Ok) continue;
            QVERIFY2(f->fits(shown), qPrintable(QString::fromUtf8(c.name.data()) + ": " + shown));
            if (shown == f->text()) continue;
            ++shortened;
            // Rounded, not cut: the value within half its last digit.
            const ParsedNumber p = parseNumber(shown.toStdString());
            QCOMPARE(p.status, ParseStatus::Ok);
            // A coarse check of magnitude first: 58909191913 cut to 5890919 would be off by almost
            // its whole value and fail here, before the finer check on the last digit.
            QVERIFY2(std::abs(p.value - whole.value) <= 0.5 * std::abs(whole.value),
                     qPrintable(QString::fromUtf8(c.name.data()) + ": " + shown + " for " + f->text()));
            // What is left is the significant digits alone. For "5,891E+10" that is "5891", four
            // digits; the value 58909191913 has exponent 10, so the last digit shown is worth
            // 10^(10-3) = 1E7 and the error may be at most 5E6. It is about 8.1E5.
            const QString mantissa = shown.section('E', 0, 0).remove('-').remove(',').remove('.');
            const double lastDigit = std::pow(10.0, std::floor(std::log10(std::abs(whole.value))) - (mantissa.size() - 1));
            // The factor just above 1 lets an exact tie through, where the value lies half a digit
            // away and the floating-point arithmetic may land a hair over the bound.
            QVERIFY2(std::abs(p.value - whole.value) <= 0.5 * lastDigit * (1 + 1e-12),
                     qPrintable(QString::fromUtf8(c.name.data()) + ": " + shown + " for " + f->text()));
        }
        // The preset's numbers do not all fit at either scale.
        if (preset) QVERIFY(shortened > 0);
    }

    // The rounding itself: what a field of some room shows of a number.
    void fittingNumbers_data() {
        // The room is counted in characters. An empty "shown" means that no short form is given:
        // the text fits as it is, is no number, or has no form narrow enough.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "12,5" << 8 << "";
        // The eleven digits before the comma cannot fit in 9 characters, so the exponent form is
        // used with as many digits as fill the room exactly.
        QTest::newRow("row 5 T -- U") << "58909191913,2185" << 9 << "5,891E+10";
        QTest::newRow("Xn") << "-6378000" << 7 << "-6,4E+6";
        // One more character than the row above is enough for the rounded whole number, which
        // keeps seven digits where "-6,38E+6" would keep three.
        QTest::newRow("Xn, a little wider") << "-6378000,7" << 8 << "-6378001";
        QTest::newRow("Yk") << "-8084278,2" << 8 << "-8084278";
        // Here the exponent form wins although a plain one would fit: "0,000123" also takes 8
        // characters but keeps three significant digits against four.
        QTest::newRow("small") << "0,000123456789" << 8 << "1,235E-4";
        QTest::newRow("tiny") << "1,23456789E-20" << 7 << "1,2E-20";
        QTest::newRow("decimal point") << "-637800.25" << 7 << "-637800";
        QTest::newRow("a whole number, window's point") << "58909191913" << 9 << "5.891E+10";
        QTest::newRow("no number") << "Text31" << 3 << "";
        // Even a single digit with its exponent, "-6E+6", takes five characters, so nothing is
        // offered for three.
        QTest::newRow("too narrow for any") << "-6378000" << 3 << "";
    }
    void fittingNumbers() {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, shown);
        // The separator is read off the text where it has a point. A whole number has none to
        // show, so the one such row that expects a point is recognised by its tag; the others get
        // a comma.
        const QChar sep = text.contains('.') || QTest::currentDataTag() == QByteArray("a whole number, window's point")
                              ? QChar(u'.')
                              : QChar(u',');
        // Counting characters in place of measuring with a font makes the expected texts
        // independent of the fonts installed.
        QCOMPARE(fittingNumber(text, sep, [room](const QString& t) { return t.size() <= room; }), shown);
    }

    void initTestCase() {
        // The private settings must be in place before the application is set up or any window
        // reads them. A failure here makes Qt Test skip all the tests, so none goes on to use a
        // person's own settings.
        QVERIFY(settings_.use());
        setUpApplication();
    }
    // With the key gone the stored scale reads as 100 %, whatever the previous test or data row
    // chose. The "absent" row of brokenSettingStartsAtDesign depends on this.
    void init() { settings().remove(setting::kScale); }

    void menuItemsAreExclusive() {
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        QMenu* view = nullptr;
        for (QAction* a : form.menuBar()->actions())
            if (a->text() == QStringLiteral("Вид")) view = a->menu();
        QVERIFY(view);
        QMenu* scale = nullptr;
        for (QAction* a : view->actions())
            if (a->text() == QStringLiteral("Масштаб")) scale = a->menu();
        QVERIFY(scale);
        QStringList texts;
        for (QAction* a : scale->actions()) texts << a->text();
        QCOMPARE(texts, (QStringList{"100 %", "125 %", "150 %", "175 %", "200 %"}));
        for (const int percent : kScalePercents) {
            QAction* a = form.scaleAction(percent);
            // The exclusive group is what unchecks the old item when another is triggered; the
            // checks after each trigger below rely on it.
            QVERIFY(a && a->isCheckable() && a->actionGroup() && a->actionGroup()->isExclusive());
            QCOMPARE(a->isChecked(), percent == 100);
        }
        form.scaleAction(175)->trigger();
        QCOMPARE(form.scale(), 175);
        for (const int percent : kScalePercents) QCOMPARE(form.scaleAction(percent)->isChecked(), percent == 175);
        form.scaleAction(100)->trigger();
        QCOMPARE(form.scale(), 100);
        QVERIFY(form.scaleAction(100)->isChecked() && !form.scaleAction(175)->isChecked());
    }

    // Every control, the fonts, the plots' images and the help window at each scale.
    void everythingScales_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : kScalePercents) QTest::addRow("%d %%", percent) << percent;
    }
    void everythingScales() {
        QFETCH(int, percent);
        const double f = percent / 100.0;
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        const QMap<QString, QRect> designed = places(form);
        const QSize client = form.client().size();
        // Guards against an empty comparison: if the controls lost their names, places() would
        // return almost nothing and every check on it would pass.
        QVERIFY(designed.size() > 100);
        // The help window is opened before the scale changes, so that an open window is seen to
        // follow the change; a newly opened one is checked further down.
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(help);
        const QSize helpSize = help->size();
        const QRect helpText = help->text()->geometry();

        form.scaleAction(percent)->trigger();
        QCOMPARE(form.scale(), percent);
        QStringList faults;
        const QMap<QString, QRect> scaled = places(form);
        // The sets of names must agree before the loop, because looking up a missing name in the
        // constant map gives an empty rectangle and not an error.
        QCOMPARE(scaled.keys(), designed.keys());
        for (auto it = designed.begin(); it != designed.end(); ++it) {
            const QRect r = it.value(), s = scaled[it.key()];
            if (!near(s.x(), r.x() * f) || !near(s.y(), r.y() * f) || !near(s.width(), r.width() * f) ||
                !near(s.height(), r.height() * f))
                faults << it.key();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
        const QStringList overlapping = overlaps(form);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(", ")));
        QVERIFY(near(form.client().width(), client.width() * f) && near(form.client().height(), client.height() * f));
        // The client area begins right below the menu bar, whose height follows its font. It is
        // therefore compared with the bar's actual height and not with a scaled design value.
        QCOMPARE(form.client().y(), form.menuBar()->height());
        QVERIFY(form.height() > form.client().geometry().bottom());

        const int fontPixels = qRound(windowFont().pixelSize() * f);
        QCOMPARE(form.font().pixelSize(), fontPixels);
        QCOMPARE(d->window.form1().field(Ctl::Text47)->font().pixelSize(), fontPixels);
        QCOMPARE(form.menuBar()->font().pixelSize(), fontPixels);

        for (const Ctl c : {Ctl::Picture1, Ctl::Picture2}) {
            PlotSurface& p = form.picture(c);
            d->window.present();
            // The image is kept in device pixels: a surface of 300 x 200 on a display with ratio
            // 1.5 needs an image of 450 x 300.
            QCOMPARE(p.image().size(), (QSizeF(p.size()) * p.devicePixelRatioF()).toSize());
            QCOMPARE(p.image().devicePixelRatio(), p.devicePixelRatioF());
        }

        QVERIFY(near(help->width(), helpSize.width() * f) && near(help->height(), helpSize.height() * f));
        QVERIFY(near(help->text()->width(), helpText.width() * f));
        QCOMPARE(help->text()->font().pixelSize(), fontPixels);
        // A help window opened afterwards takes the scale too.
        help->close();
        // Closing may take effect only once events are processed, so this waits for the window to
        // be gone. Otherwise the next click could find the old one still there.
        QTRY_VERIFY(!d->window.form2());
        click(*d, Ctl::Command6);
        QVERIFY(d->window.form2());
        QVERIFY(near(d->window.form2()->width(), helpSize.width() * f));
        QCOMPARE(d->window.form2()->font().pixelSize(), fontPixels);

        // Back to 100 %: the window as designed, to the pixel.
        form.scaleAction(100)->trigger();
        // Compared exactly, without the one-pixel slack of near(): rounding done on the way up
        // must leave no trace after the return.
        QCOMPARE(places(form), designed);
        QCOMPARE(form.client().size(), client);
    }

    // The run's numbers do not depend on the scale, nor on a change of it midway.
    void resultsDoNotDependOnScale() {
        auto a = makeDesktop();
        presetRun(*a);
        auto b = makeDesktop();
        b->window.form1().scaleAction(150)->trigger();
        presetRun(*b);
        const State& s = a->program.experiment.st;
        const State& t = b->program.experiment.st;
        // Bits are compared rather than values within a tolerance, since the scale must not enter
        // the calculation at all; even a difference in the last bit is a failure.
        QVERIFY(sameBits(s.Xcur, t.Xcur) && sameBits(s.Ycur, t.Ycur) && sameBits(s.VXcur, t.VXcur) &&
                sameBits(s.VYcur, t.VYcur) && sameBits(s.S, t.S));
        QVERIFY(sameBits(s.E, t.E) && sameBits(s.Ev, t.Ev) && sameBits(s.TimeK, t.TimeK) &&
                sameBits(s.ResMV, t.ResMV) && sameBits(s.ResR2, t.ResR2) && sameBits(s.T, t.T));
        for (const ControlInfo& c : kControls)
            if (a->window.form1().field(c.id)) QCOMPARE(fieldText(*b, c.id), fieldText(*a, c.id));

        // What was drawn is kept, scaled, when the scale changes after the run.
        PlotSurface& p = b->window.form1().picture(Ctl::Picture1);
        // QImage copies share pixels until one is written to, so this copy keeps the picture at
        // 150 % when the surface is redrawn at 200 %.
        const QImage before = p.image();
        b->window.form1().scaleAction(200)->trigger();
        const QImage after = p.image();
        QCOMPARE(after.size(), (QSizeF(p.size()) * p.devicePixelRatioF()).toSize());
        // Counts the pixels that differ from the background. A drawing lost in the change would
        // give 0, and one kept at its old size about the same count as before; only an enlarged
        // one gives more.
        auto drawn = [&](const QImage& image) {
            qsizetype n = 0;
            const QRgb background = p.background().rgb();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
            return n;
        };
        const qsizetype drawnBefore = drawn(before);
        QVERIFY(drawnBefore > 0);
        QVERIFY(drawn(after) > drawnBefore);
    }

    // The menu offers the scales whose window fits the screen; one kept from
    // a larger screen falls back to the largest that fits.
    void onlyScalesThatFit_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("largest");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 175;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << 125;
        QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 200;
        QTest::newRow("smaller than the design") << QSize(640, 480) << 100;
    }
    void onlyScalesThatFit() {
        QFETCH(QSize, screen);
        QFETCH(int, largest);
        {
            // This desktop lives in a block of its own: on a screen with room for everything it
            // chooses 200 %, which is stored, and it is gone before the next desktop starts from
            // that setting.
            auto d = makeDesktop();
            d->window.form1().availableArea = [] { return QSize(4000, 3000); };
            d->window.form1().scaleAction(200)->trigger();
        }
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        form.availableArea = [screen] { return screen; };
        // The offer has to be worked out again after availableArea is replaced, or the items would
        // still be enabled for the real screen.
        form.offerScales();
        for (const int percent : kScalePercents) {
            const QSize need = form.sizeAt(percent);
            // 100 % is offered whether it fits or not, so that there is something to fall back to;
            // the 640 x 480 row relies on it.
            const bool fits = percent == 100 || (need.width() <= screen.width() && need.height() <= screen.height());
            QCOMPARE(form.scaleAction(percent)->isEnabled(), fits);
            QCOMPARE(fits, percent <= largest);
        }
        // What the offer counted on for the scale is the window that scale gives.
        const QSize estimate = form.sizeAt(largest);
        // The stored 200 % is brought down to what the screen allows, for instance to 125 % on
        // 1366 x 768. The estimate was taken before this, so the checks below compare a prediction
        // with the real frame.
        form.restoreScale();
        QCOMPARE(form.scale(), largest);
        QCOMPARE(form.sizeAt(largest), form.frameGeometry().size());
        QCOMPARE(estimate, form.frameGeometry().size());
    }

    // Every return to 100 % gives the first window back, pixel for pixel and
    // size for size, with what the plots hold.
    void returnToDesignIsExact() {
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        presetRun(*d);
        d->window.present();
        // Lets pending layout and paint events finish, so that the reference image shows a settled
        // window.
        QCoreApplication::processEvents();
        const QSize size = form.size();
        const QImage first = form.grab().toImage();
        for (const int percent : {125, 200, 150}) {
            form.setScale(percent);
            QCoreApplication::processEvents();
            (void)form.grab();
            form.setScale(100);
            QCoreApplication::processEvents();
            d->window.present();
            QCOMPARE(form.size(), size);
            QVERIFY2(form.grab().toImage() == first, qPrintable(QStringLiteral("after %1 %").arg(percent)));
        }
    }

    // Menus, dialogs, the accuracy and principles windows take the scale with the form:
    // the application's font, the indicators of check boxes and options, the
    // accuracy window's rows, the principles window's width.
    void theWholeProgramScales() {
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        // A screen large enough for every window at twice the size.
        form.availableArea = [] { return QSize(4000, 3000); };
        QCheckBox* box = qobject_cast<QCheckBox*>(form.selection(Ctl::Check16));
        QStyleOptionButton option;
        // Filled in once at 100 % and used again for the later measurements, so a change in the
        // indicator's width comes from the style and not from the option.
        option.initFrom(box);
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
        const int rows = d->accuracy.findChild<QTableWidget*>()->height();
        const int principlesWidth = d->principles.width();
        form.setScale(200);
        QCOMPARE(QApplication::font().pixelSize(), 2 * windowFont().pixelSize());
        QCOMPARE(box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box), 2 * indicator);
        // Created after the change of scale, it shows that new dialogs take the application's font
        // without being told.
        QMessageBox message;
        QCOMPARE(message.font().pixelSize(), 2 * windowFont().pixelSize());
        QMenu* file = form.fileMenu();
        QCOMPARE(file->font().pixelSize(), 2 * windowFont().pixelSize());
        QVERIFY(d->accuracy.findChild<QTableWidget*>()->height() > rows * 3 / 2);
        QCOMPARE(d->accuracy.findChild<QTableWidget*>()->font().pixelSize(), 2 * windowFont().pixelSize());
        QCOMPARE(d->principles.findChild<QTableWidget*>()->font().pixelSize(), 2 * windowFont().pixelSize());
        // The accuracy window's red warnings scale with the rest.
        QCOMPARE(d->accuracy.warnings()->font().pixelSize(), 2 * windowFont().pixelSize());
        QCOMPARE(d->principles.plot()->font().pixelSize(), 2 * windowFont().pixelSize());
        QCOMPARE(d->principles.width(), 2 * principlesWidth);
        // The font belongs to the whole application and would outlive this desktop, so the return
        // to 100 % matters to later tests as well as to the checks below.
        form.setScale(100);
        QCOMPARE(QApplication::font().pixelSize(), windowFont().pixelSize());
        QCOMPARE(box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box), indicator);
        QCOMPARE(d->accuracy.findChild<QTableWidget*>()->height(), rows);
        QCOMPARE(d->principles.width(), principlesWidth);
    }

    // The scale chosen is the scale of the next start.
    void scaleIsRemembered() {
        {
            auto d = makeDesktop();
            d->window.form1().scaleAction(175)->trigger();
        }
        QCOMPARE(storedScalePercent(), 175);
        auto d = makeDesktop();
        Form1& form = d->window.form1();
        // A fixed screen with room for 175 %; on the machine's own, a small display could make
        // restoreScale() fall back to less.
        form.availableArea = [] { return QSize(2560, 1440); };
        // A new form starts at 100 % even with another scale stored; only restoreScale() applies
        // the setting.
        QCOMPARE(form.scale(), 100);
        form.restoreScale();
        QCOMPARE(form.scale(), 175);
        QVERIFY(form.scaleAction(175)->isChecked());
    }

    void brokenSettingStartsAtDesign_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addRow("absent") << QVariant();
        QTest::addRow("words") << QVariant(QStringLiteral("большой"));
        QTest::addRow("empty") << QVariant(QString());
        // This row and the next two hold proper numbers that are not menu items. They are neither
        // clamped nor rounded to the nearest item: 1000 gives 100, not 200.
        QTest::addRow("below the menu") << QVariant(50);
        QTest::addRow("above the menu") << QVariant(1000);
        QTest::addRow("between items") << QVariant(130);
        QTest::addRow("fraction") << QVariant(QStringLiteral("150.5"));
        QTest::addRow("negative") << QVariant(-150);
    }
    void brokenSettingStartsAtDesign() {
        QFETCH(QVariant, stored);
        auto reference = makeDesktop();
        const QSize designed = reference->window.form1().size();
        reference.reset();
        // The "absent" row carries an invalid QVariant and stores nothing, so the key stays
        // missing as init() left it.
        if (stored.isValid()) settings().setValue(setting::kScale, stored);
        QCOMPARE(storedScalePercent(), 100);
        auto d = makeDesktop();
        d->window.form1().restoreScale();
        QCOMPARE(d->window.form1().scale(), 100);
        QCOMPARE(d->window.form1().size(), designed);
        QVERIFY(d->window.form1().scaleAction(100)->isChecked());
    }

    // After a run each read-out's tooltip names its quantity and unit and
    // holds the field's whole text; input fields name nothing.
    void readoutTooltips_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("quantity");
        const std::pair<Ctl, const char*> state[] = {
            {Ctl::Text31, "Координата X, м"},
            {Ctl::Text41, "Координата Y, м"},
            {Ctl::Text40, "Координата Z, м"},
            {Ctl::Text32, "Скорость VX, м/с"},
            {Ctl::Text42, "Скорость VY, м/с"},
            {Ctl::Text50, "Скорость VZ, м/с"},
            {Ctl::Text33, "Сила поля FX, Н"},
            {Ctl::Text43, "Сила поля FY, Н"},
            {Ctl::Text25, "Сила поля FZ, Н"},
            {Ctl::Text34, "Реакция направляющей RX, Н"},
            {Ctl::Text44, "Реакция направляющей RY, Н"},
            {Ctl::Text38, "Потери на сопротивление Kj1 (квадратичное) Ej1, Дж"},
            {Ctl::Text35, "Сила тяготения Fm, Н"},
            {Ctl::Text45, "Электрическая сила Fq, Н"},
            {Ctl::Text37, "Энергия пружины C1 Ec1, Дж"},
            {Ctl::Text36, "Потенциальная энергия тяготения Em, Дж"},
            {Ctl::Text46, "Потенциальная энергия электрического поля Eq, Дж"},
            {Ctl::Text47, "Кинетическая энергия Ev, Дж"},
            {Ctl::Text39, "Начальная полная энергия E0, Дж"},
            {Ctl::Text48, "Потери на трение Kj Ej, Дж"},
            {Ctl::Text49, "Полная энергия E, Дж"},
            {Ctl::Text60, "Время T, с"},
        };
        for (auto [c, q] : state) QTest::addRow("%s", info(c).name.data()) << int(c) << QString::fromUtf8(q);
        struct Column {
            const char* name;
            const char* unit;
            // The three cells stand in the order of kinds[] below. Text64, the second of its
            // column, thus expects "Время движения по траектории 4 (дуга), с"; a cell out of order
            // would be paired with the wrong trajectory.
            Ctl rows[3];
        };
        const Column results[] = {
            {"Время движения", "с", {Ctl::Text61, Ctl::Text64, Ctl::Text65}},
            {"Интеграл m * V", "кг·м²/с", {Ctl::Text66, Ctl::Text69, Ctl::Text70}},
            {"Интеграл T -- U", "Дж·с", {Ctl::Text71, Ctl::Text74, Ctl::Text75}},
            {"Интеграл T", "Дж·с", {Ctl::Text76, Ctl::Text79, Ctl::Text80}},
            {"Интеграл T + U", "Дж·с", {Ctl::Text81, Ctl::Text84, Ctl::Text85}},
            {"Интеграл R * S", "Н·м·с", {Ctl::Text86, Ctl::Text89, Ctl::Text90}},
            {"Интеграл R^2", "Н²·с/кг", {Ctl::Text91, Ctl::Text94, Ctl::Text95}},
        };
        const char* kinds[] = {"1 (прямая)", "4 (дуга)", "5 (свободное)"};
        for (const Column& col : results)
            for (int r = 0; r < 3; ++r)
                QTest::addRow("%s", info(col.rows[r]).name.data())
                    << int(col.rows[r])
                    << QString::fromUtf8(col.name) + " по траектории " + QString::fromUtf8(kinds[r]) + ", " +
                           QString::fromUtf8(col.unit);
        QTest::addRow("input Text15") << int(Ctl::Text15) << QString();
        QTest::addRow("input Text9") << int(Ctl::Text9) << QString();
    }
    void readoutTooltips() {
        QFETCH(int, control);
        QFETCH(QString, quantity);
        auto d = makeDesktop();
        presetRun(*d);
        TextField* f = d->window.form1().field(Ctl(control));
        QVERIFY(!f->text().isEmpty());
        // An empty quantity marks an input field: it must have no tip, and the row ends here,
        // before the tooltip event.
        if (quantity.isEmpty()) {
            QCOMPARE(f->quantityTip(), QString());
            return;
        }
        QCOMPARE(f->quantityTip(), quantity + ": " + f->text());
        // Shown as the mouse rests on the field, with the text it holds then.
        d->window.setNumber(Ctl(control), 32957151.9719722);
        d->window.present();
        // The event is sent straight to the field, so the test needs no real pointer and no hover
        // delay. The position is given twice, in the field's and in the screen's coordinates.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), f->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(f, &event);
        QTRY_COMPARE(QToolTip::text(), quantity + ": 32957151,9719722");
        // The application has a single tooltip, so it is hidden before the next row reads its
        // text.
        QToolTip::hideText();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ViewTest)
#include "view_test.moc"
