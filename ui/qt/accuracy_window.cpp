/*
 * Runs one accuracy estimate at a time on a worker thread and shows its results in two tables.
 * estimate() captures the main window's inputs on the GUI thread and hands them to the worker,
 * which reports the time reached by each run through the atomics in times_ and posts its result
 * back as a queued call to finished(). A timer polls those atomics meanwhile, so no widget is
 * touched off the GUI thread. The joinable state of worker_ is the busy flag: it is set by
 * estimate() and ends only when finished() joins the thread, after a cancellation too.
 */
#include "accuracy_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/number_text.h"

namespace motus::qt {

namespace {

// The column heads of the main window's results table, in the order of Result.
constexpr std::array<const char*, kResultCount> kResultCaptions{"Time", "R * S", "R^2", "m * V", "T -- U", "T",
                                                                "T + U"};
// The position is the run's index everywhere: in times_, in AccuracyEstimate::runs and as the
// column in both tables.
constexpr std::array<const char*, 3> kRunCaptions{"Dt", "Dt/2", "Dt/4"};
// The display refreshes the runs' times this often.
constexpr int kProgressIntervalMs = 100;

// The size is passed on, so the view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QTableWidget* makeTable(int rows, const QStringList& rowHeads, const QStringList& columnHeads, QWidget* parent) {
    auto* t = new QTableWidget(rows, static_cast<int>(columnHeads.size()), parent);
    t->setVerticalHeaderLabels(rowHeads);
    t->setHorizontalHeaderLabels(columnHeads);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Fixed sections keep each row at the default size, which the height below multiplies by the
    // row count.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As high as its rows, so that no scrolling hides one.
    const int height = t->horizontalHeader()->sizeHint().height() + rows * t->verticalHeader()->defaultSectionSize() +
                       2 * t->frameWidth();
    t->setFixedHeight(height);
    return t;
}

}  // namespace

