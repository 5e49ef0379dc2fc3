#include "scaledpicture.h"

#include "rawimage.h"

#include <iterator>

namespace {

// In percent, as the build names the rasters (tank-125.pgm); set by the build.
constexpr int Scales[] = {VORLA_PICTURE_SCALES};

} // namespace

QImage scaledPicture(const QString &name, qreal devicePixelRatio)
{
    int scale = *std::prev(std::end(Scales));
    for (const int candidate : Scales) {
        if (candidate >= qRound(devicePixelRatio * 100)) {
            scale = candidate;
            break;
        }
    }
    QImage picture = rawImage(QStringLiteral(":/%1-%2.pgm").arg(name).arg(scale));
    picture.setDevicePixelRatio(scale / 100.0);
    return picture;
}
