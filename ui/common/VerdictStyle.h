#pragma once
// A verdict's colour, the same in every dialog: green for a pass, red for
// a failure. The words always say it too; the colour only repeats them.

#include <QString>

inline QString VerdictStyle(bool passes)
{
    return passes ? QStringLiteral("color: #1b5e20; font-weight: bold") : QStringLiteral("color: #b00020; font-weight: bold");
}
