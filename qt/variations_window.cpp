/*
 * Runs a study of variations on a worker thread and shows its result as a summary, a table and a
 * plot. compute() checks the typed set-up and captures the main window's inputs before the worker
 * starts; the worker reports back through queued calls, so the widgets and result_ are touched on
 * the window's own thread. finished() joins the worker, stores the result and refreshes the views
 * from it. replot() turns result_ into series and marks for the chosen view, and the plot draws
 * what it was last handed, on screen or into an image.
 */
#include "variations_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "plots/axis.h"
#include "studies/accuracy.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "model/run_warnings.h"
#include "model/translate.h"
#include "export_file.h"

namespace motus::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QColor kColors[] = {QColor(0, 90, 200), QColor(200, 40, 40), QColor(0, 140, 60), QColor(150, 60, 170),
                          QColor(220, 130, 0), QColor(0, 150, 160), QColor(120, 120, 0), QColor(90, 90, 90)};

}  // namespace

VariationsPlot::VariationsPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("variationsPlot"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VariationsPlot::show(std::vector<Series> series, std::vector<Mark> marks, QString xCaption, QString yCaption,
                          bool equalScales) {
    series_ = std::move(series);
    marks_ = std::move(marks);
    xCaption_ = std::move(xCaption);
    yCaption_ = std::move(yCaption);
    equal_ = equalScales;
    update();
}

// Uses the same drawing code as the screen. The font is set by hand because a painter on an image
// does not take the widget's, and draw() measures its margins from the painter's font.
QImage VariationsPlot::image(QSize size) const {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font());
    draw(p, QRect(QPoint(0, 0), size));
    return img;
}

void VariationsPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    draw(p, rect());
}

namespace {

// The spans the plot shows: the finite points' and the marks', opened and
// padded, with equal scales when asked. Empty without a finite point.
std::optional<std::pair<Span, Span>> shownSpans(const std::vector<VariationsPlot::Series>& series,
                                                const std::vector<VariationsPlot::Mark>& marks, bool equal,
                                                QRect plot) {
    Span x, y;
    for (const VariationsPlot::Series& s : series)
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            // A point counts only when both its coordinates are finite, so a gap in y does not
            // stretch the x axis either. y is read with x's indices and must be at least as long.
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            x.take(s.x[i]);
            y.take(s.y[i]);
        }
    if (x.empty()) return std::nullopt;
    // Marks come after the check for emptiness, so marks alone give no axes. They widen x only:
    // points from 0 to 13 with a mark at 15 give 0 to 15 before the padding.
    for (const VariationsPlot::Mark& m : marks) x.take(m.x);
    x = shownSpan(x, 1, 0, 0.03);
    y = shownSpan(y, 1e-300, 1e-6, 0.05);
    // Metres the same on both axes, so that the path keeps its shape.
    if (equal) equalScales(x, y, plot.width(), plot.height());
    return std::pair{x, y};
}

// The frame, the ticks with their labels, the zero line and the captions.
void drawAxes(QPainter& p, QRect area, QRect plot, const PixelScale& px, const PixelScale& py, int line,
              const QString& xCaption, const QString& yCaption, char sep) {
    p.setPen(Qt::black);
    p.drawRect(plot);
    // The steps serve twice, for the places of the ticks and for the labels, which are written to
    // suit the step.
    const double sx = tickStep(px.span.width(), 6), sy = tickStep(py.span.width(), 6);
    for (const double x : tickValues(px.span, sx)) {
        // Pixel rows grow downwards, so subtracting 4 draws the tick upwards, into the plot.
        const QPointF a(px(x), plot.bottom());
        p.drawLine(a, a - QPointF(0, 4));
        p.drawText(QRectF(a.x() - 60, plot.bottom() + 2, 120, line), Qt::AlignHCenter | Qt::AlignTop,
                   qs(roughTickLabel(x, sx, sep)));
    }
    for (const double y : tickValues(py.span, sy)) {
        const QPointF a(plot.left(), py(y));
        p.drawLine(a, a + QPointF(4, 0));
        // The label's box is one line high, centred on the tick, and ends 4 pixels left of the
        // frame.
        p.drawText(QRectF(area.left(), a.y() - line / 2.0, plot.left() - area.left() - 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, qs(roughTickLabel(y, sy, sep)));
    }
    // Drawn only with zero strictly inside the span; at either end it would fall on the frame
    // itself.
    if (py.span.lo < 0 && py.span.hi > 0) {
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawLine(QPointF(plot.left(), py(0)), QPointF(plot.right(), py(0)));
    }
    // One line further down than the tick labels, which take the first line below the frame.
    p.drawText(QRectF(plot.left(), plot.bottom() + line + 2, plot.width(), line), Qt::AlignHCenter, xCaption);
    p.save();
    // The origin moves to the middle of the caption's column before the quarter turn, so the
    // text's rectangle is centred on it and its width runs along the plot's height. Without the
    // restore below, everything drawn later would be turned too.
    p.translate(area.left() + line / 2.0, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2.0, -line / 2.0, plot.height(), line), Qt::AlignCenter, yCaption);
    p.restore();
}

