// Renders an SVG picture to a raster of a given size, or at a given scale of its
// own size, for the consumers that want rasters: the icon, the pointer, and the
// window's pictures, which are drawn from rasters made for each screen scale.
// A ".pam" output is written as an uncompressed Netpbm PAM and a ".pgm" output as
// an uncompressed grey PGM; the window uses both in place, without decoding.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

bool savePam(const QImage &image, const QString &path)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n")
                   .arg(rgba.width()).arg(rgba.height()).toLatin1());
    for (int y = 0; y < rgba.height(); ++y)
        file.write(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    return file.error() == QFile::NoError;
}

// Where the picture is drawn: "64" or "64x32" fills a raster of that many pixels;
// "125%" draws the picture at that scale of its own size, on a raster rounded
// down to whole pixels, since a partly covered last column would come out blank.
QRectF target(const QByteArray &argument, const QSize &defaultSize)
{
    if (argument.endsWith('%'))
        return QRectF(QPointF(0, 0), QSizeF(defaultSize) * (argument.chopped(1).toDouble() / 100));
    const QList<QByteArray> sides = argument.split('x');
    return QRectF(0, 0, sides.first().toInt(), sides.last().toInt());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: rendersvg INPUT.svg OUTPUT.{png,pam,pgm} WIDTH[xHEIGHT]|SCALE%%\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const QRectF area = target(QByteArray(argv[3]), renderer.defaultSize());
    const QSize size(int(std::floor(area.width())), int(std::floor(area.height())));
    if (!renderer.isValid() || size.isEmpty())
        return 1;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, area);
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (output.endsWith(QLatin1String(".pam")))
        return savePam(image, output) ? 0 : 1;
    if (output.endsWith(QLatin1String(".pgm")))
        return image.convertToFormat(QImage::Format_Grayscale8).save(output, "PGM") ? 0 : 1;
    return image.save(output) ? 0 : 1;
}
