// A drawing surface on a widget: a persistent image at the screen's
// resolution, painted in the user scale and copied to the screen on paint.
// Points and thin circles, drawn at every plotting call of a run, are set
// straight into the image's pixels; lines, arcs and clearing go through a
// painter kept open on the image until the next display frame.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <array>

#include "plots/surface.h"

namespace motus::qt {

class PlotSurface final : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    // background: the palette role the surface is cleared to.
    PlotSurface(QPalette::ColorRole background, QWidget* parent);
    ~PlotSurface() override;

    // Schedules a repaint of what was drawn since the last one.
    void present();
    const QImage& image() const;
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

    // A circle as device pixels: centre, radius, colour; its pen is the
    // surface's.
    struct RasterCircle {
        int cx, cy, r;
        QRgb rgb;
    };
    void queueCircle(const RasterCircle& c);
    void drawQueued();
    void rasterCircle(const RasterCircle& c);
    // Drops the intact circles for which meets(circle) holds.
    template <class Pred>
    void forgetIntact(Pred meets);

    QPalette::ColorRole background_;
    QImage image_;
    QPainter painter_;
    // The image fits the widget; its geometry in device pixels and its
    // unshared pixels, valid until the next display frame or until the image
    // is handed out.
    bool fitted_ = false;
    qreal dpr_ = 1;
    int pen_ = 1, w_ = 0, h_ = 0;
    qsizetype stride_ = 0;
    QRgb* bits_ = nullptr;
    // Circles not yet set, in the order drawn.
    std::array<RasterCircle, 4> queued_{};
    int queuedCount_ = 0;
    // Circles whose pixels all hold their colour since they were set.
    std::array<RasterCircle, 4> intact_{};
    int intactCount_ = 0;
    // Device pixels drawn on since the last repaint, inclusive; empty while
    // dirtyX0_ > dirtyX1_.
    int dirtyX0_ = 1, dirtyY0_ = 1, dirtyX1_ = 0, dirtyY1_ = 0;
    float left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    // Device-independent pixels per user unit; sy_ is negative for y up.
    double sx_ = 1, sy_ = 1;
};

}  // namespace motus::qt
