// The tests' eyes: screenshots of X windows, and the few figures the pixel checks read
// off a picture, exact and in one format whatever the release. Pictures are PNG files or
// XWD files (an Xvfb -fbdir framebuffer, which shows the pointer too).
//
//   imagefigures grab WINDOW-ID|root OUTPUT.png
//   imagefigures count IMAGE CROP RULE        pixels of CROP meeting RULE, e.g. r>0.6,g<0.3,b<0.3
//   imagefigures figures IMAGE [CROP]         colours, mean grey, least grey, most chroma
//   imagefigures diffbox IMAGE1 IMAGE2 [CROP] WIDTH HEIGHT X Y of the pixels that differ
//
// CROP is WIDTHxHEIGHT+X+Y. Grey is Rec. 709 luma of the stored values, 0 (black) to 1
// (white); chroma is |r - g| + |g - b|; two pixels differ when the grey of their channels'
// differences is above 0.1. Figures are printed on one line, separated by spaces.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "imagefigures: %s\n", qPrintable(message));
    std::exit(2);
}

// An XWD file: a header of 25 big-endian words, the window's name, the colour map, then
// the pixels. Xvfb writes 32-bit pixels, so that is all this reads.
std::optional<QImage> readXwd(const QByteArray &data)
{
    if (data.size() < 100)
        return std::nullopt;
    const auto word = [&data](int index) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + 4 * index);
    };
    const quint32 headerSize = word(0), version = word(1), format = word(2);
    if (version != 7 || format != 2 || headerSize < 100 || headerSize > 4096)
        return std::nullopt;
    const quint32 width = word(4), height = word(5), byteOrder = word(7), bitsPerPixel = word(11);
    const quint32 bytesPerLine = word(12), masks[3] = {word(14), word(15), word(16)};
    const quint32 colours = word(19);
    if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 65536 || height > 65536
        || bytesPerLine < width * 4 || colours > 65536)
        die("an XWD file that is not 32 bits a pixel");
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    if (data.size() < start + qint64(bytesPerLine) * height)
        die("the XWD file is cut short");
    int shifts[3];
    for (int c = 0; c < 3; ++c) {
        if (masks[c] == 0)
            die("an XWD colour mask is empty");
        shifts[c] = 0;
        while (!((masks[c] >> shifts[c]) & 1))
            ++shifts[c];
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(data.constData()) + start + qint64(bytesPerLine) * y;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const quint32 pixel = byteOrder == 0 ? qFromLittleEndian<quint32>(row + 4 * x)
                                                 : qFromBigEndian<quint32>(row + 4 * x);
            int rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = int((pixel & masks[c]) >> shifts[c]) * 255 / int(masks[c] >> shifts[c]);
            out[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return image;
}

QImage load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(path));
    const QByteArray data = file.readAll();
    if (auto xwd = readXwd(data))
        return *xwd;
    QImage image;
    if (!image.loadFromData(data))
        die(QStringLiteral("%1 is no picture").arg(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect crop(const QImage &image, const QStringList &args, int index)
{
    if (index >= args.size())
        return image.rect();
    static const QRegularExpression geometry(QStringLiteral("^(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)$"));
    const auto match = geometry.match(args.at(index));
    if (!match.hasMatch())
        die(QStringLiteral("a crop is WIDTHxHEIGHT+X+Y, not %1").arg(args.at(index)));
    const QRect rect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    if (!image.rect().contains(rect))
        die(QStringLiteral("the crop %1 leaves the %2x%3 picture").arg(args.at(index)).arg(image.width()).arg(image.height()));
    return rect;
}

double grey(int r, int g, int b)
{
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0;
}

void forEachPixel(const QImage &image, const QRect &rect, const std::function<void(QRgb)> &visit)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            visit(row[x] | 0xff000000u);
    }
}

