// Renders an SVG picture to a PNG of a given size, for the icon and the pointer,
// whose consumers want rasters at fixed sizes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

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
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
