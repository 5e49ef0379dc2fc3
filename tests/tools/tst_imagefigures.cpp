// The figures that the pixel checks of the real program rely on, on pictures whose
// answer is known: a wrong figure there would let a broken window pass.
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The fill matters because a new QImage starts with uninitialised pixels, and the expected figures
// depend on each one.
QImage picture(int width, int height, QRgb fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// An XWD file as Xvfb writes one: 32-bit pixels, a window name and a colour map.
QByteArray xwd(const QImage &image, bool bigEndianPixels, int bytesPerLine)
{
    // The name is 13 bytes and its closing zero one more, so the header size comes to 100 + 13 + 1
    // = 114. With 3 colour map entries of 12 bytes, the pixels start at byte 150.
    const QByteArray name("Xvfb test:0.0");
    const int colours = 3;
    // The order is fixed, as the reader picks words by index: 7 is the byte order, 11 the bits per
    // pixel, 12 the bytes per line, 14 to 16 the colour masks and 19 the number of colour map
    // entries.
    const quint32 header[25] = {
        quint32(100 + name.size() + 1), 7, 2, 24, quint32(image.width()), quint32(image.height()), 0,
        bigEndianPixels ? 1u : 0u, 32, bigEndianPixels ? 1u : 0u, 32, 32, quint32(bytesPerLine), 4,
        0xff0000, 0xff00, 0xff, 8, 256, colours, quint32(image.width()), quint32(image.height()), 0, 0, 0};
    QByteArray out;
    for (quint32 word : header) {
        const quint32 be = qToBigEndian(word);
        out.append(reinterpret_cast<const char *>(&be), 4);
    }
    out.append(name).append('\0');
    // Filler that is not zero, so that a reader starting too early would take it for pixels of a
    // visible colour.
    out.append(QByteArray(12 * colours, '\x5a'));
    for (int y = 0; y < image.height(); ++y) {
        // bytesPerLine must be at least 4 * width, or the writes below run past the row. Bytes
        // beyond the pixels keep the 0x7f filler, which shows up as grey if a reader ignores the
        // stride.
        QByteArray row(bytesPerLine, '\x7f');
        for (int x = 0; x < image.width(); ++x) {
            // QImage::pixel gives an opaque alpha of 0xff; the mask clears it, leaving the three
            // channels that the header's masks describe.
            const quint32 pixel = image.pixel(x, y) & 0xffffff;
            if (bigEndianPixels)
                qToBigEndian(pixel, row.data() + 4 * x);
            else
                qToLittleEndian(pixel, row.data() + 4 * x);
        }
        out.append(row);
    }
    return out;
}

} // namespace

// Drives the tool as a separate process on pictures in a temporary directory and compares what it
// prints. Qt Test runs initTestCase first, then each test once per row of the _data slot that
// shares its name.
class TestImageFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void figures_data();
    void figures();
    void xwdReadsAsPng_data();
    void xwdReadsAsPng();
    void refusals_data();
    void refusals();

private:
    QString save(const QString &name, const QImage &image);
    // Runs the tool and returns its first line; QVERIFY inside needs a void caller.
    void run(const QStringList &arguments, QString *line, int *exitCode = nullptr);

    QString m_tool;
    QTemporaryDir m_dir;
};

// A failed check here keeps the other tests from running. The pictures saved here are shared by
// the later rows, so changing a pixel means working out the expected figures again.
void TestImageFigures::initTestCase()
{
    m_tool = qEnvironmentVariable("IMAGEFIGURES");
    QVERIFY2(QFile::exists(m_tool), "IMAGEFIGURES names no program");
    QVERIFY(m_dir.isValid());

    // Grey, with a red block of 3 x 2 at (2, 3).
    QImage heading = picture(10, 10, qRgb(128, 128, 128));
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 5; ++x)
            heading.setPixel(x, y, qRgb(255, 0, 0));
    save("heading.png", heading);

    // Black, two whites and one blue-grey: grey 0.2126 * 0.2 + 0.7152 * 0.4 + 0.0722 * 0.6.
    QImage four = picture(2, 2, qRgb(255, 255, 255));
    four.setPixel(0, 0, qRgb(0, 0, 0));
    four.setPixel(1, 1, qRgb(51, 102, 153));
    save("four.png", four);

    // Two marks far apart, and a change at (1, 1) too faint to count.
    QImage before = picture(20, 10, qRgb(200, 200, 200));
    QImage after = before;
    after.setPixel(5, 2, qRgb(0, 0, 0));
    after.setPixel(7, 6, qRgb(255, 255, 0));
    // Grey differs by 10 / 255, about 0.04, which is under the tool's threshold of 0.1.
    after.setPixel(1, 1, qRgb(210, 210, 210));
    save("before.png", before);
    save("after.png", after);
}

