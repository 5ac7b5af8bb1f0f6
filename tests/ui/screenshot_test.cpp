// Renders the main window with its plots to PNG files for a person to look
// at: after the default run, after the preset run, and the help window.
#include <QDir>
#include <QPlainTextEdit>
#include <QtTest>

#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

class ScreenshotTest : public QObject {
    Q_OBJECT

    QString dir_;

    QString save(QWidget& w, const QString& name) {
        const QPixmap shot = w.grab();
        const qreal dpr = shot.devicePixelRatio();
        const QString file = dir_ + "/" + name + (dpr > 1 ? QStringLiteral("@%1x").arg(dpr) : QString()) + ".png";
        if (!shot.save(file)) qWarning("could not write %s", qPrintable(file));
        return file;
    }

private slots:
    void initTestCase() {
        setUpApplication();
        dir_ = qEnvironmentVariable("MOTUS_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
        QVERIFY(QDir().mkpath(dir_));
    }

    void atLoad() {
        auto d = makeDesktop();
        save(d->window.form1(), "window-load");
    }

    // The preview with the defaults, then with the arc guide through the same points.
    void afterPreview() {
        auto d = makeDesktop();
        click(*d, Ctl::Command7);
        save(d->window.form1(), "window-preview");
        d->window.select(Ctl::Option4);
        click(*d, Ctl::Command7);
        save(d->window.form1(), "window-preview-arc");
        QVERIFY(fieldText(*d, Ctl::Text15) != "15");
    }

    void afterDefaultRun() {
        auto d = makeDesktop();
        click(*d, Ctl::Command1);
        save(d->window.form1(), "window-default-run");
        QVERIFY(fieldText(*d, Ctl::Text60) != "0");
    }

    void afterPresetRun() {
        auto d = makeDesktop();
        click(*d, Ctl::Command8);
        click(*d, Ctl::Command7);
        click(*d, Ctl::Command1);
        save(d->window.form1(), "window-preset");
        QVERIFY(fieldText(*d, Ctl::Text60) != "0");
    }

    void helpWindow() {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        save(*help, "help-window");
    }
};

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
