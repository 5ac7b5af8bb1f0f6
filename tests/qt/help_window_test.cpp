// The help window and its text: one window at a time, the text's sections
// and separators, its place and its return from a minimised state, what a
// paste may insert, and a window that can be used during a run.
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "program/help_text.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Lists plain text but hands over nothing for it, as the clipboard may when
// the program that put the text there has gone.
class UnfetchableText final : public QMimeData {
public:
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
};

QMimeData* mimeData(const QString& kind) {
    if (kind == "none") return nullptr;
    if (kind == "unfetchable") return new UnfetchableText;
    auto* data = new QMimeData;
    if (kind == "image") {
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6));
        data->setData(QStringLiteral("application/octet-stream"), QByteArray(4, '\0'));
    } else if (kind == "html") {
        data->setHtml(QStringLiteral("<b>rich</b>"));
    } else if (kind == "rich and plain") {
        data->setData(QStringLiteral("text/markdown"), QByteArray("**rich**"));
        data->setHtml(QStringLiteral("<b>rich</b>"));
        data->setText(QStringLiteral("plain"));
    }
    return data;
}

// The designed place of the help window's client area on the screen.
constexpr QPoint kHelpPlace(21, 336);

int helpWindowCount() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form2*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

    // Settings of its own: a pace, a scale or a recent file it leaves is no
    // other test's, and a person's own are never read.
    OwnSettings settings_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.use());
        setUpApplication();
    }

    // Thirteen sections; after each an empty line, but a single break after
    // the integrals and after the formulas of the potential energy.
    void sections() {
        const auto sections = helpSections();
        QCOMPARE(sections.size(), std::size_t{13});
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const bool single = i == 9 || i == 10;
            QCOMPARE(qs(sections[i].separator), QString::fromLatin1(single ? "\r\n" : "\r\n\r\n"));
            const QString text = qs(sections[i].text);
            QVERIFY(!text.isEmpty());
            QVERIFY2(!text.contains("\r\n\r\n") && !text.endsWith("\r\n") && !text.startsWith("\r\n"),
                     qPrintable(QString::number(i + 1)));
        }
        std::string joined;
        for (const HelpSection& s : sections) joined.append(s.text).append(s.separator);
        joined.append(helpAddendum()).append("\r\n\r\n");
        QCOMPARE(helpText(), joined);
    }

    // After the thirteen sections: the menus with their keys, the files, the
    // estimate, the scale and the pace, each item named as the menu names it.
    void addendumNamesTheMenus() {
        auto d = makeDesktop(false);
        const QString text = qs(helpAddendum());
        QStringList named;
        const auto items = [&](QMenu* m, auto&& self) -> void {
            for (QAction* a : m->actions()) {
                if (a->menu()) {
                    named << a->text();
                    self(a->menu(), self);
                } else if (!a->isSeparator() && a->isVisible()) {
                    named << a->text().section('\t', 0, 0);
                }
            }
        };
        for (QAction* a : d->window.form1().menuBar()->actions()) {
            named << a->text();
            items(a->menu(), items);
        }
        // Each item of the menus as they are here; a pace's rates and a
        // scale's factors are named together.
        QStringList missing;
        for (const QString& n : named) {
            const bool aRate = n.contains(QStringLiteral("с/с")) || n == QStringLiteral("максимальный");
            const bool aFactor = n.endsWith(QStringLiteral(" %"));
            if (!aRate && !aFactor && !text.simplified().contains(n)) missing << n;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        for (const char* key : {"F5", "F6", "F7", "F8", "Esc", "F9", "Ctrl+L", "F1", "Ctrl+Q", "Ctrl+T", "Ctrl+O", "Ctrl+S"})
            QVERIFY2(text.contains(QString::fromLatin1(key)), key);
    }

    // Every break is CR LF; the lists hold one entry per line.
    void linesAndLists() {
        const QString text = qs(helpText());
        QCOMPARE(text.count('\n'), text.count("\r\n"));
        QCOMPARE(text.count('\r'), text.count("\r\n"));
        const QStringList readouts = qs(helpSections()[7].text).split("\r\n");
        QCOMPARE(readouts.size(), 13);
        QVERIFY(readouts[0].startsWith("X, Y, Z"));
        QVERIFY(readouts[12].startsWith("E0") && readouts[12].contains("; E "));
        const QStringList integrals = qs(helpSections()[9].text).split("\r\n");
        QCOMPARE(integrals.size(), 7);
        const char* heads[] = {"R*S", "R^2", "m*V", "T-U", "T ", "T+U"};
        const char* integrands[] = {"(R*ds*dt)", "(R*R*dt/(2*m) )", "(m*V*ds)", "( (T-U)*dt)", "(T*dt)", "( (T+U)*dt)"};
        for (int i = 0; i < 6; ++i) {
            QVERIFY(integrals[i].startsWith(heads[i]));
            QVERIFY(integrals[i].contains(integrands[i]));
        }
        const QStringList energy = qs(helpSections()[10].text).split("\r\n");
        QCOMPARE(energy.size(), 3);
        QCOMPARE(energy[1], QStringLiteral(" Eq = -Kq * q1 * q2 * (1 / R0 - 1 / R)"));
        QCOMPARE(energy[2], QStringLiteral(" Em = Gamma * m1 * m2 * (1 / R0 - 1 / R)"));
        // About 11 600 characters in the thirteen sections, before the addendum.
        const qsizetype sections = text.size() - qs(helpAddendum()).size() - 4;
        QVERIFY2(sections > 10500 && sections < 12800, qPrintable(QString::number(sections)));
    }

    // The text names the buttons by their captions on the main window.
    void buttonsNamedAsOnTheWindow() {
        auto d = makeDesktop(false);
        const QString text = qs(helpText());
        for (Ctl c : {Ctl::Command1, Ctl::Command2, Ctl::Command3, Ctl::Command10, Ctl::Command5, Ctl::Command4,
                      Ctl::Command6, Ctl::Command8, Ctl::Command7})
            QVERIFY2(text.contains("<" + d->window.form1().button(c)->text() + ">"),
                     qPrintable(d->window.form1().button(c)->text()));
        for (const char* caption : {"<до Xk, Yk, R2>", "<NC0>", "<Time>", "<шаг, с>", "<Xn>", "<R4>", "<X4>"})
            QVERIFY2(text.contains(QString::fromUtf8(caption)), caption);
    }

    void window() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("About Motus2"));
        QCOMPARE(help->size(), QSize(568, 233));
        QCOMPARE(help->text()->geometry(), QRect(0, 0, 565, 193));
        QCOMPARE(help->text()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(help->text()->toPlainText(), qs(helpText()).replace("\r\n", "\n"));
        QCOMPARE(help->closeButton()->text(), QStringLiteral("Закрыть"));
        QCOMPARE(help->closeButton()->geometry(), QRect(480, 210, 81, 20));
        // The main window stays usable.
        click(*d, Ctl::Command11);
        QCOMPARE(fieldText(*d, Ctl::Text14), QStringLiteral("180"));
    }

    // A second "About" brings the same window forward.
    void oneWindow() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        Form2* first = d->window.form2();
        click(*d, Ctl::Command6);
        QCOMPARE(d->window.form2(), first);
        QCOMPARE(helpWindowCount(), 1);
    }

    // Closing discards the window with what was typed into it.
    void closeAndReopen() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        QPointer<Form2> first = d->window.form2();
        QTest::keyClicks(first->text(), "typed by hand");
        QVERIFY(first->text()->toPlainText().contains("typed by hand"));
        QTest::mouseClick(first->closeButton(), Qt::LeftButton);
        QVERIFY(!d->window.form2());
        QCOMPARE(helpWindowCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        click(*d, Ctl::Command6);
        QVERIFY(d->window.form2());
        QVERIFY(!d->window.form2()->text()->toPlainText().contains("typed by hand"));
        // Through the window frame as well.
        d->window.form2()->close();
        QVERIFY(!d->window.form2());
    }

    // The help window appears at its designed place; "About" again brings it
    // forward where the user has put it; after closing, a new window is back
    // at the designed place.
    void place() {
        auto d = makeDesktop();
        const QPoint origin = d->window.form1().screen()->availableGeometry().topLeft();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->geometry().topLeft() - origin, kHelpPlace);
        help->move(help->pos() + QPoint(40, -30));
        const QPoint moved = help->pos();
        click(*d, Ctl::Command6);
        QCOMPARE(help->pos(), moved);
        help->close();
        click(*d, Ctl::Command6);
        QCOMPARE(d->window.form2()->geometry().topLeft() - origin, kHelpPlace);
    }

    // "About" with the help window minimised brings it back, shown normal and
    // active.
    void aboutRestoresMinimised() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->showMinimized();
        QVERIFY(help->isMinimized());
        d->window.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d->window.form1()));
        click(*d, Ctl::Command6);
        QCOMPARE(d->window.form2(), help);
        QCOMPARE(help->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
        QVERIFY(help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
    }

    // A paste (Ctrl+V) or a drop into the help text inserts the plain text of
    // what it is handed, and nothing when that is no data or holds no text.
    void pasteTakesPlainTextOnly_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("canInsert");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("no data at all") << "none" << false << "";
        QTest::newRow("no formats") << "empty" << false << "";
        QTest::newRow("no text formats") << "image" << false << "";
        QTest::newRow("text that cannot be fetched") << "unfetchable" << true << "";
        QTest::newRow("html only") << "html" << false << "";
        QTest::newRow("markdown, html and plain text") << "rich and plain" << true << "plain";
    }
    void pasteTakesPlainTextOnly() {
        QFETCH(QString, kind);
        QFETCH(bool, canInsert);
        QFETCH(QString, inserted);
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        HelpText* text = d->window.form2()->text();
        const QString help = text->toPlainText();
        auto fromStart = [&] {
            text->setPlainText(help);
            text->moveCursor(QTextCursor::Start);
        };

        const std::unique_ptr<QMimeData> data(mimeData(kind));
        QCOMPARE(text->canInsertFromMimeData(data.get()), canInsert);
        fromStart();
        text->insertFromMimeData(data.get());
        QCOMPARE(text->toPlainText(), inserted + help);

        if (!data) return;  // the paths below never pass on a null
        fromStart();
        QGuiApplication::clipboard()->setMimeData(mimeData(kind));
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), inserted + help);

        fromStart();
        // A drop goes where the drag has entered.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &enter);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &drop);
        QCOMPARE(text->toPlainText(), inserted + help);
    }

    // "Выход" closes the help window with the main window.
    void exitClosesBoth() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        click(*d, Ctl::Command4);
        QVERIFY(!d->window.form1().isVisible());
        QVERIFY(!d->window.form2());
        QCOMPARE(helpWindowCount(), 0);
        QVERIFY(!d->window.processEvents());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