// Each series a line broken where it has no value, with its points where
// they are few enough to see.
void drawSeries(QPainter& p, const std::vector<VariationsPlot::Series>& series, const PixelScale& px,
                const PixelScale& py) {
    for (const VariationsPlot::Series& s : series) {
        QPainterPath path;
        // Whether the point before had a value. For y of 1, 2, none, 4, 5 the path moves to the
        // first point, draws to the second, skips the third and moves afresh to the fourth, which
        // gives two separate pieces.
        bool pen = false;
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            if (!std::isfinite(s.y[i])) {
                pen = false;
                continue;
            }
            const QPointF q(px(s.x[i]), py(s.y[i]));
            if (pen)
                path.lineTo(q);
            else
                path.moveTo(q);
            pen = true;
        }
        p.setPen(QPen(s.color, 2, s.dashed ? Qt::DashLine : Qt::SolidLine));
        p.drawPath(path);
        if (s.x.size() <= 41)
            for (std::size_t i = 0; i < s.x.size(); ++i) p.drawEllipse(QPointF(px(s.x[i]), py(s.y[i])), 2, 2);
    }
}

// The marks' labels one below the other, so that near marks stay legible.
void drawMarks(QPainter& p, const std::vector<VariationsPlot::Mark>& marks, QRect plot, const PixelScale& px,
               int line) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const VariationsPlot::Mark& m = marks[i];
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawLine(QPointF(px(m.x), plot.top()), QPointF(px(m.x), plot.bottom()));
        // The first label's baseline lies one line below the top edge, the second's two lines, and
        // so on, however close the marks are in x.
        p.drawText(QPointF(px(m.x) + 3, plot.top() + line * static_cast<double>(i + 1)), m.label);
    }
}

// The legend, three entries a row.
void drawLegend(QPainter& p, const std::vector<VariationsPlot::Series>& series, QRect area, QRect plot,
                const QFontMetrics& fm) {
    const int line = fm.height();
    int lx = plot.left(), ly = area.top() + line;
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Entries 3, 6 and so on start a new row. Seven series take three rows, the same number
        // draw() sets aside, so a change here needs the same change there.
        if (i % 3 == 0 && i > 0) {
            lx = plot.left();
            ly += line;
        }
        p.setPen(QPen(series[i].color, 2, series[i].dashed ? Qt::DashLine : Qt::SolidLine));
        // The sample is 20 pixels long and runs a third of the ascent above the baseline, near the
        // middle of the letters.
        p.drawLine(lx, ly - fm.ascent() / 3, lx + 20, ly - fm.ascent() / 3);
        p.setPen(Qt::black);
        p.drawText(lx + 24, ly, series[i].label);
        // An entry takes at least a third of the plot's width, and more when its label needs it.
        // At a width of 600, a label of 90 pixels moves on by 200, one of 230 by 270: 24 before
        // the text and 16 after it.
        lx += std::max(plot.width() / 3, fm.horizontalAdvance(series[i].label) + 40);
    }
}

}  // namespace

