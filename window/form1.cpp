/*
 * Builds the calculator's fixed-size window and runs its one calculation. The constructor makes
 * the controls, fills in the defaults and places the window; after that, work starts from the
 * button, the link or the context menu. calculate() passes the boxes' texts as typed to
 * vorla::Calculate() and shows the result, while a CalculationError goes to reportFailure(), which
 * explains it and returns the user to the box at fault. Message boxes, the browser and the table
 * window are reached through three replaceable functions, of which the table's is empty until it
 * is set.
 */
#include "form1.h"

#include "calculate.h"
#include "calculationerror.h"
#include "commandbutton.h"
#include "headinglabel.h"
#include "calculatorreport.h"
#include "lineshape.h"
#include "localenumbers.h"
#include "linklabel.h"
#include "picturebox.h"
#include "resultbox.h"
#include "rawimage.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <limits>

using vorla::CalculationError;

namespace {

const QString AppTitle = QStringLiteral("Vorla");
const QString LengthCaption = QStringLiteral("Panjang Tangki ( L )");
const QString RadiusCaption = QStringLiteral("Jari jari ( R )");
const QString HeightCaption = QStringLiteral("Tinggi cairan ( h )");
const QString EndRadiusCaption = QStringLiteral("Jari jari ( R2 ) ujung");
const QString VolumeCaption = QStringLiteral("Volume  cairan");
const QString SpillStatus = QStringLiteral("Cairan tumpah");

// Text2 and Text3 take any length, where a text box would stop at 32767 characters.
constexpr int NoLengthLimit = std::numeric_limits<int>::max();

// The layout is given in twips: 15 to a pixel at 96 dpi.
constexpr int twips(int value)
{
    // Adding 7 before the division rounds to the nearest pixel for values from zero up: 4360 twips
    // are 290.67 pixels and give 291.
    return (value + 7) / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont boldFont(const QString &family, qreal pointSize)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// Built on the first call, when a form is made, and then shared; at namespace scope it would be
// built before the application object exists.
const QFont &arial()
{
    static const QFont font = boldFont(QStringLiteral("Arial"), 9.75);
    return font;
}

// The background is a fixed light texture, so a dark desktop palette would put light
// text on it: the controls keep a light desktop's colours whatever the theme. Every
// role counts as set, so that none of them is taken from the desktop's palette; the
// styles' own standard palettes are no help, as some of them follow the desktop.
QPalette lightPalette()
{
    QPalette palette(QColor(0xEF, 0xEF, 0xEF)); // black text, white boxes, grey buttons
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // Works on a copy of the widget's current palette, so the other roles keep the colours
    // inherited from the form. The colour goes to the disabled and inactive states too.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

template <typename Widget>
Widget *place(Widget *widget, const char *name, const QRect &geometry, const QFont &font)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    widget->setFont(font);
    return widget;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                 const QFont &font = arial(), const QColor &colour = QColor())
{
    auto *label = place(new QLabel(text, parent), name, geometry, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (colour.isValid())
        setTextColour(label, QPalette::WindowText, colour);
    return label;
}

// The label has to carry its text already, as that becomes the box's accessible name. Box is
// QLineEdit unless stated; the volume uses ResultBox for its showResult().
template <typename Box = QLineEdit>
Box *addTextBox(QWidget *parent, const char *name, const QRect &geometry, QLabel *label)
{
    auto *box = place(new Box(parent), name, geometry, arial());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(label->text());
    label->setBuddy(box);
    return box;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_showMessage([this](const Message &message) { execMessageBox(this, message); }),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tangki silinder kapsul Horisontal"));
    setWindowIcon(QPixmap::fromImage(rawImage(QStringLiteral(":/vorla-64.pam"))));
    // 324 by 435 pixels. placeOnScreen() works from size(), so this has to come before it.
    setFixedSize(twips(4860), twips(6525));
    // Before createControls(), because setTextColour() starts from the palette a control has at
    // that moment, which it inherits from the form.
    setPalette(lightPalette());
    createControls();
    loadDefaults();
    placeOnScreen();
}

void Form1::placeOnScreen()
{
    // Centred when it fits, title bar included; otherwise its top-left corner goes to
    // the corner of the available area, so that the title bar stays on the screen.
    const QRect area = screen()->availableGeometry();
    const QSize frame = size() + QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (area.width() >= frame.width() && area.height() >= frame.height())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area));
    else
        move(area.topLeft()); // moves the frame, not the client area
}

// Replaces the real message box, which the constructor sets, with a function of the caller's. It
// is called without a check, so it must not be empty.
void Form1::setMessageShower(ShowMessage showMessage)
{
    m_showMessage = std::move(showMessage);
}

// The function returns whether the address was opened; false makes openHomePage() show it in a
// message.
void Form1::setUrlOpener(OpenUrl openUrl)
{
    m_openUrl = std::move(openUrl);
}

// Without an opener, or with an empty one, the context menu is not offered.
void Form1::setTableOpener(OpenTable openTable)
{
    m_openTable = std::move(openTable);
}

QString Form1::homePage()
{
    return QStringLiteral(VORLA_HOMEPAGE_URL);
}

// The form is the parent of every control made here and deletes them with itself. loadDefaults()
// writes to these boxes, so this runs first.
void Form1::createControls()
{
#ifndef Q_OS_WIN
    // "MS Sans Serif" has no metric twin on Linux; Liberation Sans is closest. Windows has it.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
#endif

    auto *title = place(new HeadingLabel(QStringLiteral("Hitung Volume cairan Tabung kapsul           "
                                                        "( hemispherical ) Horisontal  "), this),
                        "Label6", twipsRect(360, 120, 4095, 495), boldFont(QStringLiteral("MS Sans Serif"), 9.75));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(title, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));

