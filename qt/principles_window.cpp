/*
 * Runs a family of guides (arcs, a straight line and the free flight) on a worker thread and shows
 * the quantities found for each as a plot, a table, exported files and a slide. compare() turns
 * the fields into a set-up, captures the main window's inputs, lists the guides and starts the
 * worker, which posts single rows to rowDone() and the whole result to finished(), so that widgets
 * are touched on the GUI thread alone. The result, its inputs and the free path's miss are kept
 * together and feed table, plot and slide. showRow() has to come before replot(), because it sets
 * the miss the plot is given. One drawing routine serves the screen, the pictures and the slide.
 */
#include "principles_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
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
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "model/run_warnings.h"
#include "model/translate.h"
#include "file_commands.h"
#include "export_file.h"

namespace motus::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The captions of the quantities, as the plot's axis and the table's heads
// say them.
QString quantityCaption(PrincipleQuantity q) {
    // No default label, so that a compiler can warn when a quantity is added without a caption. A
    // value outside the list falls through to the empty string below.
    switch (q) {
        case PrincipleQuantity::Time: return PrinciplesWindow::tr("время пути");
        case PrincipleQuantity::mV: return PrinciplesWindow::tr("∫m V ds");
        case PrincipleQuantity::TmU: return PrinciplesWindow::tr("∫(T − U) dt");
        case PrincipleQuantity::T: return PrinciplesWindow::tr("∫T dt");
        case PrincipleQuantity::TpU: return PrinciplesWindow::tr("∫(T + U) dt");
        case PrincipleQuantity::R2: return PrinciplesWindow::tr("∫R² dt");
        case PrincipleQuantity::V0: return PrinciplesWindow::tr("начальная скорость");
    }
    return {};
}

QString withUnit(PrincipleQuantity q) {
    // The caption is translated in the window's own context, the unit through the model's table
    // under "Principles"; a new quantity needs an entry in both.
    return quantityCaption(q) + QStringLiteral(", ") + QString::fromStdString(translated("Principles", quantityUnit(q)));
}

QString guideCaption(const PrincipleRow& row, char separator) {
    switch (row.kind) {
        case TrajectoryKind::Arc:
            return PrinciplesWindow::tr("дуга, X4 = %1").arg(qs(numberToText(row.x4, separator)));
        case TrajectoryKind::Straight: return PrinciplesWindow::tr("прямая");
        case TrajectoryKind::Free: return PrinciplesWindow::tr("свободный полёт");
    }
    return {};
}

}  // namespace

PrinciplesPlot::PrinciplesPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("principlesPlot"));
    // paintEvent() paints the whole rectangle white itself, so a background filled beforehand
    // would be wasted.
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Sizes are counted in line heights, so the plot grows with the user's font: a 16 px line gives at
// least 320 by 192 px, and sizeHint() then asks for 384 by 288.
QSize PrinciplesPlot::minimumSizeHint() const {
    const int h = fontMetrics().height();
    return {20 * h, 12 * h};
}

QSize PrinciplesPlot::sizeHint() const {
    const int h = fontMetrics().height();
    return {24 * h, 18 * h};
}

// Takes new data; it does not make the widget visible as the show() without arguments does. The
// plot keeps its own copy of the result, so the caller may change or drop its own afterwards.
// update() only schedules a paint, so several calls in a row, as when rows arrive quickly, can end
// in one repaint.
void PrinciplesPlot::show(const PrinciplesResult& r, PrincipleQuantity q, PrincipleAxis axis, bool relative,
                          char separator, std::optional<double> miss) {
    result_ = r;
    quantity_ = q;
    axis_ = axis;
    relative_ = relative;
    separator_ = separator;
    miss_ = miss;
    update();
}

QImage PrinciplesPlot::image(QSize size) const { return image(size, font()); }

QImage PrinciplesPlot::image(QSize size, const QFont& font) const {
    QImage img(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // draw() takes its text metrics from the painter, so the font must be set before the call;
    // margins, labels and legend all follow from it.
    p.setFont(font);
    draw(p, img.rect());
    return img;
}

void PrinciplesPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    draw(p, rect());
}