void VariationsPlot::draw(QPainter& p, QRect area) const {
    const QFontMetrics fm(p.font());
    const int line = fm.height();
    // Rounds up: three series give 5 / 3 = 1 row, four give 6 / 3 = 2, none gives 0.
    const int legendRows = static_cast<int>((series_.size() + 2) / 3);
    // The left margin holds a long tick label and the turned caption; the top holds the legend and
    // a spare line; the bottom holds the tick labels and the x caption. All of them grow with the
    // font.
    const QRect plot = area.adjusted(fm.horizontalAdvance(QStringLiteral("-8,88E+88")) + line,
                                     (legendRows + 1) * line + 4, -line, -3 * line);
    // Too small an area draws nothing, which also keeps zero and negative sizes out of the scales
    // below.
    if (plot.width() < 20 || plot.height() < 20) return;
    const std::optional<std::pair<Span, Span>> spans = shownSpans(series_, marks_, equal_, plot);
    if (!spans) {
        p.drawText(area, Qt::AlignCenter, VariationsWindow::tr("нет данных"));
        return;
    }
    const PixelScale px{spans->first, static_cast<double>(plot.left()), static_cast<double>(plot.width())};
    // Starts at the bottom with a negative length because pixel rows grow downwards; this is what
    // makes larger values stand higher.
    const PixelScale py{spans->second, static_cast<double>(plot.bottom()), -static_cast<double>(plot.height())};
    drawAxes(p, area, plot, px, py, line, xCaption_, yCaption_, separator_);
    // The clip keeps lines and mark labels inside the frame. The axes are drawn before it and the
    // legend after it is lifted, since their texts lie outside the frame and would be cut away.
    p.setClipRect(plot);
    drawSeries(p, series_, px, py);
    drawMarks(p, marks_, plot, px, line);
    p.setClipping(false);
    drawLegend(p, series_, area, plot, fm);
}

VariationsWindow::VariationsWindow(Window& main) : main_(main), separator_(main.decimalSeparator()) {
    setObjectName(QStringLiteral("VariationsWindow"));
    setWindowTitle(tr("Вариации истинного пути"));
    // Made in the order the Tab key goes through them.
    makeSetupFields();
    makeViewChoice();
    makeResultViews();
    makeExportButtons();
    layOut();
    resize(1100, 640);
    // Connected after all the widgets exist. The first item added to the view list changes its
    // index from -1 to 0, and connected earlier that would call replot() before there is a plot.
    // The replot() below therefore sets the first, empty picture.
    connectSignals();
    replot();
}

// The modes, the largest |eps| and the buttons that start and stop a study.
void VariationsWindow::makeSetupFields() {
    modes_ = new QSpinBox(this);
    modes_->setRange(1, kMaxVariationModes);
    modes_->setValue(5);
    largest_ = new QLineEdit(this);
    // Says what an empty field stands for; typedSetup() then leaves the largest value unset.
    largest_->setPlaceholderText(tr("1 % расстояния"));
    compute_ = new QPushButton(tr("Вычислить"), this);
    cancel_ = new QPushButton(tr("Отмена"), this);
    cancel_->setEnabled(false);
}

// What the plot shows, and the mode of the trial path.
void VariationsWindow::makeViewChoice() {
    // replot() tells the views apart by their index in this list, 0 to 2 and the path for the
    // rest, so the order here and the tests there must change together.
    view_ = new QComboBox(this);
    view_->addItem(tr("S(ε) − S(0), Гамильтон"));
    view_->addItem(tr("W(ε) − W(0), Мопертюи"));
    view_->addItem(tr("фокус: det ∂x/∂v₀ и разброс по нормали"));
    view_->addItem(tr("пробный путь над истинным"));
    trialMode_ = new QSpinBox(this);
    // A first limit only; finished() sets it to the modes the result really has.
    trialMode_->setRange(1, kMaxVariationModes);
}

// The summary, the status, the progress, the plot and the table of the
// second variations.
void VariationsWindow::makeResultViews() {
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setVisible(false);
    plot_ = new VariationsPlot(this);
    plot_->setDecimalSeparator(separator_);
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setHorizontalHeaderLabels({tr("δS/δε, норм., Дж·с/м"), tr("δ²S, норм., Дж·с/м²"), tr("δ²S, кас., Дж·с/м²"),
                                       tr("δ²W, норм., Дж·с/м²")});
}

void VariationsWindow::makeExportButtons() {
    csv_ = new QPushButton(tr("CSV…"), this);
    png_ = new QPushButton(tr("PNG…"), this);
    copyButton_ = new QPushButton(tr("Копировать"), this);
    // In a dialog, Enter in a text field presses an auto-default button, which this prevents. The
    // loop includes the two buttons of makeSetupFields(), so it has to run after that.
    for (QPushButton* b : {compute_, cancel_, csv_, png_, copyButton_}) b->setAutoDefault(false);
}

