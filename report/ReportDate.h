#pragma once
// The date a signed report carries: the locale's short form with its year
// widened to four digits ("16-12-2026" in es_CL, "12/16/2026" in en_US).

#include <QDate>
#include <QLocale>
#include <QString>

QString ReportDate(const QLocale& locale, const QDate& date);