namespace {

// The done rows as points on the plot's y scale, relative to the free path
// when asked and the free path's value is no zero.
struct PlotPoints {
    // After plotPoints() these hold absolute values, or values on the relative scale when that
    // field below is set.
    std::vector<BarPoint> arcs;
    // Empty until the guide is done. The straight guide is never handed to the relative
    // conversion, so its y stays the absolute value that the legend prints.
    std::optional<BarPoint> free, straight;
    // Set only when the conversion took place; the axis ticks, the y caption and the span's limits
    // look at this and not at the user's wish.
    std::optional<SignedLog> relative;
};

PlotPoints plotPoints(const PrinciplesResult& result, PrincipleQuantity quantity, bool byX4, bool relative) {
    const int qi = static_cast<int>(quantity);
    PlotPoints out;
    for (const PrincipleRow& row : result.rows) {
        // Rows still waiting, failed, cancelled or unreachable have no value to plot, so the curve
        // grows as rows come in.
        if (!row.done()) continue;
        const double x = byX4 ? row.x4 : row.apex;
        // A row without an error estimate is plotted with an error of zero.
        const BarPoint pt = barPoint(x, row.values[qi], row.errors[qi].value_or(0));
        if (row.kind == TrajectoryKind::Arc) out.arcs.push_back(pt);
        // The free path has no X4. On that axis its x is a filler zero, which plotFrame() leaves
        // out of the span and drawFreePath() does not mark.
        if (row.kind == TrajectoryKind::Free) out.free = BarPoint{byX4 ? 0 : row.apex, pt.y, pt.lo, pt.hi};
        if (row.kind == TrajectoryKind::Straight) out.straight = pt;
    }
    // Only after the loop, when all arcs are collected and the free path is known wherever it
    // stood among the rows. The free value is the divisor, so with a zero, or with no finished
    // free path, the plot stays absolute.
    if (relative && out.free && out.free->y != 0) out.relative = toRelative(out.arcs, *out.free);
    return out;
}

// The plot's frame in the area, and the value-to-pixel scales of its axes.
struct PlotFrame {
    QRect area, plot;
    int line;
    PixelScale px, py;
};

PlotFrame plotFrame(const PlotPoints& pts, bool byX4, QRect area, QRect plot, int line) {
    Span x, y;
    for (const BarPoint& q : pts.arcs) {
        // The x span takes the points, the y span the ends of the error bars, so that no bar is
        // cut by the frame.
        x.take(q.x);
        y.take(q.lo, q.hi);
    }
    if (pts.free) {
        // Taking the filler zero of the X4 axis would stretch the span to the origin and squeeze
        // the arcs together.
        if (!byX4) x.take(pts.free->x);
        y.take(pts.free->lo, pts.free->hi);
    }
    x = shownSpan(x, 1, 0, 0.03);
    y = shownSpan(y, pts.relative ? 1e-9 : 1.0, 1e-6, 0.05);
    // Pixel rows grow downwards, values upwards: the y scale therefore starts at the plot's bottom
    // and runs over the negative height, putting the smallest value shown at the bottom.
    return {area, plot, line, {x, static_cast<double>(plot.left()), static_cast<double>(plot.width())},
            {y, static_cast<double>(plot.bottom()), -static_cast<double>(plot.height())}};
}

// The frame and the ticks with their labels, the x axis in km; the y
// labels top to bottom into yTicks.
void drawAxes(QPainter& p, const PlotFrame& f, const PlotPoints& pts, char separator, QStringList& yTicks) {
    const QRect& plot = f.plot;
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    // Both steps are also handed to tickLabel(), along with the values they belong to.
    const double sx = tickStep(f.px.span.width(), 6), sy = tickStep(f.py.span.width(), 6);
    for (const double x : tickValues(f.px.span, sx)) {
        // Value and step are both divided by 1000 for the label: a tick at 150000 m with a step of
        // 50000 m is written as 150 with a step of 50. The mark itself is placed by the value in
        // metres.
        const QPointF a(f.px(x), plot.bottom());
        p.drawLine(a, a - QPointF(0, 4));
        // A box of 160 px around the tick centres the label on it whatever its length.
        p.drawText(QRectF(a.x() - 80, plot.bottom() + 2, 160, f.line), Qt::AlignHCenter | Qt::AlignTop,
                   qs(tickLabel(x / 1000, sx / 1000, separator)));
    }
    // Shared by the absolute and the relative scale: y is a value on the plot's scale, t the text
    // to show, which on the relative scale is not simply that number.
    const auto yTick = [&](double y, const QString& t) {
        const QPointF a(plot.left(), f.py(y));
        p.drawLine(a, a + QPointF(4, 0));
        // Prepending reverses the order in which the ticks are made, so the list reads from the
        // top of the plot to its bottom.
        yTicks.prepend(t);
        p.drawText(QRectF(f.area.left(), a.y() - f.line / 2.0, plot.left() - f.area.left() - 4, f.line),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    };
    if (pts.relative) {
        // Positions are on the transformed scale, while the texts come ready from
        // signedLogTicks(); formatting the position itself would show a number of the wrong scale.
        for (const Tick& t : signedLogTicks(*pts.relative, f.py.span)) yTick(t.at, qs(t.text));
    } else {
        for (const double y : tickValues(f.py.span, sy)) yTick(y, qs(tickLabel(y, sy, separator)));
    }
}

void drawCaptions(QPainter& p, const PlotFrame& f, const QFontMetrics& fm, const QString& xCaption,
                  const QString& yCaption) {
    const QRect& area = f.area;
    // Starts one line and 4 px below the frame, clear of the tick labels, which take one line from
    // 2 px below it.
    p.drawText(QRect(area.left(), f.plot.bottom() + f.line + 4, area.width(), f.line), Qt::AlignHCenter,
               fm.elidedText(xCaption, Qt::ElideRight, area.width()));
    p.drawText(QRect(area.left() + f.line / 2, area.top() + 2, area.width() - f.line, f.line), Qt::AlignLeft,
               fm.elidedText(yCaption, Qt::ElideRight, area.width() - f.line));
}

const QColor kFreeColour(200, 30, 30), kArcColour(20, 60, 200);

// The free path: a horizontal line, and its own point at its highest point;
// how far it missed the end point beside the line.
void drawFreePath(QPainter& p, const PlotFrame& f, const BarPoint& free, bool byX4, std::optional<double> miss,
                  char separator) {
    const double y = f.py(free.y);
    // Dotted when the path missed the end point, dashed when there is no miss to tell, so the two
    // cases differ even without the text.
    p.setPen(QPen(kFreeColour, 1.5, miss ? Qt::DotLine : Qt::DashLine));
    p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
    // Only the axis of highest points has a place for the free path; by X4 the line across the
    // plot is all there is.
    if (!byX4) {
        p.setPen(kFreeColour);
        p.setBrush(kFreeColour);
        p.drawEllipse(QPointF(f.px(free.x), y), 4, 4);
    }
    // The note goes to the side of the line that has more room. With a plot from 52 to 352 px and
    // 16 px text, a line at 300 puts it above, from 282, and a line at 100 puts it below, from
    // 102; it thus stays off the frame when the line runs near an edge.
    if (miss)
        p.drawText(QRectF(f.plot.left() + 6, y + (y > f.plot.center().y() ? -f.line - 2 : 2), f.plot.width() - 12, f.line),
                   Qt::AlignRight,
                   PrinciplesWindow::tr("свободный путь: мимо конечной точки на %1 км")
                       .arg(qs(roughNumber(*miss / 1000, separator))));
}

// The arcs: a line through them by x, each with its error bar where the
// largest is larger than a pixel. Whether the bars were drawn.
bool drawArcs(QPainter& p, const PlotFrame& f, const std::vector<BarPoint>& arcs) {
    // The longest half bar, in pixels, decides for all arcs at once; with no arcs it stays 0 and
    // no bars are reported, which also picks the legend's text.
    double bars = 0;
    for (const BarPoint& q : arcs) bars = std::max(bars, f.py.pixels((q.hi - q.lo) / 2));
    const bool barsVisible = bars >= 1;
    p.setPen(QPen(kArcColour, 1.5));
    // drawFreePath() may leave its red brush in the painter; without this reset the arcs' squares
    // would be filled with it.
    p.setBrush(Qt::NoBrush);
    // Sorted in a copy, since the arcs come in the order of the rows and their highest points need
    // not rise in that order; joined unsorted, the line could run back and forth.
    std::vector<BarPoint> sorted = arcs;
    std::sort(sorted.begin(), sorted.end(), [](const BarPoint& a, const BarPoint& b) { return a.x < b.x; });
    // Starting at 1 and looking back draws nothing for no arcs or a single one, and needs no
    // size() - 1, which would wrap round on an empty list.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        p.drawLine(QPointF(f.px(sorted[i - 1].x), f.py(sorted[i - 1].y)), QPointF(f.px(sorted[i].x), f.py(sorted[i].y)));
    for (const BarPoint& q : arcs) {
        const QPointF c(f.px(q.x), f.py(q.y));
        // The caps reach 4 px to each side, a little beyond the 6 px square, so that they can be
        // told from it on short bars.
        if (barsVisible) {
            const double top = f.py(q.hi), bottom = f.py(q.lo);
            p.drawLine(QPointF(c.x(), top), QPointF(c.x(), bottom));
            p.drawLine(QPointF(c.x() - 4, top), QPointF(c.x() + 4, top));
            p.drawLine(QPointF(c.x() - 4, bottom), QPointF(c.x() + 4, bottom));
        }
        p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    }
    return barsVisible;
}

// The legend, a line under the caption; the straight guide's value in it.
void drawLegend(QPainter& p, const PlotFrame& f, const QFontMetrics& fm, bool barsVisible,
                const std::optional<BarPoint>& straight, char separator) {
    // Says outright when the bars were left out, so that their absence is not read as an error
    // that was never estimated.
    const QString arcText = barsVisible ? PrinciplesWindow::tr("дуги (с погрешностью)")
                                        : PrinciplesWindow::tr("дуги (погрешность меньше точки)");
    int lx = f.area.left() + f.line;
    const int ly = f.area.top() + f.line + 4 + f.line / 2;
    p.setPen(kArcColour);
    // Drawn as an outline like the arcs' own squares, because drawArcs() left the painter without
    // a brush; the legend has to come after it.
    p.drawRect(QRectF(lx - 3, ly - 3, 6, 6));
    p.drawText(lx + 8, ly + fm.ascent() / 2 - 1, arcText);
    // Steps past the gap of 8 px, the text and two line heights; the dash sample then begins 10 px
    // left of the new position.
    lx += 8 + fm.horizontalAdvance(arcText) + 2 * f.line;
    p.setPen(QPen(kFreeColour, 1.5, Qt::DashLine));
    p.drawLine(lx - 10, ly, lx + 4, ly);
    p.setPen(kFreeColour);
    QString freeText = PrinciplesWindow::tr("свободный полёт");
    if (straight) {
        // A step of a millionth of the value gives the label its digits: for 2500 it is 0.0025.
        // The tiny lower limit keeps the step above zero when the value itself is zero.
        const double step = std::max(std::fabs(straight->y) * 1e-6, 1e-300);
        freeText += PrinciplesWindow::tr("; прямая: %1").arg(qs(tickLabel(straight->y, step, separator)));
    }
    // The second entry takes what width is left and is shortened to it, so a long translation does
    // not run out of the area.
    p.drawText(lx + 8, ly + fm.ascent() / 2 - 1, fm.elidedText(freeText, Qt::ElideRight, f.area.right() - lx - 8));
}

}  // namespace

void PrinciplesPlot::draw(QPainter& p, QRect area) const {
    // Cleared before the early returns, so that a plot too small or without data does not go on
    // reporting the bars, gap and ticks of an earlier drawing.
    barsVisible_ = false;
    gapPixels_ = 0;
    yTicks_.clear();
    const QFontMetrics fm(p.font());
    const int line = fm.height();
    const bool byX4 = axis_ == PrincipleAxis::X4;
    const PlotPoints pts = plotPoints(result_, quantity_, byX4, relative_);
    // Room for the tick labels on the left, the axis caption below, the
    // caption and the legend on top.
    const int left = fm.horizontalAdvance(QStringLiteral("-8,888888E-88")) + line / 2;
    // Three lines on top hold caption and legend, three below the tick labels and the axis
    // caption. With a 16 px line in an area starting at 0 the caption takes 2 to 18, the legend is
    // centred at 28 and the frame begins at 52.
    const QRect plot = area.adjusted(left, 3 * line + 4, -line, -3 * line);
    // Below this size the frame would have no room for anything; the area is left as the caller
    // filled it.
    if (plot.width() < 20 || plot.height() < 20) return;
    // The straight guide alone does not make a plot: it only adds its value to the legend and
    // would leave the axes without a span.
    if (pts.arcs.empty() && !pts.free) {
        p.drawText(area, Qt::AlignCenter, PrinciplesWindow::tr("нет данных"));
        return;
    }
    const PlotFrame f = plotFrame(pts, byX4, area, plot, line);
    drawAxes(p, f, pts, separator_, yTicks_);
    // Asks the points and not relative_: when the conversion was not possible the values are
    // absolute, and the caption has to say so.
    const QString yCaption = pts.relative ? PrinciplesWindow::tr("(%1 − свободного пути) / свободного пути, логарифмическая шкала")
                                                .arg(quantityCaption(quantity_))
                                          : withUnit(quantity_);
    const QString xCaption = byX4 ? PrinciplesWindow::tr("абсцисса центра дуги X4, км")
                                  : PrinciplesWindow::tr("наибольшая высота над поверхностью источника 2, км");
    drawCaptions(p, f, fm, xCaption, yCaption);
    // Drawn before the arcs, so that where they meet the arcs stay on top.
    if (pts.free) drawFreePath(p, f, *pts.free, byX4, miss_, separator_);
    barsVisible_ = drawArcs(p, f, pts.arcs);
    // Measured on the scaled values, so it tells whether the free path can be told from its
    // nearest arc in this very picture. Both must be there; otherwise the gap stays 0.
    if (pts.free && !pts.arcs.empty()) {
        // How near the free path's line comes to an arc, in pixels.
        double nearest = INFINITY;
        for (const BarPoint& q : pts.arcs) nearest = std::min(nearest, std::fabs(f.py(q.y) - f.py(pts.free->y)));
        gapPixels_ = nearest;
    }
    drawLegend(p, f, fm, barsVisible_, pts.straight, separator_);
}

PrinciplesWindow::PrinciplesWindow(Window& main) : main_(main), separator_(main.decimalSeparator()) {
    setObjectName(QStringLiteral("PrinciplesWindow"));
    setWindowTitle(tr("Принципы"));

    // Made in the order the Tab key goes through them.
    makeSetupFields();
    makeRunControls();
    plot_ = new PrinciplesPlot(this);
    // Needs the fields and the plot, which it fills and redraws, but not the table. The signals
    // are connected only later, so these first values set off none of the window's own slots.
    setSetup(PrinciplesSetup{});
    makeTable();
    makeExportButtons();
    layOut();
    showStatement();
    connectSignals();
    resize(1100, 640);
}

// The comparison, the arcs and the tolerance; the statement of the principle;
// what the plot shows.
void PrinciplesWindow::makeSetupFields() {
    principle_ = new QComboBox(this);
    // The order of the items is fixed: chosenPrinciple() and setSetup() take index 1 as the same
    // time and index 0 as the same energy.
    principle_->addItem(tr("одинаковая энергия (Мопертюи)"));
    principle_->addItem(tr("одинаковое время (Гамильтон)"));
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    count_ = new QSpinBox(this);
    count_->setRange(1, kMaxArcs);
    tolerance_ = new QComboBox(this);
    // The text is for the eye; the number itself travels as item data, which typedSetup() reads
    // and setSetup() compares, so the text is never parsed back.
    for (int e = kToleranceDigitsMin; e <= kToleranceDigitsMax; ++e) tolerance_->addItem(QStringLiteral("1E-%1").arg(e), std::pow(10.0, -e));
    statement_ = new QLabel(this);
    statement_->setObjectName(QStringLiteral("statement"));
    statement_->setWordWrap(true);
    quantity_ = new QComboBox(this);
    // Added in the order of the enumeration, so an item's index is the quantity's number; the
    // casts between the two elsewhere rest on this.
    for (int q = 0; q < kQuantityCount; ++q) quantity_->addItem(withUnit(static_cast<PrincipleQuantity>(q)));
    quantity_->setCurrentIndex(static_cast<int>(principleQuantity(Principle::SameEnergy)));
    axis_ = new QComboBox(this);
    // The order matters here too: chosenAxis() and setSetup() take index 1 as the highest point.
    axis_->addItem(tr("по X4 (центр дуги)"));
    axis_->addItem(tr("по наибольшей высоте"));
    relative_ = new QCheckBox(this);
    relative_->setText(tr("относительно свободного пути"));
    relative_->setToolTip(tr("(значение − значение свободного пути) / значение свободного пути: разница в 1E-4 "
                             "занимает весь рисунок"));
}

// The start and the cancel of a family, its status and its progress.
void PrinciplesWindow::makeRunControls() {
    compare_ = new QPushButton(tr("Сравнить"), this);
    cancel_ = new QPushButton(tr("Отмена"), this);
    // Usable only during a run: compare() enables it, cancel() and finished() disable it.
    cancel_->setEnabled(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setVisible(false);
}

// A row a guide, a column for the highest point and one a quantity.
void PrinciplesWindow::makeTable() {
    // Column 0 is the highest point, so quantity q stands in column q + 1, in the heads as in
    // showRow().
    table_ = new QTableWidget(0, kQuantityCount + 1, this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    fillHeads();
}

void PrinciplesWindow::makeExportButtons() {
    csv_ = new QPushButton(tr("CSV…"), this);
    png_ = new QPushButton(tr("PNG…"), this);
    copyButton_ = new QPushButton(tr("Копировать"), this);
    slide_ = new QPushButton(tr("Сохранить слайд…"), this);
    slide_->setObjectName(QStringLiteral("slide"));
    slide_->setToolTip(tr("Один рисунок PNG 1920×1080 для проектора: сравнение, допуск, график и таблица"));
    // In a dialog an auto-default button is pressed by Enter in a field; switched off, finishing a
    // number with Enter starts nothing. The list includes the run's buttons, so makeRunControls()
    // must have made them already.
    for (QPushButton* b : {compare_, cancel_, csv_, png_, copyButton_, slide_}) b->setAutoDefault(false);
}

// From the top: the set-up, the statement, the plot's choices, the plot
// beside the table, the progress, the status and the exports.
void PrinciplesWindow::layOut() {
    QGridLayout* setupRows = makeSetupRows();
    auto* plotRow = new QHBoxLayout;
    plotRow->addWidget(new QLabel(tr("величина"), this));
    plotRow->addWidget(quantity_);
    plotRow->addWidget(axis_);
    plotRow->addWidget(relative_);
    plotRow->addStretch();
    QHBoxLayout* exports = makeExportRow();
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(plot_);
    split->addWidget(table_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // Neither side can be dragged away to nothing, so the plot or the table is not lost from sight
    // by accident.
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(setupRows);
    layout->addWidget(statement_);
    layout->addLayout(plotRow);
    // The only row with a stretch: additional height goes to the plot and the table, the rest keep
    // the height they need.
    layout->addWidget(split, 1);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addLayout(exports);
}

// Two lines of set-up, so that the window fits a screen at a large scale.
QGridLayout* PrinciplesWindow::makeSetupRows() {
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(tr("сравнение"), this), 0, 0);
    form->addWidget(principle_, 0, 1, 1, 3);
    form->addWidget(new QLabel(tr("погрешность"), this), 0, 4);
    form->addWidget(tolerance_, 0, 5);
    form->addWidget(compare_, 0, 6);
    form->addWidget(cancel_, 0, 7);
    form->addWidget(new QLabel(tr("X4 дуг от, м"), this), 1, 0);
    form->addWidget(from_, 1, 1);
    form->addWidget(new QLabel(tr("до, м"), this), 1, 2);
    form->addWidget(to_, 1, 3);
    form->addWidget(new QLabel(tr("дуг"), this), 1, 4);
    form->addWidget(count_, 1, 5);
    // Column 8 holds nothing; it takes up the spare width, so that the fields stay together on the
    // left.
    form->setColumnStretch(8, 1);
    return form;
}

// The exports below the results, always in sight.
QHBoxLayout* PrinciplesWindow::makeExportRow() {
    auto* exports = new QHBoxLayout;
    // The studies' pi, said where their numbers are shown.
    auto* piNote = new QLabel(QString::fromStdString(studiesPiNote()), this);
    piNote->setObjectName(QStringLiteral("piNote"));
    piNote->setWordWrap(true);
    // Only for the look: a disabled label is drawn greyed, as a footnote.
    piNote->setEnabled(false);
    exports->addWidget(piNote, 1);
    exports->addWidget(copyButton_);
    exports->addWidget(csv_);
    exports->addWidget(png_);
    exports->addWidget(slide_);
    return exports;
}

// Called last in the constructor, when all widgets exist and hold their first values. The limits
// of the arcs, their count and the tolerance only announce an edit, since they count from the next
// comparison on; what changes the view of the present results also redraws the plot.
void PrinciplesWindow::connectSignals() {
    connect(from_, &QLineEdit::textChanged, this, &PrinciplesWindow::setupEdited);
    connect(to_, &QLineEdit::textChanged, this, &PrinciplesWindow::setupEdited);
    connect(count_, &QSpinBox::valueChanged, this, &PrinciplesWindow::setupEdited);
    connect(tolerance_, &QComboBox::currentIndexChanged, this, &PrinciplesWindow::setupEdited);
    connect(principle_, &QComboBox::currentIndexChanged, this, [this] {
        // The quantity follows the comparison it is about.
        {
            // The quantity's own change would redraw and announce an edit as well. Blocked within
            // these braces, one choice of a comparison gives one redraw and one setupEdited(),
            // both after the quantity is in place.
            const QSignalBlocker block(quantity_);
            quantity_->setCurrentIndex(static_cast<int>(
                principleQuantity(chosenPrinciple())));
        }
        showStatement();
        replot();
        emit setupEdited();
    });
    connect(compare_, &QPushButton::clicked, this, &PrinciplesWindow::compare);
    connect(cancel_, &QPushButton::clicked, this, &PrinciplesWindow::cancel);
    connect(copyButton_, &QPushButton::clicked, this, &PrinciplesWindow::copy);
    connect(csv_, &QPushButton::clicked, this, &PrinciplesWindow::askCsv);
    connect(png_, &QPushButton::clicked, this, &PrinciplesWindow::askPng);
    connect(slide_, &QPushButton::clicked, this, &PrinciplesWindow::askSlide);
    for (QComboBox* c : {quantity_, axis_}) {
        // Redraw first, then announce, so that a listener finds the plot already showing the new
        // choice.
        connect(c, &QComboBox::currentIndexChanged, this, &PrinciplesWindow::replot);
        connect(c, &QComboBox::currentIndexChanged, this, &PrinciplesWindow::setupEdited);
    }
    connect(relative_, &QCheckBox::toggled, this, &PrinciplesWindow::replot);
    connect(relative_, &QCheckBox::toggled, this, &PrinciplesWindow::setupEdited);
}

void PrinciplesWindow::showStatement() {
    statement_->setText(chosenPrinciple() == Principle::SameTime
                            ? tr("Гамильтон: при одинаковом времени пути действительное движение даёт "
                                 "стационарное (здесь наименьшее) значение ∫(T − U) dt")
                            : tr("Мопертюи: при одинаковой энергии действительное движение даёт стационарное "
                                 "значение ∫m V ds (укороченное действие; для долгого полёта — седло, а не "
                                 "минимум)"));
}

PrinciplesWindow::~PrinciplesWindow() {
    // The runs end at their next step; the rows posted to this window go with it.
    worker_.request_stop();
    // The worker's function uses this window, so it must have ended before the members go. The
    // thread is not joinable when no run was started or finished() has joined the last one, and
    // joining it then would throw.
    if (worker_.joinable()) worker_.join();
}

void PrinciplesWindow::fillHeads() {
    QStringList heads{tr("высота, м")};
    for (int q = 0; q < kQuantityCount; ++q) heads << withUnit(static_cast<PrincipleQuantity>(q));
    table_->setHorizontalHeaderLabels(heads);
}

// The comparison and the axis the combos show (their items in this order).
Principle PrinciplesWindow::chosenPrinciple() const {
    // With nothing selected the index is -1, which counts as the first item.
    return principle_->currentIndex() == 1 ? Principle::SameTime : Principle::SameEnergy;
}

PrincipleAxis PrinciplesWindow::chosenAxis() const {
    return axis_->currentIndex() == 1 ? PrincipleAxis::Apex : PrincipleAxis::X4;
}

// raise() and activateWindow() matter when the window is already open behind another one; show()
// alone would leave it there.
void PrinciplesWindow::open() {
    show();
    raise();
    activateWindow();
}

// Reads the fields without telling the user anything, so it can be asked while a number is half
// typed; setup() is the one that reports.
std::optional<PrinciplesSetup> PrinciplesWindow::typedSetup() const {
    PrinciplesSetup s;
    s.principle = chosenPrinciple();
    const ParsedNumber a = parseNumber(from_->text().toStdString()), b = parseNumber(to_->text().toStdString());
    if (a.status != ParseStatus::Ok || b.status != ParseStatus::Ok) return std::nullopt;
    s.x4From = a.value;
    s.x4To = b.value;
    s.count = count_->value();
    s.tolerance = tolerance_->currentData().toDouble();
    const int q = quantity_->currentIndex();
    // Set only when it is not the quantity the comparison is about. Such a set-up carries no
    // choice of its own, and setSetup() gets the one to show from shownQuantity().
    if (q >= 0 && q != static_cast<int>(principleQuantity(s.principle))) s.quantity = q;
    s.axis = chosenAxis();
    s.relative = relative_->isChecked();
    return s;
}

std::optional<PrinciplesSetup> PrinciplesWindow::setup() {
    const std::optional<PrinciplesSetup> s = typedSetup();
    if (!s) status_->setText(tr("X4 дуг: «от» и «до» должны быть числами в метрах."));
    return s;
}

void PrinciplesWindow::setSetup(const PrinciplesSetup& given) {
    // A copy, and one edit told when all fields hold it: the caller's set-up
    // may be the very one an edit updates.
    const PrinciplesSetup s = given;
    {
        // All eight fields stay silent until the block ends. Otherwise a listener would hear of a
        // mixture of old and new fields, and the change of the comparison would overwrite the
        // quantity.
        const QSignalBlocker a(principle_), b(from_), c(to_), d(count_), e(tolerance_), f(quantity_), g(axis_),
            h(relative_);
        principle_->setCurrentIndex(s.principle == Principle::SameTime ? 1 : 0);
        from_->setText(qs(numberToText(s.x4From, separator_)));
        to_->setText(qs(numberToText(s.x4To, separator_)));
        count_->setValue(s.count);
        // Compared by ratio and not for equality, because the same power of ten got in two ways
        // may differ in its last bits. If no item fits, the tolerance chosen before stays.
        for (int i = 0; i < tolerance_->count(); ++i)
            if (std::fabs(tolerance_->itemData(i).toDouble() / s.tolerance - 1) < 1e-9) tolerance_->setCurrentIndex(i);
        quantity_->setCurrentIndex(static_cast<int>(shownQuantity(s)));
        axis_->setCurrentIndex(s.axis == PrincipleAxis::Apex ? 1 : 0);
        relative_->setChecked(s.relative);
    }
    // The statement follows the choice however it was set.
    showStatement();
    replot();
    emit setupEdited();
}

void PrinciplesWindow::compare() {
    // Before the checks, so the window comes to the front even when a run is going on or the
    // fields cannot be read, and the user sees why nothing starts.
    open();
    if (running()) return;
    const auto s = setup();
    if (!s) return;
    // Taken here, on the GUI thread; the worker gets its own copy, so edits in the main window
    // during the run do not reach the calculation.
    const FormInputs inputs = captureInputs(main_);
    // Kept beside the result: showRow() and the slide judge the free path's miss by the inputs it
    // was computed from, not by what the form says later. Has to be set before the rows are shown
    // below.
    inputs_ = inputs;
    // Otherwise the plot would show the last run's miss until the new free path is done.
    miss_.reset();
    result_ = PrinciplesResult{};
    result_.setup = *s;
    // The guides are listed before anything is computed, so the table shows the whole family at
    // once and rowDone() only fills in places.
    result_.rows = principleGuides(*s);
    done_ = 0;
    // Before showRow(), as the table takes items only for rows it has.
    table_->setRowCount(static_cast<int>(result_.rows.size()));
    for (std::size_t i = 0; i < result_.rows.size(); ++i) showRow(i);
    progress_->setRange(0, static_cast<int>(result_.rows.size()));
    progress_->setValue(0);
    progress_->setVisible(true);
    compare_->setEnabled(false);
    cancel_->setEnabled(true);
    status_->setText(tr("Идёт расчёт семейства…"));
    replot();
    // The thread hands its own stop token to the function, so request_stop() in cancel() and in
    // the destructor reaches comparePrinciples(). Inputs and set-up are captured by value; of the
    // window itself the worker uses only the address to post to.
    worker_ = std::jthread([this, inputs, s = *s](std::stop_token stop) {
        PrinciplesResult r = comparePrinciples(inputs, s, stop, [this](std::size_t i, const PrincipleRow& row) {
            // Widgets may be used on the GUI thread only, so the row is copied into a call queued
            // there.
            QMetaObject::invokeMethod(this, [this, i, row] { rowDone(i, row); }, Qt::QueuedConnection);
        });
        // The worker's last act, so the join in finished() has next to nothing to wait for.
        QMetaObject::invokeMethod(this, [this, r = std::move(r)] { finished(r); }, Qt::QueuedConnection);
    });
    emit started();
}

void PrinciplesWindow::cancel() {
    if (!running()) return;
    // Only a request: the run ends when the calculation notices it. "Compare" stays disabled until
    // finished() arrives, so no second run can be started with the button meanwhile.
    worker_.request_stop();
    cancel_->setEnabled(false);
    status_->setText(tr("Отмена…"));
}

void PrinciplesWindow::rowDone(std::size_t i, const PrincipleRow& row) {
    // An index beyond the family on show is dropped and not written past the end.
    if (i >= result_.rows.size()) return;
    result_.rows[i] = row;
    // Counts arrivals and does not use the index, so the bar moves forward in whatever order the
    // rows come.
    progress_->setValue(static_cast<int>(++done_));
    // Before replot(): when this is the free path's row, the miss is set here and the plot needs
    // it.
    showRow(i);
    replot();
}

void PrinciplesWindow::finished(const PrinciplesResult& r) {
    worker_.join();
    // The complete result takes the place of the rows gathered one by one; all are then shown
    // again with their final status, which also settles the miss once more.
    result_ = r;
    for (std::size_t i = 0; i < result_.rows.size(); ++i) showRow(i);
    progress_->setVisible(false);
    compare_->setEnabled(true);
    cancel_->setEnabled(false);
    int failed = 0;
    // The comparison adds 1 for a failed row and 0 for another. Unreachable guides are not counted
    // as failures; the table names them.
    for (const PrincipleRow& row : r.rows) failed += row.status == PrincipleRow::Status::Failed;
    if (r.cancelled)
        status_->setText(tr("Расчёт отменён."));
    else if (failed > 0)
        status_->setText(tr("Готово; направляющих с ошибкой: %1 (подробности в подсказке строки).").arg(failed));
    else
        status_->setText(tr("Готово."));
    // Added to the message chosen above, so a count of failures is not lost. A cancelled run gets
    // no such advice.
    if (miss_ && !r.cancelled)
        status_->setText(status_->text() + QStringLiteral(" ") +
                         tr("Свободный путь кончается в %1 км от конечной точки (Xk; Yk), дальше %2 % расстояния от "
                            "начальной: VX, VY не ведут в конечную точку, и сравнение с дугами не честно. Измените "
                            "VX, VY (или Xk, Yk), чтобы свободный путь пришёл в конечную точку.")
                             .arg(qs(roughNumber(*miss_ / 1000, separator_)))
                             .arg(qs(roughNumber(kPathEndShare * 100, separator_))));
    replot();
    emit ended();
}

void PrinciplesWindow::showRow(std::size_t i) {
    const PrincipleRow& row = result_.rows[i];
    const int r = static_cast<int>(i);
    // Messages are kept untranslated in the row and translated only when shown.
    QString tip = row.message.empty() ? QString() : qs(translated("Principles", row.message.c_str()));
    QString caption = guideCaption(row, separator_);
    const std::optional<double> miss = missedEnd(inputs_, row);
    // Set by the free path's row alone, and set to nothing when that path did reach the end point,
    // so that a warning does not outlive its cause.
    if (row.kind == TrajectoryKind::Free && row.done()) miss_ = miss;
    // The miss matters more to the reader than the row's own message and takes its place in the
    // tooltip.
    if (miss) {
        caption += tr(" — мимо конечной точки");
        tip = tr("Свободный путь кончается в %1 км от конечной точки (Xk; Yk): VX, VY не ведут в конечную точку")
                  .arg(qs(roughNumber(*miss / 1000, separator_)));
    }
    // The table owns the items it is given and deletes the one it replaces, so showing a row again
    // needs no clean-up.
    auto* head = new QTableWidgetItem(caption);
    if (!tip.isEmpty()) head->setToolTip(tip);
    if (miss) head->setForeground(QColor(176, 0, 0));
    table_->setVerticalHeaderItem(r, head);
    table_->setItem(r, 0, new QTableWidgetItem(row.done() ? qs(numberToText(row.apex, separator_)) : QString()));
    for (int q = 0; q < kQuantityCount; ++q) {
        QString text;
        // Only a finished row has numbers; the other states repeat one word in each quantity's
        // column, and a waiting row stays blank.
        switch (row.status) {
            case PrincipleRow::Status::Done:
                text = qs(principleCell(row, static_cast<PrincipleQuantity>(q), separator_));
                break;
            case PrincipleRow::Status::Unreachable: text = tr("недостижимо"); break;
            case PrincipleRow::Status::Failed: text = tr("ошибка"); break;
            case PrincipleRow::Status::Cancelled: text = tr("отменено"); break;
            case PrincipleRow::Status::Pending: break;
        }
        auto* item = new QTableWidgetItem(text);
        if (!tip.isEmpty()) item->setToolTip(tip);
        if (miss) item->setBackground(QColor(255, 225, 225));
        table_->setItem(r, q + 1, item);
    }
}

void PrinciplesWindow::replot() {
    // The index is -1 when nothing is selected; taking at least 0 keeps the cast within the
    // quantities.
    plot_->show(result_, static_cast<PrincipleQuantity>(std::max(0, quantity_->currentIndex())),
                chosenAxis(), relative_->isChecked(), separator_,
                miss_);
}

void PrinciplesWindow::copy() const {
    QGuiApplication::clipboard()->setText(qs(principlesTsv(result_, separator_)));
}

bool PrinciplesWindow::exportCsv(const QString& path, CsvStyle style) {
    // encodeName() gives the file name in the bytes the system expects, so a path with Cyrillic
    // letters survives the way through std::string.
    const std::string reason = writeFileReplacing(QFile::encodeName(path).toStdString(),
                                                  principlesCsv(result_, style, std::time(nullptr)));
    return toldWritten(*status_, main_, path, reason, tr("Таблица записана: %1").arg(path));
}

bool PrinciplesWindow::exportPng(const QString& path) {
    // Each side is raised to its minimum by itself: a plot of 640 by 700 px is written as 800 by
    // 700. A small window thus still gives a legible picture, and a large one keeps its size.
    return writePng(path, plot_->image(plot_->size().expandedTo(QSize(800, 500))));
}

bool PrinciplesWindow::writePng(const QString& path, const QImage& img) {
    const std::string reason = writePngFile(path, img);
    return toldWritten(*status_, main_, path, reason, tr("Рисунок записан: %1").arg(path));
}

QImage PrinciplesWindow::slide(QSize size) const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintSlide(p, size);
    return img;
}

QByteArray PrinciplesWindow::slideSvg(QSize size) const {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    QPainter p(&generator);
    // An SVG has no background of its own; without the fill a viewer would show its own colour
    // behind the slide.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    paintSlide(p, size);
    // The generator completes the document when painting ends; the bytes must not be returned
    // before that.
    p.end();
    return svg;
}

void PrinciplesWindow::paintSlide(QPainter& p, QSize size) const {
    // Text that reads from the back of a classroom: a 1080-line slide's
    // body at 22 px, its title at 40 px.
    const int unit = size.height() / 49;
    QFont body = font();
    body.setPixelSize(unit);
    QFont title = body;
    // Whole-number division: at 1080 lines the unit is 22 and the title 198 / 5 = 39 px. All sizes
    // here hang on the unit, so a slide of another height keeps its proportions.
    title.setPixelSize(unit * 9 / 5);
    title.setBold(true);
    const int margin = unit * 2;
    // What is left for the content, from which each part below cuts its share off the top. At 1920
    // by 1080 the margin is 44 and the area 1832 by 992.
    QRect area = QRect(QPoint(0, 0), size).adjusted(margin, margin, -margin, -margin);

    const Principle principle = chosenPrinciple();
    const PrincipleQuantity q = static_cast<PrincipleQuantity>(std::max(0, quantity_->currentIndex()));
    p.setFont(title);
    p.setPen(Qt::black);
    const QString heading = (principle == Principle::SameTime ? tr("Гамильтон: одинаковое время пути")
                                                              : tr("Мопертюи: одинаковая энергия")) +
                            QStringLiteral(" — ") + quantityCaption(q);
    const QFontMetrics tm(title);
    p.drawText(QRect(area.left(), area.top(), area.width(), tm.height()), Qt::AlignLeft,
               tm.elidedText(heading, Qt::ElideRight, area.width()));
    // setTop() moves the upper edge only, the bottom stays; the height left shrinks by what was
    // used.
    area.setTop(area.top() + tm.height() + unit / 2);
    p.setFont(body);
    const QFontMetrics bm(body);
    const QString setupLine = tr("погрешность %1; дуг: %2, X4 от %3 до %4 км")
                                  .arg(tolerance_->currentText())
                                  .arg(count_->value())
                                  .arg(qs(numberToText(result_.setup.x4From / 1000, separator_)))
                                  .arg(qs(numberToText(result_.setup.x4To / 1000, separator_)));
    const QRect statementRect(area.left(), area.top(), area.width(), bm.height() * 3);
    // Measures what the wrapped text really takes of the three lines reserved, so that a short
    // statement leaves more height for the plot and the table.
    const QRect used = p.boundingRect(statementRect, Qt::TextWordWrap, statement_->text() + QStringLiteral("\n") + setupLine);
    p.drawText(statementRect, Qt::TextWordWrap, statement_->text() + QStringLiteral("\n") + setupLine);
    area.setTop(used.bottom() + unit);

    // The plot on the left, the table of the quantity shown on the right.
    const int tableWidth = area.width() * 36 / 100;
    // With an area 1832 px wide the table gets 659, the gap 22 and the plot the remaining 1151.
    const QRect plotRect(area.left(), area.top(), area.width() - tableWidth - unit, area.height());
    // Never shown; it serves only to call draw(), which takes its font from the painter and its
    // size from the rectangle given. Being a widget, it ties the making of a slide to the GUI
    // thread.
    PrinciplesPlot plot;
    plot.show(result_, q, chosenAxis(), relative_->isChecked(),
              separator_, miss_);
    // Drawn, not pasted as a picture, so that an SVG slide keeps its lines.
    p.save();
    // draw() then works from the corner at 0, 0 as it does on screen, and the clip keeps it off
    // the table.
    p.translate(plotRect.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), plotRect.size()));
    p.fillRect(QRect(QPoint(0, 0), plotRect.size()), Qt::white);
    plot.draw(p, QRect(QPoint(0, 0), plotRect.size()));
    // Ends the shift and the clip, and drops the pens and brushes left by the plot.
    p.restore();
    p.setFont(body);
    QRect table(plotRect.right() + unit, area.top(), tableWidth, area.height());
    const int rows = static_cast<int>(result_.rows.size()) + 1;
    // Rows get their natural height or, in a large family, an equal share of what there is, so the
    // last row still fits. With 800 px for 41 rows, the head included, each gets 19.
    const int rowHeight = std::min(bm.height() + unit / 2, table.height() / std::max(1, rows));
    QFont small = body;
    // Smaller letters once a body line no longer fits the row: 19 px rows give 15 px text. It
    // never goes below 8 px.
    if (rowHeight < bm.height() + 2) small.setPixelSize(std::max(8, rowHeight - 4));
    p.setFont(small);
    const QFontMetrics sm(small);
    const int split = table.width() * 45 / 100;
    int y = table.top();
    p.setPen(Qt::black);
    p.drawText(QRect(table.left(), y, split, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, tr("направляющая"));
    // Shortened from the left, so that the unit at the end of the caption remains readable.
    p.drawText(QRect(table.left() + split, y, table.width() - split, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
               sm.elidedText(withUnit(q), Qt::ElideLeft, table.width() - split));
    y += rowHeight;
    p.drawLine(table.left(), y, table.right(), y);
    for (std::size_t i = 0; i < result_.rows.size(); ++i) {
        const PrincipleRow& row = result_.rows[i];
        const bool missed = missedEnd(inputs_, row).has_value();
        // A miss comes first: a free path that missed is dark red as in the window's table, one
        // that did not is the red of its line in the plot.
        p.setPen(missed ? QColor(176, 0, 0) : row.kind == TrajectoryKind::Free ? QColor(200, 30, 30) : QColor(Qt::black));
        QString caption = guideCaption(row, separator_);
        if (missed) caption += tr(" — мимо конечной точки");
        p.drawText(QRect(table.left(), y, split, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(caption, Qt::ElideRight, split));
        p.drawText(QRect(table.left() + split, y, table.width() - split, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   sm.elidedText(qs(principleCell(row, q, separator_)), Qt::ElideRight, table.width() - split));
        y += rowHeight;
    }
}

bool PrinciplesWindow::exportSlide(const QString& path) {
    // The ending of the name alone decides the format, in upper or lower case; anything but .svg
    // is written as PNG.
    if (!path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return writePng(path, slide());
    const QByteArray svg = slideSvg();
    // The length is passed along, so the bytes are not searched for a terminating zero; they
    // belong to svg, which lives until the function ends.
    const std::string reason = writeFileReplacing(QFile::encodeName(path).toStdString(),
                                                  std::string_view(svg.constData(), static_cast<std::size_t>(svg.size())));
    return toldWritten(*status_, main_, path, reason, tr("Рисунок записан: %1").arg(path));
}

void PrinciplesWindow::askSlide() {
    const QString name = chosenPrinciple() == Principle::SameTime ? QStringLiteral("slide-time.png") : QStringLiteral("slide-energy.png");
    const QString path = QFileDialog::getSaveFileName(this, tr("Сохранить слайд"), QDir(dialogFolder()).filePath(name),
                                                      tr("Рисунок PNG (*.png)") + QStringLiteral(";;") +
                                                          tr("Рисунок SVG (*.svg)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) return;
    // Before the writing, so the folder is remembered even when the file cannot be written.
    rememberDialogFolder(path);
    exportSlide(path);
}

void PrinciplesWindow::askCsv() {
    const QString semicolon = tr("CSV, точка с запятой и десятичная запятая (*.csv)");
    const QString comma = tr("CSV, запятая и десятичная точка (*.csv)");
    // What a spreadsheet of the user's locale opens directly comes first.
    QString selected = separator_ == ',' ? semicolon : comma;
    // The last argument works both ways: it preselects the filter for the user's separator and
    // returns the one chosen, which decides the style below.
    const QString path = QFileDialog::getSaveFileName(this, tr("Записать таблицу"),
                                                      QDir(dialogFolder()).filePath(QStringLiteral("principles.csv")),
                                                      semicolon + QStringLiteral(";;") + comma, &selected);
    if (path.isEmpty()) return;
    rememberDialogFolder(path);
    exportCsv(path, selected == comma ? CsvStyle::CommaPoint : CsvStyle::SemicolonComma);
}

void PrinciplesWindow::askPng() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Записать рисунок"),
                                                      QDir(dialogFolder()).filePath(QStringLiteral("principles.png")),
                                                      tr("Рисунок PNG (*.png)"));
    if (path.isEmpty()) return;
    rememberDialogFolder(path);
    exportPng(path);
}

void PrinciplesWindow::closeEvent(QCloseEvent* event) {
    // Nobody would see the results.
    cancel();
    event->accept();
}

}  // namespace motus::qt
