/*
 * Turns a picture file into grey values for the trace, and grey values back into an image for
 * display. The file is read whole into memory and decoded from there, so a failed read and a
 * failed decoding each give their own error text. Both conversions go row by row, because QImage
 * may pad its rows while the grey picture holds them packed.
 */
#include "trace/TracePicture.h"

#include "core/OpenFailure.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <string>

namespace {

// An A4 page at 600 dpi is 4961 x 7016 pixels, 133 MiB at four bytes a pixel.
constexpr int AllocationLimitMiB = 512;

} // namespace

QImage ReadTracePicture(const QString& path, QString& error) {
    std::string bytes;
    std::error_code reason;
    if (!ReadRegularFile(QFile::encodeName(path).toStdString(), bytes, &reason)) {
        error = ReadFailureReason(reason);
        return {};
    }
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    // The limit holds for every QImageReader of the process; a picture needing more is refused,
    // not allocated.
    QImageReader::setAllocationLimit(AllocationLimitMiB);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

GreyPicture GreyOf(const QImage& image) {
    QImage rgb;
    if (image.hasAlphaChannel()) {
        rgb = QImage(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // pixels are read.
        QPainter(&rgb).drawImage(0, 0, image);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB888);
    }
    GreyPicture picture(rgb.width(), rgb.height());
    for (int y = 0; y < picture.Height; ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < picture.Width; ++x, row += 3)
            picture.SetPixelGrey(x, y, static_cast<uint8_t>((row[0] + row[1] + row[2]) / 3));
    }
    return picture;
}

QImage ImageOf(const GreyPicture& picture) {
    QImage image(picture.Width, picture.Height, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Grey.begin() + static_cast<size_t>(y) * picture.Width, picture.Width,
                    image.scanLine(y));
    return image;
}
