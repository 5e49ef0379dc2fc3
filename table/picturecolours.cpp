/*
 * Derives the drawing colours from the palette's own base, text and highlight, judging light or
 * dark by the base's lightness with 128 as the divide.
 */
#include "picturecolours.h"

#include <algorithm>

namespace picture {

QColor accent(const QPalette &palette)
{
    const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(20, 220, darkBase ? 165 : 105);
}

QColor line(const QPalette &palette)
{
    const int base = palette.color(QPalette::Base).lightness();
    QColor colour = palette.color(QPalette::Highlight).toHsl();
    // Half the range of lightness apart, at least; the hue and saturation stay.
    const int lightness = base < 128 ? std::max(colour.lightness(), std::min(255, base + 110))
                                     : std::min(colour.lightness(), std::max(0, base - 110));
    colour.setHsl(colour.hslHue(), colour.hslSaturation(), lightness);
    return colour;
}

QColor faint(const QPalette &palette, qreal towardsText)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // From 255 towards 0 at 0.25 gives 191, the fraction being cut off.
    const auto mix = [towardsText](int from, int to) { return int(from + (to - from) * towardsText); };
    return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()), mix(base.blue(), text.blue()));
}

qreal lineWidth(const QFontMetricsF &metrics)
{
    return std::max(1.0, metrics.height() / 10);
}

} // namespace picture
