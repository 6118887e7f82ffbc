#include "ReportDate.h"

QString ReportDate(const QLocale& locale, const QDate& date)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(date, pattern);
}
