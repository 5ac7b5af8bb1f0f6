// The main window as a person meets it: every control by name, with its
// caption, place, frame and default, and the binding of fields, check boxes
// and options to the window operations.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "model/number_text.h"
#include "ui/qt/form1_layout.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// Twips as the design gives them, to the pixels of the window.
int px(int twips) { return static_cast<int>(twips / 15.0 + 0.5); }
// Rounds each of the four numbers on its own, halves up, so a row can be checked by hand:
// twips(1120, 1200, 2055, 300) gives x = 74.67 -> 75, y = 80, width = 137 and height = 20. The
// truncating cast in px rounds this way only for values that are not negative, as those in the
// rows are.
QRect twips(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

}  // namespace

// QtTest calls the private slots by itself, with init and cleanup around each test function and,
// for a data-driven one, around each row. A test therefore starts from a fresh window in d_ and
// may click, type or write without undoing it. Inside the slots a failed QCOMPARE or QVERIFY
// returns from the function at once, so later checks in the same function are not reached.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Desktop> d_;
    // Dereferences d_, so it may be used only between init and cleanup.
    QWidget& form() { return d_->window.form1(); }
    // Searches the whole tree below the window, so controls inside frames are found too. The
    // result is null when no widget has both the name and the type W; callers verify it before
    // use.
    template <class W>
    W* find(const QString& name) {
        return form().findChild<W*>(name);
    }