// The decimal separator is taken once, here; number() uses it for the window's whole life.
AccuracyWindow::AccuracyWindow(Window& main) : main_(main), separator_(main.decimalSeparator()) {
    setObjectName(QStringLiteral("AccuracyWindow"));
    setWindowTitle(QStringLiteral("Точность"));

    experiment_ = new QLabel(this);
    QStringList resultHeads;
    for (const char* c : kResultCaptions) resultHeads << QString::fromUtf8(c);
    QStringList runHeads;
    for (const char* c : kRunCaptions) runHeads << QString::fromUtf8(c);
    // Columns 0 to 2 belong to the runs, 3 takes the order and 4 the error; finished() writes to
    // them by these numbers.
    results_ = makeTable(kResultCount, resultHeads,
                         runHeads + QStringList{QStringLiteral("p"), QStringLiteral("погрешность Dt/4")}, this);
    results_->setObjectName(QStringLiteral("results"));
    // The row heads must stay in the order of RunRow, whose values finished() uses as row numbers.
    runs_ = makeTable(4,
                      {QStringLiteral("итог"), QStringLiteral("E − E0"), QStringLiteral("пересечение, с"),
                       QStringLiteral("шагов")},
                      runHeads, this);
    runs_->setObjectName(QStringLiteral("runs"));

    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    // The runs' end time is not known beforehand: a busy indicator.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setVisible(false);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setEnabled(false);
    copy_ = new QPushButton(QStringLiteral("Копировать"), this);
    for (QPushButton* b : {cancel_, copy_}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(experiment_);
    layout->addWidget(results_);
    layout->addWidget(runs_);
    layout->addWidget(status_);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(720, sizeHint().height());

    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copy(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressIntervalMs);
    connect(progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
    // Besides blanking, this first call creates the item of every cell, which tableText()
    // dereferences without a check.
    clear();
}

AccuracyWindow::~AccuracyWindow() {
    // The runs end at their next step; their result, posted to this window,
    // goes with it.
    worker_.request_stop();
    // Joining a thread that was never started, or that finished() has already joined, would throw,
    // hence the test.
    if (worker_.joinable()) worker_.join();
}

void AccuracyWindow::estimate() {
    // A worker that has computed its result but whose finished() is still queued also counts as
    // running, so a new estimate cannot start between the two.
    if (!running()) {
        // The main window is read here, on the GUI thread, and not again.
        FormInputs inputs = captureInputs(main_);
        clear();
        experiment_->setText(QStringLiteral("Шаг Dt = %1 с").arg(qs(inputs.texts[index(Ctl::Text54)])));
        // Reset before the thread starts, so that the first tick cannot show times of the previous
        // estimate.
        for (auto& t : times_) t.store(0, std::memory_order_relaxed);
        status_->setText(QStringLiteral("Расчёт…"));
        progress_->setVisible(true);
        cancel_->setEnabled(true);
        progressTimer_->start();
        // The inputs move into the thread's own closure, so later edits in the main window don't
        // reach the runs.
        worker_ = std::jthread([this, inputs = std::move(inputs)](std::stop_token stop) {
            const std::function<void(int, double)> progress = [this](int run, double t) {
                // Relaxed order is enough: each time is shown on its own and no other data is
                // published through it.
                if (run >= 0 && run < static_cast<int>(times_.size())) times_[run].store(t, std::memory_order_relaxed);
            };
            AccuracyEstimate e = estimateAccuracy(inputs, stop, progress);
            // Queued, so finished() runs from the GUI thread's event loop. Even if the runs end at
            // once, that is after estimate() has returned and worker_ holds the thread to join.
            QMetaObject::invokeMethod(
                this, [this, e = std::move(e)] { finished(e); }, Qt::QueuedConnection);
        });
        // Emitted once worker_ is set, so slots already see running() as true.
        emit started();
    }
    // Brought to the front from wherever it is, minimised included.
    showNormal();
    raise();
    activateWindow();
}

// Only asks: it doesn't wait for the thread. The outcome is decided by e.cancelled in finished(),
// and running() stays true until then.
void AccuracyWindow::cancel() {
    if (!running()) return;
    worker_.request_stop();
    cancel_->setEnabled(false);
    status_->setText(QStringLiteral("Отмена…"));
}

// Joins before emitting ended(), so a slot of that signal finds running() false and may start the
// next estimate.
void AccuracyWindow::finished(const AccuracyEstimate& e) {
    // The thread has handed over its result and only returns now.
    worker_.join();
    progressTimer_->stop();
    progress_->setVisible(false);
    cancel_->setEnabled(false);
    if (e.cancelled) {
        status_->setText(QStringLiteral("Оценка отменена."));
        emit ended();
        return;
    }
    int failed = 0;
    // A failed run fills only its own column; the others still show their values.
    for (int r = 0; r < 3; ++r) {
        const AccuracyRun& run = e.runs[static_cast<std::size_t>(r)];
        const QString message = qs(run.message);
        if (run.ok) {
            for (int i = 0; i < kResultCount; ++i) setCell(results_, i, r, number(run.values[static_cast<std::size_t>(i)]));
            setCell(runs_, Outcome, r, QStringLiteral("завершён"));
            setCell(runs_, Energy, r, number(run.energy));
            setCell(runs_, Crossing, r, run.crossing ? number(*run.crossing) : QString());
        } else {
            ++failed;
            for (int i = 0; i < kResultCount; ++i) setCell(results_, i, r, QStringLiteral("сбой"), message);
            setCell(runs_, Outcome, r, QStringLiteral("сбой: ") + message, message);
        }
        // The step count is shown for a failed run too.
        setCell(runs_, Steps, r, QString::number(run.steps));
    }
    for (int i = 0; i < kResultCount; ++i) {
        const AccuracyRow& row = e.rows[static_cast<std::size_t>(i)];
        // An order or error without a value leaves its cell blank rather than showing a zero.
        setCell(results_, i, 3, row.order ? number(*row.order) : QString());
        setCell(results_, i, 4, row.error ? number(*row.error) : QString());
    }
    status_->setText(failed ? QStringLiteral("Готово; прогонов со сбоем: %1.").arg(failed)
                            : QStringLiteral("Готово: строка %1 таблицы результатов.").arg(e.kind));
    emit ended();
}

void AccuracyWindow::showProgress() {
    QStringList times;
    for (const auto& t : times_) times << number(t.load(std::memory_order_relaxed));
    status_->setText(QStringLiteral("Расчёт… T = %1 с").arg(times.join(QStringLiteral(" | "))));
}

void AccuracyWindow::clear() {
    for (QTableWidget* t : {results_, runs_})
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) setCell(t, r, c, QString());
    status_->clear();
}

// Items are made on first use, then reused; the table owns them. Without a tip the text itself
// becomes the tooltip, so a value cut short by a narrow column can still be read.
void AccuracyWindow::setCell(QTableWidget* t, int row, int column, const QString& text, const QString& tip) {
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

// The head starts with an empty cell above the row captions, so its line begins with a tab. With
// five columns each line has six cells and five tabs, and the last line ends in a newline too.
QString AccuracyWindow::tableText() const {
    QStringList lines;
    QStringList head{QString()};
    for (int c = 0; c < results_->columnCount(); ++c) head << results_->horizontalHeaderItem(c)->text();
    lines << head.join(QLatin1Char('\t'));
    for (int r = 0; r < results_->rowCount(); ++r) {
        QStringList cells{results_->verticalHeaderItem(r)->text()};
        for (int c = 0; c < results_->columnCount(); ++c) cells << results_->item(r, c)->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void AccuracyWindow::copy() const { QGuiApplication::clipboard()->setText(tableText()); }

// Closing doesn't block on the runs: the thread is joined later by finished(), or by the
// destructor.
void AccuracyWindow::closeEvent(QCloseEvent* event) {
    // Nobody would see the results.
    cancel();
    event->accept();
}

}  // namespace motus::qt
