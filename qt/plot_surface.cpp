#include "plot_surface.h"

#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace motus::qt {

namespace {

// Points one device-independent pixel wide, as the lines.
constexpr qreal kPointSize = 1.0;
// Beyond this radius in device pixels the painter draws, clipping what lies
// outside the image.
constexpr double kLargestRasterCircle = 4096;
constexpr double kTurn = 6.283185307179586;

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

// The width of lines and circles in device pixels: one pixel of the widget.
int penPixels(qreal devicePixelRatio) { return std::max(1, static_cast<int>(std::lround(devicePixelRatio))); }

// std::lround for a value well inside the range of int, without the call.
int roundHalfAway(double v) {
    const int t = static_cast<int>(v);
    const double rest = v - t;
    return rest >= 0.5 ? t + 1 : rest <= -0.5 ? t - 1 : t;
}

// The midpoint algorithm: plot(dx, dy) for every pixel of the circle of
// radius r about the origin, eight octants at a time.
template <class Plot>
void midpointCircle(int r, Plot plot) {
    int dx = r, dy = 0, err = 1 - r;
    while (dx >= dy) {
        plot(dx, dy);
        plot(-dx, dy);
        plot(dx, -dy);
        plot(-dx, -dy);
        plot(dy, dx);
        plot(-dy, dx);
        plot(dy, -dx);
        plot(-dy, -dx);
        ++dy;
        if (err < 0) {
            err += 2 * dy + 1;
        } else {
            --dx;
            err += 2 * (dy - dx) + 1;
        }
    }
}

// Sets the circle's pixels (midpoint algorithm), each a square as wide as
// the pen, into an image of w x h pixels and `stride` pixels a line, clipped.
// Returns the pixels it may have set, empty if none.
QRect setCirclePixels(QRgb* bits, qsizetype stride, int w, int h, const RasterCircle& c) {
    const int width = c.pen, cx = c.cx, cy = c.cy, r = c.r;
    const QRgb rgb = c.rgb;
    // Each pixel of the circle is the square from (px, py) - width / 2 on.
    const int lead = width / 2;
    const int x0 = cx - r - lead, x1 = cx + r - lead + width - 1;
    const int y0 = cy - r - lead, y1 = cy + r - lead + width - 1;
    if (x1 < 0 || x0 >= w || y1 < 0 || y0 >= h) return {};
    if (width == 1 && x0 >= 0 && x1 < w && y0 >= 0 && y1 < h) {
        QRgb* const middle = bits + cy * stride + cx;
        midpointCircle(r, [=](int dx, int dy) { middle[dy * stride + dx] = rgb; });
    } else {
        midpointCircle(r, [=](int dx, int dy) {
            const int px = cx + dx - lead, py = cy + dy - lead;
            for (int yy = std::max(py, 0); yy < std::min(py + width, h); ++yy) {
                QRgb* const line = bits + yy * stride;
                for (int xx = std::max(px, 0); xx < std::min(px + width, w); ++xx) line[xx] = rgb;
            }
        });
    }
    return QRect(QPoint(std::max(x0, 0), std::max(y0, 0)), QPoint(std::min(x1, w - 1), std::min(y1, h - 1)));
}

// Lines one device-independent pixel wide, crisp at any device pixel ratio.
// A cosmetic pen is measured in device pixels and takes the rasteriser's
// fast path.
QPen pen(Color c, qreal devicePixelRatio) {
    QPen p(toQColor(c), devicePixelRatio);
    p.setCosmetic(true);
    return p;
}

// The visible part of the arc of radius r (logical pixels) about c, from the
// user angle `from` counter-clockwise through `sweep`, as polylines inside the
// widget's rectangle grown by a margin. The painter's own arcs are Bezier
// curves, off by some 3E-4 of the radius: tens of pixels on a circle of a
// zoomed-in scale. Here every vertex lies on the circle, computed in double
// precision, and the chords stay within a quarter of a device pixel of it.
// xSign and ySign give the directions of the user axes on the screen.
template <class Draw>
void visibleArc(QPointF c, double r, double from, double sweep, double xSign, double ySign, QSizeF size,
                double dpr, Draw draw) {
    if (!(r > 0) || !(sweep > 0)) return;
    constexpr double kMargin = 2;
    const double x0 = -kMargin, x1 = size.width() + kMargin, y0 = -kMargin, y1 = size.height() + kMargin;
    const auto at = [&](double a) {
        return QPointF(c.x() + xSign * r * std::cos(a), c.y() + ySign * r * std::sin(a));
    };
    // The angles where the circle crosses the edges split it into pieces
    // wholly inside or wholly outside.
    double cuts[12];
    int n = 0;
    cuts[n++] = from;
    const auto addFamily = [&](double a) {
        // The crossing a + 2*pi*k that falls within the arc, if one does.
        const double k = std::ceil((from - a) / kTurn);
        for (double b = a + k * kTurn; b < from + sweep && n < 11; b += kTurn) cuts[n++] = b;
    };
    for (double xe : {x0, x1}) {
        const double q = (xe - c.x()) * xSign / r;
        if (std::fabs(q) <= 1) {
            addFamily(std::acos(q));
            addFamily(-std::acos(q));
        }
    }
    for (double ye : {y0, y1}) {
        const double q = (ye - c.y()) * ySign / r;
        if (std::fabs(q) <= 1) {
            addFamily(std::asin(q));
            addFamily(kTurn / 2 - std::asin(q));
        }
    }
    cuts[n++] = from + sweep;
    std::sort(cuts, cuts + n);
    const double step = 2 * std::acos(std::max(0.0, 1 - 0.25 / (r * dpr)));
    for (int i = 0; i + 1 < n; ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        if (!(b > a)) continue;
        const QPointF mid = at((a + b) / 2);
        if (mid.x() < x0 || mid.x() > x1 || mid.y() < y0 || mid.y() > y1) continue;
        // The piece inside spans at most the rectangle's perimeter.
        const double segments = std::min(std::ceil((b - a) / std::max(step, 1e-300)), 65536.0);
        QPolygonF line;
        line.reserve(static_cast<int>(segments) + 1);
        for (int j = 0; j <= static_cast<int>(segments); ++j) line << at(a + (b - a) * j / segments);
        draw(line);
    }
}

}  // namespace

