/*
 * Builds the printouts' fonts from a size in points; the table variant differs only in having
 * kerning switched off.
 */
#include "printfont.h"

namespace vorla {

QFont printFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont tableRowFont(qreal points)
{
    QFont font = printFont(points);
    font.setKerning(false);
    return font;
}

} // namespace vorla
