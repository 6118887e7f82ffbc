#pragma once
// Decodes a baseline JPEG held in memory with libjpeg.

#include <QImage>

#include <cstddef>

// A null image when the data is not a picture libjpeg can decode.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);
