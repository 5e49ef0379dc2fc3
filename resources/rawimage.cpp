/*
 * Reads the text header at the front of a resource's bytes, checks it against the bytes that
 * follow, and lays a QImage over the pixels. The header functions move one shared view forward
 * line by line, so when they succeed it begins at the first pixel.
 */
#include "rawimage.h"

#include <QByteArrayView>
#include <QResource>

namespace {

// Reads the header fields of a PGM or PAM picture; `data` is left at the pixels.
struct Header
{
    int width = 0;
    int height = 0;
    int channels = 0;
    int maxValue = 0;
};

// Takes the line off the front of `data`, without its newline. With no newline left, the line is
// the whole rest and `data` becomes empty.
QByteArrayView nextLine(QByteArrayView &data)
{
    const qsizetype end = data.indexOf('\n');
    const QByteArrayView line = end < 0 ? data : data.first(end);
    data = end < 0 ? QByteArrayView() : data.sliced(end + 1);
    return line;
}

bool readHeader(QByteArrayView &data, Header &header)
{
    const QByteArrayView magic = nextLine(data);
    if (magic == "P5") { // "P5\nWIDTH HEIGHT\nMAXVAL\n", as written by Qt
        const QList<QByteArray> size = nextLine(data).toByteArray().split(' ');
        if (size.size() != 2)
            return false;
        // toInt() gives 0 for text that is not a number, which rawImage() then refuses.
        header.width = size.at(0).toInt();
        header.height = size.at(1).toInt();
        header.maxValue = nextLine(data).toByteArray().toInt();
        header.channels = 1;
        return true;
    }
    if (magic == "P7") {
        bool rgba = false;
        for (QByteArrayView line = nextLine(data); line != "ENDHDR"; line = nextLine(data)) {
            // Ends the loop when the header runs out before ENDHDR.
            if (data.isEmpty())
                return false;
            const QList<QByteArray> field = line.toByteArray().split(' ');
            const QByteArray value = field.value(1);
            if (field.at(0) == "WIDTH")
                header.width = value.toInt();
            else if (field.at(0) == "HEIGHT")
                header.height = value.toInt();
            else if (field.at(0) == "DEPTH")
                header.channels = value.toInt();
            else if (field.at(0) == "MAXVAL")
                header.maxValue = value.toInt();
            else if (field.at(0) == "TUPLTYPE")
                rgba = value == "RGB_ALPHA";
        }
        return rgba && header.channels == 4;
    }
    return false;
}

} // namespace

QImage rawImage(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QImage();
    QByteArrayView data(resource.data(), resource.size());
    Header header;
    // The product is taken in qsizetype, wider than int on 64-bit systems. A 100 x 50 RGBA picture
    // needs 20000 bytes after its header; surplus bytes are ignored.
    if (!readHeader(data, header) || header.maxValue != 255 || header.width <= 0 || header.height <= 0
        || data.size() < qsizetype(header.width) * header.height * header.channels)
        return QImage();
    const auto *pixels = reinterpret_cast<const uchar *>(data.data());
    const int bytesPerLine = header.width * header.channels;
    // This image borrows the resource's bytes, which must stay in place while it is used. A grey
    // row of 520 pixels is 520 bytes and may be used so; one of 90 pixels is not a multiple of 4
    // and is copied.
    const QImage image(pixels, header.width, header.height, bytesPerLine,
                       header.channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGBA8888);
    // QImage wants its pixels 32-bit aligned; a header of odd length breaks that.
    return quintptr(pixels) % 4 == 0 && bytesPerLine % 4 == 0 ? image : image.copy();
}