// From the top: the set-up, the summary, the plot's choices with the
// exports, the plot beside the table, the progress, the status and the pi.
void VariationsWindow::layOut() {
    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(tr("мод"), this));
    form->addWidget(modes_);
    form->addWidget(new QLabel(tr("наибольшее |ε|, м"), this));
    form->addWidget(largest_);
    form->addWidget(compute_);
    form->addWidget(cancel_);
    form->addStretch();
    auto* plotRow = new QHBoxLayout;
    plotRow->addWidget(new QLabel(tr("график"), this));
    plotRow->addWidget(view_);
    plotRow->addWidget(new QLabel(tr("пробная мода"), this));
    plotRow->addWidget(trialMode_);
    plotRow->addStretch();
    plotRow->addWidget(copyButton_);
    plotRow->addWidget(csv_);
    plotRow->addWidget(png_);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(plot_);
    split->addWidget(table_);
    // Of any extra width the plot takes two parts and the table one.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addLayout(plotRow);
    // The stretch of 1 gives the plot and the table the height the other rows do not need.
    layout->addWidget(split, 1);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    // The studies' pi, said where their numbers are shown.
    auto* piNote = new QLabel(QString::fromStdString(studiesPiNote()), this);
    piNote->setObjectName(QStringLiteral("piNote"));
    piNote->setWordWrap(true);
    piNote->setEnabled(false);
    layout->addWidget(piNote);
}

void VariationsWindow::connectSignals() {
    connect(modes_, &QSpinBox::valueChanged, this, &VariationsWindow::setupEdited);
    connect(largest_, &QLineEdit::textChanged, this, &VariationsWindow::setupEdited);
    connect(compute_, &QPushButton::clicked, this, &VariationsWindow::compute);
    connect(cancel_, &QPushButton::clicked, this, &VariationsWindow::cancel);
    connect(view_, &QComboBox::currentIndexChanged, this, &VariationsWindow::replot);
    connect(trialMode_, &QSpinBox::valueChanged, this, &VariationsWindow::replot);
    connect(copyButton_, &QPushButton::clicked, this, &VariationsWindow::copy);
    connect(csv_, &QPushButton::clicked, this, &VariationsWindow::askCsv);
    connect(png_, &QPushButton::clicked, this, &VariationsWindow::askPng);
}

void VariationsWindow::askCsv() {
    const QString semicolon = tr("CSV, точка с запятой и десятичная запятая (*.csv)");
    const QString comma = tr("CSV, запятая и десятичная точка (*.csv)");
    // Goes in as the filter chosen at first and comes back as the one the user left chosen. The
    // style is found by comparing whole texts, and anything but the comma filter means semicolons.
    // A cancelled dialog returns an empty path and writes nothing.
    QString selected = semicolon;
    const QString path = QFileDialog::getSaveFileName(this, tr("Записать таблицу"), QStringLiteral("variations.csv"),
                                                      semicolon + QStringLiteral(";;") + comma, &selected);
    if (!path.isEmpty()) exportCsv(path, selected == comma ? CsvStyle::CommaPoint : CsvStyle::SemicolonComma);
}

void VariationsWindow::askPng() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Записать рисунок"), QStringLiteral("variations.png"),
                                                      tr("Рисунок PNG (*.png)"));
    if (!path.isEmpty()) exportPng(path);
}

// The worker uses this object, so it is stopped and joined before any member goes. Its queued
// calls that have not run yet are dropped along with the object.
VariationsWindow::~VariationsWindow() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void VariationsWindow::open() {
    show();
    raise();
    activateWindow();
}

std::optional<VariationsSetup> VariationsWindow::typedSetup() const {
    // Starts from the stored set-up, so whatever the two fields do not show is carried over
    // unchanged.
    VariationsSetup s = setup_;
    s.modes = modes_->value();
    s.largest.reset();
    if (!largest_->text().trimmed().isEmpty()) {
        const ParsedNumber n = parseNumber(largest_->text().trimmed().toStdString());
        // Written as a negated comparison so that NaN is refused too. No set-up at all means a bad
        // entry, while an empty field gives a valid set-up with no largest value.
        if (n.status != ParseStatus::Ok || !(n.value > 0)) return std::nullopt;
        s.largest = n.value;
    }
    return s;
}

