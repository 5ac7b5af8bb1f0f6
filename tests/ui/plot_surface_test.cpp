// The drawing surface on Qt: the user scale mapped onto the widget, true
// circles, arcs counter-clockwise in the y-up system, refused coordinates,
// and a persistent image at the screen's resolution.
#include <QtTest>

#include <cmath>

#include "ui/qt/desktop.h"
#include "ui/qt/plot_surface.h"

using namespace motus;
using namespace motus::qt;

namespace {

constexpr Color kRed{255, 0, 0};

// A surface of 200 x 100 pixels with the user scale (-10, 5)-(10, -5): ten
// pixels to a unit both ways, y up, the origin in the middle.
struct Canvas {
    QWidget top;
    PlotSurface* s;
    Canvas() : s(new PlotSurface(QPalette::Base, &top)) {
        top.resize(220, 120);
        s->setGeometry(10, 10, 200, 100);
        s->setScale(-10, 5, 10, -5);
        s->clear();
    }
    // The colour at the user point (x, y), with the image's resolution.
    bool inkAt(double x, double y) {
        s->present();
        const QImage& img = s->image();
        const double dpr = img.devicePixelRatio();
        const QPointF p((x + 10) * 10 * dpr, (5 - y) * 10 * dpr);
        const int reach = static_cast<int>(dpr + 0.5);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint q(static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy);
                if (img.valid(q) && img.pixelColor(q) == QColor(255, 0, 0)) return true;
            }
        return false;
    }
};

}  // namespace

class PlotSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    // The image has the widget's size in device pixels.
    void resolution() {
        Canvas c;
        const QImage& img = c.s->image();
        QCOMPARE(img.devicePixelRatio(), c.s->devicePixelRatioF());
        QCOMPARE(img.size(), (QSizeF(200, 100) * c.s->devicePixelRatioF()).toSize());
    }

    void clearToBackground() {
        Canvas c;
        c.s->line(-10, 0, 10, 0, kRed);
        c.s->clear();
        c.s->present();
        const QImage& img = c.s->image();
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) QCOMPARE(img.pixelColor(x, y), c.s->background());
    }

    void lineInUserScale() {
        Canvas c;
        c.s->line(-5, -2, 5, 2, kRed);
        QVERIFY(c.inkAt(-5, -2));
        QVERIFY(c.inkAt(0, 0));
        QVERIFY(c.inkAt(5, 2));
        QVERIFY(!c.inkAt(0, 2));
        QVERIFY(!c.inkAt(-5, 2));
    }

    // The radius is measured along x and the circle is round on the screen,
    // also where a unit of y is not as long as a unit of x.
    void roundCircle() {
        Canvas c;
        c.s->setScale(-10, 10, 10, -10);  // x: 10 pixels a unit, y: 5
        c.s->circle(0, 0, 4, kRed);
        c.s->setScale(-10, 5, 10, -5);
        QVERIFY(c.inkAt(4, 0));
        QVERIFY(c.inkAt(-4, 0));
        QVERIFY(c.inkAt(0, 4));
        QVERIFY(c.inkAt(0, -4));
        QVERIFY(!c.inkAt(0, 2));
    }

    // Counter-clockwise from `from` to `to` in the y-up system; negative
    // angles lie below +x; no radius lines.
    void arcs_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("inside");   // an angle on the arc
        QTest::addColumn<double>("outside");  // an angle off it
        QTest::newRow("upper half") << 0.0 << M_PI << M_PI / 2 << -M_PI / 2;
        QTest::newRow("through +x") << -M_PI / 4 << M_PI / 4 << 0.0 << M_PI;
        QTest::newRow("lower right") << -M_PI / 2 << 0.0 << -M_PI / 4 << M_PI / 4;
        QTest::newRow("left half") << M_PI / 2 << 3 * M_PI / 2 << M_PI << 0.0;
    }
    void arcs() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, inside);
        QFETCH(double, outside);
        Canvas c;
        c.s->arc(0, 0, 4, kRed, static_cast<float>(from), static_cast<float>(to));
        QVERIFY(c.inkAt(4 * std::cos(inside), 4 * std::sin(inside)));
        QVERIFY(!c.inkAt(4 * std::cos(outside), 4 * std::sin(outside)));
        QVERIFY(!c.inkAt(2 * std::cos(inside), 2 * std::sin(inside)));
    }

    // A circle or arc of a zoomed-in scale, far larger than the picture,
    // still passes through its points: the painter's own curves would miss
    // them by some 3E-4 of the radius.
    void largeCirclesAndArcs_data() {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("arc");
        for (double r : {5e2, 1e4, 1e6}) {
            QTest::addRow("circle of radius %g", r) << r << false;
            QTest::addRow("arc of radius %g", r) << r << true;
        }
    }
    void largeCirclesAndArcs() {
        QFETCH(double, radius);
        QFETCH(bool, arc);
        Canvas c;
        // The centre lies down and to the left, so that the curve crosses the
        // picture through the origin at 45 degrees, where a Bezier arc is worst.
        const double a = M_PI / 4, cx = -radius * std::cos(a), cy = -radius * std::sin(a);
        if (arc)
            c.s->arc(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), kRed, 0.5f, 1.0f);
        else
            c.s->circle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), kRed);
        QVERIFY(c.inkAt(0, 0));
        // The tangent there runs from the upper left to the lower right.
        QVERIFY(c.inkAt(-3, 3 - 9 / radius));
        QVERIFY(!c.inkAt(-1, -1));
        QVERIFY(!c.inkAt(1, 1));
    }

    void point() {
        Canvas c;
        c.s->point(3, -2, kRed);
        QVERIFY(c.inkAt(3, -2));
        QVERIFY(!c.inkAt(4, -2));
    }

    // A coordinate the surface cannot take is refused before anything is
    // drawn; parts beyond the edge are simply clipped.
    void refusedCoordinates() {
        Canvas c;
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float huge = 2 * kMaxSurfaceCoordinate;
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->line(0, 0, huge, 0, kRed));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->line(nan, 0, 1, 1, kRed));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->circle(0, 0, inf, kRed));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->arc(0, 0, 1, kRed, 0, nan));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->point(-huge, 0, kRed));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->setScale(0, 0, inf, 1));
        QVERIFY_THROWS_EXCEPTION(SurfaceFault, c.s->setScale(1, 0, 1, 1));
        QVERIFY(!c.inkAt(0, 0));

        c.s->line(-kMaxSurfaceCoordinate, 0, kMaxSurfaceCoordinate, 0, kRed);
        c.s->circle(0, 0, kMaxSurfaceCoordinate, kRed);
        QVERIFY(c.inkAt(0, 0));
    }

    // What is drawn while the window is hidden shows once it appears, and
    // stays through covering and repainting.
    void drawnWhileHidden() {
        Canvas c;
        c.s->line(-10, 0, 10, 0, kRed);
        c.s->present();
        c.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.top));
        const QImage shot = c.s->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(QPoint(100 * dpr, 50 * dpr)), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(QPoint(100 * dpr, 20 * dpr)), c.s->background());
        c.s->repaint();
        QCOMPARE(c.s->grab().toImage().pixelColor(QPoint(100 * dpr, 50 * dpr)), QColor(255, 0, 0));
    }
};

QTEST_MAIN(PlotSurfaceTest)
#include "plot_surface_test.moc"
