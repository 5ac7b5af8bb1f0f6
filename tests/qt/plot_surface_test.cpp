// The drawing surface on Qt: the user scale mapped onto the widget, true
// circles, arcs counter-clockwise in the y-up system, refused coordinates,
// a persistent image at the screen's resolution, and circles through the
// cache drawn exactly as without it.
#include <QtTest>

#include <cmath>
#include <functional>

#include "qt/desktop.h"
#include "qt/plot_surface.h"

using namespace motus;
using namespace motus::qt;

namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlack = kNearBlack;

// A surface of 200 x 100 pixels with the user scale (-10, 5)-(10, -5): ten
// pixels to a unit both ways, y up, the origin in the middle.
struct Canvas {
    QWidget top;
    PlotSurface* s;
    explicit Canvas(CircleCache::Mode circles = CircleCache::Mode::On)
        : s(new PlotSurface(QPalette::Base, &top, circles)) {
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

// Where two images first differ, as text; empty when they are alike.
QString difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.devicePixelRatio() != b.devicePixelRatio()) return QStringLiteral("geometry");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

// Two shown surfaces drawn alike, one with the circle cache and one setting
// every circle at once; their images are compared after every step.
struct CachedAndDirect {
    Canvas cached{CircleCache::Mode::On}, direct{CircleCache::Mode::Off};
    CachedAndDirect() {
        for (Canvas* c : {&cached, &direct}) {
            c->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c->top));
        }
    }
    void step(const char* what, const std::function<void(PlotSurface&)>& draw) {
        if (QTest::currentTestFailed()) return;
        draw(*cached.s);
        draw(*direct.s);
        const QString d = difference(cached.s->image(), direct.s->image());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(what, d)));
    }
    // The widgets repainted, as on the screen.
    void shown() {
        if (QTest::currentTestFailed()) return;
        const QString d = difference(cached.s->grab().toImage(), direct.s->grab().toImage());
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("on the screen: %1").arg(d)));
    }
    void circle(float x, float y, float r, Color c) {
        step(c == kWhite ? "a white circle" : "a circle", [=](PlotSurface& s) { s.circle(x, y, r, c); });
    }
    void point(float x, float y) {
        step("a point", [=](PlotSurface& s) { s.point(x, y, kRed); });
    }
    // A point in a corner, far from every circle: what waits is set.
    void elsewhere() { point(-9.5f, -4.5f); }
    // One plotting call with the second source: its two circles painted over
    // in white at the old place and drawn at the new one.
    void source(float oldX, float newX, float y) {
        circle(oldX, y, 4, kWhite);
        circle(oldX, y, 0.2f, kWhite);
        circle(newX, y, 4, kBlack);
        circle(newX, y, 0.2f, kBlack);
    }
};

struct Scene {
    const char* name;
    void (*draw)(CachedAndDirect&);
};

