/*
 * Estimates the accuracy of the form's experiment from runs at the steps Dt, Dt/2 and Dt/4, or
 * searches for a step that meets a tolerance. start() copies the inputs on the GUI thread and
 * hands them to a worker thread, which touches no widget: it stores its progress in atomics that a
 * timer displays, and posts its result back as a queued call. That call lands in finished(),
 * directly or through chosen(), which joins the thread and fills the tables. Cancelling only
 * requests a stop, so the run still ends through the same call.
 */
#include "accuracy_window.h"

#include <QCoreApplication>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "studies/principles.h"
#include "model/run_warnings.h"
#include "model/readout_table.h"
#include "export_file.h"
#include "window_style.h"

namespace motus::qt {

namespace {

// The index is the run's number and its table column: run r has the step Dt / 2^r, so run 2 has
// Dt/4.
constexpr std::array<const char*, 3> kRunCaptions{"Dt", "Dt/2", "Dt/4"};
// The display refreshes the runs' times this often.
constexpr int kProgressIntervalMs = 100;

// Passes the length along, because a string_view need not end in a zero.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Makes a read-only table whose height is fixed from its header, its rows and its frame. The rows
// share one height taken from the font, so the total is simply rows times that height plus the
// rest.
QTableWidget* makeTable(int rows, const QStringList& rowHeads, const QStringList& columnHeads, QWidget* parent) {
    auto* t = new QTableWidget(rows, static_cast<int>(columnHeads.size()), parent);
    t->setVerticalHeaderLabels(rowHeads);
    t->setHorizontalHeaderLabels(columnHeads);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As high as its rows, so that no scrolling hides one.
    const int height = t->horizontalHeader()->sizeHint().height() + rows * t->verticalHeader()->defaultSectionSize() +
                       2 * t->frameWidth();
    t->setFixedHeight(height);
    t->setProperty(kFixedRowsProperty, true);
    return t;
}

// Whether the form launches a guided body along its guide towards the end
// point, as "Пуск вдоль направляющей" leaves it: the family's launch along
// the guide from the same inputs gives the same direction within the angle a
// launch counts as along it.
bool launchedAlongGuide(const FormInputs& in) {
    // Free motion stands when no kind is selected on the form; there is then no guide to compare
    // with.
    int kind = kindNumber(TrajectoryKind::Free);
    for (int k : kTrajectoryKinds)
        if (in.selected[index(kindOption(k))]) kind = k;
    if (!onGuide(kind)) return false;
    PrincipleRow guide;
    guide.kind = static_cast<TrajectoryKind>(kind);
    const ParsedNumber x4 = parseNumber(in.texts[index(Ctl::Text16)]);
    guide.x4 = x4.status == ParseStatus::Ok ? x4.value : 0;
    const std::optional<FormInputs> along = guideInputs(in, guide, std::nullopt);
    if (!along) return false;
    // An unreadable velocity becomes NAN, which passes through atan2 and remainder and makes the
    // final comparison false: such a launch does not count as along the guide.
    const auto num = [](const FormInputs& f, Ctl c) {
        const ParsedNumber p = parseNumber(f.texts[index(c)]);
        return p.status == ParseStatus::Ok ? p.value : NAN;
    };
    const double a = std::atan2(num(in, Ctl::Text8), num(in, Ctl::Text7));
    const double b = std::atan2(num(*along, Ctl::Text8), num(*along, Ctl::Text7));
    // Brings the difference into -pi to pi, so that directions on either side of the half turn
    // compare as close: 179° against -179° differ by 358°, which becomes -2°.
    const double off = std::remainder(a - b, 2 * std::numbers::pi);
    return std::fabs(off) * 180 / std::numbers::pi <= kLaunchAngleLimitDegrees;
}

}  // namespace

AccuracyWindow::AccuracyWindow(Window& main) : main_(main), separator_(main.decimalSeparator()) {
    setObjectName(QStringLiteral("AccuracyWindow"));
    setWindowTitle(QCoreApplication::translate("AccuracyWindow", "Точность"));

    // Made in the order the Tab key goes through them.
    makeTables();
    makeVerdictLines();
    makeStepChoice();
    makeRunControls();
    layOut();
    // contentHeight() looks up the scroll area by its object name, so the layout must exist by
    // now.
    resize(900, contentHeight());
    bindCommands();
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressIntervalMs);
    connect(progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
    // Needs every widget made above, and gives each table cell its item.
    clear();
}

// The experiment's line, then the results at the end of the step and at the
// crossing under their captions, and the runs.
void AccuracyWindow::makeTables() {
    experiment_ = new QLabel(this);
    QStringList resultHeads;
    for (const ResultColumn& c : kResultColumns) resultHeads << qs(c.head);
    QStringList runHeads;
    for (const char* c : kRunCaptions) runHeads << QString::fromUtf8(c);
    // The quantities run down the table and these captions across it, so they are passed as column
    // heads. finished() and showRow() write by column number: 0 to 2 the runs, 3 the order p, 4
    // the error, 5 the outcome. A new caption in between shifts those numbers.
    const QStringList rowHeads =
        runHeads + QStringList{QStringLiteral("p"), QCoreApplication::translate("AccuracyWindow", "погрешность Dt/4"), QCoreApplication::translate("AccuracyWindow", "итог")};
    frozenHead_ = new QLabel(QCoreApplication::translate("AccuracyWindow", "В конце шага, на котором выполнено конечное условие (как в таблице результатов):"), this);
    results_ = makeTable(kResultCount, resultHeads, rowHeads, this);
    results_->setObjectName(QStringLiteral("results"));
    crossingHead_ = new QLabel(QCoreApplication::translate("AccuracyWindow", "На пересечении: Time — момент пересечения, интегралы взяты до него:"), this);
    atCrossing_ = makeTable(kResultCount, resultHeads, rowHeads, this);
    atCrossing_->setObjectName(QStringLiteral("atCrossing"));
    // The row heads stand in the order of the row numbers Outcome, Energy, Crossing and Steps that
    // finished() writes to.
    runs_ = makeTable(4,
                      {QCoreApplication::translate("AccuracyWindow", "итог"), QStringLiteral("E − E0"), QCoreApplication::translate("AccuracyWindow", "пересечение, с"),
                       QCoreApplication::translate("AccuracyWindow", "шагов")},
                      runHeads, this);
    runs_->setObjectName(QStringLiteral("runs"));
}

// The verdict and, in red, the run's warnings: text a person can select.
void AccuracyWindow::makeVerdictLines() {
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warnings_ = new QLabel(this);
    warnings_->setObjectName(QStringLiteral("warnings"));
    warnings_->setWordWrap(true);
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A palette, not a style sheet: a widget styled by a sheet keeps its
    // font when the scale changes the application's.
    QPalette red = warnings_->palette();
    red.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    warnings_->setPalette(red);
}

// The tolerance, the search for a step that meets it and its outcome.
void AccuracyWindow::makeStepChoice() {
    tolerance_ = new QComboBox(this);
    // Each entry carries its number as item data beside its text: start() takes the number,
    // chosen() quotes the text. Index 3, selected below, is the exponent kToleranceDigitsMin + 3.
    for (int e = kToleranceDigitsMin; e <= kToleranceDigitsMax; ++e) tolerance_->addItem(QStringLiteral("1E-%1").arg(e), std::pow(10.0, -e));
    tolerance_->setCurrentIndex(3);
    tolerance_->setToolTip(QCoreApplication::translate("AccuracyWindow", "Допустимая относительная погрешность"));
    choose_ = new QPushButton(QCoreApplication::translate("AccuracyWindow", "Подобрать шаг…"), this);
    apply_ = new QPushButton(QCoreApplication::translate("AccuracyWindow", "Применить"), this);
    apply_->setEnabled(false);
    apply_->setToolTip(QCoreApplication::translate("AccuracyWindow", "Записать подобранный шаг в поле \"шаг, с\""));
    choice_ = new QLabel(this);
    choice_->setObjectName(QStringLiteral("choice"));
    choice_->setWordWrap(true);
}

void AccuracyWindow::makeRunControls() {
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    // The runs' end time is not known beforehand: a busy indicator.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setVisible(false);
    cancel_ = new QPushButton(QCoreApplication::translate("AccuracyWindow", "Отмена"), this);
    cancel_->setEnabled(false);
    copy_ = new QPushButton(QCoreApplication::translate("AccuracyWindow", "Копировать"), this);
    // An auto-default button in a Qt dialog can be pressed by Enter while the focus is elsewhere;
    // none of these should start, stop or apply something that way.
    for (QPushButton* b : {cancel_, copy_, choose_, apply_}) b->setAutoDefault(false);
}

// The results scroll inside the window when the screen is too small for them
// at the scale; the step choice, the status and the buttons stay in sight.
void AccuracyWindow::layOut() {
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(new QLabel(QCoreApplication::translate("AccuracyWindow", "погрешность"), this));
    chooseRow->addWidget(tolerance_);
    chooseRow->addWidget(choose_);
    chooseRow->addWidget(choice_, 1);
    chooseRow->addWidget(apply_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    // Takes up the room while the progress bar is hidden, so that the buttons stay at the right.
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(cancel_);
    QScrollArea* scroll = makeScrolledResults();
    auto* layout = new QVBoxLayout(this);
    // Only the scroll area has a stretch factor, so spare height goes to the results and not to
    // the rows below them.
    layout->addWidget(scroll, 1);
    layout->addLayout(chooseRow);
    layout->addWidget(status_);
    layout->addLayout(buttons);
}

// Everything above the step choice, in a scroll area of its own.
QScrollArea* AccuracyWindow::makeScrolledResults() {
    // Made without a parent: the scroll area takes ownership in setWidget() below.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(experiment_);
    inner->addWidget(frozenHead_);
    inner->addWidget(results_);
    inner->addWidget(crossingHead_);
    inner->addWidget(atCrossing_);
    inner->addWidget(runs_);
    inner->addWidget(verdict_);
    inner->addWidget(warnings_);
    inner->addStretch();
    // These were created as children of the window; they have to be children of the content to
    // scroll with it.
    for (QWidget* w : {static_cast<QWidget*>(experiment_), static_cast<QWidget*>(frozenHead_), static_cast<QWidget*>(results_),
                       static_cast<QWidget*>(crossingHead_), static_cast<QWidget*>(atCrossing_), static_cast<QWidget*>(runs_),
                       static_cast<QWidget*>(verdict_), static_cast<QWidget*>(warnings_)})
        w->setParent(content);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// Ctrl+C and the buttons.
void AccuracyWindow::bindCommands() {
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copy(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(choose_, &QPushButton::clicked, this, [this] { chooseStep(); });
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
}

int AccuracyWindow::contentHeight() const {
    // The scroll area's own hint stops at a few lines: the window wants all
    // of its content.
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("scroll"));
    // The height the scroll area hides at its own size hint. With content of 700, a scroll hint of
    // 200 and a window hint of 330, the window asks for 330 + 500 = 830. Content shorter than the
    // hint adds nothing.
    const int wanted = scroll && scroll->widget() ? scroll->widget()->sizeHint().height() - scroll->sizeHint().height() : 0;
    return sizeHint().height() + std::max(0, wanted);
}

AccuracyWindow::~AccuracyWindow() {
    // The runs end at their next step; their result, posted to this window,
    // goes with it.
    worker_.request_stop();
    // The thread writes to members of this object, so it must have ended before they are
    // destroyed. It is not joinable if no run was started or finished() has already joined it.
    if (worker_.joinable()) worker_.join();
}

void AccuracyWindow::estimate() {
    // A run already going is kept, and the window is just brought forward.
    if (!running()) start(false);
    // Brought to the front from wherever it is, minimised included.
    showNormal();
    raise();
    activateWindow();
}

void AccuracyWindow::chooseStep() {
    if (!running()) start(true);
}

void AccuracyWindow::apply() {
    if (chosenStep_.isEmpty()) return;
    // Writes the text the search produced, not a number formatted again, so the form gets exactly
    // the step that was examined. Nothing is run here.
    main_.setText(Ctl::Text54, chosenStep_.toStdString());
    apply_->setEnabled(false);
}

// Callers check that no run is going. The order matters: inputs first, then the old results
// cleared and the controls set, and the thread last, so that its result cannot meet a
// half-prepared window.
void AccuracyWindow::start(bool choosing) {
    // The main window is read here, on the GUI thread, and not again.
    FormInputs inputs = captureInputs(main_);
    // Worked out now and kept for the verdict in finished(), since the inputs are moved into the
    // thread below.
    alongGuide_ = launchedAlongGuide(inputs);
    clear();
    choosing_ = choosing;
    experiment_->setText(QCoreApplication::translate("AccuracyWindow", "Шаг Dt = %1 с").arg(qs(inputs.texts[index(Ctl::Text54)])));
    // Reset before the thread exists, so the timer never shows the times of an earlier run.
    // Relaxed order is enough: these numbers are only displayed, while the results travel by the
    // queued call.
    for (auto& t : times_) t.store(0, std::memory_order_relaxed);
    finest_.store(0, std::memory_order_relaxed);
    status_->setText(QCoreApplication::translate("AccuracyWindow", "Расчёт…"));
    progress_->setVisible(true);
    cancel_->setEnabled(true);
    choose_->setEnabled(false);
    progressTimer_->start();
    // Read before the thread starts, because widgets may be used on the GUI thread only.
    const double tolerance = tolerance_->currentData().toDouble();
    worker_ = std::jthread([this, choosing, tolerance, inputs = std::move(inputs)](std::stop_token stop) {
        const std::function<void(int, double)> progress = [this](int run, double t) {
            // A level beyond the array is left out of the display; the guard keeps the index in
            // range.
            if (run < 0 || run >= static_cast<int>(times_.size())) return;
            times_[static_cast<std::size_t>(run)].store(t, std::memory_order_relaxed);
            // Raises finest_ to the highest run number seen and never lowers it. A failed exchange
            // reloads seen, and the loop ends once seen is at least run: with 2 stored, run 3
            // stores 3, while run 1 changes nothing. This holds even if several threads report at
            // once.
            int seen = finest_.load(std::memory_order_relaxed);
            while (run > seen && !finest_.compare_exchange_weak(seen, run, std::memory_order_relaxed)) {
            }
        };
        if (choosing) {
            // The namespace is needed: inside the class, plain chooseStep names the member
            // function.
            StepChoice c = motus::chooseStep(inputs, tolerance, stop, progress);
            // Queued, so that chosen() runs in the GUI thread's event loop and may touch widgets.
            // The result is moved into the call and no longer depends on the worker.
            QMetaObject::invokeMethod(
                this, [this, c = std::move(c)] { chosen(c); }, Qt::QueuedConnection);
        } else {
            AccuracyEstimate e = estimateAccuracy(inputs, stop, progress);
            QMetaObject::invokeMethod(
                this, [this, e = std::move(e)] { finished(e); }, Qt::QueuedConnection);
        }
    });
    emit started();
}

void AccuracyWindow::cancel() {
    if (!running()) return;
    // Only a request: the thread is joined when its result reaches finished(), which also restores
    // the controls.
    worker_.request_stop();
    cancel_->setEnabled(false);
    status_->setText(QCoreApplication::translate("AccuracyWindow", "Отмена…"));
}

void AccuracyWindow::chosen(const StepChoice& c) {
    // The estimate of the last level, and then what the choice came to.
    finished(c.estimate);
    if (c.cancelled) return;
    const QString tol = tolerance_->currentText();
    if (c.reached) {
        chosenStep_ = qs(c.stepText);
        choice_->setText(QCoreApplication::translate("AccuracyWindow", "Шаг %1 с (%2 шагов): погрешность не больше %3 при допуске %4.")
                             .arg(chosenStep_)
                             .arg(c.steps)
                             .arg(number(c.worst))
                             .arg(tol));
        // Enabled only when the tolerance was met; a step that missed it is named in the text but
        // cannot be applied.
        apply_->setEnabled(true);
    } else {
        choice_->setText(QCoreApplication::translate("AccuracyWindow", "Допуск %1 не достигнут (последний шаг %2 с): %3.")
                             .arg(tol, qs(c.stepText), qs(c.reason)));
    }
}

void AccuracyWindow::finished(const AccuracyEstimate& e) {
    // The thread has handed over its result and only returns now.
    worker_.join();
    progressTimer_->stop();
    progress_->setVisible(false);
    cancel_->setEnabled(false);
    choose_->setEnabled(true);
    // A cancelled estimate leaves the tables as clear() left them. ended() is still emitted, so
    // each started() gets its counterpart.
    if (e.cancelled) {
        status_->setText(QCoreApplication::translate("AccuracyWindow", "Оценка отменена."));
        emit ended();
        return;
    }
    // The search may have ended at a finer step than the form's, so the line now names the step of
    // the first run shown.
    if (choosing_) experiment_->setText(QCoreApplication::translate("AccuracyWindow", "Шаг Dt = %1 с").arg(qs(e.runs[0].step)));
    int failed = 0;
    for (int r = 0; r < 3; ++r) {
        const AccuracyRun& run = e.runs[static_cast<std::size_t>(r)];
        // The run's message is the key of its translation; it serves as the text of the outcome
        // cell and as the tooltip of the failed column.
        const QString message = QCoreApplication::translate("Messages", run.message.c_str());
        if (run.ok) {
            for (int i = 0; i < kResultCount; ++i) setCell(results_, i, r, number(run.values[static_cast<std::size_t>(i)]));
            setCell(runs_, Outcome, r, QCoreApplication::translate("AccuracyWindow", "завершён"));
            setCell(runs_, Energy, r, number(run.energy));
            // Blank where the run has no crossing time.
            setCell(runs_, Crossing, r, run.crossing ? number(*run.crossing) : QString());
        } else {
            ++failed;
            for (int i = 0; i < kResultCount; ++i) setCell(results_, i, r, QCoreApplication::translate("AccuracyWindow", "сбой"), message);
            setCell(runs_, Outcome, r, QCoreApplication::translate("AccuracyWindow", "сбой: ") + message, message);
        }
        setCell(runs_, Steps, r, QString::number(run.steps));
    }
    // A row compares all three runs, so the crossing table is filled only when each of them has
    // its values, and otherwise stays empty.
    const bool crossing = e.runs[0].atCrossing && e.runs[1].atCrossing && e.runs[2].atCrossing;
    for (int i = 0; i < kResultCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The value shown with its error is that of the finest run; if that run failed, no value
        // goes along.
        showRow(results_, i, e.rows[at], e.runs[2].ok ? std::optional(e.runs[2].values[at]) : std::nullopt);
        if (crossing) {
            for (int r = 0; r < 3; ++r) setCell(atCrossing_, i, r, number((*e.runs[static_cast<std::size_t>(r)].atCrossing)[at]));
            showRow(atCrossing_, i, e.atCrossing[at], (*e.runs[2].atCrossing)[at]);
        }
    }
    verdict_->setText(qs(verdictText(e, separator_, alongGuide_)));
    // What the window's run at this step would warn of: the set-up spoils the comparison.
    QStringList warned;
    for (const std::string& w : e.runs[0].warnings) warned << qs(w);
    warnings_->setText(warned.join(QLatin1Char('\n')));
    status_->setText(failed ? QCoreApplication::translate("AccuracyWindow", "Готово; прогонов со сбоем: %1.").arg(failed)
                            : QCoreApplication::translate("AccuracyWindow", "Готово: строка %1 таблицы результатов.").arg(e.kind));
    emit ended();
}

// Fills columns 3 to 5 of one row: the order, the error and the value with its error. Without an
// error estimate the last two stay blank.
void AccuracyWindow::showRow(QTableWidget* t, int i, const AccuracyRow& row, std::optional<double> value) {
    // The observed order means something only where the differences are a
    // power of the step: not at the rounding floor, not where they grow.
    const bool meaningful = row.order && row.converges() && *row.order >= kMinOrder && *row.order <= kMaxOrder;
    const QString orderTip = QCoreApplication::translate(
        "AccuracyWindow", "p — наблюдаемый порядок, log2(|v(Dt) − v(Dt/2)| / |v(Dt/2) − v(Dt/4)|): как быстро "
                          "значение сходится при уменьшении шага (у метода Рунге — Кутты до 4). Не показан, где "
                          "разности на уровне округления или не убывают с шагом.");
    setCell(t, i, 3, meaningful ? number(*row.order) : (row.order ? QStringLiteral("—") : QString()),
            row.order ? orderTip : QString());
    setCell(t, i, 4, row.error ? number(*row.error) : QString());
    QString shown;
    if (row.converges() && row.error && value)
        shown = qs(plusMinusText(*value, *row.error, separator_));
    else if (row.error)
        shown = QCoreApplication::translate("AccuracyWindow", "не сходится");
    setCell(t, i, 5, shown);
}

void AccuracyWindow::showProgress() {
    QStringList times;
    const int finest = finest_.load(std::memory_order_relaxed);
    // A search that has gone past the first three runs shows only its finest one: run 5 appears as
    // Dt/32, from 1 shifted left by 5. Until then the three times stand side by side.
    if (choosing_ && finest > 2) {
        times << QCoreApplication::translate("AccuracyWindow", "шаг Dt/%1: %2").arg(1LL << finest).arg(number(times_[static_cast<std::size_t>(finest)].load(std::memory_order_relaxed)));
    } else {
        for (std::size_t r = 0; r < 3; ++r) times << number(times_[r].load(std::memory_order_relaxed));
    }
    status_->setText(QCoreApplication::translate("AccuracyWindow", "Расчёт… T = %1 с").arg(times.join(QStringLiteral(" | "))));
}

// Empties what a run writes except the experiment line, which start() sets itself. Forgetting the
// chosen step along with its text keeps apply() from writing a step left from an earlier search.
void AccuracyWindow::clear() {
    verdict_->clear();
    warnings_->clear();
    choice_->clear();
    chosenStep_.clear();
    apply_->setEnabled(false);
    for (QTableWidget* t : {results_, atCrossing_, runs_})
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) setCell(t, r, c, QString());
    status_->clear();
}

void AccuracyWindow::setCell(QTableWidget* t, int row, int column, const QString& text, const QString& tip) {
    // An item is created at the first write and reused afterwards; the table owns it. Without a
    // tip of its own a cell repeats its text as the tooltip, so a value cut off by a narrow column
    // can still be read.
    QTableWidgetItem* item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(tip.isEmpty() ? text : tip);
}

QString AccuracyWindow::number(double v) const { return QString::fromStdString(numberToText(v, separator_)); }

// Builds the copied text in the order of the window: the experiment line, each result table under
// its caption, the runs, and then those of the remaining lines that are not empty.
QString AccuracyWindow::tableText() const {
    QStringList lines{experiment_->text()};
    // A table's lines, without its last line end: the lines are joined below.
    const auto table = [&lines](const QTableWidget* t) { lines << tableTsv(*t).chopped(1); };
    lines << frozenHead_->text();
    table(results_);
    lines << crossingHead_->text();
    table(atCrossing_);
    table(runs_);
    for (const QLabel* l : {verdict_, warnings_, choice_, status_})
        if (!l->text().isEmpty()) lines << l->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void AccuracyWindow::copy() const { QGuiApplication::clipboard()->setText(tableText()); }

void AccuracyWindow::closeEvent(QCloseEvent* event) {
    // Nobody would see the results.
    cancel();
    // The window closes without waiting for the worker; the thread is joined later, in finished()
    // or in the destructor.
    event->accept();
}

}  // namespace motus::qt
