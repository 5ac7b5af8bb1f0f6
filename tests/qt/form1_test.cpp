// The main window as a person meets it: every control by name, with its
// caption, place, frame and default, and the binding of fields, check boxes
// and options to the window operations.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QtTest>

#include "model/number_text.h"
#include "qt/captioned_frame.h"
#include "qt/form1_layout.h"
#include "qt/language.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// Twips as the design gives them, to the pixels of the window.
int px(int twips) { return static_cast<int>(twips / 15.0 + 0.5); }
QRect twips(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

// The first character a field shows at its left edge, as it paints itself.
int firstShown(QLineEdit* f) {
    (void)f->grab();
    return f->cursorPositionAt(QPoint(1, f->height() / 2));
}

// Gives the field the focus as the Tab key does, which selects its text.
void tabInto(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    (void)w->grab();
}

// The height of the ink of text in a rectangle of the window's picture, in
// device pixels: the mean row of the dark pixels, weighted by darkness, which
// a glyph's sub-pixel place along the line leaves alone.
double inkRow(const QImage& shot, const QRect& logical) {
    const qreal dpr = shot.devicePixelRatio();
    const QRect r(QPoint(qRound(logical.left() * dpr), qRound(logical.top() * dpr)),
                  QPoint(qRound((logical.right() + 1) * dpr) - 1, qRound((logical.bottom() + 1) * dpr) - 1));
    double sum = 0, weight = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const int dark = 255 - qGray(shot.pixel(x, y)); dark > 64) {
                sum += y * dark;
                weight += dark;
            }
    return weight > 0 ? sum / weight : -1;
}

