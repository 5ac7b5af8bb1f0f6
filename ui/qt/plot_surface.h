// A drawing surface on a widget: a persistent image at the screen's
// resolution, painted in the user scale and copied to the screen on paint.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "model/surface.h"

namespace motus::qt {

class PlotSurface final : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    // background: the palette role the surface is cleared to.
    PlotSurface(QPalette::ColorRole background, QWidget* parent);
    ~PlotSurface() override;

    void clear() override;
    void setScale(float left, float top, float right, float bottom) override;
    void line(float x1, float y1, float x2, float y2, Color c) override;
    void circle(float x, float y, float radius, Color c) override;
    void arc(float x, float y, float radius, Color c, float from, float to) override;
    void point(float x, float y, Color c) override;

    // Schedules a repaint if anything was drawn since the last one.
    void present();
    const QImage& image() const { return image_; }
    QColor background() const { return palette().color(background_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the image at the widget's size in device pixels; what is drawn
    // survives a change of size or resolution, scaled.
    void fitImage();
    // Before drawing: the image fits the widget and a repaint is due.
    void prepare();
    QPainter& painter();
    void updateMapping();
    QPointF map(float x, float y) const;
    void rasterCircle(int cx, int cy, int r, Color c);

    QPalette::ColorRole background_;
    QImage image_;
    QPainter painter_;
    bool dirty_ = false;
    float left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    // Device-independent pixels per user unit; sy_ is negative for y up.
    double sx_ = 1, sy_ = 1;
};

}  // namespace motus::qt