    auto *tank = new PictureBox(QStringLiteral("tank"), this);
    tank->setObjectName(QStringLiteral("Picture1"));
    tank->setGeometry(twipsRect(240, 720, 4360, 1905));
    tank->setAccessibleName(QStringLiteral("Gambar tangki"));
    tank->setAccessibleDescription(QStringLiteral(
        "Tangki kapsul dilihat dari samping: panjang silinder L, jari jari R, diameter D, "
        "jari jari ujung r, dan tinggi cairan h diukur dari dasar tangki."));

    auto *formula = new PictureBox(QStringLiteral("formula"), this);
    formula->setObjectName(QStringLiteral("Picture2"));
    formula->setGeometry(twipsRect(240, 2760, 4335, 615));
    formula->setAccessibleName(QStringLiteral("Rumus volume"));
    formula->setAccessibleDescription(QStringLiteral(
        "V(L, R, h) = L[R² cos⁻¹((R − h)/R) − (R − h) √(2Rh − h²)] + (a/r)(π/3)(3hr − h²)h"));

    auto *lengthLabel = addLabel(this, "Label1", LengthCaption, twipsRect(240, 3480, 2055, 255));
    m_length = addTextBox(this, "Text1", twipsRect(2280, 3480, 855, 345), lengthLabel);
    // Six characters, with any decimal mark or sign counted: 1234.5 just fits.
    m_length->setMaxLength(6);

    auto *radiusLabel = addLabel(this, "Label2", RadiusCaption, twipsRect(240, 3840, 1455, 255));
    m_radius = addTextBox(this, "Text2", twipsRect(2280, 3840, 855, 345), radiusLabel);
    m_radius->setMaxLength(NoLengthLimit);

    addLabel(this, "Label7", QStringLiteral("Cm"), twipsRect(3600, 4080, 735, 255),
             boldFont(QStringLiteral("Arial"), 9));

