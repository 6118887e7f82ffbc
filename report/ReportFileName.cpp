#include "ReportFileName.h"

QString AsciiFileStem(const QString& text, int maxLength)
{
    QString stem;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() < 128 && c.isLetterOrNumber())
            stem += c.toLower();
        else if (!stem.isEmpty() && !stem.endsWith(QLatin1Char('-')))
            stem += QLatin1Char('-');
        if (stem.size() >= maxLength)
            break;
    }
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    return stem;
}
