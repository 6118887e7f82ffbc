#pragma once
// The windows' pictures are embedded in the program as palette PNGs: one
// byte per pixel in memory, and quick to decode at start-up.

#include <QImage>
#include <QString>

// Decodes one embedded PNG picture; a null image when it cannot be read.
QImage DecodePicture(const QString& resource);
