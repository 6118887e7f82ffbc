#include "ReportDate.h"

#include <QRegularExpression>

QString ReportDate(const QLocale& locale, const QDate& date)
{
    // Whatever the locale writes for the year ("yy", or a lone "y" in some
    // data) becomes the four-digit form.
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    pattern.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return locale.toString(date, pattern);
}
