#pragma once

#include <QString>

// The executable's file name without folder and without everything from its
// first full stop on, every character after the first in lower case.
QString ApplicationTitleFor(const QString& executablePath);
QString ApplicationTitle();
