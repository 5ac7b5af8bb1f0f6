#include "desktop.h"

#include <QCoreApplication>
#include <QAction>
#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <utility>

#include "plot_surface.h"
#include "run_status.h"
#include "view_scale.h"
#include "model/readout_table.h"

namespace motus::qt {

namespace {

// A window laid out at construction for the font of the time, such as the
// accuracy window, fitted to the scale: tables of fixed rows as high as their
// rows at the font, the window's width scaled from what it had at 100 %, and
// the whole no larger than the room on the screen.
void fitToScale(QWidget& window, int percent, QSize room) {
    if (!window.property("designedWidth").isValid()) window.setProperty("designedWidth", window.width());
    for (auto* t : window.findChildren<QTableWidget*>()) {
        // Only the tables made with a fixed set of rows: a table that fills as
        // results come (the principles') would be fixed at its empty height.
        // Rows as high as the font needs, so that a family's rows fit.
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + scaledLength(8, percent));
        if (!t->property(kFixedRowsProperty).toBool()) continue;
        t->horizontalHeader()->setFont(t->font());
        t->setFixedHeight(t->horizontalHeader()->sizeHint().height() +
                          t->rowCount() * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth());
    }
    if (QLayout* l = window.layout()) l->activate();
    if (!window.property("designedHeight").isValid()) window.setProperty("designedHeight", window.height());
    int height = window.sizeHint().height();
    if (auto* a = qobject_cast<AccuracyWindow*>(&window)) height = a->contentHeight();
    else height = std::max(height, scaledLength(window.property("designedHeight").toInt(), percent));
    QSize size(scaledLength(window.property("designedWidth").toInt(), percent), height);
    // Never larger than the screen: the window scrolls inside, its buttons
    // in sight. The frame the window manager adds is left room for.
    if (room.isValid()) {
        const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.geometry().size() : QSize(16, 48);
        size = size.boundedTo(room - frame.expandedTo(QSize(0, 0)));
    }
    window.resize(size);
}

}  // namespace

Desktop::Desktop(char decimalSeparator)
    : window(decimalSeparator),
      program(window, window.form1().picture(Ctl::Picture1), window.form1().picture(Ctl::Picture2)),
      accuracy(window),
      principles(window),
      variations(window),
      files(window, program) {
    bindWindow();
    bindStudyWindows();
    bindLaunch();
    showRunWarnings();
    closeWithMainWindow();
    makeRowsNote();
    bindOscillogram();
    followScale();
    program.load();
    window.present();
}

// The buttons press the program's commands; closing asks about unsaved work.
void Desktop::bindWindow() {
    window.onButton([this](Ctl c) {
        program.press(c);
        // A command may have written inputs, as the preset does.
        files.formChanged();
    });
    window.onCloseRequest([this] { return files.mayClose(); });
    window.onRunState([this] {
        const State& st = program.experiment.st;
        return RunState{st.T, st.Dt, st.TrajKind, &st.lastOutcome};
    });
}

// The studies' windows open from "Расчёт"; their set-ups are kept with the experiment.
void Desktop::bindStudyWindows() {
    QObject::connect(window.form1().accuracyAction(), &QAction::triggered, &accuracy, [this] { accuracy.estimate(); });
    principlesAction = window.form1().menus().principles;
    QObject::connect(principlesAction, &QAction::triggered, &principles, [this] { principles.open(); });
    QObject::connect(window.form1().menus().variations, &QAction::triggered, &variations, [this] { variations.open(); });
    // The family's set-up is kept with the experiment: a file opened sets the
    // window's fields, an edit of them is an edit of the experiment.
    program.onFamilyChanged = [this] { principles.setSetup(program.family); };
    // A lesson opened locks the form's inputs but those left open, and opens
    // the window "Принципы" on its saved comparison when it says so.
    program.onLessonChanged = [this] {
        files.applyLesson();
        if (program.lesson.locked && program.lesson.principles) principles.open();
    };
    // The variations' set-up likewise.
    program.onVariationsChanged = [this] { variations.setSetup(program.variations); };
    QObject::connect(&variations, &VariationsWindow::setupEdited, &variations, [this] {
        if (const std::optional<VariationsSetup> s = variations.typedSetup()) program.variations = *s;
        files.formChanged();
    });
    files.principlesShown = [this] { return principles.isVisible(); };
    QObject::connect(&principles, &PrinciplesWindow::setupEdited, &principles, [this] {
        if (const std::optional<PrinciplesSetup> s = principles.typedSetup()) program.family = *s;
        files.formChanged();
    });
}

