#pragma once
// The program's settings (recent files, title block, plan and report
// folders, unit costs), under one organisation and application name.

#include <QSettings>

inline QSettings ZendriloSettings() { return QSettings(QStringLiteral("Zendrilo"), QStringLiteral("Zendrilo")); }