// The part of a frame inside its border, as the frame draws itself: found
// where its drawing, without the controls it holds, begins on each side.
QRect insideBorder(QWidget* frame) {
    const qreal dpr = frame->devicePixelRatioF();
    QImage image(frame->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    frame->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    auto drawn = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    // Away from the caption and the rounded corners.
    const int column = image.width() - qRound(4 * dpr);
    const int row = image.height() / 2;
    int top = 0, bottom = image.height() - 1, left = 0, right = image.width() - 1;
    while (top < bottom && !drawn(column, top)) ++top;
    while (bottom > top && !drawn(column, bottom)) --bottom;
    while (left < right && !drawn(left, row)) ++left;
    while (right > left && !drawn(right, row)) --right;
    // The border is one pixel wide.
    auto logical = [dpr](int device) { return static_cast<int>(device / dpr); };
    return QRect(QPoint(logical(left) + 1, logical(top) + 1), QPoint(logical(right) - 1, logical(bottom) - 1));
}

enum class Way { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop, HandedNull };
enum class Data { Null, Empty, HtmlAndImage, Text, Lines };

QMimeData* mimeData(Data kind) {
    if (kind == Data::Null) return nullptr;
    auto* data = new QMimeData;
    switch (kind) {
        case Data::Null:
        case Data::Empty: break;
        case Data::HtmlAndImage:
            data->setHtml(QStringLiteral("<b>3</b>"));
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
            break;
        case Data::Text: data->setText(QStringLiteral("12,5")); break;
        case Data::Lines: data->setText(QStringLiteral("\r\n7,25\r\n8\r\n")); break;
    }
    return data;
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Data)

class Form1Test : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

    std::unique_ptr<Desktop> d_;
    QWidget& form() { return d_->window.form1(); }
    // The part below the menu bar, where the design's places are measured from.
    QWidget& client() { return d_->window.form1().client(); }
    TextField* textField(Ctl c) { return d_->window.form1().field(c); }
    template <class W>
    W* find(const QString& name) {
        return form().findChild<W*>(name);
    }

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
        // The language of the environment: Russian on a machine with no locale.
        installTranslations(systemLanguage(QLocale::system().uiLanguages()));
    }
    void init() { d_ = makeDesktop(); }
    void cleanup() { d_.reset(); }

    void window() {
        QCOMPARE(form().windowTitle(), QStringLiteral("Motus2"));
        QCOMPARE(client().size(), QSize(791, 555));
        // The menu bar stands above the client area, which it leaves alone.
        const QWidget* bar = d_->window.form1().menuBar();
        QCOMPARE(client().pos(), QPoint(0, bar->height()));
        // So does the status bar below it.
        const QWidget* status = d_->window.form1().statusBar();
        QCOMPARE(status->y(), bar->height() + 555);
        QCOMPARE(form().size(), QSize(791, 555 + bar->height() + status->height()));
    }

    // Captions, places and frames of the controls the user works with. The
    // places are the design's, except where the design, rounded to pixels,
    // makes controls overlap or leave their frame or the window: there a
    // control starts or ends one to three pixels off. Options and check
    // boxes are one caption line high, or as high as the push buttons in
    // their row. Captions beside a field stand on its text line (4 px below
    // its top, 12 px high, given in pixels below); a label moved clear of a
    // field is as wide as its text.
    void controls_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        auto row = [](const char* name, const char* cls, const char* frame, const char* caption, QRect r) {
            QTest::newRow(name) << cls << frame << QString::fromUtf8(caption) << r;
        };
        row("Command12", "QPushButton", "", "V0 -> VX,VY  при  Alfa0=", twips(1120, 1200, 2055, 300));
        row("Command11", "QPushButton", "", "Alfa0 + pi", twips(1920, 1560, 975, 255));
        row("Command9", "QPushButton", "", "Alfa0 -- pi", twips(3000, 1560, 975, 255));
        row("Command1", "QPushButton", "", "Начать", twips(6240, 7680, 855, 300));
        row("Command2", "QPushButton", "", "Остановить", twips(7200, 7680, 1095, 300));
        row("Command3", "QPushButton", "", "Продолжить", twips(8400, 7680, 1215, 300));
        row("Command10", "QPushButton", "", "Сделать 1 шаг решения", twips(9720, 7680, 2085, 300));
        row("Command8", "QPushButton", "", "задача Фейнмана", twips(5040, 8040, 1575, 255));
        row("Command7", "QPushButton", "", "Показать  траекторию", twips(6660, 8040, 1965, 285));
        row("Command5", "QPushButton", "", "Очистить рисунки", twips(8680, 8040, 1605, 285));
        row("Command6", "QPushButton", "", "About", twips(10340, 8040, 735, 280));
        row("Command4", "QPushButton", "", "Выход", twips(11160, 8040, 615, 280));
        row("Frame3", "QGroupBox", "", "Поле", twips(2820, 40, 1020, 660));
        row("Option5", "QRadioButton", "Frame3", "плоское", twips(60, 210, 945, 195));
        row("Option6", "QRadioButton", "Frame3", "сфера", twips(60, 430, 855, 195));
        row("Frame7", "QGroupBox", "", "Поле", twips(3960, 40, 855, 660));
        row("Option16", "QRadioButton", "Frame7", "const", twips(60, 210, 705, 195));
        row("Option17", "QRadioButton", "Frame7", "var", twips(60, 430, 705, 195));
        row("Frame5", "QGroupBox", "", "Степень", twips(4920, 0, 995, 480));
        row("Option10", "QRadioButton", "Frame5", "1", twips(80, 200, 375, 195));
        row("Option11", "QRadioButton", "Frame5", "2", twips(480, 200, 360, 195));
        row("Frame8", "QGroupBox", "", "Степень", twips(4920, 480, 995, 495));
        row("Option18", "QRadioButton", "Frame8", "+", twips(80, 200, 375, 195));
        row("Option19", "QRadioButton", "Frame8", "--", twips(500, 200, 430, 195));
        row("Frame2", "QGroupBox", "", "траектории", twips(6000, 0, 1440, 1035));
        row("Option1", "QRadioButton", "Frame2", "1-прямая", twips(40, 240, 1095, 195));
        row("Option4", "QRadioButton", "Frame2", "4-дуга", twips(40, 480, 855, 195));
        row("Option7", "QRadioButton", "Frame2", "5-свободное", twips(40, 720, 1335, 195));
        row("Frame6", "QGroupBox", "", "Time", twips(6600, 1125, 805, 1560));
        row("Option12", "QRadioButton", "Frame6", "X>Xk", twips(40, 240, 700, 195));
        row("Option13", "QRadioButton", "Frame6", "X<Xk", twips(40, 480, 700, 195));
        row("Option14", "QRadioButton", "Frame6", "Y>Yk", twips(40, 720, 700, 195));
        row("Option15", "QRadioButton", "Frame6", "Y<Yk", twips(40, 960, 700, 195));
        row("Option20", "QRadioButton", "Frame6", "R<R2", twips(40, 1200, 735, 195));
        row("Frame4", "QGroupBox", "", "нулевой уровень для ))var2-", twips(4080, 2520, 2415, 495));
        row("Option2", "QRadioButton", "Frame4", "R0", twips(120, 240, 720, 195));
        row("Option3", "QRadioButton", "Frame4", "бесконечность", twips(840, 240, 1455, 195));
        row("Frame9", "QGroupBox", "", "второе поле от m3 и q3", twips(4080, 1125, 2415, 1335));
        row("Check17", "QCheckBox", "Frame9", "+m3, q3, R3 = m2, q2, R2", twips(120, 240, 2175, 195));
        row("Label27", "QLabel", "Frame9", "VX3", QRect(4, 44, 23, 12));
        row("Text26", "QLineEdit", "Frame9", "0", twips(400, 600, 615, 285));
        row("Label16", "QLabel", "Frame9", "VY3", QRect(72, 44, 24, 12));
        row("Text27", "QLineEdit", "Frame9", "0", twips(1440, 600, 615, 285));
        row("Label30", "QLabel", "Frame9", "м/c", QRect(139, 44, 21, 12));
        row("Label24", "QLabel", "Frame9", "X3=", QRect(3, 68, 21, 12));
        row("Text24", "QLineEdit", "Frame9", "2", twips(360, 960, 300, 285));
        row("Label39", "QLabel", "Frame9", " * R2", QRect(46, 68, 25, 12));
        row("Label78", "QLabel", "Frame9", "R0=", QRect(88, 68, 24, 12));
        row("Text30", "QLineEdit", "Frame9", "Text30", twips(1680, 960, 615, 285));
        row("Check1", "QCheckBox", "", "+ VZ5 только для свободного             движения в поле ))var2-",
            twips(1440, 2640, 2605, 375));
        row("Check16", "QCheckBox", "", "до Xk, Yk, R2", twips(4800, 7680, 1335, 300));
        row("Text1", "QLineEdit", "", "1", twips(240, 120, 615, 285));
        row("Text21", "QLineEdit", "", "0", twips(2195, 120, 360, 285));
        row("Text22", "QLineEdit", "", "-4", twips(2195, 480, 360, 285));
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
        row("Label28", "QLabel", "", "Time", twips(2040, 3120, 375, 195));
        row("Check2", "QCheckBox", "", "R * S", twips(2640, 3120, 720, 195));
        row("Check3", "QCheckBox", "", "R^2", twips(3360, 3120, 720, 195));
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
        row("Check18", "QCheckBox", "", "X", QRect(320, 348, 33, 12));
        row("Check19", "QCheckBox", "", "VX", QRect(320, 372, 33, 12));
        row("Check20", "QCheckBox", "", "FX", QRect(320, 396, 33, 12));
        row("Text31", "QLineEdit", "", "Text31", twips(5300, 5160, 1935, 285));
        row("Text33", "QLineEdit", "", "Text33", twips(5300, 5880, 1935, 285));
        row("Label82", "QLabel", "", "RX", QRect(328, 420, 17, 12));
        row("Text34", "QLineEdit", "", "Text34", twips(5280, 6240, 1935, 285));
        row("Label49", "QLabel", "", "Y", QRect(488, 348, 9, 12));
        row("Text45", "QLineEdit", "", "Text45", twips(7560, 6600, 1935, 285));
        row("Label41", "QLabel", "", "Z", QRect(640, 348, 9, 12));
        row("Label84", "QLabel", "", "Ec1", QRect(640, 444, 20, 12));
        row("Text49", "QLineEdit", "", "Text49", twips(9900, 7320, 1935, 285));
        row("Label73", "QLabel", "", "1", QRect(104, 228, -1, 12));
        row("Label19", "QLabel", "", "4", QRect(104, 252, -1, 12));
        row("Label90", "QLabel", "", "5", QRect(104, 276, -1, 12));
        row("AxisTUnit", "QLabel", "", "T/Mt, см", twips(4320, 8055, 720, 255));
        row("Picture1", "motus::qt::PlotSurface", "", "", twips(7440, 0, 4395, 5055));
        row("Picture2", "motus::qt::PlotSurface", "", "", twips(360, 4440, 4335, 3615));
    }
    void controls() {
        QFETCH(QString, cls);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QWidget* w = find<QWidget>(QTest::currentDataTag());
        QVERIFY(w);
        QVERIFY2(w->inherits(qPrintable(cls)), w->metaObject()->className());
        QCOMPARE(w->parentWidget()->objectName(), frame.isEmpty() ? client().objectName() : frame);
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        QCOMPARE(text, caption);
        if (place.width() < 0) place.setWidth(w->width());
        QCOMPARE(w->geometry(), place);
    }

    // Every control of the identifier table is on the window under its name,
    // as the right kind of widget, inside its frame, showing its default.
    void everyControlWithItsDefault() {
        for (const ControlInfo& c : kControls) {
            if (c.id == Ctl::None) continue;
            const QString name = QString::fromUtf8(c.name.data(), c.name.size());
            QWidget* w = find<QWidget>(name);
            QVERIFY2(w, qPrintable(name));
            if (c.frame != Ctl::None)
                QCOMPARE(w->parentWidget()->objectName(), QString::fromUtf8(info(c.frame).name.data()));
            const QString def = QString::fromUtf8(c.defaultValue.data(), c.defaultValue.size());
            switch (c.kind) {
                case CtlKind::Text:
                    QVERIFY2(qobject_cast<QLineEdit*>(w), qPrintable(name));
                    QCOMPARE(fieldText(*d_, c.id), def);
                    break;
                case CtlKind::Check:
                    QVERIFY2(qobject_cast<QCheckBox*>(w), qPrintable(name));
                    QCOMPARE(qobject_cast<QCheckBox*>(w)->isChecked(), def == "1");
                    break;
                case CtlKind::Option:
                    QVERIFY2(qobject_cast<QRadioButton*>(w), qPrintable(name));
                    QCOMPARE(qobject_cast<QRadioButton*>(w)->isChecked(), def == "1");
                    break;
                case CtlKind::Button: QVERIFY2(qobject_cast<QPushButton*>(w), qPrintable(name)); break;
                case CtlKind::Frame: QVERIFY2(qobject_cast<QGroupBox*>(w), qPrintable(name)); break;
                case CtlKind::Picture: QVERIFY2(qobject_cast<PlotSurface*>(w), qPrintable(name)); break;
            }
        }
    }

    // The default field: spherical, varying, second power, falling; free
    // motion, clock stopped at X>Xk, zero level at R0; three boxes ticked.
    void defaultSelections() {
        const Window& w = d_->window;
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
        Desktop d('.');
        QCOMPARE(d.window.form1().field(Ctl::Text7)->text(), QStringLiteral("13.025"));
        QCOMPARE(d.window.form1().field(Ctl::Text54)->text(), QStringLiteral("0.001"));
        QCOMPARE(d.window.form1().field(Ctl::Text19)->text(), QStringLiteral("32.4"));
    }

    // Each caption is readable in full: buttons, boxes and frames hold their
    // text, labels fit their width and their text touches no control.
    void captionsFit() {
        for (QAbstractButton* b : client().findChildren<QAbstractButton*>()) {
            const QFontMetrics fm(b->font());
            int need = 0;
            if (auto* p = qobject_cast<QPushButton*>(b)) {
                need = fm.horizontalAdvance(p->text()) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin);
            } else {
                const bool radio = qobject_cast<QRadioButton*>(b);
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
            QVERIFY2(fm.height() <= b->height(), qPrintable(b->objectName()));
        }
        for (const Placement& p : form1Layout()) {
            if (p.kind != qt::Widget::Label) continue;
            auto* label = find<QLabel>(QString::fromUtf8(p.name.data(), p.name.size()));
            QVERIFY(label);
            const int need = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QVERIFY2(need <= label->width() + 1, qPrintable(label->objectName()));
            // The ink of the text keeps a blank column from every control
            // beside it: none touches a field's border.
            const QRect ink = QFontMetrics(label->font()).tightBoundingRect(label->text());
            const QRect used(label->x() + ink.left() - 1, label->y(), ink.width() + 2, label->height());
            for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == label || qobject_cast<QLabel*>(other) || other->isWindow()) continue;
                QVERIFY2(!used.intersects(other->geometry()),
                         qPrintable(label->objectName() + " touches " + other->objectName()));
            }
        }
        // A frame's caption leaves as much of its border at the right as at the left.
        for (auto* frame : form().findChildren<CaptionedFrame*>()) {
            const QRect caption = frame->captionRect();
            QVERIFY2(caption.right() + caption.left() < frame->width(), qPrintable(frame->objectName()));
            QVERIFY2(caption.height() <= frame->inside().top(), qPrintable(frame->objectName()));
        }
    }

    // Clicks reach the model's selection set; frame mates follow.
    void userSelections() {
        QtWindow& w = d_->window;
        click(*d_, Ctl::Option5);
        QVERIFY(w.selected(Ctl::Option5));
        QVERIFY(!w.selected(Ctl::Option6));
        click(*d_, Ctl::Option20);
        QVERIFY(w.selected(Ctl::Option20));
        QVERIFY(!w.selected(Ctl::Option12));
        QVERIFY(w.selected(Ctl::Option5));
        click(*d_, Ctl::Check2);
        QCOMPARE(w.checked(Ctl::Check2), 1);
        click(*d_, Ctl::Check17);
        QCOMPARE(w.checked(Ctl::Check17), 0);
        // The wrapping box toggles on a click on its second line too.
        QCheckBox* box = qobject_cast<QCheckBox*>(w.form1().selection(Ctl::Check1));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
        QCOMPARE(w.checked(Ctl::Check1), 1);
    }

    // Selections the program writes show on the window, one per frame.
    void programSelections() {
        QtWindow& w = d_->window;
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
        type(*d_, Ctl::Text9, QStringLiteral("-7,5"));
        QCOMPARE(w.text(Ctl::Text9), std::string("-7,5"));
        w.setNumber(Ctl::Text31, 1234.56789012345);
        QCOMPARE(w.text(Ctl::Text31), std::string("1234,56789012345"));
        w.setNumber(Ctl::Text41, -0.125);
        d_->window.present();
        QCOMPARE(fieldText(*d_, Ctl::Text41), QStringLiteral("-0,125"));
        w.setNumber(Ctl::Text49, 244.490158647806);
        d_->window.present();
        QCOMPARE(field(*d_, Ctl::Text49)->cursorPosition(), 0);
    }

    // A long number the program writes shows its leading digits, whether the
    // field never had the focus, has it, or had it; a field too narrow for
    // its text shows it whole as its tooltip.
    void writtenNumbersShowTheirStart_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("tip");
        const std::pair<Ctl, bool> fields[] = {
            {Ctl::Text15, true},   // in and out, 615 twips
            {Ctl::Text24, true},   // the narrowest, in a frame
            {Ctl::Text30, true},   // out only, in a frame
            {Ctl::Text61, true},   // a results cell
            {Ctl::Text31, false},  // a read-out wide enough for the whole number
        };
        for (auto [c, tip] : fields)
            for (const char* focus : {"never", "tabbed in", "cursor at the end", "tabbed out"})
                QTest::addRow("%s, %s", info(c).name.data(), focus) << int(c) << QString(focus) << tip;
    }
    void writtenNumbersShowTheirStart() {
        QFETCH(int, control);
        QFETCH(QString, focus);
        QFETCH(bool, tip);
        const Ctl c = Ctl(control);
        TextField* f = textField(c);
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        d_->window.setNumber(c, 2);
        d_->window.present();
        QVERIFY(f->toolTip().isEmpty());
        if (focus != "never") tabInto(f);
        if (focus == "cursor at the end") {
            QTest::keyClick(f, Qt::Key_End);
            (void)f->grab();
        }
        if (focus == "tabbed out") tabInto(textField(Ctl::Text9));
        d_->window.setNumber(c, 22.3028002726115);
        d_->window.present();
        QCOMPARE(f->text(), QStringLiteral("22,3028002726115"));
        QCOMPARE(firstShown(f), 0);
        // A read-out's tip names its quantity before the whole text, however wide.
        if (f->quantityTip().isEmpty()) QCOMPARE(f->toolTip(), tip ? f->text() : QString());
        else QVERIFY(f->quantityTip().endsWith(": " + f->text()));
        // Leaving the field, or coming back to it, keeps the start in view.
        tabInto(textField(Ctl::Text9));
        QCOMPARE(firstShown(f), 0);
    }

    // The focus walking through fields leaves each showing its start: the
    // arc's radius after the preview, R0 after a run.
    void fieldsLeftShowTheirStart() {
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        click(*d_, Ctl::Option4);
        click(*d_, Ctl::Command7);
        TextField* r4 = textField(Ctl::Text15);
        QCOMPARE(r4->text(), QStringLiteral("22,3028002726115"));
        QTest::mouseClick(textField(Ctl::Text18), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r4);
        (void)r4->grab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(firstShown(r4), 0);

        click(*d_, Ctl::Option7);  // free motion, whose run ends by itself
        click(*d_, Ctl::Command1);
        TextField* r0 = textField(Ctl::Text30);
        QVERIFY(r0->text().size() > 10);
        // The read-outs come after the last button in the Tab order.
        d_->window.form1().button(Ctl::Command4)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r0);
        (void)r0->grab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(firstShown(r0), 0);
    }

    // What the user types is kept as typed; once the field is left it shows
    // its start, and its tooltip follows whether the text fits.
    void typedTextShowsItsStartWhenLeft() {
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        TextField* f = textField(Ctl::Text21);
        tabInto(f);
        QTest::keyClicks(f, QStringLiteral("-123456789"));
        (void)f->grab();
        QVERIFY(firstShown(f) > 0);
        QCOMPARE(f->toolTip(), QStringLiteral("-123456789"));
        tabInto(textField(Ctl::Text2));
        QCOMPARE(firstShown(f), 0);
        QCOMPARE(f->text(), QStringLiteral("-123456789"));
        f->setText(QStringLiteral("2"));
        QVERIFY(f->toolTip().isEmpty());
    }

    // Every way of putting foreign text into a field inserts plain text only,
    // one line of it, and nothing when it is handed nothing.
    void insertFromElsewhere_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<Data>("data");
        QTest::addColumn<QString>("result");
        const std::pair<Way, const char*> ways[] = {{Way::CtrlV, "Ctrl+V"},
                                                    {Way::ShiftInsert, "Shift+Insert"},
                                                    {Way::ContextMenu, "context menu"},
                                                    {Way::MiddleClick, "middle click"},
                                                    {Way::Drop, "drop"}};
        const std::tuple<Data, const char*, const char*> datas[] = {
            {Data::Empty, "empty", "-9"},
            {Data::HtmlAndImage, "html and image", "-9"},
            {Data::Text, "text", "-912,5"},
            {Data::Lines, "lines", "-97,25"}};
        for (auto [way, wayName] : ways)
            for (auto [data, dataName, result] : datas)
                QTest::addRow("%s, %s", wayName, dataName) << way << data << QString(result);
        QTest::newRow("drop, null") << Way::Drop << Data::Null << "-9";
        QTest::newRow("clipboard handing over null") << Way::HandedNull << Data::Null << "-9";
    }
    void insertFromElsewhere() {
        QFETCH(Way, way);
        QFETCH(Data, data);
        QFETCH(QString, result);
        TextField* f = textField(Ctl::Text9);
        f->setCursorPosition(f->text().size());
        const bool inserts = result != f->text();
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QPoint end(f->width() - 4, f->height() / 2);
        switch (way) {
            case Way::CtrlV:
                clipboard->setMimeData(mimeData(data));
                QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
                break;
            case Way::ShiftInsert:
                clipboard->setMimeData(mimeData(data));
                QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Way::ContextMenu: {
                clipboard->setMimeData(mimeData(data));
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, end, f->mapToGlobal(end));
                QApplication::sendEvent(f, &menuEvent);
                QMenu* menu = f->findChild<QMenu*>();
                QVERIFY(menu);
                // The menu's Paste, whatever the language.
                const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                QAction* paste = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().endsWith(pasteKeys)) paste = a;
                QVERIFY(paste);
                QCOMPARE(paste->isEnabled(), inserts);
                paste->trigger();
                menu->close();
                break;
            }
            case Way::MiddleClick:
                if (!clipboard->supportsSelection()) QSKIP("no X11 selection on this platform");
                clipboard->setMimeData(mimeData(data), QClipboard::Selection);
                QTest::mouseClick(f, Qt::MiddleButton, {}, end);
                break;
            case Way::Drop: {
                std::unique_ptr<QMimeData> dropped(mimeData(data));
                QDragEnterEvent enter(end, Qt::CopyAction, dropped.get(), Qt::LeftButton, {});
                QApplication::sendEvent(f, &enter);
                QCOMPARE(enter.isAccepted(), inserts);
                QDropEvent drop(end, Qt::CopyAction, dropped.get(), Qt::LeftButton, {});
                QApplication::sendEvent(f, &drop);
                QCOMPARE(drop.isAccepted(), inserts);
                break;
            }
            case Way::HandedNull: QVERIFY(!f->insertFrom(nullptr)); break;
        }
        QCOMPARE(f->text(), result);
    }

    // Enter and Return press the focused push button, as Space does; a key
    // held down presses once.
    void keysPressButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    }
    void keysPressButtons() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QList<Ctl> pressed, buttons;
        d_->window.onButton([&](Ctl c) { pressed << c; });
        for (const ControlInfo& c : kControls) {
            QPushButton* b = d_->window.form1().button(c.id);
            if (!b) continue;
            buttons << c.id;
            b->setFocus();
            QTest::keyClick(b, Qt::Key(key), modifiers);
            QKeyEvent held(QEvent::KeyPress, key, modifiers, QString(), true);
            QApplication::sendEvent(b, &held);
            QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), true);
            QApplication::sendEvent(b, &up);
        }
        QCOMPARE(buttons.size(), 12);
        QCOMPARE(pressed, buttons);
    }

    // Controls stand apart: no two of the window or of one frame overlap,
    // and what a frame holds stands inside its border, below its caption.
    void controlsStandApart() {
        QCOMPARE(client().findChildren<CaptionedFrame*>().size(), 8);
        const QStringList faults = layoutFaults(client(), [](CaptionedFrame* f) { return insideBorder(f); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // A caption beside a field stands on the field's text line: the same
    // text in both shows at the same height, at any scale.
    void captionsOnTheirFieldsLine_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("control");
        auto row = [](const char* caption, Ctl field) { QTest::newRow(caption) << QString(caption) << int(field); };
        row("LabelText11", Ctl::Text11);
        row("LabelText9", Ctl::Text9);
        row("UnitText10", Ctl::Text10);
        row("LabelText4", Ctl::Text4);
        row("LabelText28", Ctl::Text28);
        row("Label27", Ctl::Text26);
        row("Label78", Ctl::Text30);
        row("Label73", Ctl::Text61);
        row("Label82", Ctl::Text34);
        row("Check19", Ctl::Text32);
        row("Check18", Ctl::Text31);
        row("UnitText8", Ctl::Text8);
        row("LabelText51", Ctl::Text51);
    }
    void captionsOnTheirFieldsLine() {
        QFETCH(QString, caption);
        QFETCH(int, control);
        QWidget* label = find<QWidget>(caption);
        QVERIFY(label);
        TextField* f = textField(Ctl(control));
        // The same glyphs on both sides, so that their ink ends alike.
        if (auto* l = qobject_cast<QLabel*>(label)) f->setText(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(label)) f->setText(b->text());
        const QImage shot = form().grab().toImage();
        QRect text(label->mapTo(&form(), QPoint(0, 0)), label->size());
        if (qobject_cast<QCheckBox*>(label)) text.setLeft(text.left() + 16);  // past the box
        const QRect inner = QRect(f->mapTo(&form(), QPoint(0, 0)), f->size()).adjusted(3, 3, -3, -3);
        const double captionRow = inkRow(shot, text);
        const double fieldRow = inkRow(shot, inner);
        QVERIFY(captionRow >= 0);
        QVERIFY2(std::abs(captionRow - fieldRow) < 0.5, qPrintable(QStringLiteral("caption at %1, field text at %2")
                                                                     .arg(captionRow)
                                                                     .arg(fieldRow)));
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
