// A drawing surface on a widget: a persistent image at the screen's
// resolution, painted in the user scale and copied to the screen on paint.
// Points and thin circles, drawn at every plotting call of a run, are set
// straight into the image's pixels, the circles through a cache that spares
// setting the same ones again; lines, arcs and clearing go through a painter
// kept open on the image until the next display frame.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "circle_cache.h"
#include "plots/surface.h"

namespace motus::qt {

class PlotSurface final : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    // background: the palette role the surface is cleared to. circles: Off
    // sets every circle at once, the picture the cache must keep.
    PlotSurface(QPalette::ColorRole background, QWidget* parent,
                CircleCache::Mode circles = CircleCache::Mode::On);
    ~PlotSurface() override;

    // Schedules a repaint of what was drawn since the last one.
    void present();
    // A copy of what was drawn so far.
    QImage image() const;
    QColor background() const { return palette().color(background_); }

protected:
    void doClear() override;
    void doSetScale(float left, float top, float right, float bottom) override;
    void drawLine(float x1, float y1, float x2, float y2, Color c) override;
    void drawCircle(float x, float y, float radius, Color c) override;
    void drawArc(float x, float y, float radius, Color c, float from, float to) override;
    void drawPoint(float x, float y, Color c) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the image at the widget's size in device pixels; what is drawn
    // survives a change of size or resolution, scaled.
    void fitImage();
    // Before drawing: the image fits the widget.
    void prepare();
    // The painter on the image; what it draws may cover the whole surface.
    QPainter& painter();
    // The image's pixels for writing them directly, unshared.
    QRgb* pixels();
    // The device pixels x0..x1, y0..y1 (inclusive) were drawn on.
    void touch(int x0, int y0, int x1, int y1);
    void updateMapping();
    QPointF map(float x, float y) const;

    void setCircle(const RasterCircle& c);

    QPalette::ColorRole background_;
    QImage image_;
    // The picture at the size it was last drawn at, and whether anything
    // was drawn since the size last changed: a change of size scales from it,
    // so that a return to that size gives back its very pixels.
    QImage drawnAt_;
    bool drawnSinceFit_ = false;
    QPainter painter_;
    // The image fits the widget; its geometry in device pixels and its
    // unshared pixels, valid until the next display frame.
    bool fitted_ = false;
    qreal dpr_ = 1;
    int pen_ = 1, w_ = 0, h_ = 0;
    qsizetype stride_ = 0;
    QRgb* bits_ = nullptr;
    CircleCache circles_;
    // Device pixels drawn on since the last repaint, inclusive; empty while
    // dirtyX0_ > dirtyX1_.
    int dirtyX0_ = 1, dirtyY0_ = 1, dirtyX1_ = 0, dirtyY1_ = 0;
    float left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    // Device-independent pixels per user unit; sy_ is negative for y up.
    double sx_ = 1, sy_ = 1;
};

}  // namespace motus::qt
