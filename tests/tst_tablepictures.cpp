/*
 * Draws the tank picture and the volume plot into images off screen and judges them by the colour
 * of their pixels. A test builds a tank from plain dimensions, hands it to a widget, renders that
 * under a fixed palette and size, and takes the bounds or the count of the pixels that pass a
 * colour test. Those figures are then held against the tank model's own depth, volume and
 * capacity, or against an earlier rendering of the same widget. The colour tests work only with
 * the palette made here, so the two must be changed together.
 */
#include "picturecolours.h"
#include "tankdrawing.h"
#include "tankinputs.h"
#include "volumeplot.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>

using vorla::EndStyle;

namespace {

// A palette whose colours the pictures' pixels can be told apart by.
QPalette paletteOf(bool dark)
{
    // Base and Window differ in both variants, so a picture that filled its background with the
    // wrong role would show it.
    QPalette palette;
    palette.setColor(QPalette::Base, dark ? QColor(0x20, 0x20, 0x24) : Qt::white);
    palette.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x34) : QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    // Pure blue laid half through over white gives about (127, 127, 255), which is what isLiquid
    // accepts.
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0xFF));
    return palette;
}

// The diameter is 100 and the cylinder 200 long. With half spheres the tank holds 2094.4 L, the
// figure behind the marks set on the plot.
vorla::TankModel tankOf(EndStyle ends, double endDepth = 0, double fall = 0)
{
    vorla::TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 50;
    inputs.ends = ends;
    inputs.endDepth = endDepth;
    inputs.tilt = fall;
    return vorla::buildTank(inputs);
}

// Palette and size are set on each call, so a widget can be rendered again after a change and the
// two images compared pixel for pixel. The limits in pixels in the tests count on 900 by 400.
QImage rendered(QWidget &widget, bool dark = false)
{
    widget.setPalette(paletteOf(dark));
    widget.resize(900, 400);
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle around the pixels that pass.
QRect boundsOf(const QImage &image, const std::function<bool(QColor)> &passes, int *count = nullptr)
{
    // A null rectangle joined with another gives the other, so the first hit sets the bounds.
    // Without a hit the result stays empty, which callers test with isEmpty.
    QRect bounds;
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (passes(image.pixelColor(x, y))) {
                bounds |= QRect(x, y, 1, 1);
                ++found;
            }
        }
    }
    if (count)
        *count = found;
    return bounds;
}

// Near black in all three channels. It fits the light palette, whose text is black, and it also
// takes in lettering, not just the tank's outline.
bool isOutline(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
// The blue highlight, half through, over a white base.
bool isLiquid(QColor c) { return c.blue() > 200 && c.red() > 60 && c.red() < 170 && std::abs(c.red() - c.green()) < 12; }

} // namespace

class TestTablePictures : public QObject
{
    Q_OBJECT

private slots:
    void tankIsDrawnToScale_data();
    void tankIsDrawnToScale();
    void liquidFollowsTheLevel();
    void tiltedLiquidLiesAtTheLowEnd();
    void picturesFollowThePalette_data();
    void picturesFollowThePalette();
    void plotMarksTheSelectedRow();
    void plotFollowsTheTanksCurve_data();
    void plotFollowsTheTanksCurve();
    void incompleteInputsDrawNoTank();
};

void TestTablePictures::tankIsDrawnToScale_data()
{
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<double>("endDepth");

    // A depth of 0 goes with the styles whose depth follows from the radius, and with flat ends.
    // The dished and conical ends need theirs given.
    QTest::newRow("half spheres") << EndStyle::HalfSphere << 0.0;
    QTest::newRow("2:1") << EndStyle::Elliptical21 << 0.0;
    QTest::newRow("DIN 28011") << EndStyle::Din28011 << 0.0;
    QTest::newRow("dished") << EndStyle::Dished << 20.0;
    QTest::newRow("conical") << EndStyle::Conical << 60.0;
    QTest::newRow("flat") << EndStyle::Flat << 0.0;
}

void TestTablePictures::tankIsDrawnToScale()
{
    QFETCH(EndStyle, ends);
    QFETCH(double, endDepth);
    const vorla::TankModel tank = tankOf(ends, endDepth);
    TankDrawing drawing;
    drawing.setTank(tank);
    const QRect outline = boundsOf(rendered(drawing), isOutline);
    QVERIFY(!outline.isEmpty());
    // Both ends' depth beside the cylinder, against the diameter; the pen's width aside.
    const double pen = outline.height() * 0.035;
    // Half the pen lies outside the shape on each side, so one pen's width comes off both
    // measures. For half spheres the true ratio is (200 + 2 * 50) / 100 = 3, for flat ends 2.
    const double drawn = (outline.width() - pen) / (outline.height() - pen);
    const double actual = (200 + 2 * tank.end().depth()) / 100;
    QVERIFY2(std::fabs(drawn / actual - 1) < 0.03, qPrintable(QString("%1 against %2").arg(drawn).arg(actual)));
}

