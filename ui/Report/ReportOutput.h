#pragma once
// The report's ways out: a preview, the printer, or a PDF file, each
// drawing the same pages; the PDF folder last used is kept between runs.

#include "ReportInput.h"

#include <QString>

class QWidget;

void PreviewReport(QWidget* parent, const ReportInput& input);
void PrintReport(QWidget* parent, const ReportInput& input);

// Where a PDF of the report is offered first: the folder last used, or the
// documents folder, and a name from the project and the date.
QString SuggestedPdfPath(const ReportInput& input);
// The file dialog that asks where to save the PDF; empty when cancelled.
QString ChoosePdfFile(QWidget* parent, const QString& suggested);
// Writes the PDF whole at `path`; a box says why when it cannot.
void SaveReportPdf(const ReportInput& input, const QString& path);