// RULE: conditions on r, g and b (0 to 1) joined by commas, all of which must hold.
std::function<bool(QRgb)> parseRule(const QString &text)
{
    static const QRegularExpression condition(QStringLiteral("^([rgb])([<>])(\\d*\\.?\\d+)$"));
    std::vector<std::function<bool(QRgb)>> parts;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const auto match = condition.match(part);
        if (!match.hasMatch())
            die(QStringLiteral("a rule is like r>0.6,g<0.3, not %1").arg(text));
        const QChar channel = match.captured(1).at(0);
        const bool above = match.captured(2) == QLatin1String(">");
        const double limit = match.captured(3).toDouble();
        parts.push_back([channel, above, limit](QRgb pixel) {
            const int value = channel == QLatin1Char('r') ? qRed(pixel) : channel == QLatin1Char('g') ? qGreen(pixel) : qBlue(pixel);
            return above ? value / 255.0 > limit : value / 255.0 < limit;
        });
    }
    return [parts](QRgb pixel) {
        for (const auto &part : parts)
            if (!part(pixel))
                return false;
        return true;
    };
}

int grab(int argc, char **argv)
{
    // The picture as the X server holds it, pixel for pixel, whatever the caller's scale.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Qt 6.8 asks the desktop portal about screenshots at start-up and frees the call only
    // when the answer comes; a tool that is gone by then would leak it under LeakSanitizer.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    QGuiApplication app(argc, argv);
    const QString target = app.arguments().at(2);
    bool ok = true;
    const WId window = target == QLatin1String("root") ? 0 : WId(target.toULongLong(&ok, 0));
    if (!ok)
        die(QStringLiteral("not a window id: %1").arg(target));
    const QImage shot = app.primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        die(QStringLiteral("cannot grab window %1").arg(target));
    if (!shot.save(app.arguments().at(3), "PNG"))
        die(QStringLiteral("cannot write %1").arg(app.arguments().at(3)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("grab") && argc == 4)
        return grab(argc, argv);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (mode == QLatin1String("count") && argc == 5) {
        const QImage image = load(args.at(2));
        const auto rule = parseRule(args.at(4));
        long count = 0;
        forEachPixel(image, crop(image, args, 3), [&](QRgb pixel) { count += rule(pixel) ? 1 : 0; });
        std::printf("%ld\n", count);
    } else if (mode == QLatin1String("figures") && (argc == 3 || argc == 4)) {
        const QImage image = load(args.at(2));
        const QRect rect = crop(image, args, 3);
        QSet<QRgb> colours;
        double sum = 0, least = 1, chroma = 0;
        forEachPixel(image, rect, [&](QRgb pixel) {
            colours.insert(pixel);
            const double value = grey(qRed(pixel), qGreen(pixel), qBlue(pixel));
            sum += value;
            least = std::min(least, value);
            chroma = std::max(chroma, (std::abs(qRed(pixel) - qGreen(pixel)) + std::abs(qGreen(pixel) - qBlue(pixel))) / 255.0);
        });
        std::printf("%lld %.4f %.4f %.4f\n", static_cast<long long>(colours.size()),
                    sum / (double(rect.width()) * rect.height()), least, chroma);
    } else if (mode == QLatin1String("diffbox") && (argc == 4 || argc == 5)) {
        const QImage first = load(args.at(2)), second = load(args.at(3));
        if (first.size() != second.size())
            die(QStringLiteral("the two pictures differ in size"));
        const QRect rect = crop(first, args, 4);
        QRect box;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(second.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (grey(std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                         std::abs(qBlue(a[x]) - qBlue(b[x]))) > 0.1)
                    box |= QRect(x, y, 1, 1);
            }
        }
        std::printf("%d %d %d %d\n", box.width(), box.height(), box.x(), box.y());
    } else {
        std::fprintf(stderr, "usage: %s grab WINDOW-ID|root OUTPUT.png | count IMAGE CROP RULE"
                             " | figures IMAGE [CROP] | diffbox IMAGE1 IMAGE2 [CROP]\n", argv[0]);
        return 2;
    }
    return 0;
}