// "Расчёт" > "Пуск вдоль направляющей".
void Desktop::bindLaunch() {
    QObject::connect(window.form1().launchAction(), &QAction::triggered, &window.form1(), [this] {
        const std::string status = program.launchAlongGuide();
        files.formChanged();
        // The last run's warnings were about the launch this one replaces.
        window.form1().warningLabel()->setWarnings({});
        window.present();
        window.form1().statusBar()->showMessage(QString::fromStdString(status));
    });
}

// The warnings of a run stay beside the status; each start clears them.
void Desktop::showRunWarnings() {
    program.onWarningsCleared = [this] { window.form1().warningLabel()->setWarnings({}); };
    program.onWarning = [this](std::string_view) {
        QStringList all;
        for (const std::string& w : program.warnings()) all << QString::fromStdString(w);
        window.form1().warningLabel()->setWarnings(all);
    };
}

// The program ends with its main window: an estimate still running stops.
void Desktop::closeWithMainWindow() {
    window.onMainClosing([this] {
        accuracy.close();
        principles.close();
        variations.close();
        program.flushRecording();
    });
}

// A comparison of unlike set-ups stays in sight beside the status.
void Desktop::makeRowsNote() {
    rowsNote_ = new QLabel(window.form1().statusBar());
    rowsNote_->setObjectName(QStringLiteral("rowsNote"));
    rowsNote_->setStyleSheet(QStringLiteral("color: #b00000"));
    window.form1().statusBar()->addPermanentWidget(rowsNote_);
    rowsNote_->hide();
    program.onRunStarted = [this] { markRows(); };
}

// The oscillogram's legend, following its curves' boxes and "Вид", and its
// scale fitted to the last run.
void Desktop::bindOscillogram() {
    legend = new OscillogramLegend(window, window.form1().picture(Ctl::Picture2));
    for (Ctl box : {Ctl::Check18, Ctl::Check19, Ctl::Check20, Ctl::Check2, Ctl::Check3, Ctl::Check8, Ctl::Check9,
                    Ctl::Check10, Ctl::Check11})
        QObject::connect(window.form1().selection(box), &QAbstractButton::toggled, legend, [this] { legend->refresh(); });
    QObject::connect(window.form1().menus().legend, &QAction::toggled, legend, [this](bool on) { legend->setWanted(on); });
    QObject::connect(window.form1().menus().fitOscillogram, &QAction::triggered, &window.form1(), [this] {
        const std::string status = program.fitOscillogramScale();
        files.formChanged();
        window.form1().statusBar()->showMessage(QString::fromStdString(status));
    });
}

// The study windows follow the main window's scale.
void Desktop::followScale() {
    QObject::connect(&window.form1(), &Form1::scaleChanged, &accuracy, [this](int percent) {
        // The fonts reach them from the application; rows and width follow here.
        QSize room;
        if (window.form1().availableArea) room = window.form1().availableArea();
        else if (const QScreen* s = window.form1().screen()) room = s->availableGeometry().size();
        fitToScale(accuracy, percent, room);
        fitToScale(principles, percent, room);
        fitToScale(variations, percent, room);
    });
}

void Desktop::markRows() {
    const RunInputs& runs = program.runInputs();
    for (std::size_t row = 0; row < RunInputs::kKinds.size(); ++row) {
        const int kind = RunInputs::kKinds[row];
        const std::string note = runs.rowNote(kind);
        const QString text = note.empty() ? QString()
                                          : QCoreApplication::translate("Desktop", "Строка %1 получена при других входных данных: %2")
                                                .arg(kind)
                                                .arg(QString::fromStdString(note));
        for (const ResultColumn& c : kResultColumns) window.form1().field(c.rows[row])->setNote(text);
    }
    const std::string table = runs.tableNote();
    const QString text = table.empty() ? QString() : QStringLiteral("≠ ") + QString::fromStdString(table);
    rowsNote_->setText(text);
    rowsNote_->setToolTip(text);
    rowsNote_->setVisible(!table.empty());
}

void Desktop::show() { window.form1().show(); }

namespace {

// Runs a call once the window is on the screen: a message before that is
// placed over where the window was before the window manager placed it.
class WhenExposed final : public QObject {
public:
    WhenExposed(QWindow* window, std::function<void()> call) : QObject(window), call_(std::move(call)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && w->isExposed()) {
            w->removeEventFilter(this);
            QTimer::singleShot(0, w, std::move(call_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> call_;
};

}  // namespace

void Desktop::openAtStart(const QString& file) {
    Form1& form = window.form1();
    auto open = [this, file] { files.open(file); };
    form.winId();  // makes its window handle
    QWindow* handle = form.windowHandle();
    if (!handle || handle->isExposed()) QTimer::singleShot(0, &form, open);
    else new WhenExposed(handle, open);
}

}  // namespace motus::qt
