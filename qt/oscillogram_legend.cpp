/*
 * Builds the text, size and drawing of a colour legend for a set of traces, shows it as a child
 * widget over the plot, and composes both plots' pictures for saving. One measuring function
 * serves the widget, the painting and the oscillogram picture, so the frame always fits the lines
 * inside it. The widget keeps a copy of the traces; a timer, the plot's resize and font events,
 * and its own font change all lead to one refresh that measures, places and repaints it.
 */
#include "oscillogram_legend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

#include "form1.h"
#include "plot_surface.h"

namespace motus::qt {

namespace {

// The length is passed on because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kPad = 3;
constexpr int kSwatch = 18;

// A colour's second, third and fourth quantities in the legend.
constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

QColor qcolor(Color c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// An entry whose `shared` is 0 is the first of its colour and stands alone. Any other looks
// through `all` for that first one, and stays without the addition if it is not there.
QString legendEntry(const Trace& t, const std::vector<Trace>& all) {
    QString text = qs(t.name) + QStringLiteral(", ") + QCoreApplication::translate("Quantities", std::string(t.unit).c_str());
    if (t.shared == 0) return text;
    for (const Trace& first : all)
        if (first.color == t.color && first.shared == 0) return text + QCoreApplication::translate("OscillogramLegend", " — цвет как у ") + qs(first.name);
    return text;
}

QSize legendSize(const std::vector<Trace>& traces, const QFont& font) {
    if (traces.empty()) return {};
    const QFontMetrics fm(font);
    int width = 0;
    for (const Trace& t : traces) width = std::max(width, fm.boundingRect(legendEntry(t, traces)).width());
    // Room for the last glyph's overhang, which the advance leaves out.
    width += fm.averageCharWidth();
    // With three traces, a font height of 16 and a text width of 107 this gives 3 + 18 + 3 + 107 +
    // 3 = 134 by 3 + 48 + 3 = 54.
    return QSize(kPad + kSwatch + kPad + width + kPad, kPad + static_cast<int>(traces.size()) * fm.height() + kPad);
}

void paintLegend(QPainter& p, QPoint at, const std::vector<Trace>& traces, const QFont& font) {
    if (traces.empty()) return;
    p.save();
    p.setFont(font);
    const QFontMetrics fm(font);
    const QRect box(at, legendSize(traces, font));
    p.fillRect(box, QColor(255, 255, 255, 220));
    p.setPen(QColor(160, 160, 160));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one; otherwise the widget would clip them.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    int y = at.y() + kPad;
    for (const Trace& t : traces) {
        const int mid = y + fm.height() / 2;
        // The index stops at the last style: `shared` 2 gives the dotted line, 4 and above all
        // give dash-dot-dot.
        QPen pen(qcolor(t.color), 2, kStyles[std::min<std::size_t>(static_cast<std::size_t>(t.shared), std::size(kStyles) - 1)]);
        p.setPen(pen);
        p.drawLine(at.x() + kPad, mid, at.x() + kPad + kSwatch, mid);
        p.setPen(Qt::black);
        // Text drawn at a point stands on its baseline, hence the ascent added to the line's top.
        p.drawText(QPoint(at.x() + kPad + kSwatch + kPad, y + fm.ascent()), legendEntry(t, traces));
        y += fm.height();
    }
    p.restore();
}

OscillogramLegend::OscillogramLegend(const Window& window, PlotSurface& plot) : QWidget(&plot), window_(window) {
    // Clicks and tooltips are the plot's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    plot.installEventFilter(this);
    poll_.setInterval(250);
    connect(&poll_, &QTimer::timeout, this, [this] {
        const std::vector<Trace> now = oscillogramTraces(window_);
        const auto same = [](const Trace& a, const Trace& b) { return a.name == b.name && a.shared == b.shared; };
        // Only a difference in names, `shared` or their order refreshes, so an idle tick causes no
        // repaint.
        if (!std::ranges::equal(now, traces_, same)) refresh();
    });
    poll_.start();
    refresh();
}

void OscillogramLegend::setWanted(bool on) {
    wanted_ = on;
    refresh();
}

// The traces come first, as the size depends on them and the place on the size: in a plot 400
// wide, a legend 134 wide goes to x = 264.
void OscillogramLegend::refresh() {
    traces_ = oscillogramTraces(window_);
    const QSize size = legendSize(traces_, font());
    resize(size);
    // In the plot's top right corner, clear of its border.
    move(parentWidget()->width() - size.width() - 2, 2);
    setVisible(wanted_ && !traces_.empty());
    update();
}

bool OscillogramLegend::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == parentWidget() && (t == QEvent::Resize || t == QEvent::FontChange)) refresh();
    // The events are only watched: false lets the plot handle them as usual.
    return false;
}

// Its own font arrives from the plot after the plot's: measured anew.
void OscillogramLegend::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) refresh();
}

void OscillogramLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintLegend(p, QPoint(0, 0), traces_, font());
}

QImage trajectoryPicture(Form1& form) {
    const QImage plot = form.picture(Ctl::Picture1).image();
    const qreal dpr = plot.devicePixelRatio();
    // The image counts device pixels, the layout below logical ones: 800 pixels at a ratio of 2
    // are 400 here.
    const QSize logical = (QSizeF(plot.size()) / dpr).toSize();
    const QFont font = form.font();
    const QFontMetrics fm(font);
    const QString caption = QCoreApplication::translate("OscillogramLegend", "Траектория; масштаб Mx = %1 м/см").arg(form.field(Ctl::Text29)->text());
    // The colours of the kinds, as the plot draws them, on a line below.
    const struct {
        int kind;
        QString name;
    } kinds[] = {{1, QCoreApplication::translate("OscillogramLegend", "1 — прямая")},
                 {4, QCoreApplication::translate("OscillogramLegend", "4 — дуга")},
                 {5, QCoreApplication::translate("OscillogramLegend", "5 — свободное движение")}};
    QImage out((QSizeF(logical.width(), logical.height() + 2 * fm.height() + 3 * kPad) * dpr).toSize(), QImage::Format_RGB32);
    // Set before the painter begins, so that all coordinates below are logical.
    out.setDevicePixelRatio(dpr);
    out.fill(form.palette().color(QPalette::Window));
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), plot);
    p.setFont(font);
    p.setPen(form.palette().color(QPalette::WindowText));
    p.drawText(QPoint(kPad, logical.height() + kPad + fm.ascent()), caption);
    int x = kPad;
    const int y = logical.height() + 2 * kPad + fm.height();
    for (const auto& k : kinds) {
        const Color c = trajectoryColor(k.kind);
        p.setPen(QPen(QColor(c.r, c.g, c.b), 3));
        p.drawLine(x, y + fm.height() / 2, x + fm.height(), y + fm.height() / 2);
        x += fm.height() + kPad;
        p.setPen(form.palette().color(QPalette::WindowText));
        p.drawText(QPoint(x, y + fm.ascent()), k.name);
        x += fm.horizontalAdvance(k.name) + 2 * fm.height();
    }
    return out;
}

QImage oscillogramPicture(Form1& form, const Window& window) {
    PlotSurface& plot = form.picture(Ctl::Picture2);
    // The plot and its axis labels, as they stand on the window.
    QRect area = plot.geometry();
    QList<QLabel*> axis;
    for (QLabel* l : form.client().findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->objectName().startsWith(QStringLiteral("Axis"))) {
            axis << l;
            area |= l->geometry();
        }
    const std::vector<Trace> traces = oscillogramTraces(window);
    const QFont font = form.font();
    const QSize legend = legendSize(traces, font);
    // Without traces the legend's size is invalid, its width -1, so the area alone decides the
    // picture's size.
    const QSize size(std::max(area.width(), legend.width()), area.height() + (legend.isEmpty() ? 0 : legend.height() + kPad));
    const QImage image = plot.image();
    const qreal dpr = image.devicePixelRatio();
    QImage out((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(dpr);
    out.fill(form.palette().color(QPalette::Window));
    QPainter p(&out);
    // Positions become relative to the joined area: a plot at (60, 20) in an area starting at (20,
    // 10) is drawn at (40, 10).
    p.drawImage(plot.geometry().topLeft() - area.topLeft(), image);
    // DrawChildren alone leaves out the label's window background, which would otherwise be filled
    // in over the picture.
    for (QLabel* l : axis) l->render(&p, l->geometry().topLeft() - area.topLeft(), QRegion(), QWidget::DrawChildren);
    paintLegend(p, QPoint(0, area.height() + kPad), traces, font);
    return out;
}

}  // namespace motus::qt