const Scene kScenes[] = {
    {"source at rest, a point on its ring",
     [](CachedAndDirect& t) {
         t.circle(0, 0, 4, kBlack);
         t.circle(0, 0, 0.2f, kBlack);
         for (int i = 0; i < 3; ++i) t.source(0, 0, 0);
         t.point(4, 0);
         t.source(0, 0, 0);
         t.point(0, 2.5f);  // between the two circles
         t.source(0, 0, 0);
     }},
    {"source moving by parts of a pixel and by pixels",
     [](CachedAndDirect& t) {
         float x = -3;
         t.source(x, x, 0.04f);
         for (float dx : {0.03f, 0.03f, 0.03f, 0.5f, 0.03f, 0.25f, 0.f, -0.03f}) {
             t.source(x, x + dx, 0.04f);
             x += dx;
             t.point(-8, -4 + x);
         }
     }},
    {"points all round the ring, near and on it",
     [](CachedAndDirect& t) {
         t.source(0, 0, 0);
         for (int a = 0; a < 8; ++a)
             for (int i = -8; i <= 8; ++i) {
                 const float d = 4 + 0.05f * i, angle = 0.3f + 0.785f * a;
                 t.point(d * std::cos(angle), d * std::sin(angle));
                 t.source(0, 0, 0);
                 t.elsewhere();
             }
     }},
    {"crossing and nearly concentric circles",
     [](CachedAndDirect& t) {
         // Each set at once, as a point follows them at every plotting call.
         const auto set = [&](float x, float y, float r, Color c) {
             t.circle(x, y, r, c);
             t.elsewhere();
         };
         set(0, 0, 3, kBlack);
         set(2, 0, 3, kBlack);
         set(2, 0, 3, kWhite);
         set(0, 0, 3, kBlack);
         set(0.5f, 0.5f, 1, kWhite);  // inside, off the ring
         set(0, 0, 3, kBlack);
         set(0, 0, 2.7f, kWhite);
         set(0, 0, 3, kBlack);
         set(0.1f, 0, 3, kWhite);
         set(0, 0, 3, kBlack);
         set(0, 0, 3.2f, kWhite);
         set(0, 0, 3, kBlack);
     }},
    {"more circles waiting than the cache holds",
     [](CachedAndDirect& t) {
         for (int i = 0; i < 6; ++i) t.circle(-8 + 3 * i, 0, 1.5f, kBlack);
         for (int i = 0; i < 6; ++i) t.circle(-8 + 3 * i, 0, 1.5f, kWhite);
         for (int i = 5; i >= 0; --i) t.circle(-8 + 3 * i, 0.1f * i, 1.5f, kBlack);
         t.point(-10, -5);
     }},
    {"circles over the edges",
     [](CachedAndDirect& t) {
         t.source(9.8f, 9.8f, 0);
         t.source(9.8f, 9.9f, 4.9f);
         t.source(-10, -10, 5);
         t.circle(0, 0, 30, kBlack);  // round the whole picture
         t.circle(0, 0, 30, kWhite);
         t.point(9.9f, 4.9f);
     }},
    {"a line, an arc, a large circle and clearing over a circle",
     [](CachedAndDirect& t) {
         const auto circle = [&] {
             t.circle(0, 0, 4, kBlack);
             t.elsewhere();
         };
         circle();
         t.step("a line", [](PlotSurface& s) { s.line(-10, 0, 10, 0, kWhite); });
         circle();
         t.step("an arc", [](PlotSurface& s) { s.arc(0, 0, 4, kWhite, 0.5f, 2); });
         circle();
         t.step("a large circle", [](PlotSurface& s) { s.circle(-1e4f + 4, 0, 1e4f, kWhite); });
         circle();
         t.step("clearing", [](PlotSurface& s) { s.clear(); });
         circle();
     }},
    {"a resize and repaints in between",
     [](CachedAndDirect& t) {
         t.circle(0, 0, 4, kBlack);
         t.circle(0, 0, 4, kWhite);  // waiting while the image is scaled
         t.step("a resize", [](PlotSurface& s) { s.resize(160, 80); });
         t.source(0, 0, 0);
         t.source(0, 0.5f, 0);
         t.step("a resize", [](PlotSurface& s) { s.resize(200, 100); });
         t.source(0.5f, 0.5f, 0);
         t.step("a frame", [](PlotSurface& s) { s.present(); });
         t.shown();
         t.circle(0.5f, 0, 4, kWhite);  // waiting while the widget is painted
         t.shown();
         t.circle(0.5f, 0, 4, kBlack);
     }},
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

    // With the cache every step leaves the pixels that setting each circle at
    // once leaves: circles painted over on the same pixels or crossing, a
    // point, line, arc or clearing across a ring, a resize or a repaint while
    // circles wait.
    void circleCache_data() {
        QTest::addColumn<int>("scene");
        for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) QTest::newRow(kScenes[i].name) << i;
    }
    void circleCache() {
        QFETCH(int, scene);
        CachedAndDirect t;
        kScenes[scene].draw(t);
    }

    // An image handed out keeps what it showed: later drawing, straight into
    // the pixels or through the painter, goes to pixels of the surface's own.
    void imageKept_data() {
        QTest::addColumn<std::function<void(PlotSurface&)>>("draw");
        QTest::newRow("point") << std::function([](PlotSurface& s) { s.point(3, 2, kRed); });
        QTest::newRow("circle") << std::function([](PlotSurface& s) { s.circle(3, 2, 1, kRed); });
        QTest::newRow("line") << std::function([](PlotSurface& s) { s.line(-5, 2, 5, 2, kRed); });
        QTest::newRow("clear") << std::function([](PlotSurface& s) { s.clear(); });
    }
    void imageKept() {
        QFETCH(std::function<void(PlotSurface&)>, draw);
        Canvas c;
        c.s->line(-10, -3, 10, -3, kRed);
        c.s->circle(-3, 0, 1, kRed);
        // A frame closes the painter: a copy taken while it is open is deep.
        c.s->present();
        c.s->point(-6, 3, kRed);
        const QImage kept = c.s->image();
        const QImage before = kept.copy();
        draw(*c.s);
        c.s->present();
        QVERIFY(difference(kept, before).isEmpty());
        QVERIFY(!difference(c.s->image(), before).isEmpty());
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
