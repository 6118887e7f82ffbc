#pragma once
// The design report: the title block on every page, the grid, the soil, the
// product, the results, the sketch, the method and the notes, drawn on any
// paged device (a PDF writer, a printer, a print preview).

#include "ReportInput.h"

#include <QLocale>
#include <QPageSize>

class QPagedPaintDevice;

// Draws the whole report; the device's page size and margins are set by the
// caller. Returns the number of pages.
int RenderDesignReport(QPagedPaintDevice& device, const ReportInput& input);

// Letter where the locale's territory uses it, A4 elsewhere.
QPageSize ReportPageSize(const QLocale& locale);

// The report's name, in its title block and its PDF's title.
inline const QString kReportTitle = QStringLiteral("Informe de diseño de malla de puesta a tierra");

// The paper and the margins every report is laid out on, printed or saved.
void SetReportPage(QPagedPaintDevice& device, const QPageSize& pageSize);
