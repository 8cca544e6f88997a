#include "trace/Binarize.h"
#include "trace/ChainsToEntities.h"
#include "trace/TraceFixture.h"
#include "trace/TracePlane.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

namespace trace_test {
namespace {

using namespace test_support;

using Path = std::vector<Vec2>;

// A black disc on white: the pixels whose centres lie inside the circle.
GreyPicture Disc(int size, Vec2 centre, double r) {
    GreyPicture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) < r) picture.SetPixelGrey(x, y, 0);
    return picture;
}

// The black pixels of the picture as a plain PBM file.
void WritePbm(const GreyPicture& picture, const QString& path) {
    QByteArray text = QStringLiteral("P1\n%1 %2\n").arg(picture.Width).arg(picture.Height).toLatin1();
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) text += picture.PixelGrey(x, y) < 128 ? '1' : '0';
        text += '\n';
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// potrace's polygons of the file (pixel edges, y upward from the bottom edge) in drawing units, one
// pixel 0.1 units as the tracing scales it.
std::vector<Path> PotracePolygons(const QString& pbm) {
    const QString potrace = QStandardPaths::findExecutable(QStringLiteral("potrace"));
    EXPECT_FALSE(potrace.isEmpty()) << "potrace is installed by scripts/deps.sh test";
    if (potrace.isEmpty()) return {};
    QProcess run;
    run.start(potrace, {"-b", "geojson", "-a", "0", "-u", "1", "-t", "0", "-o", "-", pbm});
    EXPECT_TRUE(run.waitForFinished(30000));
    const QString json = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<Path> polygons;
    // Each ring is a list of [x, y] pairs between "[[" and "]]".
    static const QRegularExpression ring(R"(\[\s*(\[[^\[\]]+\](?:\s*,\s*\[[^\[\]]+\])*)\s*\])");
    static const QRegularExpression pair(R"(\[\s*([-0-9.e]+)\s*,\s*([-0-9.e]+)\s*\])");
    for (auto r = ring.globalMatch(json); r.hasNext();) {
        Path polygon;
        const QString pairs = r.next().captured(1);
        for (auto p = pair.globalMatch(pairs); p.hasNext();) {
            const auto m = p.next();
            polygon.push_back({0.1 * m.captured(1).toDouble(), 0.1 * m.captured(2).toDouble()});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

// The points of an entity from its start to its end; arcs and circles in steps of about a degree.
Path EntityPoints(const tgDrawBase& e) {
    Path piece;
    if (e.Kind == ekLine) {
        const LineGeom g = e.Geometry<LineGeom>();
        return {{g.X1, g.Y1}, {g.X2, g.Y2}};
    }
    const ArcGeom g = e.Geometry<ArcGeom>();
    const double sweep = e.Kind == ekCircle ? 0 : std::remainder(g.End - g.Start, 2 * std::numbers::pi);
    const double turn = sweep <= 0 ? sweep + 2 * std::numbers::pi : sweep;
    const int steps = std::max(2, int(turn * 180 / std::numbers::pi));
    for (int i = 0; i <= steps; ++i) {
        const double a = g.Start + turn * i / steps;
        piece.push_back({g.CX + g.R * std::cos(a), g.CY + g.R * std::sin(a)});
    }
    return piece;
}

double Gap(const Path& a, const Path& b) {
    return std::min(Length(a.back() - b.front()), Length(a.back() - b.back()));
}

// The entities, added in chain order, as one path: each walked from the end that meets the path so far,
// the first towards the second.
Path EntityPath(const std::vector<tgDrawBase>& entities) {
    std::vector<Path> pieces;
    for (const tgDrawBase& e : entities) pieces.push_back(EntityPoints(e));
    if (pieces.size() > 1) {
        Path reversed(pieces[0].rbegin(), pieces[0].rend());
        if (Gap(reversed, pieces[1]) < Gap(pieces[0], pieces[1])) pieces[0] = reversed;
    }
    Path path;
    for (Path& piece : pieces) {
        if (!path.empty() && Length(piece.back() - path.back()) < Length(piece.front() - path.back()))
            std::reverse(piece.begin(), piece.end());
        path.insert(path.end(), piece.begin(), piece.end());
    }
    return path;
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double t = std::clamp(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-30), 0.0, 1.0);
    return Length(p - (a + t * ab));
}

// The largest distance of a point of `from`, taken every 0.01 units, from the closed path `to`.
double FarthestFrom(const Path& from, const Path& to) {
    double farthest = 0;
    for (size_t i = 0; i + 1 < from.size(); ++i) {
        const Vec2 a = from[i], b = from[i + 1];
        const int steps = std::max(1, int(Length(b - a) / 0.01));
        for (int s = 0; s <= steps; ++s) {
            const Vec2 p = a + (double(s) / steps) * (b - a);
            double nearest = 1e300;
            for (size_t j = 0; j < to.size(); ++j)
                nearest = std::min(nearest, DistanceToSegment(p, to[j], to[(j + 1) % to.size()]));
            farthest = std::max(farthest, nearest);
        }
    }
    return farthest;
}

double Area(const Path& closed) {
    double twice = 0;
    for (size_t i = 0; i < closed.size(); ++i) twice += Cross(closed[i], closed[(i + 1) % closed.size()]);
    return std::abs(twice) / 2;
}

class PotraceOracle : public TraceDocumentTest {};

TEST_F(PotraceOracle, ATracedDiscLiesOnPotracesOutlineAndKeepsItsArea) {
    const GreyPicture disc = Disc(100, {50, 50}, 20);
    QTemporaryDir dir;
    const QString pbm = dir.filePath(QStringLiteral("disc.pbm"));
    WritePbm(disc, pbm);
    const std::vector<Path> reference = PotracePolygons(pbm);
    ASSERT_EQ(reference.size(), 1u);

    PNTs list(BinarizedPicture(disc, 130, TraceMode::Contours));
    ASSERT_GT(ChainsToEntities(list, doc), 0);
    std::vector<tgDrawBase> entities;
    for (int i = 0; i < doc.EntityCount; ++i) entities.push_back(doc.Entities[i]);
    const Path traced = EntityPath(entities);

    const double away = FarthestFrom(traced, reference[0]), missed = FarthestFrom(reference[0], traced);
    const double area = Area(traced), potraceArea = Area(reference[0]);
    const double expected = std::numbers::pi * 2 * 2; // radius 20 pixels, 2 units
    std::printf(
        "disc: %d entities; traced points up to %.4f units from potrace's outline, potrace's up to %.4f "
        "from the traced; area %.4f, potrace's %.4f, the disc's %.4f (%+.2f %%, potrace %+.2f %%)\n",
        doc.EntityCount, away, missed, area, potraceArea, expected, 100 * (area / expected - 1),
        100 * (potraceArea / expected - 1));
    EXPECT_LE(away, 0.15);
    EXPECT_LE(missed, 0.15);
    // The contour runs through the outer corners of the pixel steps, where potrace runs between the
    // corners, so it encloses a few percent more.
    EXPECT_GT(area, potraceArea);
    EXPECT_NEAR(area, expected, 0.06 * expected);
}

} // namespace
} // namespace trace_test