PlotSurface::PlotSurface(QPalette::ColorRole background, QWidget* parent, CircleCache::Mode circles)
    : QWidget(parent), background_(background), circles_([this](const RasterCircle& c) { setCircle(c); }, circles) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PlotSurface::~PlotSurface() {
    if (painter_.isActive()) painter_.end();
}

QImage PlotSurface::image() const {
    // Pixels of its own, as the surface keeps writing straight into its
    // image; the circles still waiting belong to what it shows.
    QImage shown = image_.copy();
    auto* const bits = reinterpret_cast<QRgb*>(shown.bits());
    const qsizetype stride = shown.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (const RasterCircle& c : circles_.waiting()) setCirclePixels(bits, stride, shown.width(), shown.height(), c);
    return shown;
}

void PlotSurface::fitImage() {
    const qreal dpr = devicePixelRatioF();
    const QSize want = (QSizeF(size()) * dpr).toSize();
    if (want.isEmpty() || (image_.size() == want && image_.devicePixelRatio() == dpr)) return;
    circles_.drawingEverywhere();
    fitted_ = false;
    if (painter_.isActive()) painter_.end();
    if (drawnSinceFit_ || drawnAt_.isNull()) drawnAt_ = image_;
    drawnSinceFit_ = false;
    if (drawnAt_.size() == want && drawnAt_.devicePixelRatio() == dpr) {
        image_ = drawnAt_;
        return;
    }
    QImage next(want, QImage::Format_RGB32);
    next.setDevicePixelRatio(dpr);
    next.fill(background());
    if (!drawnAt_.isNull()) {
        QPainter p(&next);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), drawnAt_);
    }
    image_ = std::move(next);
}

void PlotSurface::prepare() {
    if (fitted_) return;
    fitImage();
    if (image_.isNull()) return;
    fitted_ = true;
    dpr_ = image_.devicePixelRatio();
    pen_ = penPixels(dpr_);
    w_ = image_.width();
    h_ = image_.height();
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    bits_ = pixels();
}

QPainter& PlotSurface::painter() {
    prepare();
    circles_.drawingEverywhere();
    if (!painter_.isActive()) painter_.begin(&image_);
    touch(0, 0, image_.width() - 1, image_.height() - 1);
    return painter_;
}

QRgb* PlotSurface::pixels() {
    // Detaching copies the pixels; the painter must not stay on the old ones.
    if (!image_.isDetached() && painter_.isActive()) painter_.end();
    return reinterpret_cast<QRgb*>(image_.bits());
}

void PlotSurface::touch(int x0, int y0, int x1, int y1) {
    drawnSinceFit_ = true;
    if (dirtyX0_ > dirtyX1_) {
        dirtyX0_ = x0;
        dirtyY0_ = y0;
        dirtyX1_ = x1;
        dirtyY1_ = y1;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x0);
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1);
    dirtyY1_ = std::max(dirtyY1_, y1);
}

void PlotSurface::updateMapping() {
    sx_ = width() / (static_cast<double>(right_) - left_);
    sy_ = height() / (static_cast<double>(bottom_) - top_);
}

QPointF PlotSurface::map(float x, float y) const {
    return QPointF((static_cast<double>(x) - left_) * sx_, (static_cast<double>(y) - top_) * sy_);
}

void PlotSurface::doClear() {
    QPainter& p = painter();
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), background());
}

void PlotSurface::doSetScale(float left, float top, float right, float bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    updateMapping();
}

