#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a baseline or progressive JPEG with libjpeg (decompression only). Returns a null image for
// data that is not a JPEG the library can read; never aborts the program on bad data.
QImage DecodeJpeg(const QByteArray& data);

// Reads the file (a resource path such as ":/pictures/telephone.jpg" too) and decodes it.
QImage LoadJpeg(const QString& path);
