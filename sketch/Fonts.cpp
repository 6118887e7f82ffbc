#include "Fonts.h"

#include <QFont>
#include <QString>

void InstallFontSubstitutes()
{
    // Liberation Sans shares Arial's metrics and comes close to the bitmap
    // face the windows were laid out with.
    QFont::insertSubstitution(QString::fromLatin1(kDesignFace), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QString::fromLatin1(kSketchFace), QStringLiteral("Liberation Sans"));
}
