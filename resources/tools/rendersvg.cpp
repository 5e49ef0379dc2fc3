// Renders an SVG picture to a PNG of a given size, for the icon and the pointer,
// whose consumers want rasters at fixed sizes. A ".pam" output is written as an
// uncompressed Netpbm PAM, which the window reads at start-up without decoding.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <QFile>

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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: rendersvg INPUT.svg OUTPUT.png WIDTH[xHEIGHT]\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const QList<QByteArray> sides = QByteArray(argv[3]).split('x');
    const int width = sides.first().toInt();
    const int height = sides.last().toInt();
    if (!renderer.isValid() || width <= 0 || height <= 0)
        return 1;

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (output.endsWith(QLatin1String(".pam")))
        return savePam(image, output) ? 0 : 1;
    return image.save(output) ? 0 : 1;
}