void VariationsWindow::setSetup(const VariationsSetup& given) {
    // A copy, and one edit told when both fields hold it: the caller's
    // set-up may be the very one an edit updates.
    setup_ = given;
    {
        const QSignalBlocker a(modes_), b(largest_);
        modes_->setValue(setup_.modes);
        largest_->setText(setup_.largest ? qs(largestEpsText(*setup_.largest, separator_)) : QString());
    }
    emit setupEdited();
}

void VariationsWindow::compute() {
    open();
    // A second call while a study runs just brings the window forward. Assigning a new thread over
    // a running one would stop it and block the window until it had ended.
    if (running()) return;
    const std::optional<VariationsSetup> typed = typedSetup();
    if (!typed) {
        status_->setText(tr("Наибольшее |ε| — положительное число в метрах (пусто: 1 % расстояния от начала до конца)."));
        return;
    }
    const VariationsSetup s = *typed;
    // Read here, on the thread that owns the main window's widgets; the worker gets its own copy,
    // so edits made during the run do not reach it.
    const FormInputs inputs = captureInputs(main_);
    progress_->setValue(0);
    progress_->setVisible(true);
    compute_->setEnabled(false);
    cancel_->setEnabled(true);
    status_->setText(tr("Идёт расчёт вариаций…"));
    // Inputs and set-up are captured by value because this function returns while the worker still
    // runs. The stop token is the thread's own, the one cancel() and the destructor set.
    worker_ = std::jthread([this, inputs, s](std::stop_token stop) {
        VariationsResult r = computeVariations(inputs, s, stop, [this](double share) {
            // The worker must not touch a widget, so the update is queued to the window's thread.
            // A share of 0.425 sets the bar to 42.
            QMetaObject::invokeMethod(this, [this, share] { progress_->setValue(static_cast<int>(share * 100)); },
                                      Qt::QueuedConnection);
        });
        // The worker's last act. The result is moved into the queued call, which keeps it alive
        // until finished() has copied it.
        QMetaObject::invokeMethod(this, [this, r = std::move(r)] { finished(r); }, Qt::QueuedConnection);
    });
}

// Only asks the worker to stop and returns at once. The buttons and the progress bar are reset in
// finished(), once the worker has reported back.
void VariationsWindow::cancel() {
    if (!running()) return;
    worker_.request_stop();
    cancel_->setEnabled(false);
    status_->setText(tr("Отмена…"));
}

void VariationsWindow::finished(const VariationsResult& r) {
    // The call that led here was the worker's last step, so the wait is short. Afterwards the
    // thread is no longer joinable and the destructor has nothing to wait for.
    worker_.join();
    progress_->setVisible(false);
    compute_->setEnabled(true);
    cancel_->setEnabled(false);
    // Tested before the failure, so that a study the user stopped is reported as cancelled and not
    // as an error.
    if (r.cancelled)
        status_->setText(tr("Расчёт отменён."));
    else if (!r.ok)
        status_->setText(qs(translated("Variations", r.message.c_str())));
    else
        status_->setText(r.converged ? tr("Готово.") : tr("Готово; шаг не достиг заданной погрешности."));
    // Stored whatever the outcome: without ok, fill() and replot() empty the views. It must
    // precede the new maximum, because lowering that can change the trial mode's value and so call
    // replot() at once.
    result_ = r;
    // The modes come in pairs, normal and tangential, so ten entries allow trial modes 1 to 5. The
    // lower bound of 1 covers a result without modes.
    trialMode_->setMaximum(std::max<int>(1, static_cast<int>(result_.hamilton.modes.size() / 2)));
    fill();
    replot();
    // Sent last, so that whoever listens finds the table and the plot already up to date.
    emit ended();
}

namespace {

QString verdictLine(const QString& name, const PrincipleVariations& p, double tau, char sep) {
    // An unavailable principle has no focus or verdict to show, so its reason takes their place.
    if (!p.available) return name + QStringLiteral(": ") + qs(translated("Variations", p.why.c_str()));
    const QString focus = p.focus ? qs(plusMinusText(*p.focus, p.focusError, sep)) : VariationsWindow::tr("не найден");
    QString v;
    // The minimum is settled first; a saddle names the mode that lowers the action where one is
    // known.
    if (p.verdict.minimum)
        v = VariationsWindow::tr("τ < t*: истинный путь — минимум");
    else if (p.verdict.lowering)
        v = VariationsWindow::tr("τ > t*: седло — мода %1 уменьшает действие").arg(*p.verdict.lowering);
    else
        v = VariationsWindow::tr("τ > t*: седло");
    if (!p.verdict.agrees) v += VariationsWindow::tr(" (знаки показанных мод с этим не согласны)");
    (void)tau;
    return VariationsWindow::tr("%1: фокус t = %2 с; %3").arg(name, focus, v);
}

}  // namespace