void TestTablePictures::liquidFollowsTheLevel()
{
    TankDrawing drawing;
    drawing.setTank(tankOf(EndStyle::HalfSphere));
    // Starts at -1 so that the 0 compared below must come from the count. Before a level is set
    // there is no liquid to see.
    int none = -1;
    boundsOf(rendered(drawing), isLiquid, &none);
    QCOMPARE(none, 0);
    int previous = 0;
    // Larger than any pixel row of the image, so the first level passes. Rows count downwards,
    // hence a higher surface means a smaller top.
    int previousTop = 1 << 20;
    for (const double level : {25.0, 50.0, 75.0}) {
        drawing.setLevel(level);
        int wet = 0;
        const QRect liquid = boundsOf(rendered(drawing), isLiquid, &wet);
        QVERIFY2(wet > previous, qPrintable(QString("level %1").arg(level)));
        QVERIFY(liquid.top() < previousTop);
        previous = wet;
        previousTop = liquid.top();
    }
}

void TestTablePictures::tiltedLiquidLiesAtTheLowEnd()
{
    TankDrawing drawing;
    // A fall of 10 over 200 puts the right seam 5 lower than the middle. At a reading of 0 in the
    // middle there is still liquid to the right, and none may show in the left half.
    drawing.setTank(tankOf(EndStyle::HalfSphere, 0, 10));
    drawing.setLevel(0); // the dip in the middle reads 0
    int wet = 0;
    const QRect liquid = boundsOf(rendered(drawing), isLiquid, &wet);
    QVERIFY(wet > 0);
    QVERIFY2(liquid.left() > drawing.width() / 2, qPrintable(QString::number(liquid.left())));
}

