#pragma once

#include "trace/GreyPicture.h"

#include <QImage>
#include <QString>

// Reads a picture for tracing (BMP, JPEG or PNG, chosen by its contents), large enough for an A4 scan
// at 600 dpi, from a regular file only. A null image on failure, with the reason in error: the system's
// where the file cannot be read, else the image reader's.
QImage ReadTracePicture(const QString& path, QString& error);
// The grey values of the picture: the integer mean of the three colour bytes of each pixel, transparent
// parts taken as white.
GreyPicture GreyOf(const QImage& image);
// The grey picture as an image to show.
QImage ImageOf(const GreyPicture& picture);