private slots:
    // Runs once, ahead of the first init; QTEST_MAIN has already created the application object by
    // then.
    void initTestCase() { setUpApplication(); }
    // The default argument shows the window and waits for its exposure, so sizes and clicks are
    // tested on a visible form. The decimal separator is the comma, which the expected texts below
    // rely on.
    void init() { d_ = makeDesktop(); }
    // Runs after a failed test as well. Without the reset, the assignment in init would build the
    // next desktop while the previous one was still alive.
    void cleanup() { d_.reset(); }

    void window() {
        // size() leaves out the title bar and borders of the window system, so the numbers are
        // those of the client area alone.
        QCOMPARE(form().windowTitle(), QStringLiteral("Motus2"));
        QCOMPARE(form().size(), QSize(791, 555));
    }

    // Captions, places and frames of the controls the user works with.
    void controls_data() {
        // Columns have to be declared before the first row, and the values of a row are streamed
        // in this same order. QFETCH in controls() must use the same names and types.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        // The row's name does double duty: it labels the result and is the object name that
        // controls() looks up. The caption is converted from UTF-8 explicitly because many of them
        // are Cyrillic.
        auto row = [](const char* name, const char* cls, const char* frame, const char* caption, QRect r) {
            QTest::newRow(name) << cls << frame << QString::fromUtf8(caption) << r;
        };
        // Captions are compared character by character, so the doubled spaces here belong to the
        // expected text. An empty frame means that the control sits directly on the window.
        row("Command12", "QPushButton", "", "V0 -> VX,VY  при  Alfa0=", twips(1120, 1200, 2055, 300));
        row("Command11", "QPushButton", "", "Alfa0 + pi", twips(1920, 1560, 975, 255));
        row("Command9", "QPushButton", "", "Alfa0 -- pi", twips(3000, 1560, 975, 255));
        row("Command1", "QPushButton", "", "Начать", twips(6240, 7680, 855, 300));
        row("Command2", "QPushButton", "", "Остановить", twips(7200, 7680, 1095, 300));
        row("Command3", "QPushButton", "", "Продолжить", twips(8400, 7680, 1215, 300));
        row("Command10", "QPushButton", "", "Сделать 1 шаг решения", twips(9720, 7680, 2085, 300));
        row("Command8", "QPushButton", "", "задача Фейнмана", twips(5040, 8040, 1575, 255));
        row("Command7", "QPushButton", "", "Показать  траекторию", twips(6660, 8040, 1965, 300));
        row("Command5", "QPushButton", "", "Очистить рисунки", twips(8680, 8040, 1605, 300));
        row("Command6", "QPushButton", "", "About", twips(10340, 8040, 735, 280));
        row("Command4", "QPushButton", "", "Выход", twips(11160, 8040, 615, 280));
        row("Frame3", "QGroupBox", "", "Поле", twips(2820, 40, 1020, 660));
        // Places inside a frame count from the frame's corner. Option5 is at pixel (4, 14) of
        // Frame3, which is itself at (188, 3), so on the window it appears at (192, 17).
        row("Option5", "QRadioButton", "Frame3", "плоское", twips(60, 210, 975, 195));
        row("Option6", "QRadioButton", "Frame3", "сфера", twips(60, 430, 855, 195));
        // Has the same title as Frame3, just as Frame5 and Frame8 share theirs; the object name is
        // what tells them apart.
        row("Frame7", "QGroupBox", "", "Поле", twips(3960, 40, 855, 660));
        row("Option16", "QRadioButton", "Frame7", "const", twips(60, 210, 705, 195));
        row("Option17", "QRadioButton", "Frame7", "var", twips(60, 430, 705, 195));
        row("Frame5", "QGroupBox", "", "Степень", twips(4920, 0, 995, 480));
        row("Option10", "QRadioButton", "Frame5", "1", twips(80, 200, 375, 195));
        row("Option11", "QRadioButton", "Frame5", "2", twips(480, 200, 360, 195));
        row("Frame8", "QGroupBox", "", "Степень", twips(4920, 480, 995, 495));
        row("Option18", "QRadioButton", "Frame8", "+", twips(80, 200, 375, 255));
        row("Option19", "QRadioButton", "Frame8", "--", twips(500, 200, 430, 195));
        row("Frame2", "QGroupBox", "", "траектории", twips(6000, 0, 1455, 1035));
        row("Option1", "QRadioButton", "Frame2", "1-прямая", twips(40, 240, 1095, 195));
        row("Option4", "QRadioButton", "Frame2", "4-дуга", twips(40, 480, 855, 195));
        row("Option7", "QRadioButton", "Frame2", "5-свободное", twips(40, 720, 1335, 195));
        row("Frame6", "QGroupBox", "", "Time", twips(6600, 1080, 805, 1560));
        row("Option12", "QRadioButton", "Frame6", "X>Xk", twips(40, 240, 700, 195));
        row("Option13", "QRadioButton", "Frame6", "X<Xk", twips(40, 480, 700, 195));
        row("Option14", "QRadioButton", "Frame6", "Y>Yk", twips(40, 720, 700, 255));
        row("Option15", "QRadioButton", "Frame6", "Y<Yk", twips(40, 960, 700, 195));
        row("Option20", "QRadioButton", "Frame6", "R<R2", twips(40, 1200, 735, 195));
        row("Frame4", "QGroupBox", "", "нулевой уровень для ))var2-", twips(4080, 2520, 2415, 495));
        row("Option2", "QRadioButton", "Frame4", "R0", twips(120, 240, 735, 195));
        row("Option3", "QRadioButton", "Frame4", "бесконечность", twips(840, 240, 1455, 195));
        row("Frame9", "QGroupBox", "", "второе поле от m3 и q3", twips(4080, 1080, 2415, 1335));
        row("Check17", "QCheckBox", "Frame9", "+m3, q3, R3 = m2, q2, R2", twips(120, 240, 2175, 255));
        row("Label27", "QLabel", "Frame9", "VX3", twips(60, 600, 375, 255));
        row("Text26", "QLineEdit", "Frame9", "0", twips(400, 600, 615, 285));
        row("Label16", "QLabel", "Frame9", "VY3", twips(1080, 600, 495, 255));
        row("Text27", "QLineEdit", "Frame9", "0", twips(1440, 600, 615, 285));
        row("Label30", "QLabel", "Frame9", "м/c", twips(2040, 600, 375, 255));
        row("Label24", "QLabel", "Frame9", "X3=", twips(60, 960, 375, 255));
        row("Text24", "QLineEdit", "Frame9", "2", twips(360, 960, 300, 285));
        row("Label39", "QLabel", "Frame9", " * R2", twips(600, 960, 375, 255));
        row("Label78", "QLabel", "Frame9", "R0=", twips(1320, 960, 375, 255));
        // The expected default here is the field's own name, as it is for Text31, Text61 and
        // others below.
        row("Text30", "QLineEdit", "Frame9", "Text30", twips(1680, 960, 615, 285));
        // The run of spaces is part of the caption. The box is 174 by 25 pixels and wraps its
        // text, which is why captionsFit() measures it apart from the other boxes.
        row("Check1", "QCheckBox", "", "+ VZ5 только для свободного             движения в поле ))var2-",
            twips(1440, 2640, 2605, 375));
        row("Check16", "QCheckBox", "", "до Xk, Yk, R2", twips(4800, 7680, 1335, 195));
        row("Text1", "QLineEdit", "", "1", twips(240, 120, 615, 285));
        row("Text21", "QLineEdit", "", "0", twips(2180, 120, 375, 285));
        row("Text22", "QLineEdit", "", "-4", twips(2180, 480, 375, 285));
        row("Text7", "QLineEdit", "", "13,025", twips(240, 840, 615, 285));
        row("Text23", "QLineEdit", "", "0", twips(3840, 840, 375, 285));
        row("Text6", "QLineEdit", "", "0", twips(360, 1200, 615, 285));
        row("Text14", "QLineEdit", "", "0", twips(3240, 1200, 735, 285));
        row("Text19", "QLineEdit", "", "32,4", twips(240, 1920, 615, 285));
        row("Text20", "QLineEdit", "", "4,14", twips(1120, 1920, 615, 285));
        row("Text29", "QLineEdit", "", "5", twips(3360, 1920, 615, 285));
        row("Text3", "QLineEdit", "", "10", twips(3360, 2280, 615, 285));
        row("Text16", "QLineEdit", "", "12,5", twips(240, 3720, 615, 285));
        row("Text17", "QLineEdit", "", "0", twips(360, 4080, 615, 285));
        row("Text28", "QLineEdit", "", "1", twips(6840, 2760, 495, 285));
        row("Text54", "QLineEdit", "", "0,001", twips(5280, 4440, 735, 285));
        row("Text51", "QLineEdit", "", "1", twips(6720, 4440, 615, 285));
        row("Text60", "QLineEdit", "", "0", twips(5280, 4800, 1935, 285));
        row("Label28", "QLabel", "", "Time", twips(2040, 3120, 375, 255));
        row("Check2", "QCheckBox", "", "R * S", twips(2640, 3120, 735, 195));
        row("Check3", "QCheckBox", "", "R^2", twips(3360, 3120, 735, 195));
        row("Check8", "QCheckBox", "", "m * V", twips(4080, 3120, 735, 195));
        row("Check9", "QCheckBox", "", "T -- U", twips(4920, 3120, 735, 195));
        row("Check10", "QCheckBox", "", "T", twips(6000, 3120, 495, 195));
        row("Check11", "QCheckBox", "", "T + U", twips(6600, 3120, 735, 195));
        row("Text61", "QLineEdit", "", "Text61", twips(1800, 3360, 735, 285));
        row("Text89", "QLineEdit", "", "Text89", twips(2640, 3720, 615, 285));
        row("Text95", "QLineEdit", "", "Text95", twips(3360, 4080, 615, 285));
        row("Text70", "QLineEdit", "", "Text70", twips(4080, 4080, 735, 285));
        row("Text74", "QLineEdit", "", "Text74", twips(4920, 3720, 735, 285));
        row("Text76", "QLineEdit", "", "Text76", twips(5760, 3360, 735, 285));
        row("Text85", "QLineEdit", "", "Text85", twips(6600, 4080, 735, 285));
        row("Check18", "QCheckBox", "", "X", twips(4800, 5160, 495, 255));
        row("Check19", "QCheckBox", "", "VX", twips(4800, 5520, 505, 195));
        row("Check20", "QCheckBox", "", "FX", twips(4800, 5880, 525, 195));
        row("Text31", "QLineEdit", "", "Text31", twips(5300, 5160, 1935, 285));
        row("Text33", "QLineEdit", "", "Text33", twips(5300, 5880, 1935, 285));
        row("Label82", "QLabel", "", "RX", twips(4920, 6240, 255, 255));
        row("Text34", "QLineEdit", "", "Text34", twips(5280, 6240, 1935, 285));
        row("Label49", "QLabel", "", "Y", twips(7320, 5160, 135, 255));
        row("Text45", "QLineEdit", "", "Text45", twips(7560, 6600, 1935, 285));
        row("Label41", "QLabel", "", "Z", twips(9600, 5160, 135, 255));
        row("Label84", "QLabel", "", "Ec1", twips(9600, 6600, 375, 255));
        row("Text49", "QLineEdit", "", "Text49", twips(9900, 7320, 1935, 285));
        // Given in pixels rather than twips. The width of -1 says that no width is prescribed;
        // controls() then checks only x, y and height.
        row("Label73", "QLabel", "", "1", QRect(104, 224, -1, 17));
        row("Label19", "QLabel", "", "4", QRect(104, 248, -1, 17));
        row("Label90", "QLabel", "", "5", QRect(104, 272, -1, 17));
        row("AxisTUnit", "QLabel", "", "T/Mt, см", twips(4320, 8040, 735, 255));
        // The class name carries its namespaces, as the meta-object reports it. The caption is
        // empty because controls() reads no text from this kind of widget.
        row("Picture1", "motus::qt::PlotSurface", "", "", twips(7440, 0, 4395, 5055));
        row("Picture2", "motus::qt::PlotSurface", "", "", twips(360, 4440, 4335, 3615));
    }
    void controls() {
        QFETCH(QString, cls);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        // Looked up as a plain QWidget, so a control of the wrong kind is still found and the
        // class comparison below reports what it really is.
        QWidget* w = find<QWidget>(QTest::currentDataTag());
        QVERIFY(w);
        // Compares the exact class name, which is stricter than qobject_cast: a derived class with
        // its own Q_OBJECT would not pass.
        QCOMPARE(QString(w->metaObject()->className()), cls);
        // Looks at the immediate parent, so an extra container between a control and its frame or
        // the window fails the test.
        QCOMPARE(w->parentWidget()->objectName(), frame.isEmpty() ? QStringLiteral("Form1") : frame);
        // Stays empty for a widget that matches none of the casts, such as a plot surface. The
        // first branch serves push buttons, check boxes and radio buttons alike, since they share
        // QAbstractButton.
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        QCOMPARE(text, caption);
        // Takes over the actual width for rows that prescribe none, so the full rectangle can
        // still be compared in one step.
        if (place.width() < 0) place.setWidth(w->width());
        QCOMPARE(w->geometry(), place);
    }

    // Every control of the identifier table is on the window under its name,
    // as the right kind of widget, inside its frame, showing its default.
    void everyControlWithItsDefault() {
        // Goes through the table in one test on one window, hence the name passed as the message:
        // it tells which entry stopped the loop.
        for (const ControlInfo& c : kControls) {
            // Ctl::None stands for no control and has no widget to find. The same value in c.frame
            // means that the control has no frame.
            if (c.id == Ctl::None) continue;
            // Built from pointer and length, so the name in the table need not end in a null
            // character.
            const QString name = QString::fromUtf8(c.name.data(), c.name.size());
            QWidget* w = find<QWidget>(name);
            QVERIFY2(w, qPrintable(name));
            if (c.frame != Ctl::None)
                QCOMPARE(w->parentWidget()->objectName(), QString::fromUtf8(info(c.frame).name.data()));
            const QString def = QString::fromUtf8(c.defaultValue.data(), c.defaultValue.size());
            switch (c.kind) {
                case CtlKind::Text:
                    QVERIFY2(qobject_cast<QLineEdit*>(w), qPrintable(name));
                    // Reads the field through its id, whereas w was found by name, so the lookup
                    // by id is exercised too.
                    QCOMPARE(fieldText(*d_, c.id), def);
                    break;
                case CtlKind::Check:
                    QVERIFY2(qobject_cast<QCheckBox*>(w), qPrintable(name));
                    // Only the text "1" means ticked or selected; for any other default the box or
                    // option must be off.
                    QCOMPARE(qobject_cast<QCheckBox*>(w)->isChecked(), def == "1");
                    break;
                case CtlKind::Option:
                    QVERIFY2(qobject_cast<QRadioButton*>(w), qPrintable(name));
                    QCOMPARE(qobject_cast<QRadioButton*>(w)->isChecked(), def == "1");
                    break;
                // For buttons, frames and pictures only the kind is checked here; captions and
                // titles are covered by the rows of controls().
                case CtlKind::Button: QVERIFY2(qobject_cast<QPushButton*>(w), qPrintable(name)); break;
                case CtlKind::Frame: QVERIFY2(qobject_cast<QGroupBox*>(w), qPrintable(name)); break;
                case CtlKind::Picture: QVERIFY2(qobject_cast<PlotSurface*>(w), qPrintable(name)); break;
            }
        }
    }

    // The default field: spherical, varying, second power, falling; free
    // motion, clock stopped at X>Xk, zero level at R0; three boxes ticked.
    void defaultSelections() {
        // Read through the Window interface, so this checks the state the program sees and not the
        // look of the widgets.
        const Window& w = d_->window;
        // One option from each of the seven frames that hold options; the list after it names all
        // their mates, so a frame with two selected options would fail.
        for (Ctl on : {Ctl::Option6, Ctl::Option17, Ctl::Option11, Ctl::Option19, Ctl::Option7, Ctl::Option12,
                       Ctl::Option2})
            QVERIFY(w.selected(on));
        for (Ctl off : {Ctl::Option5, Ctl::Option16, Ctl::Option10, Ctl::Option18, Ctl::Option1, Ctl::Option4,
                        Ctl::Option13, Ctl::Option14, Ctl::Option15, Ctl::Option20, Ctl::Option3})
            QVERIFY(!w.selected(off));
        for (Ctl c : {Ctl::Check1, Ctl::Check2, Ctl::Check3, Ctl::Check8, Ctl::Check9, Ctl::Check10, Ctl::Check11,
                      Ctl::Check19, Ctl::Check20})
            QCOMPARE(w.checked(c), 0);
        for (Ctl c : {Ctl::Check16, Ctl::Check17, Ctl::Check18}) QCOMPARE(w.checked(c), 1);
    }

    // A locale with a decimal point shows the defaults with it.
    void defaultsWithDecimalPoint() {
        // A second desktop beside the one in d_, never shown, because only the texts of its fields
        // are read. With the comma the first of them would be 13,025.
        Desktop d('.');
        QCOMPARE(d.window.form1().field(Ctl::Text7)->text(), QStringLiteral("13.025"));
        QCOMPARE(d.window.form1().field(Ctl::Text54)->text(), QStringLiteral("0.001"));
        QCOMPARE(d.window.form1().field(Ctl::Text19)->text(), QStringLiteral("32.4"));
    }

    // Each caption is readable in full: buttons and boxes hold their text,
    // named labels fit their width, and the unnamed ones run into no field.
    void captionsFit() {
        // The search is recursive, so buttons and boxes inside the frames are measured as well.
        for (QAbstractButton* b : form().findChildren<QAbstractButton*>()) {
            const QFontMetrics fm(b->font());
            int need = 0;
            if (auto* p = qobject_cast<QPushButton*>(b)) {
                need = fm.horizontalAdvance(p->text()) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin);
            } else {
                const bool radio = qobject_cast<QRadioButton*>(b);
                // At first only the indicator and its gap; the caption is added further down.
                // Check1 needs this partial sum to know how much width is left for its wrapped
                // text.
                need = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth) +
                       b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                     : QStyle::PM_CheckBoxLabelSpacing);
                if (b->objectName() == "Check1") {
                    // The two lines of the third-coordinate box.
                    const QRect text(0, 0, b->width() - need, 1000);
                    QVERIFY(fm.boundingRect(text, Qt::TextWordWrap, b->text()).height() <= b->height());
                    continue;
                }
                need += fm.horizontalAdvance(b->text());
            }
            QVERIFY2(need <= b->width(), qPrintable(b->objectName()));
        }
        for (const Placement& p : form1Layout()) {
            if (p.kind != qt::Widget::Label) continue;
            auto* label = find<QLabel>(QString::fromUtf8(p.name.data(), p.name.size()));
            QVERIFY(label);
            const int need = QFontMetrics(label->font()).horizontalAdvance(label->text());
            // A positive width is a prescribed one, and the text must fit it with one pixel of
            // tolerance. The remaining labels have no limit of their own and are tested against
            // their neighbours instead.
            if (p.width > 0) {
                QVERIFY2(need <= label->width() + 1, qPrintable(label->objectName()));
                continue;
            }
            // What matters beside a field is where the ink of the last glyph ends.
            const QRect ink = QFontMetrics(label->font()).tightBoundingRect(label->text());
            // The strip the glyphs really cover: the horizontal extent of the ink, shifted to the
            // label's position, over the label's full height.
            const QRect used(label->x() + ink.left(), label->y(), ink.width(), label->height());
            // Only siblings are compared, because geometry() is relative to the parent and
            // rectangles from different parents share no origin.
            for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Other labels are passed over. For the rest, a field at x = 100 with width 41 has
                // its inside at 101 to 139: ink ending at 100 passes, ink reaching 101 fails if
                // the rows overlap too. The label gives up two rows at top and bottom, so a slight
                // vertical overlap is accepted.
                if (other == label || qobject_cast<QLabel*>(other)) continue;
                // The design lets a label touch a field's border, never its inside.
                QVERIFY2(!used.adjusted(0, 2, 0, -2).intersects(other->geometry().adjusted(1, 1, -1, -1)),
                         qPrintable(label->objectName() + " runs into " + other->objectName()));
            }
        }
    }

    // Clicks reach the model's selection set; frame mates follow.
    void userSelections() {
        QtWindow& w = d_->window;
        click(*d_, Ctl::Option5);
        QVERIFY(w.selected(Ctl::Option5));
        QVERIFY(!w.selected(Ctl::Option6));
        // Option20 belongs to Frame6, so it must switch off Option12, the default there, and leave
        // the choice just made in Frame3 alone.
        click(*d_, Ctl::Option20);
        QVERIFY(w.selected(Ctl::Option20));
        QVERIFY(!w.selected(Ctl::Option12));
        QVERIFY(w.selected(Ctl::Option5));
        click(*d_, Ctl::Check2);
        QCOMPARE(w.checked(Ctl::Check2), 1);
        // Check17 starts ticked, so this click covers the way from 1 to 0, and Check2 above the
        // way from 0 to 1.
        click(*d_, Ctl::Check17);
        QCOMPARE(w.checked(Ctl::Check17), 0);
        // The wrapping box toggles on a click on its second line too.
        QCheckBox* box = qobject_cast<QCheckBox*>(w.form1().selection(Ctl::Check1));
        // Aims at the middle of the width, three pixels above the lower edge, far from the
        // indicator. The click helper would hit the left end at half height instead.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
        QCOMPARE(w.checked(Ctl::Check1), 1);
    }

    // Selections the program writes show on the window, one per frame.
    void programSelections() {
        QtWindow& w = d_->window;
        // Here the write goes from the program to the widgets, the reverse of userSelections().
        // Selecting Option15 and then Option12 again shows that the mate is released in both
        // directions.
        w.select(Ctl::Option15);
        QVERIFY(w.form1().selection(Ctl::Option15)->isChecked());
        QVERIFY(!w.form1().selection(Ctl::Option12)->isChecked());
        w.select(Ctl::Option12);
        QVERIFY(w.form1().selection(Ctl::Option12)->isChecked());
        QVERIFY(!w.form1().selection(Ctl::Option15)->isChecked());
        w.setChecked(Ctl::Check18, 0);
        QVERIFY(!w.form1().selection(Ctl::Check18)->isChecked());
        QCOMPARE(w.checked(Ctl::Check18), 0);
    }

    // Typed text is what the program reads; numbers it writes show once the
    // window presents them, with the window's separator, leading digits first.
    void fields() {
        Window& w = d_->window;
        // The text is pure ASCII, so the helper selects the old content and sends real key strokes
        // that replace it.
        type(*d_, Ctl::Text9, QStringLiteral("-7,5"));
        QCOMPARE(w.text(Ctl::Text9), std::string("-7,5"));
        // text() returns the new value without a call to present(). The number has 15 significant
        // digits, and all of them must survive, with the comma as separator.
        w.setNumber(Ctl::Text31, 1234.56789012345);
        QCOMPARE(w.text(Ctl::Text31), std::string("1234,56789012345"));
        w.setNumber(Ctl::Text41, -0.125);
        // The widget itself is compared only after present(), which brings written numbers to the
        // screen.
        d_->window.present();
        QCOMPARE(fieldText(*d_, Ctl::Text41), QStringLiteral("-0,125"));
        w.setNumber(Ctl::Text49, 244.490158647806);
        d_->window.present();
        // QLineEdit leaves the cursor at the end after setText and scrolls a long text there,
        // which would hide the leading digits. Position 0 keeps the start of the number in view.
        QCOMPARE(field(*d_, Ctl::Text49)->cursorPosition(), 0);
    }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