void TestTablePictures::picturesFollowThePalette_data()
{
    QTest::addColumn<bool>("dark");

    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestTablePictures::picturesFollowThePalette()
{
    QFETCH(bool, dark);
    const vorla::TankModel tank = tankOf(EndStyle::HalfSphere);
    TankDrawing drawing;
    drawing.setTank(tank);
    VolumePlot plot(QLocale::c());
    plot.setTank(tank);
    // The casts give the braced list one element type; the two widgets share only their base
    // class.
    for (QWidget *widget : {static_cast<QWidget *>(&drawing), static_cast<QWidget *>(&plot)}) {
        const QImage image = rendered(*widget, dark);
        const QColor base = paletteOf(dark).color(QPalette::Base);
        const QColor text = paletteOf(dark).color(QPalette::Text);
        // A pixel just inside the corner, clear of the drawing, shows the plain background.
        QCOMPARE(image.pixelColor(1, 1), base);
        int inked = 0;
        // Counts exact matches with the text colour, leaving out blended edge pixels. More than
        // 200 of them means lines or letters were really drawn in it.
        boundsOf(image, [&](QColor c) { return c == text; }, &inked);
        QVERIFY2(inked > 200, qPrintable(widget->objectName()));
    }
}

void TestTablePictures::plotMarksTheSelectedRow()
{
    VolumePlot plot(QLocale::c());
    plot.setTank(tankOf(EndStyle::HalfSphere));
    const QColor accent = picture::accent(paletteOf(false));
    // The tolerance of 8 allows for rounding in the painting but keeps other colours out. The
    // count of 0 without a mark proves that nothing else in the plot is taken for one.
    const auto isAccent = [&](QColor c) {
        return std::abs(c.red() - accent.red()) < 8 && std::abs(c.green() - accent.green()) < 8
            && std::abs(c.blue() - accent.blue()) < 8;
    };
    int none = -1;
    boundsOf(rendered(plot), isAccent, &none);
    QCOMPARE(none, 0);
    // The two marks are compared only with each other: 25 cm and 418.9 L against 75 cm and 1705.5
    // L.
    plot.setMark(QPointF(25, 0.2 * 2094.4));
    const QRect low = boundsOf(rendered(plot), isAccent);
    plot.setMark(QPointF(75, 1705.5));
    const QRect high = boundsOf(rendered(plot), isAccent);
    QVERIFY(!low.isEmpty() && !high.isEmpty());
    // The dashed lines run from the axes to the mark: further right and higher for the fuller row.
    QVERIFY(high.right() > low.right());
    QVERIFY(high.top() < low.top());
}

void TestTablePictures::plotFollowsTheTanksCurve_data()
{
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<double>("fall");

    QTest::newRow("half spheres") << EndStyle::HalfSphere << 0.0;
    QTest::newRow("flat ends") << EndStyle::Flat << 0.0;
    QTest::newRow("tilted, dipped in the middle") << EndStyle::HalfSphere << 10.0;
}

void TestTablePictures::plotFollowsTheTanksCurve()
{
    QFETCH(EndStyle, ends);
    QFETCH(double, fall);
    const vorla::TankModel tank = tankOf(ends, 0, fall);
    VolumePlot plot(QLocale::c());
    plot.setTank(tank);
    const QImage image = rendered(plot);
    // The curve in the palette's line colour; its ends span the axes, 0 to 2R and 0 to the capacity.
    const QColor line = picture::line(paletteOf(false));
    const auto isCurve = [&](QColor c) {
        return std::abs(c.red() - line.red()) < 40 && std::abs(c.green() - line.green()) < 40
            && std::abs(c.blue() - line.blue()) < 40;
    };
    const QRect curve = boundsOf(image, isCurve);
    // Rules out a match on a few stray pixels before positions are measured from these bounds.
    QVERIFY(curve.width() > 400 && curve.height() > 200);
    // Where the curve crosses a quarter, a half and three quarters of the diameter: an
    // S through the middle of the capacity, far from the straight line to the capacity.
    for (const double fraction : {0.25, 0.5, 0.75}) {
        // Maps a share of the diameter to a pixel column, taking the curve's left and right ends
        // as 0 and 2R.
        const int x = curve.left() + qRound(fraction * curve.width());
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (isCurve(image.pixelColor(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        QVERIFY(top >= 0);
        // The line is several pixels thick, so its centre is the mean of the top and bottom hit.
        // It is subtracted from the bounds' bottom because y grows downwards. At a quarter of the
        // diameter the half-sphere tank holds 388.9 of 2094.4 L, or 0.186; a straight line would
        // give 0.25, far outside the 0.02 allowed.
        const double drawn = (curve.bottom() - (top + bottom) / 2.0) / curve.height();
        const double actual = tank.volume(fraction * 2 * tank.radius()) / tank.capacity();
        QVERIFY2(std::fabs(drawn - actual) < 0.02,
                 qPrintable(QString("at %1 of 2R: %2 of the capacity drawn, %3 held").arg(fraction).arg(drawn).arg(actual)));
    }
}

void TestTablePictures::incompleteInputsDrawNoTank()
{
    TankDrawing drawing;
    drawing.setTank(tankOf(EndStyle::HalfSphere));
    drawing.setLevel(50);
    VolumePlot plot(QLocale::c());
    plot.setTank(tankOf(EndStyle::HalfSphere));
    plot.setMark(QPointF(50, 1047.2));
    for (QWidget *widget : {static_cast<QWidget *>(&drawing), static_cast<QWidget *>(&plot)}) {
        // Counted while tank, level and mark are still set, as the measure the cleared picture
        // must fall below.
        int inkedBefore = 0;
        boundsOf(rendered(*widget), isOutline, &inkedBefore);
        if (widget == &drawing)
            drawing.clearTank();
        else
            plot.clearTank();
        // Only the words "Masukan belum lengkap" in the middle: no outline, liquid, curve or mark.
        int inked = 0;
        const QImage image = rendered(*widget);
        const QRect words = boundsOf(image, isOutline, &inked);
        QVERIFY2(inked > 0 && inked < inkedBefore, qPrintable(widget->objectName()));
        // Centred within 10 pixels and small against the image: a leftover outline or axis would
        // widen the bounds and fail here.
        QVERIFY(std::abs(words.center().x() - image.width() / 2) < 10);
        QVERIFY(std::abs(words.center().y() - image.height() / 2) < 10);
        QVERIFY(words.width() < image.width() / 2 && words.height() < image.height() / 4);
        // White, grey and black have no saturation, so this finds remains of liquid, curve or mark
        // whatever their hue.
        int coloured = 0;
        boundsOf(image, [](QColor c) { return c.saturation() > 60; }, &coloured);
        QCOMPARE(coloured, 0);
        // The words must also reach a screen reader, which cannot see the painted ones.
        QCOMPARE(widget->accessibleDescription(), QString("Masukan belum lengkap"));
    }
}

// Widgets need a full application object, which this macro creates before the tests run.
QTEST_MAIN(TestTablePictures)
#include "tst_tablepictures.moc"