    auto *heightLabel = addLabel(this, "Label3", HeightCaption, twipsRect(240, 4200, 1815, 255));
    m_height = addTextBox(this, "Text3", twipsRect(2280, 4200, 855, 345), heightLabel);
    m_height->setMaxLength(NoLengthLimit);
    m_height->setToolTip(QStringLiteral("Nilai harus kurang dari  2 x jari jari  Silinder"));

    auto *endRadiusLabel = addLabel(this, "Label9", EndRadiusCaption, twipsRect(240, 4560, 1935, 255));
    m_endRadius = addTextBox(this, "Text5", twipsRect(2280, 4560, 855, 345), endRadiusLabel);
    // Two characters, so 12.5 cannot be entered here.
    m_endRadius->setMaxLength(2);
    m_endRadius->setToolTip(QStringLiteral("Jari jari bola ujung kanan atau kiri"));

    const QColor blue(0x00, 0x00, 0xFF);
    auto *volumeLabel = addLabel(this, "Label4", VolumeCaption, twipsRect(240, 4920, 1815, 255),
                                 arial(), blue);
    m_volume = addTextBox<ResultBox>(this, "Text4", twipsRect(2280, 4920, 975, 345), volumeLabel);
    setTextColour(m_volume, QPalette::Text, blue);
    addLabel(this, "Label8", QStringLiteral("Liter"), twipsRect(3360, 4920, 615, 255),
             boldFont(QStringLiteral("Arial"), 9), blue);

    m_calculate = place(new CommandButton(QStringLiteral("Hitung"), this), "Command1",
                        twipsRect(720, 5520, 1215, 375), arial());
    connect(m_calculate, &QPushButton::clicked, this, &Form1::calculate);

    m_status = addLabel(this, "Label5", QString(), twipsRect(2280, 5520, 1575, 255), arial(),
                        QColor(0xFF, 0x00, 0x00));

