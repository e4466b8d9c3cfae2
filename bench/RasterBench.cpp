// The picture under the map: decoding a 6000 x 6000 JPEG (and PNG) into each colour depth the
// user can choose, with the memory it takes on the way, and drawing the part of it an
// 800 x 480 map shows, from zoom 0.05 (the whole picture and more) to 40.
//
// The files are made here, once, from a map-like drawing (the JPEG about 10 MB). The counters
// of the decode:
//   peak_MiB       the most memory the process held above what it held before the decode
//                  (the kernel's high-water mark of resident memory, reset before each run)
//   picture_MiB    the decoded picture
//   peak_per_picture  the two divided; the goal is below 2: the decode never holds more than
//                  two pictures' worth, whatever the full-colour JPEG would take (4 bytes a pixel).

#include "map/ImageDecoder.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using namespace korv;

constexpr int kSide = 6000;
constexpr double kMiB = 1024.0 * 1024.0;

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "raster_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* made = new QGuiApplication(argc, argv);
    return *made;
}

// Roads on a coloured ground: smooth areas with sharp lines, as in a scanned map.
QImage mapDrawing() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = qRgb(200 + (x / 97) % 40, 190 + (y / 83) % 50, 150 + ((x + y) / 211) % 60);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 120; ++i) {
        painter.setPen(QPen(QColor::fromHsv((i * 37) % 360, 200, 120), 2 + i % 7));
        painter.drawLine(i * 50, 0, kSide - i * 31, kSide);
        painter.drawLine(0, i * 50, kSide, (i * 71) % kSide);
    }
    painter.end();
    return image;
}

// The drawing as a JPEG (format 0) and as a PNG (1), written once.
const QString& picturePath(int format) {
    app();
    static QTemporaryDir dir;
    static QString paths[2];
    if (paths[format].isEmpty()) {
        const QString path = dir.filePath(format == 0 ? "map6000.jpg" : "map6000.png");
        QImageWriter writer(path, format == 0 ? "jpg" : "png");
        if (format == 0)
            writer.setQuality(85);
        writer.write(mapDrawing());
        paths[format] = path;
    }
    return paths[format];
}

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

// Gives the memory freed so far back to the system and sets the high-water mark of resident
// memory to what is resident now. The allocator's threshold for mapping large blocks on their
// own is fixed at its default, so that it does not rise after a large free and keep the next
// decode's bands in memory that is resident already.
void resetPeak() {
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixed;
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

ImageDecoder::Result decodeWhole(const QString& path, int depth) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ImageDecoder::decodeBytes(file.readAll(), depth, qint64{1} << 40);
}

// Args: the depth; the file (0 JPEG, 1 PNG); 0 for the decoder as the program runs it, 1 for
// the whole picture decoded at once and then converted, for comparison.
void BM_Decode6000(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const QString& path = picturePath(static_cast<int>(state.range(1)));
    const bool whole = state.range(2) != 0;
    double peak = 0.0, picture = 0.0;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKiB("VmRSS");
        ImageDecoder::Result result =
            whole ? decodeWhole(path, depth) : ImageDecoder::decode(path, depth);
        peak = std::max(peak, (statusKiB("VmHWM") - before) / 1024.0);
        if (result.image.isNull()) {
            state.SkipWithError("the picture did not decode");
            return;
        }
        picture = static_cast<double>(result.image.sizeInBytes()) / kMiB;
        benchmark::DoNotOptimize(result.image.constBits());
    }
    state.counters["peak_MiB"] = peak;
    state.counters["picture_MiB"] = picture;
    state.counters["peak_per_picture"] = peak / picture;
}
BENCHMARK(BM_Decode6000)
    ->ArgsProduct({{4, 8, 16}, {0, 1}, {0, 1}})
    ->ArgNames({"depth", "png", "whole"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One map window's paint of the picture: the source rectangle around the picture's middle at
// the zoom, stretched over 800 x 480.
void BM_DrawVisiblePart(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const double zoom = static_cast<double>(state.range(1)) / 100.0;
    static RouteMap map;
    static RasterImage image(map);
    static int decodedDepth = 0;
    if (decodedDepth != depth) {
        if (!image.decode(picturePath(0), depth)) {
            state.SkipWithError("the picture did not decode");
            return;
        }
        decodedDepth = depth;
    }
    QImage screen(800, 480, QImage::Format_ARGB32_Premultiplied);
    const int sourceX = static_cast<int>(kSide / 2 - 400 / zoom);
    const int sourceY = static_cast<int>(kSide / 2 - 240 / zoom);
    for (auto _ : state) {
        QPainter painter(&screen);
        image.draw(painter, 0, 0, 800, 480, sourceX, sourceY, zoom, 0.0);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_DrawVisiblePart)
    ->ArgsProduct({{4, 16}, {5, 10, 25, 50, 100, 200, 400, 1000, 4000}})
    ->ArgNames({"depth", "zoom_percent"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
