#include "desktop.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

#include "plot_surface.h"
#include "run_status.h"

namespace motus::qt {

namespace {

// Fusion with the small indicators and margins of the window's design, where
// an option button is 13 pixels high and a push button 20.
class CompactStyle final : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 12;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return 3;
            case PM_ButtonMargin:
                return 2;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

void setUpApplication() {
    // One look everywhere: the layout is measured for this style and font.
    QApplication::setStyle(new CompactStyle);
    QApplication::setFont(windowFont());
}

Desktop::Desktop(char decimalSeparator)
    : window(decimalSeparator),
      program(window, window.form1().picture(Ctl::Picture1), window.form1().picture(Ctl::Picture2)),
      accuracy(window),
      principles(window),
      files(window, program) {
    window.onButton([this](Ctl c) {
        program.press(c);
        // A command may have written inputs, as the preset does.
        files.formChanged();
    });
    window.onCloseRequest([this] { return files.mayClose(); });
    window.onRunState([this] {
        const State& st = program.experiment.st;
        return RunState{st.T, st.Dt, st.TrajKind, st.StopFlag == 1, st.TimeK[st.TrajKind]};
    });
    QObject::connect(window.form1().accuracyAction(), &QAction::triggered, &accuracy, [this] { accuracy.estimate(); });
    // After the accuracy estimate and the launch along the guide.
    {
        QMenu* menu = window.form1().calculationMenu();
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(window.form1().launchAction()) + 1;
        principlesAction = new QAction(PrinciplesWindow::tr("Сравнить принципы…"), menu);
        menu->insertAction(at < items.size() ? items[at] : nullptr, principlesAction);
    }
    principlesAction->setObjectName(QStringLiteral("principlesAction"));
    principlesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(principlesAction, &QAction::triggered, &principles, [this] { principles.open(); });
    QObject::connect(window.form1().launchAction(), &QAction::triggered, &window.form1(), [this] {
        const std::string status = program.launchAlongGuide();
        files.formChanged();
        window.present();
        window.form1().statusBar()->showMessage(QString::fromStdString(status));
    });
    // The warnings of a run stay beside the status; each start clears them.
    program.onWarningsCleared = [this] { window.form1().warningLabel()->setWarnings({}); };
    program.onWarning = [this](std::string_view) {
        QStringList all;
        for (const std::string& w : program.warnings()) all << QString::fromStdString(w);
        window.form1().warningLabel()->setWarnings(all);
    };
    // The program ends with its main window: an estimate still running stops.
    window.onMainClosing([this] {
        accuracy.close();
        principles.close();
        program.flushRecording();
    });
    program.load();
    window.present();
}

void Desktop::show() { window.form1().show(); }

void Desktop::openAtStart(const QString& file) {
    QTimer::singleShot(0, &window.form1(), [this, file] { files.open(file); });
}

}  // namespace motus::qt