void VariationsWindow::fill() {
    const VariationsResult& r = result_;
    // Clearing the summary and the rows keeps the numbers of an earlier study from standing under
    // a failure message, and from being copied.
    if (!r.ok) {
        summary_->clear();
        table_->setRowCount(0);
        return;
    }
    summary_->setText(tr("τ = %1 с, путь %2 м, E = %3 Дж").arg(qs(plusMinusText(r.tau, r.tauError, separator_)),
                                                           qs(roughNumber(r.length, separator_)),
                                                           qs(roughNumber(r.energy, separator_))) +
                      QStringLiteral("\n") + verdictLine(tr("Гамильтон (одинаковое время)"), r.hamilton, r.tau, separator_) +
                      QStringLiteral("\n") +
                      verdictLine(tr("Мопертюи (одинаковая энергия)"), r.maupertuis, r.tau, separator_));
    const int n = static_cast<int>(r.hamilton.modes.size() / 2);
    table_->setRowCount(n);
    const auto cell = [&](double v, double e) {
        auto* item = new QTableWidgetItem(qs(plusMinusText(v, e, separator_)));
        // Red only when the value is negative beyond its error: -5 ± 2 reaches -3 at most and
        // turns red, -1 ± 2 may be 1 and stays plain.
        if (v + e < 0) item->setForeground(QColor(180, 0, 0));
        return item;
    };
    for (int i = 0; i < n; ++i) {
        table_->setVerticalHeaderItem(i, new QTableWidgetItem(QStringLiteral("n = %1").arg(i + 1)));
        // Row i holds mode i + 1, whose pair lies at 2i and 2i + 1: the third row, i = 2, reads
        // entries 4 and 5.
        const VariationMode& normal = r.hamilton.modes[static_cast<std::size_t>(2 * i)];
        const VariationMode& tangent = r.hamilton.modes[static_cast<std::size_t>(2 * i + 1)];
        table_->setItem(i, 0, new QTableWidgetItem(qs(plusMinusText(normal.d1, normal.d1Error, separator_))));
        table_->setItem(i, 1, cell(normal.d2, normal.d2Error));
        table_->setItem(i, 2, cell(tangent.d2, tangent.d2Error));
        // This list has one entry a row, not two, and may be shorter than the table.
        if (r.maupertuis.available && static_cast<std::size_t>(i) < r.maupertuis.modes.size()) {
            const VariationMode& m = r.maupertuis.modes[static_cast<std::size_t>(i)];
            table_->setItem(i, 3, cell(m.d2, m.d2Error));
        } else {
            // The empty item replaces what an earlier study left here, since setting the row count
            // keeps the cells of rows that remain.
            table_->setItem(i, 3, new QTableWidgetItem(QString()));
        }
    }
}

