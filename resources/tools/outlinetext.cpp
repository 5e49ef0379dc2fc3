// Copies an SVG picture with each <text> turned into the outline of its glyphs,
// so that the window draws the picture without loading a font for it. Handles
// what the pictures here use: x, y, transform, fill, font-family, font-size,
// font-style and text-anchor, set on the text or inherited from a <g>.
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStack>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// The attributes that a <text> may take from an enclosing element. x, y and transform are left
// out, since they belong to the element that carries them.
const QStringList Inherited = {"fill", "font-family", "font-size", "font-style", "text-anchor"};

using Style = QHash<QString, QString>;

// The parent's style with the element's own attributes laid over it, so the nearest setting wins.
Style inheritedStyle(const Style &parent, const QXmlStreamAttributes &attributes)
{
    Style style = parent;
    for (const QString &name : Inherited) {
        if (attributes.hasAttribute(name))
            style.insert(name, attributes.value(name).toString());
    }
    return style;
}

// Two decimals are written first, so the zeros removed are those of the fraction: 12.50 becomes
// 12.5, and 10.00 becomes 10, not 1.
QString number(qreal value)
{
    return QString::number(value, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

// Writes the path as SVG path commands with absolute coordinates. The Z closes the last subpath;
// filling treats the earlier ones as closed too.
QString pathData(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            parts << "M" + number(element.x) + " " + number(element.y);
            break;
        case QPainterPath::LineToElement:
            parts << "L" + number(element.x) + " " + number(element.y);
            break;
        case QPainterPath::CurveToElement: {
            // A cubic curve is spread over three elements: this one holds the first control point,
            // the next two the second control point and the end.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << "C" + number(element.x) + " " + number(element.y) + " " + number(c2.x) + " "
                        + number(c2.y) + " " + number(end.x) + " " + number(end.y);
            // Steps over the two elements just read, which would otherwise be visited again.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return parts.join(QString()) + "Z";
}

QPainterPath outline(const Style &style, qreal x, qreal y, const QString &text)
{
    QFont font(style.value("font-family", "Arial"));
    // SVG counts 96 pixels to the inch and a font 72 points, so a size of 12 becomes 9 points.
    font.setPointSizeF(style.value("font-size", "12").toDouble() * 72.0 / 96.0);
    font.setItalic(style.value("font-style") == "italic");
    // Hinting would fit the glyphs to the pixel grid of this one size, but the outline is drawn at
    // other scales.
    font.setHintingPreference(QFont::PreferNoHinting);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    const QString anchor = style.value("text-anchor");
    // With x at 100 and a text 40 wide, "middle" starts it at 80 and "end" at 60; another value or
    // none leaves x as it is.
    if (anchor == "middle")
        x -= width / 2;
    else if (anchor == "end")
        x -= width;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object, which picks its platform when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: outlinetext INPUT.svg OUTPUT.svg\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return 1;

    QXmlStreamReader reader(&input);
    QXmlStreamWriter writer(&output);
    QStack<Style> styles;
    // An empty style at the bottom gives the root element a parent to inherit from.
    styles.push(Style());
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const Style style = inheritedStyle(styles.top(), attributes);
            // Reads on past the text to the end tag, so a <text> neither pushes nor pops a style.
            // A child element inside it is an error to the reader, which ends the loop and is
            // reported below.
            const QString text = reader.readElementText().simplified();
            const QPainterPath path = outline(style, attributes.value("x").toDouble(),
                                              attributes.value("y").toDouble(), text);
            writer.writeComment(" " + text + " ");
            writer.writeStartElement("path");
            writer.writeAttribute("d", pathData(path));
            if (attributes.hasAttribute("transform"))
                writer.writeAttribute("transform", attributes.value("transform").toString());
            if (style.contains("fill"))
                writer.writeAttribute("fill", style.value("fill"));
            writer.writeEndElement();
            continue;
        }
        // Pushes and pops must stay paired, so that top() is the style of the element being read.
        if (reader.isStartElement())
            styles.push(inheritedStyle(styles.top(), reader.attributes()));
        else if (reader.isEndElement())
            styles.pop();
        if (!reader.isWhitespace())
            writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "outlinetext: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