    m_homePage = place(new LinkLabel(this), "Label22", twipsRect(480, 6120, 3855, 255),
                       boldFont(QStringLiteral("Arial"), 11.25));
    m_homePage->setText(homePage());
    m_homePage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(m_homePage, QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    connect(m_homePage, &LinkLabel::clicked, this, &Form1::openHomePage);

    // The bracket whose point aims at "Cm": the four dimensions are in centimetres.
    auto *upperLine = new LineShape(QLine(twips(3360), twips(3600), twips(3480), twips(4200)), this);
    upperLine->setObjectName(QStringLiteral("Line1"));
    auto *lowerLine = new LineShape(QLine(twips(3360), twips(4800), twips(3480), twips(4200)), this);
    lowerLine->setObjectName(QStringLiteral("Line2"));

    // Each call puts its second widget right after its first, so the calls have to stay in the
    // order of the chain. The two pictures come last, after the result.
    setTabOrder(m_length, m_radius);
    setTabOrder(m_radius, m_height);
    setTabOrder(m_height, m_endRadius);
    setTabOrder(m_endRadius, m_calculate);
    setTabOrder(m_calculate, m_volume);
    setTabOrder(m_volume, tank);
    setTabOrder(tank, formula);
    m_length->setFocus();
}

// The height of 75 lies under the diameter, 2 x 50 = 100. Text1 and Text5 cut longer texts to 6
// and 2 characters, which a new default has to respect.
void Form1::loadDefaults()
{
    m_length->setText(QStringLiteral("200"));
    m_radius->setText(QStringLiteral("50"));
    m_height->setText(QStringLiteral("75"));
    m_volume->setText(QString());
    m_endRadius->setText(QStringLiteral("5"));
}

void Form1::paintEvent(QPaintEvent *)
{
    // Loaded on the first paint and kept for the later ones. It is drawn once from the top left,
    // neither tiled nor scaled.
    if (m_texture.isNull())
        m_texture = QPixmap::fromImage(rawImage(QStringLiteral(":/marble.pgm")));
    QPainter(this).drawPixmap(0, 0, m_texture);
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    // The background, and what is only drawn on it: the pictures, captions and lines.
    // The text boxes keep their own menus; the button and the link have none.
    QWidget *const under = childAt(event->pos());
    // childAt() gives null where no control lies. The pictures are let through by type and the
    // link is kept out by name, whatever their focus policy; other controls count as background
    // when they take no focus.
    const bool onBackground = !under || qobject_cast<PictureBox *>(under)
        || (under->focusPolicy() == Qt::NoFocus && under != m_homePage);
    if (!m_openTable || !onBackground) {
        event->ignore();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tableMenu"));
    // popup() returns while the menu is still open, so the menu cannot be a local object and
    // deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *openTable = menu->addAction(QStringLiteral("Buat tabel volume tangki ini…"));
    // The boxes are read when the entry is chosen, not when the menu opens. Length and radius go
    // along as typed, even if they are no numbers.
    connect(openTable, &QAction::triggered, this, [this] {
        // The height goes along only as a number, in the locale as typed; the table reads it.
        QString height = m_height->text();
        try {
            vorla::LocaleNumbers(QLocale()).read(height);
        } catch (const CalculationError &) {
            height.clear();
        }
        m_openTable(m_length->text(), m_radius->text(), height);
    });
    menu->popup(event->globalPos());
}

void Form1::calculate()
{
    // A press that reaches the button while a box of this run is open (through
    // assistive technology, which modality does not stop) must not start another.
    if (m_running)
        return;
    m_running = true;
    // Clears the flag on every way out, an exception of another type included, so the button works
    // again after a failure.
    const auto done = qScopeGuard([this] { m_running = false; });
    try {
        // When Calculate() throws, showResult() is not reached and the volume box keeps the
        // earlier result. The spill warning is passed in as a callback, so its message can open
        // while this call is still running.
        m_volume->showResult(vorla::Calculate(m_length->text(), m_radius->text(), m_height->text(),
                                           m_endRadius->text(), m_record,
                                           [this] { showSpillWarning(); }));
    } catch (const CalculationError &error) {
        reportFailure(error);
    }
}

void Form1::showSpillWarning()
{
    m_status->setText(SpillStatus);
    m_showMessage({QMessageBox::Question, AppTitle,
                   QStringLiteral("Wow ..... nilai tinggi cairan melebihi diameter Tangki")});
}

void Form1::reportFailure(const CalculationError &error)
{
    using Input = CalculationError::Input;
    // The views do not own their characters, so the texts need names that outlive them; text()
    // returns a temporary. Texts and boxes share one order: length, radius, height, end radius.
    const QString texts[4] = {m_length->text(), m_radius->text(), m_height->text(), m_endRadius->text()};
    const QStringView views[4] = {texts[0], texts[1], texts[2], texts[3]};
    const vorla::CalculatorReport report = vorla::calculatorReport(error, m_record, views, vorla::LocaleNumbers(QLocale()));
    m_showMessage({QMessageBox::Warning, AppTitle, report.text});
    QLineEdit *const boxes[] = {m_length, m_radius, m_height, m_endRadius};
    // The index is the distance from Input::Length: a report on it gives 0 and m_length, the next
    // enumerator 1 and m_radius. The enumerators must therefore follow the order of boxes, and
    // report.box must be one of these four.
    QLineEdit *atFault = boxes[int(report.box) - int(Input::Length)];
    // The user can type the fix at once.
    atFault->setFocus(Qt::OtherFocusReason);
    atFault->selectAll();
}

void Form1::openHomePage()
{
    // Read from the label, so the address opened is the one on show; strict parsing turns a
    // malformed one into an invalid QUrl rather than correcting it.
    const QString address = m_homePage->text();
    if (!m_openUrl(QUrl(address, QUrl::StrictMode)))
        m_showMessage({QMessageBox::Warning, AppTitle,
                       QStringLiteral("Peramban web tidak dapat dibuka. Buka alamat ini sendiri:\n%1")
                           .arg(address)});
}