void VariationsWindow::replot() {
    const VariationsResult& r = result_;
    std::vector<VariationsPlot::Series> series;
    std::vector<VariationsPlot::Mark> marks;
    // A list with nothing chosen has the index -1, which counts as the first view.
    const int view = std::max(0, view_->currentIndex());
    if (!r.ok) {
        // With no series the plot writes its own text for missing data.
        plot_->show({}, {}, QString(), QString(), false);
        return;
    }
    if (view == 0 || view == 1) {
        const PrincipleVariations& p = view == 0 ? r.hamilton : r.maupertuis;
        std::size_t c = 0;
        for (const VariationMode& m : p.modes) {
            // In the first view the tangential curves stop at n = 2. Five modes of both shapes
            // thus give 5 + 2 = 7 curves, fewer than the eight colours; the second view leaves
            // none out.
            if (m.shape != VariationShape::Normal && view == 0 && m.n > 2) continue;
            // The counter moves only for curves that are shown, so skipped ones use up no colour;
            // the ninth would start the colours again. All curves share the result's eps as their
            // x values.
            series.push_back({r.eps, m.curve, kColors[c++ % 8],
                              tr("n = %1, %2").arg(m.n).arg(m.shape == VariationShape::Normal ? tr("нормаль") : tr("касательная")),
                              m.shape == VariationShape::Tangent});
        }
        plot_->show(std::move(series), {}, tr("ε, м"), view == 0 ? tr("S(ε) − S(0), Дж·с") : tr("W(ε) − W(0), Дж·с"),
                    false);
        return;
    }
    if (view == 2) {
        // Each indicator over its largest magnitude, so that both fit one axis.
        const auto scaled = [](const std::vector<double>& v) {
            double m = 0;
            // A NaN never becomes the largest, since std::max keeps its first argument when the
            // comparison fails.
            for (double x : v) m = std::max(m, std::abs(x));
            std::vector<double> out;
            // The sign is kept: -4 and 2 become -1 and 0.5. Values whose largest magnitude is zero
            // pass unchanged, which avoids dividing by zero.
            for (double x : v) out.push_back(m > 0 ? x / m : x);
            return out;
        };
        // The flight and both foci, with room after the last of them.
        double until = r.tau;
        for (const auto& f : {r.hamilton.focus, r.maupertuis.focus})
            if (f) until = std::max(until, *f);
        // With a flight of 2 s and a single focus at 3 s the plot runs to 3.9 s.
        until *= 1.3;
        std::vector<double> t, det, spread;
        // Stops at the first later sample, so it relies on the times rising. The cut comes before
        // the scaling, so each curve's largest magnitude is that of the part shown.
        for (std::size_t i = 0; i < r.traceT.size() && r.traceT[i] <= until; ++i) {
            t.push_back(r.traceT[i]);
            det.push_back(r.traceDet[i]);
            spread.push_back(r.traceSpread[i]);
        }
        series.push_back({t, scaled(det), kColors[0], tr("det ∂x/∂v₀ (Гамильтон)")});
        series.push_back({t, scaled(spread), kColors[1], tr("разброс по нормали (Мопертюи)")});
        marks.push_back({r.tau, QStringLiteral("τ")});
        if (r.hamilton.focus) marks.push_back({*r.hamilton.focus, QStringLiteral("t*")});
        if (r.maupertuis.focus) marks.push_back({*r.maupertuis.focus, QStringLiteral("t*W")});
        plot_->show(std::move(series), std::move(marks), tr("t, с"), tr("показатель, доля наибольшего"), false);
        return;
    }
    const int n = trialMode_->value();
    // The trial path is bent by the last eps of the result, or by none when there is none.
    const double eps = r.eps.empty() ? 0 : r.eps.back();
    std::vector<double> x, y;
    series.push_back({r.pathX, r.pathY, Qt::black, tr("истинный путь")});
    // Fills x and y for the trial path, which is added after the true one and so drawn over it,
    // dashed.
    trialPath(r, VariedPrinciple::SameTime, n, VariationShape::Normal, eps, x, y);
    series.push_back({x, y, kColors[1], tr("пробный путь, n = %1, ε = %2 м").arg(n).arg(qs(roughNumber(eps, separator_))), true});
    plot_->show(std::move(series), {}, tr("x, м"), tr("y, м"), true);
}

void VariationsWindow::copy() const {
    // Taken from the label and the table and not from result_, so the clipboard holds the numbers
    // as they stand on screen.
    QGuiApplication::clipboard()->setText(summary_->text() + QStringLiteral("\n") + tableTsv(*table_));
}

bool VariationsWindow::exportCsv(const QString& path, CsvStyle style) {
    // Written from result_ and not from the table, so the chosen style decides the separators,
    // whatever the window uses. The path is first turned into the bytes the file system expects.
    const std::string reason = writeFileReplacing(QFile::encodeName(path).toStdString(), variationsCsv(result_, style));
    return toldWritten(*status_, main_, path, reason, tr("Таблица записана: %1").arg(path));
}

bool VariationsWindow::exportPng(const QString& path) {
    // Each side is raised to its minimum separately: a plot of 600 by 700 is written as 800 by
    // 700. It is drawn anew at that size, not stretched.
    const std::string reason = writePngFile(path, plot_->image(plot_->size().expandedTo(QSize(800, 500))));
    return toldWritten(*status_, main_, path, reason, tr("Рисунок записан: %1").arg(path));
}

void VariationsWindow::closeEvent(QCloseEvent* event) {
    // Closing asks a running study to stop but does not wait for it; finished() still puts the
    // window in order when the worker reports, or the destructor joins it.
    cancel();
    event->accept();
}

}  // namespace motus::qt
