#include "Pictures.h"

#include <QImageReader>

QImage DecodePicture(const QString& resource)
{
    // The format is known: left to guess, the reader would load every image
    // plugin to ask whether it can read the file.
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
