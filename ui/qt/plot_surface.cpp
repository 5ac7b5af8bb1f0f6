#include "plot_surface.h"

#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace motus::qt {

namespace {

// Points one device-independent pixel wide, as the lines.
constexpr qreal kPointSize = 1.0;
// Beyond this radius in device pixels the painter draws, clipping what lies
// outside the image.
constexpr double kLargestRasterCircle = 4096;
constexpr double kTurn = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;

void require(std::initializer_list<float> values) {
    for (float v : values)
        if (!surfaceTakes(v)) throw SurfaceFault{};
}

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

// Lines one device-independent pixel wide, crisp at any device pixel ratio.
// A cosmetic pen is measured in device pixels and takes the rasteriser's
// fast path, which a moving source redrawn at every plotting call needs.
QPen pen(Color c, qreal devicePixelRatio) {
    QPen p(toQColor(c), devicePixelRatio);
    p.setCosmetic(true);
    return p;
}

}  // namespace

PlotSurface::PlotSurface(QPalette::ColorRole background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PlotSurface::~PlotSurface() {
    if (painter_.isActive()) painter_.end();
}

void PlotSurface::fitImage() {
    const qreal dpr = devicePixelRatioF();
    const QSize want = (QSizeF(size()) * dpr).toSize();
    if (want.isEmpty() || (image_.size() == want && image_.devicePixelRatio() == dpr)) return;
    if (painter_.isActive()) painter_.end();
    QImage next(want, QImage::Format_RGB32);
    next.setDevicePixelRatio(dpr);
    next.fill(background());
    if (!image_.isNull()) {
        QPainter p(&next);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), image_);
    }
    image_ = std::move(next);
}

void PlotSurface::prepare() {
    if (!painter_.isActive()) fitImage();
    dirty_ = true;
}

QPainter& PlotSurface::painter() {
    prepare();
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void PlotSurface::updateMapping() {
    sx_ = width() / (static_cast<double>(right_) - left_);
    sy_ = height() / (static_cast<double>(bottom_) - top_);
}

QPointF PlotSurface::map(float x, float y) const {
    return QPointF((static_cast<double>(x) - left_) * sx_, (static_cast<double>(y) - top_) * sy_);
}

void PlotSurface::clear() {
    QPainter& p = painter();
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), background());
}

void PlotSurface::setScale(float left, float top, float right, float bottom) {
    require({left, top, right, bottom});
    if (left == right || top == bottom) throw SurfaceFault{};
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    updateMapping();
}

void PlotSurface::line(float x1, float y1, float x2, float y2, Color c) {
    require({x1, y1, x2, y2});
    QPainter& p = painter();
    p.setPen(pen(c, image_.devicePixelRatio()));
    p.drawLine(map(x1, y1), map(x2, y2));
}

void PlotSurface::circle(float x, float y, float radius, Color c) {
    require({x, y, radius});
    // The radius is measured along x, and the circle is round on the screen.
    prepare();
    const qreal dpr = image_.devicePixelRatio();
    const QPointF centre = map(x, y) * dpr;
    const double r = std::fabs(radius * sx_) * dpr;
    if (r > kLargestRasterCircle) {
        QPainter& p = painter();
        p.setPen(pen(c, dpr));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre / dpr, r / dpr, r / dpr);
        return;
    }
    rasterCircle(static_cast<int>(std::lround(centre.x())), static_cast<int>(std::lround(centre.y())),
                 static_cast<int>(std::lround(r)), c);
}

// The moving source is erased and redrawn at every plotting call, so circles
// are set pixel by pixel (midpoint algorithm), each pixel a square as wide
// as a line.
void PlotSurface::rasterCircle(int cx, int cy, int r, Color c) {
    const int width = std::max(1, static_cast<int>(std::lround(image_.devicePixelRatio())));
    const int w = image_.width(), h = image_.height();
    if (cx + r + width < 0 || cx - r - width >= w || cy + r + width < 0 || cy - r - width >= h) return;
    const QRgb rgb = qRgb(c.r, c.g, c.b);
    // One detach for the whole circle, not one per pixel; a copy made by
    // detaching must not leave the painter on the old pixels.
    if (!image_.isDetached() && painter_.isActive()) painter_.end();
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    auto plot = [&](int px, int py) {
        px -= width / 2;
        py -= width / 2;
        for (int yy = std::max(py, 0); yy < std::min(py + width, h); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(bits + yy * stride);
            for (int xx = std::max(px, 0); xx < std::min(px + width, w); ++xx) line[xx] = rgb;
        }
    };
    int dx = r, dy = 0, err = 1 - r;
    while (dx >= dy) {
        plot(cx + dx, cy + dy);
        plot(cx - dx, cy + dy);
        plot(cx + dx, cy - dy);
        plot(cx - dx, cy - dy);
        plot(cx + dy, cy + dx);
        plot(cx - dy, cy + dx);
        plot(cx + dy, cy - dx);
        plot(cx - dy, cy - dx);
        ++dy;
        if (err < 0) {
            err += 2 * dy + 1;
        } else {
            --dx;
            err += 2 * (dy - dx) + 1;
        }
    }
}

void PlotSurface::arc(float x, float y, float radius, Color c, float from, float to) {
    require({x, y, radius, from, to});
    // Counter-clockwise in the user scale from `from` to `to`; a span beyond
    // a full turn is the full circle.
    double start = from;
    double sweep = static_cast<double>(to) - from;
    if (sweep < 0) sweep = std::fmod(sweep, kTurn) + kTurn;
    if (sweep > kTurn) sweep = kTurn;
    // Qt's angles turn counter-clockwise on the screen; a flipped axis of the
    // user scale mirrors them.
    if (sy_ > 0) {
        start = -start;
        sweep = -sweep;
    }
    if (sx_ < 0) {
        start = kTurn / 2 - start;
        sweep = -sweep;
    }
    const qreal r = std::fabs(radius * sx_);
    const QPointF centre = map(x, y);
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPainterPath path;
    path.arcMoveTo(box, start * kDegreesPerRadian);
    path.arcTo(box, start * kDegreesPerRadian, sweep * kDegreesPerRadian);
    QPainter& p = painter();
    p.setPen(pen(c, image_.devicePixelRatio()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void PlotSurface::point(float x, float y, Color c) {
    require({x, y});
    const QPointF at = map(x, y);
    painter().fillRect(QRectF(at.x() - kPointSize / 2, at.y() - kPointSize / 2, kPointSize, kPointSize),
                       toQColor(c));
}

void PlotSurface::present() {
    if (!dirty_) return;
    dirty_ = false;
    if (painter_.isActive()) painter_.end();
    update();
}

void PlotSurface::paintEvent(QPaintEvent* event) {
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
    updateMapping();
}

}  // namespace motus::qt