QString TestImageFigures::save(const QString &name, const QImage &image)
{
    const QString path = m_dir.filePath(name);
    // qFatal, because QVERIFY returns without a value and cannot be used in a function that
    // returns a string. PNG is lossless, so the tool reads back the exact values set.
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A failed check returns from here only: the caller goes on, with line unchanged if the process
// did not finish normally. Without exitCode a non-zero status fails the test and shows the tool's
// error output; with it, the caller judges the status.
void TestImageFigures::run(const QStringList &arguments, QString *line, int *exitCode)
{
    QProcess tool;
    // Lets the rows name pictures by bare file name.
    tool.setWorkingDirectory(m_dir.path());
    tool.start(m_tool, arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    *line = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    if (exitCode)
        *exitCode = tool.exitCode();
    else
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void TestImageFigures::figures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString red = QStringLiteral("r>0.6,g<0.3,b<0.3");
    QTest::newRow("red pixels in the whole picture") << QStringList{"count", "heading.png", "10x10+0+0", red} << "6";
    // The crop covers x 3 to 4 and y 4 to 5, and the block ends at row 4, so two pixels are left.
    QTest::newRow("red pixels where the crop meets the block") << QStringList{"count", "heading.png", "2x2+3+4", red} << "2";
    QTest::newRow("no red pixels beside the block") << QStringList{"count", "heading.png", "3x3+0+0", red} << "0";
    // The grey's green is 128 / 255, about 0.502, and the red's is 0: 100 - 6 = 94.
    QTest::newRow("grey pixels, one condition") << QStringList{"count", "heading.png", "10x10+0+0", "g>0.4"} << "94";
    // Mean grey is (0 + 1 + 1 + 0.3719) / 4 = 0.5930; chroma is |0.2 - 0.4| + |0.4 - 0.6| = 0.4.
    QTest::newRow("colours, mean and least grey, chroma")
        << QStringList{"figures", "four.png"} << "3 0.5930 0.0000 0.4000";
    QTest::newRow("figures of a crop") << QStringList{"figures", "four.png", "1x2+1+0"} << "2 0.6860 0.3719 0.4000";
    // The marks at (5, 2) and (7, 6) span x 5 to 7 and y 2 to 6, both ends included: 3 wide, 5
    // high.
    QTest::newRow("box round both marks") << QStringList{"diffbox", "before.png", "after.png"} << "3 5 5 2";
    // Offsets stay those of the whole picture, not of the crop: y is 2 although the crop starts
    // there.
    QTest::newRow("box in two rows") << QStringList{"diffbox", "before.png", "after.png", "20x2+0+2"} << "1 1 5 2";
    QTest::newRow("no box for a faint change") << QStringList{"diffbox", "before.png", "after.png", "4x4+0+0"} << "0 0 0 0";
    QTest::newRow("no box for the same picture") << QStringList{"diffbox", "after.png", "after.png"} << "0 0 0 0";
}

void TestImageFigures::figures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QString line;
    run(arguments, &line);
    QCOMPARE(line, expected);
}

void TestImageFigures::xwdReadsAsPng_data()
{
    QTest::addColumn<bool>("bigEndianPixels");
    QTest::addColumn<int>("padding");

    QTest::newRow("pixels least significant byte first") << false << 0;
    QTest::newRow("pixels most significant byte first") << true << 0;
    QTest::newRow("rows padded past the picture") << false << 12;
}

void TestImageFigures::xwdReadsAsPng()
{
    QFETCH(bool, bigEndianPixels);
    QFETCH(int, padding);

    QImage image = picture(3, 2, qRgb(10, 20, 30));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(2, 1, qRgb(0, 128, 255));
    const QString png = save("screen.png", image);
    QFile file(m_dir.filePath("screen.xwd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xwd(image, bigEndianPixels, 3 * 4 + padding));
    // Closing flushes the buffered bytes before the tool opens the file.
    file.close();

    QString fromPng, fromXwd, difference;
    run({"figures", png}, &fromPng);
    run({"figures", file.fileName()}, &fromXwd);
    QCOMPARE(fromXwd, fromPng);
    // Both checks are needed: the figures do not notice pixels that changed places, and the box
    // does not notice differences of 0.1 or less.
    run({"diffbox", png, file.fileName()}, &difference);
    QCOMPARE(difference, QStringLiteral("0 0 0 0"));
}

void TestImageFigures::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("a crop past the edge") << QStringList{"figures", "four.png", "3x1+0+0"};
    QTest::newRow("a crop that is no geometry") << QStringList{"figures", "four.png", "2x2"};
    QTest::newRow("a rule on no channel") << QStringList{"count", "four.png", "2x2+0+0", "a>0.5"};
    QTest::newRow("a file that is missing") << QStringList{"figures", "missing.png"};
    // At 14 bytes the notes are shorter than an XWD header, so the tool tries them as an ordinary
    // picture and fails there.
    QTest::newRow("a file that is no picture") << QStringList{"figures", "notes.txt"};
    QTest::newRow("pictures of two sizes") << QStringList{"diffbox", "four.png", "heading.png"};
    QTest::newRow("an unknown mode") << QStringList{"median", "four.png"};
}

void TestImageFigures::refusals()
{
    QFETCH(QStringList, arguments);
    QFile notes(m_dir.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    notes.close();

    QString line;
    // Starts at 0, so a run that never reports a status cannot pass for a refusal.
    int exitCode = 0;
    run(arguments, &line, &exitCode);
    QCOMPARE(exitCode, 2);
    QCOMPARE(line, QString()); // no figure that a check could take for an answer
}

// No display is needed: QImage works without a GUI application, and the modes tested here do not
// create one in the tool either.
QTEST_GUILESS_MAIN(TestImageFigures)
#include "tst_imagefigures.moc"