void PlotSurface::drawLine(float x1, float y1, float x2, float y2, Color c) {
    QPainter& p = painter();
    p.setPen(pen(c, image_.devicePixelRatio()));
    p.drawLine(map(x1, y1), map(x2, y2));
}

void PlotSurface::drawCircle(float x, float y, float radius, Color c) {
    // The radius is measured along x, and the circle is round on the screen.
    prepare();
    if (!fitted_) return;
    const QPointF centre = map(x, y) * dpr_;
    const double r = std::fabs(radius * sx_) * dpr_;
    // A circle wholly beyond the image sets no pixel; its centre need not
    // even fit the pixel grid's integers.
    const double reach = r + pen_ + 2;
    if (centre.x() + reach < 0 || centre.x() - reach > w_ || centre.y() + reach < 0 || centre.y() - reach > h_)
        return;
    if (r > kLargestRasterCircle) {
        QPainter& p = painter();
        p.setPen(pen(c, dpr_));
        visibleArc(centre / dpr_, r / dpr_, 0, kTurn, 1, -1, QSizeF(size()), dpr_,
                   [&](const QPolygonF& line) { p.drawPolyline(line); });
        return;
    }
    const RasterCircle raster{roundHalfAway(centre.x()), roundHalfAway(centre.y()), roundHalfAway(r), pen_,
                              qRgb(c.r, c.g, c.b)};
    circles_.circle(raster);
}

void PlotSurface::setCircle(const RasterCircle& c) {
    const QRect set = setCirclePixels(bits_, stride_, w_, h_, c);
    if (!set.isEmpty()) touch(set.left(), set.top(), set.right(), set.bottom());
}

void PlotSurface::drawArc(float x, float y, float radius, Color c, float from, float to) {
    // Counter-clockwise in the user scale from `from` to `to`; a span beyond
    // a full turn is the full circle.
    double sweep = static_cast<double>(to) - from;
    if (sweep < 0) sweep = std::fmod(sweep, kTurn) + kTurn;
    if (sweep > kTurn) sweep = kTurn;
    const double r = std::fabs(radius * sx_);
    QPainter& p = painter();
    p.setPen(pen(c, image_.devicePixelRatio()));
    // The user axes may point either way on the screen.
    visibleArc(map(x, y), r, from, sweep, sx_ < 0 ? -1 : 1, sy_ < 0 ? -1 : 1, QSizeF(size()),
               image_.devicePixelRatio(), [&](const QPolygonF& line) { p.drawPolyline(line); });
}

void PlotSurface::drawPoint(float x, float y, Color c) {
    prepare();
    if (!fitted_) return;
    // The square of kPointSize centred on the point, its edges rounded to
    // whole device pixels as a painter fills it.
    const QPointF at = map(x, y);
    const double left = (at.x() - kPointSize / 2) * dpr_, top = (at.y() - kPointSize / 2) * dpr_;
    const double right = left + kPointSize * dpr_, bottom = top + kPointSize * dpr_;
    if (right < 0 || left > w_ || bottom < 0 || top > h_) return;
    const int x0 = std::max(qRound(left), 0), x1 = std::min(qRound(right), w_);
    const int y0 = std::max(qRound(top), 0), y1 = std::min(qRound(bottom), h_);
    if (x0 >= x1 || y0 >= y1) return;
    circles_.drawingOn(x0, y0, x1 - 1, y1 - 1);
    touch(x0, y0, x1 - 1, y1 - 1);
    const QRgb rgb = qRgb(c.r, c.g, c.b);
    QRgb* const bits = bits_;
    for (int yy = y0; yy < y1; ++yy) {
        QRgb* const line = bits + yy * stride_;
        for (int xx = x0; xx < x1; ++xx) line[xx] = rgb;
    }
}

void PlotSurface::present() {
    circles_.flush();
    fitted_ = false;
    if (painter_.isActive()) painter_.end();
    if (dirtyX0_ > dirtyX1_) return;
    const qreal dpr = image_.devicePixelRatio();
    const int scale = static_cast<int>(dpr);
    if (scale == dpr) {
        // Whole device pixels to a widget pixel: the widget pixels over the
        // drawn ones are copied exactly.
        update(QRect(QPoint(dirtyX0_ / scale, dirtyY0_ / scale), QPoint(dirtyX1_ / scale, dirtyY1_ / scale)));
    } else {
        update();
    }
    dirtyX0_ = 1;
    dirtyX1_ = 0;
}

void PlotSurface::paintEvent(QPaintEvent* event) {
    circles_.flush();
    fitted_ = false;
    if (painter_.isActive()) painter_.end();
    fitImage();
    QPainter p(this);
    const QRect r = event->rect();
    if (image_.isNull()) {
        p.fillRect(r, background());
        return;
    }
    const qreal dpr = image_.devicePixelRatio();
    p.drawImage(QRectF(r), image_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

void PlotSurface::resizeEvent(QResizeEvent*) {
    fitImage();
    fitted_ = false;
    updateMapping();
}

}  // namespace motus::qt
