// Rectangle outlines filled as pixel runs against the painter's own stroke:
// every pixel the same, whatever the corner order, the fractions and the
// nearness to the image's edges.
#include "platform/qt/rectangle_outline.h"

#include <algorithm>
#include <array>
#include <random>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

#include "platform/qt/painter_surface.h"

namespace hozokko {
namespace {

constexpr int width = 64;
constexpr int height = 48;

QImage blank() {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage stroked(const std::array<SurfacePoint, 5>& points) {
    QImage image = blank();
    QPainter painter(&image);
    QPen pen(QColor(0, 0, 0));
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    QPolygonF polygon;
    for (const SurfacePoint& p : points)
        polygon.append(QPointF(p.x, p.y));
    painter.drawPolyline(polygon);
    return image;
}

QImage throughSurface(const std::array<SurfacePoint, 5>& points) {
    QImage image = blank();
    QPainter painter(&image);
    PainterSurface surface(painter, DeviceSize::fromPixels(width, height, 96));
    surface.setPen(Pen{blackColour, 1, LineStyle::solid});
    surface.drawDevicePolyline(points);
    return image;
}

std::array<SurfacePoint, 5> rectangle(double x1, double y1, double x2, double y2, bool turnDown) {
    if (turnDown)
        return {{{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}};
    return {{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}};
}

TEST(RectangleOutlineTest, RunsSetTheSamePixelsAsTheStroke) {
    std::mt19937 random(7);
    // Fractions on a 1/128 grid hit the half pixels and the 26.6 steps exactly.
    std::uniform_int_distribution<int> along(-128, (width + 1) * 128);
    std::uniform_int_distribution<int> down(-128, (height + 1) * 128);
    std::uniform_int_distribution<int> sliver(-3 * 128, 3 * 128);
    std::uniform_real_distribution<double> anyX(-1, width + 1);
    std::uniform_real_distribution<double> anyY(-1, height + 1);
    int asRuns = 0;
    for (int i = 0; i < 6000; ++i) {
        // Large rectangles on the grid, anywhere, and slivers a few pixels
        // thin across, down or both, whose corners the stroke joins closely.
        const int kind = i % 3;
        const double x1 = kind == 1 ? anyX(random) : along(random) / 128.0;
        const double y1 = kind == 1 ? anyY(random) : down(random) / 128.0;
        double x2 = kind == 1 ? anyX(random) : along(random) / 128.0;
        double y2 = kind == 1 ? anyY(random) : down(random) / 128.0;
        if (kind == 2 && i % 2 == 0)
            x2 = std::clamp(x1 + sliver(random) / 128.0, -1.0, width + 1.0);
        if (kind == 2 && i % 5 != 0)
            y2 = std::clamp(y1 + sliver(random) / 128.0, -1.0, height + 1.0);
        const auto points = rectangle(x1, y1, x2, y2, i % 4 >= 2);
        if (rectangleOutlineRuns(points, width, height))
            ++asRuns;
        ASSERT_EQ(throughSurface(points), stroked(points))
            << "rectangle " << x1 << ", " << y1 << " - " << x2 << ", " << y2;
    }
    // Most of them go as runs; the rest, beyond the top or left edge, to the painter.
    EXPECT_GT(asRuns, 4500);
}

TEST(RectangleOutlineTest, OtherShapesAreLeftToThePainter) {
    const std::array<SurfacePoint, 5> slanted{{{1, 1}, {20, 2}, {20, 20}, {1, 20}, {1, 1}}};
    const std::array<SurfacePoint, 5> open{{{1, 1}, {20, 1}, {20, 20}, {1, 20}, {1, 2}}};
    const std::array<SurfacePoint, 5> outside{{{-5, 1}, {20, 1}, {20, 20}, {-5, 20}, {-5, 1}}};
    for (const auto& points : {slanted, open, outside}) {
        EXPECT_FALSE(rectangleOutlineRuns(points, width, height));
        EXPECT_EQ(throughSurface(points), stroked(points));
    }
}

} // namespace
} // namespace hozokko
