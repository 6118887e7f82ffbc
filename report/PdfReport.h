#pragma once
// A report saved as a PDF file, whole or not at all: it is written under a
// temporary name beside the file and renamed over it only once complete, so
// a failure (a folder that cannot be written, a full disk) leaves no part
// of a file and an earlier file as it was.

#include "ReportInput.h"

#include <QPageSize>
#include <QString>

struct PdfResult {
    bool ok = false;
    QString error;  // the reason, when not ok
};

PdfResult WriteReportPdf(const QString& path, const ReportInput& input, const QPageSize& pageSize);
