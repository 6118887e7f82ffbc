/*
 * Turns the running program's path into a title by string work alone.
 */
#include "common/AppTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ApplicationTitleFor(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // The first full stop counts, not the last: GRID.v2.exe gives GRID, then Grid.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }
