#include "EmptyDrawing.h"
#include "trace/Binarize.h"
#include "trace/ChainsToEntities.h"
#include "trace/TracePicture.h"
#include "trace/TracePoints.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

// Tracing a scanned drawing of 2000 x 2000 pixels into entities, beside potrace on the same bitmap in
// the same run. Both get the picture binarized at the dialog's threshold: the program from its grey
// values, potrace as a PBM file.

namespace {

constexpr int Size = 2000;
constexpr int Threshold = 130;

// A part drawing as a scanner gives it: lines of several widths, circles, arcs, rounded slots and hand
// lettering, antialiased, on slightly grey paper with sensor noise and specks of dust.
GreyPicture ScannedDrawing() {
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(QColor(238, 236, 230));
    std::mt19937 random(56);
    auto uniform = [&](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        auto pen = [&](double width) {
            painter.setPen(QPen(QColor(25, 25, 30), width, Qt::SolidLine, Qt::RoundCap));
        };
        pen(4);
        painter.drawRect(QRectF(60, 60, Size - 120, Size - 120));
        painter.drawRect(QRectF(Size - 760, Size - 300, 700, 240));
        for (int i = 0; i < 6; ++i) {
            pen(1.5);
            painter.drawLine(QPointF(Size - 760, Size - 300 + 40 * i),
                             QPointF(Size - 60, Size - 300 + 40 * i));
        }
        for (int part = 0; part < 9; ++part) {
            const QPointF o(250 + 560 * (part % 3), 250 + 480 * (part / 3));
            pen(3);
            painter.drawRoundedRect(QRectF(o, QSizeF(uniform(300, 420), uniform(220, 320))), 30, 30);
            for (int hole = 0; hole < 4; ++hole)
                painter.drawEllipse(o + QPointF(uniform(60, 300), uniform(60, 200)), uniform(8, 40),
                                    uniform(8, 40));
            painter.drawArc(QRectF(o + QPointF(40, 40), QSizeF(200, 200)), int(uniform(0, 90)) * 16,
                            200 * 16);
            pen(1.5); // centre lines and dimension lines
            painter.drawLine(o + QPointF(-30, 120), o + QPointF(450, 120 + uniform(-3, 3)));
            painter.drawLine(o + QPointF(0, 360), o + QPointF(380, 360));
            for (int k = 0; k < 12; ++k) { // hand lettering: short strokes
                const QPointF at = o + QPointF(20 + 28 * k, 390);
                painter.drawLine(at, at + QPointF(uniform(-8, 8), 24));
                painter.drawLine(at + QPointF(0, 12), at + QPointF(14, uniform(0, 24)));
            }
        }
    }
    GreyPicture picture = GreyOf(image);
    std::normal_distribution<double> noise(0, 9);
    for (uint8_t& g : picture.Grey) g = static_cast<uint8_t>(std::clamp(g + noise(random), 0.0, 255.0));
    for (int speck = 0; speck < 3000; ++speck) { // dust: one to four dark pixels
        const int x = int(uniform(1, Size - 3)), y = int(uniform(1, Size - 3)), n = int(uniform(1, 3));
        for (int dy = 0; dy < n; ++dy)
            for (int dx = 0; dx < n; ++dx) picture.SetPixelGrey(x + dx, y + dy, 40);
    }
    return picture;
}

const GreyPicture& Scan() {
    static const GreyPicture scan = ScannedDrawing();
    return scan;
}

void TraceIntoEntities(benchmark::State& state) {
    int entities = 0;
    for (auto _ : state) {
        bench::EmptyDrawing drawing;
        PNTs list(BinarizedPicture(Scan(), Threshold, TraceMode::Contours));
        entities = ChainsToEntities(list, drawing.doc);
        benchmark::DoNotOptimize(drawing.doc.Entities.data());
    }
    state.counters["entities"] = entities;
}
BENCHMARK(TraceIntoEntities)->Unit(benchmark::kMillisecond)->MinTime(2);

// potrace as a process on the PBM file of the picture binarized at the same threshold, with the options
// of the test comparison (polygons, no speck removal), writing its outlines to a file.
void Potrace(benchmark::State& state) {
    const QString potrace = QStandardPaths::findExecutable(QStringLiteral("potrace"));
    if (potrace.isEmpty()) return state.SkipWithError("potrace is installed by scripts/deps.sh test");
    QTemporaryDir dir;
    const QString pbm = dir.filePath(QStringLiteral("scan.pbm")),
                  out = dir.filePath(QStringLiteral("scan.json"));
    {
        const GreyPicture& scan = Scan();
        QByteArray bytes = QStringLiteral("P4\n%1 %2\n").arg(scan.Width).arg(scan.Height).toLatin1();
        const int rowBytes = (scan.Width + 7) / 8;
        for (int y = 0; y < scan.Height; ++y) {
            QByteArray row(rowBytes, 0);
            for (int x = 0; x < scan.Width; ++x)
                if (scan.PixelGrey(x, y) < Threshold) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            bytes += row;
        }
        QFile file(pbm);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return state.SkipWithError("cannot write the PBM file");
    }
    for (auto _ : state) {
        QProcess run;
        run.start(potrace, {"-b", "geojson", "-a", "0", "-u", "1", "-t", "0", "-o", out, pbm});
        if (!run.waitForFinished(120000) || run.exitCode() != 0) return state.SkipWithError("potrace failed");
    }
    state.counters["output_kB"] = QFile(out).size() / 1024.0;
}
BENCHMARK(Potrace)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
