#pragma once
// Design files on disk for the design window: read whole and checked, or
// written whole (a temporary file beside the target, renamed when complete)
// so that a failed save leaves the old file as it was.

#include "DesignFile.h"

#include <QString>
#include <QStringList>

// Throws core::DesignFileError with the reason (in Spanish) when the file
// cannot be read or is not a design this version reads.
core::DesignDocument LoadDesignFile(const QString& path, const core::NumberFormat& format);

// Throws core::DesignFileError with the reason when the file cannot be
// written; the file is then untouched.
void SaveDesignFile(const QString& path, const core::DesignDocument& design, const core::NumberFormat& format);

// The path with ".zendrilo" added when the user left the extension out.
QString WithDesignExtension(const QString& path);

// The files opened or saved last, newest first, kept between runs.
class RecentDesignFiles {
public:
    static constexpr int kMaxFiles = 8;
    static QStringList List();
    static void Add(const QString& path);
    static void Remove(const QString& path);
    // The folder of the last file opened or saved, if any.
    static QString LastFolder();
};
