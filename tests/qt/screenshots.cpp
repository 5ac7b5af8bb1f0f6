// Renders the windows to PNG files for a person to look at: the main window
// at load, after the preview, after the default run and after the preset
// run (also at the 200 % of "Вид" > "Масштаб"), the preset's arc with the
// warnings of its run, the accuracy and principles windows at 100 % and
// 175 % of a 1080p screen with the principles' plots and slides, a lesson
// opened locked, and the help window.
// scripts/screenshots.sh builds and runs it; docs/window-preset.png and
// docs/window-preset-200.png are the preset run at the normal resolution.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <QPixmap>
#include <QSignalSpy>

#include <cstdio>

#include "qt/language.h"
#include "ui_fixture.h"

using namespace motus;
using namespace motus::qt;
using namespace motus::qt::test;

namespace {

// Lets the events go on until done() or ms have passed.
template <class Done>
void waitUntil(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(50);
}

// Writes NAME.png, or NAME@2x.png on a screen of twice the density.
bool save(QWidget& w, const QString& dir, const QString& name) {
    const QPixmap shot = w.grab();
    const qreal dpr = shot.devicePixelRatio();
    const QString file = dir + "/" + name + (dpr > 1 ? QStringLiteral("@%1x").arg(dpr) : QString()) + ".png";
    const bool ok = shot.save(file);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The pictures show the program as a first start does, whatever pace or
    // language the person chose.
    OwnSettings settings;
    if (!settings.use()) return 1;
    setUpApplication();
    // The language of the environment: LANGUAGE=en for the English window.
    installTranslations(systemLanguage(QLocale::system().uiLanguages()));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + "/screenshots";
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "could not create %s\n", qPrintable(dir));
        return 1;
    }
    bool ok = true;
    {
        auto d = makeDesktop();
        ok = save(d->window.form1(), dir, "window-load") && ok;
    }
    {
        // The preview with the defaults, then with the arc guide through the same points.
        auto d = makeDesktop();
        click(*d, Ctl::Command7);
        ok = save(d->window.form1(), dir, "window-preview") && ok;
        d->window.select(Ctl::Option4);
        click(*d, Ctl::Command7);
        ok = save(d->window.form1(), dir, "window-preview-arc") && ok;
    }
    {
        auto d = makeDesktop();
        click(*d, Ctl::Command1);
        ok = save(d->window.form1(), dir, "window-default-run") && ok;
    }
    {
        auto d = makeDesktop();
        click(*d, Ctl::Command8);
        click(*d, Ctl::Command7);
        click(*d, Ctl::Command1);
        ok = save(d->window.form1(), dir, "window-preset") && ok;
        // Scaled directly, not through the menu, which would remember it.
        d->window.form1().setScale(200);
        d->window.present();
        ok = save(d->window.form1(), dir, "window-preset-200") && ok;
    }
    {
        // The preset's arc launched off its guide: the warnings beside the outcome.
        auto d = makeDesktop();
        click(*d, Ctl::Command8);
        d->window.select(Ctl::Option4);
        click(*d, Ctl::Command7);
        click(*d, Ctl::Command1);
        ok = save(d->window.form1(), dir, "window-preset-arc") && ok;
    }
    // The two study windows on a 1080p screen at 100 % and 175 %: the two
    // comparisons of the principles on the preset, and the accuracy of the
    // preset's arc launched along its guide.
    for (const int percent : {100, 175}) {
        const QString at = QStringLiteral("-%1").arg(percent);
        auto d = makeDesktop();
        d->window.form1().availableArea = [] { return QSize(1920, 1040); };
        d->window.form1().setScale(percent);
        click(*d, Ctl::Command8);
        for (const int principle : {0, 1}) {
            d->principles.open();
            d->principles.principle()->setCurrentIndex(principle);
            d->principles.compare();
            waitUntil([&] { return !d->principles.running(); }, 600'000);
            const QString name = principle == 1 ? QStringLiteral("principles-time") : QStringLiteral("principles-energy");
            ok = save(d->principles, dir, name + at) && ok;
            if (percent == 100) {
                // The plot as docs/principles-energy.png and -time.png show it.
                const QString plotFile = dir + "/" + name + "-plot.png";
                const bool plotted = d->principles.plot()->image(QSize(900, 520)).save(plotFile);
                std::fprintf(plotted ? stdout : stderr, "%s %s\n", plotted ? "wrote" : "could not write", qPrintable(plotFile));
                ok = plotted && ok;
                const QString file = dir + "/slide-" + name.mid(11) + ".png";
                const bool wrote = d->principles.exportSlide(file);
                std::fprintf(wrote ? stdout : stderr, "%s %s\n", wrote ? "wrote" : "could not write", qPrintable(file));
                ok = wrote && ok;
            }
        }
        d->principles.close();
        d->window.select(Ctl::Option4);
        d->window.form1().launchAction()->trigger();
        d->accuracy.estimate();
        waitUntil([&] { return !d->accuracy.running(); }, 300'000);
        ok = save(d->accuracy, dir, "accuracy" + at) && ok;
    }
    {
        // A lesson of the preset opened: the fields locked but the step.
        const QString lesson = dir + "/lesson.motus2";
        {
            auto d = makeDesktop();
            click(*d, Ctl::Command8);
            d->files.askLesson = [](const Lesson&) { return std::optional<Lesson>(Lesson{true, {Ctl::Text54}, false}); };
            d->files.askSavePath = [lesson](const QString&, const QStringList&, QString&, const QString&, const QString&) {
                return lesson;
            };
            ok = d->files.saveLesson() && ok;
        }
        auto d = makeDesktop();
        ok = d->files.open(lesson) && ok;
        d->window.present();
        ok = save(d->window.form1(), dir, "lesson-locked") && ok;
    }
    {
        auto d = makeDesktop();
        click(*d, Ctl::Command6);
        Form2* help = d->window.form2();
        ok = help && QTest::qWaitForWindowExposed(help) && save(*help, dir, "help-window") && ok;
    }
    {
        // The preset's free path varied: the focus indicators, and W(eps).
        auto d = makeDesktop();
        click(*d, Ctl::Command8);
        VariationsWindow& v = d->variations;
        QSignalSpy ended(&v, &VariationsWindow::ended);
        v.compute();
        ok = ended.wait(60'000) && ok;
        v.resize(1200, 700);
        for (const auto& [view, name] : {std::pair{2, "variations-focus"}, std::pair{1, "variations-energy"}}) {
            v.view()->setCurrentIndex(view);
            ok = save(v, dir, name) && ok;
        }
    }
    return ok ? 0 : 1;
}
