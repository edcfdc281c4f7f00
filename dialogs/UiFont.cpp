/*
 * Builds a new font on each call, so callers may alter theirs.
 */
#include "dialogs/UiFont.h"
#include "platform/FontFaces.h"

QFont UiFont()
{
    QFont font(InstalledFamilyForFace(QStringLiteral("MS UI Gothic")));
    font.setPointSize(9);
    return font;
}
