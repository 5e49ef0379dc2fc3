// Renders the SVG icon into a Windows .ico holding 16, 32, 48 and 256 px images: the
// small ones as 32-bit DIBs, which every Windows reads, the 256 px one as PNG, which is
// what Windows expects at that size and keeps the file small.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

void put16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

QImage render(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A DIB in an icon: the header gives twice the height (colour rows, then the mask rows),
// rows run bottom-up, and the 1-bit AND mask is unused with alpha but must be there.
QByteArray dib(const QImage &image)
{
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, size * size * 4 + maskStride * size);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            put32(out, row[x]); // ARGB32 in little-endian order is B, G, R, A
    }
    out.append(QByteArray(maskStride * size, '\0'));
    return out;
}

QByteArray png(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeico INPUT.svg OUTPUT.ico\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid())
        return 1;

    const int sizes[] = {16, 32, 48, 256};
    QList<QByteArray> images;
    for (const int size : sizes) {
        const QImage image = render(renderer, size);
        images.append(size < 256 ? dib(image) : png(image));
    }

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1); // an icon, not a cursor
    put16(ico, images.size());
    quint32 offset = 6 + 16 * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        ico.append(char(size < 256 ? size : 0)); // 0 stands for 256
        ico.append(char(size < 256 ? size : 0));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, images[i].size());
        put32(ico, offset);
        offset += images[i].size();
    }
    for (const QByteArray &image : images)
        ico.append(image);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
        return 1;
    return 0;
}
