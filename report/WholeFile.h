#pragma once
// A file replaced whole or not at all: the bytes go to a temporary file
// beside it, renamed over it only when every byte was written.

#include <QByteArray>
#include <QString>

// Empty when written; otherwise why not, and the file is as it was.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
