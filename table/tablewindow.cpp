#include "tablewindow.h"

#include "tankreport.h"
#include "tablecsv.h"
#include "tabledocument.h"
#include "tankdescription.h"
#include "tankdrawing.h"
#include "volumeplot.h"
#include "volumetablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using vorla::TankField;
using vorla::TankInputError;
using vorla::VolumeTable;

namespace {

const QString WindowTitle = QStringLiteral("Tabel Volume Tangki");
// The steps that the window offers, in cm; any other is for the command line.
constexpr double Steps[] = {0.1, 0.5, 1, 2, 5, 10};
constexpr int DefaultStep = 2;
// The fill limits of deliveries: LPG stops at 80 %, fuels at 95 %.
constexpr double FillLimits[] = {80, 90, 95};

QString centimetresCaption(TankField field)
{
    return vorla::tankFieldCaption(field) + QStringLiteral(" cm");
}

QLineEdit *numberBox(const char *name, const QString &caption)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(caption);
    return box;
}

QLabel *captionOf(QWidget *box)
{
    auto *label = new QLabel(box->accessibleName());
    label->setBuddy(box);
    return label;
}

QPushButton *button(const char *name, const QString &text)
{
    auto *pushButton = new QPushButton(text);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

TableWindow::TableWindow(QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_numbers(QLocale()),
      m_showReport([this](const QString &text) { QMessageBox::warning(this, WindowTitle, text); }),
      m_choosePath([this](const QString &title, const QString &suggested, const QString &filter) {
          return QFileDialog::getSaveFileName(this, title, suggested, filter);
      })
{
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(WindowTitle);
    createInputs();
    createOutputs();
    showEndChoice();
    refresh();
    // Room for the drawing and the plot beside the inputs and the table, on any screen.
    const QFontMetrics metrics(font());
    const QSize wanted(metrics.averageCharWidth() * 200, metrics.height() * 50);
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 0.9));
}

void TableWindow::setDimensions(const QString &length, const QString &radius, const QString &height)
{
    Q_UNUSED(height);
    m_length->setText(length);
    m_radius->setText(radius);
    m_ends->setCurrentIndex(m_ends->findData(int(vorla::EndStyle::HalfSphere)));
}

void TableWindow::setRequest(const vorla::TankInputs &tank, VolumeTable::Kind kind, double amount)
{
    m_length->setText(m_numbers.write(tank.length));
    m_radius->setText(m_numbers.write(tank.radius));
    m_ends->setCurrentIndex(m_ends->findData(int(tank.ends)));
    const vorla::EndStyleInfo &style = vorla::endStyleInfo(tank.ends);
    m_endDepth->setText(style.needsDepth ? m_numbers.write(tank.endDepth) : QString());
    m_crownRadius->setText(style.needsRadii ? m_numbers.write(tank.crownRadius) : QString());
    m_knuckleRadius->setText(style.needsRadii ? m_numbers.write(tank.knuckleRadius) : QString());
    m_tiltUnit->setCurrentIndex(tank.tiltKind == vorla::TankInputs::Tilt::Fall ? 0 : 1);
    m_tilt->setText(tank.tilt != 0 ? m_numbers.write(tank.tilt) : QString());
    m_dipAt->setText(tank.dipAt ? m_numbers.write(*tank.dipAt) : QString());
    m_outside->setChecked(tank.wall > 0);
    m_wall->setText(tank.wall > 0 ? m_numbers.write(tank.wall) : QString());
    if (kind == VolumeTable::Kind::DipstickMarks) {
        m_everyLitres->setText(m_numbers.write(amount));
        m_marks->setChecked(true);
    } else {
        int index = m_step->findData(amount);
        if (index < 0) {
            m_step->addItem(m_numbers.write(amount), amount);
            index = m_step->count() - 1;
        }
        m_step->setCurrentIndex(index);
        m_everyHeight->setChecked(true);
    }
}

void TableWindow::setReportShower(ShowReport showReport)
{
    m_showReport = std::move(showReport);
}

void TableWindow::setSavePathChooser(ChooseSavePath choosePath)
{
    m_choosePath = std::move(choosePath);
}

void TableWindow::createInputs()
{
    m_length = numberBox("lengthBox", centimetresCaption(TankField::Length));
    m_length->setText(m_numbers.write(200));
    m_radius = numberBox("radiusBox", centimetresCaption(TankField::Radius));
    m_radius->setText(m_numbers.write(50));

    m_ends = new QComboBox;
    m_ends->setObjectName(QStringLiteral("endsBox"));
    m_ends->setAccessibleName(QStringLiteral("Bentuk ujung"));
    for (const vorla::EndStyleInfo &style : vorla::endStyles())
        m_ends->addItem(style.label, int(style.style));
    m_endDepth = numberBox("endDepthBox", centimetresCaption(TankField::EndDepth));
    m_crownRadius = numberBox("crownRadiusBox", centimetresCaption(TankField::CrownRadius));
    m_knuckleRadius = numberBox("knuckleRadiusBox", centimetresCaption(TankField::KnuckleRadius));

    // The two kinds of table: a row for every step of the reading, or a dipstick's marks.
    m_everyHeight = new QRadioButton(vorla::tankFieldCaption(TankField::Step) + QStringLiteral(" (cm)"));
    m_everyHeight->setObjectName(QStringLiteral("everyHeightChoice"));
    m_everyHeight->setChecked(true);
    m_step = new QComboBox;
    m_step->setObjectName(QStringLiteral("stepBox"));
    m_step->setAccessibleName(m_everyHeight->text());
    for (const double step : Steps)
        m_step->addItem(m_numbers.write(step), step);
    m_step->setCurrentIndex(DefaultStep);
    m_marks = new QRadioButton(vorla::tankFieldCaption(TankField::EveryLitres));
    m_marks->setObjectName(QStringLiteral("marksChoice"));
    m_everyLitres = numberBox("everyLitresBox", m_marks->text());
    m_everyLitres->setText(m_numbers.write(100));
    m_everyLitres->setEnabled(false);

    m_tilt = numberBox("tiltBox", vorla::tankFieldCaption(TankField::Tilt));
    m_tilt->setPlaceholderText(m_numbers.write(0));
    m_tiltUnit = new QComboBox;
    m_tiltUnit->setObjectName(QStringLiteral("tiltUnitBox"));
    m_tiltUnit->setAccessibleName(QStringLiteral("Satuan kemiringan"));
    m_tiltUnit->addItem(QStringLiteral("cm"));
    m_tiltUnit->addItem(QStringLiteral("derajat"));
    m_tiltUnit->setToolTip(QStringLiteral("cm: turunnya ujung kanan dari ujung kiri; derajat: sudut kemiringan"));
    m_dipAt = numberBox("dipAtBox", centimetresCaption(TankField::DipPoint));
    m_dipAt->setPlaceholderText(QStringLiteral("kosong = tengah"));
    m_dipAt->setToolTip(QStringLiteral("Jarak titik ukur dari ujung kiri silinder; kosong: di tengah silinder"));
    m_outside = new QCheckBox(QStringLiteral("Ukuran luar"));
    m_outside->setObjectName(QStringLiteral("outsideBox"));
    m_wall = numberBox("wallBox", centimetresCaption(TankField::Wall));
    m_wall->setEnabled(false);
}

void TableWindow::createOutputs()
{
    auto *inputs = new QGridLayout;
    const auto addRow = [inputs](int row, int column, QWidget *caption, QWidget *box) {
        inputs->addWidget(caption, row, column);
        inputs->addWidget(box, row, column + 1);
    };
    addRow(0, 0, captionOf(m_length), m_length);
    addRow(1, 0, captionOf(m_radius), m_radius);
    addRow(2, 0, captionOf(m_ends), m_ends);
    addRow(3, 0, captionOf(m_endDepth), m_endDepth);
    addRow(4, 0, captionOf(m_crownRadius), m_crownRadius);
    addRow(5, 0, captionOf(m_knuckleRadius), m_knuckleRadius);
    addRow(0, 2, m_everyHeight, m_step);
    addRow(1, 2, m_marks, m_everyLitres);
    auto *tilt = new QHBoxLayout;
    tilt->setContentsMargins(0, 0, 0, 0);
    tilt->addWidget(m_tilt, 1);
    tilt->addWidget(m_tiltUnit);
    inputs->addWidget(captionOf(m_tilt), 2, 2);
    inputs->addLayout(tilt, 2, 3);
    addRow(3, 2, captionOf(m_dipAt), m_dipAt);
    inputs->addWidget(m_outside, 4, 2, 1, 2);
    addRow(5, 2, captionOf(m_wall), m_wall);
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(3, 1);
    inputs->setColumnMinimumWidth(3, fontMetrics().averageCharWidth() * 22);

    m_drawing = new TankDrawing;

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setWordWrap(true);
    m_fillHeights = new QLabel;
    m_fillHeights->setObjectName(QStringLiteral("fillHeights"));
    m_fillHeights->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fillHeights->setWordWrap(true);
    auto *modelLine = new QLabel(vorla::tableModelLine());
    modelLine->setObjectName(QStringLiteral("modelLine"));
    modelLine->setWordWrap(true);

    m_reverse = numberBox("reverseBox", vorla::tankFieldCaption(TankField::Reverse));
    m_reverse->setPlaceholderText(QStringLiteral("1000 atau 80 %"));
    m_reverseHeight = new QLabel;
    m_reverseHeight->setObjectName(QStringLiteral("reverseHeight"));
    m_reverseHeight->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *reverse = new QHBoxLayout;
    reverse->addWidget(captionOf(m_reverse));
    reverse->addWidget(m_reverse);
    reverse->addWidget(m_reverseHeight, 1);

    m_report = new QLabel;
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setWordWrap(true);
    m_report->setAccessibleName(QStringLiteral("Laporan masukan"));
    QFont bold = m_report->font();
    bold.setBold(true);
    m_report->setFont(bold);

    m_model = new VolumeTableModel(QLocale(), this);
    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->setAccessibleName(QStringLiteral("Tabel volume"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    // Rows of one height that no cell is asked to measure: 100,000 of them scroll at once.
    QHeaderView *rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 2);
    QHeaderView *columns = m_view->horizontalHeader();
    columns->setStretchLastSection(true);
    const QString widest = m_numbers.writeFixed(88888.88, 2);
    for (int column = 0; column < VolumeTable::Columns; ++column) {
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        columns->resizeSection(column, std::max(fontMetrics().horizontalAdvance(title),
                                                fontMetrics().horizontalAdvance(widest))
                                           + fontMetrics().averageCharWidth() * 4);
    }
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TableWindow::showSelectedRow);

    m_plot = new VolumePlot(QLocale());

    m_saveCsv = button("saveCsvButton", QStringLiteral("Simpan CSV…"));
    m_savePdf = button("savePdfButton", QStringLiteral("Simpan PDF…"));
    m_print = button("printButton", QStringLiteral("Cetak…"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_print);

    // The inputs and what follows from them above the table; the pictures beside them.
    auto *left = new QVBoxLayout;
    left->addLayout(inputs);
    left->addWidget(m_summary);
    left->addWidget(m_fillHeights);
    left->addWidget(modelLine);
    left->addLayout(reverse);
    left->addWidget(m_report);
    auto *layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addWidget(m_drawing, 0, 1);
    layout->addWidget(m_view, 1, 0);
    layout->addWidget(m_plot, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    for (QLineEdit *box : {m_length, m_radius, m_endDepth, m_crownRadius, m_knuckleRadius, m_everyLitres, m_tilt,
                           m_dipAt, m_wall})
        connect(box, &QLineEdit::textChanged, this, &TableWindow::refresh);
    connect(m_reverse, &QLineEdit::textChanged, this, &TableWindow::showReverse);
    connect(m_ends, &QComboBox::currentIndexChanged, this, [this] {
        showEndChoice();
        refresh();
    });
    connect(m_step, &QComboBox::currentIndexChanged, this, &TableWindow::refresh);
    connect(m_tiltUnit, &QComboBox::currentIndexChanged, this, &TableWindow::refresh);
    connect(m_marks, &QRadioButton::toggled, this, [this](bool marks) {
        m_step->setEnabled(!marks);
        m_everyLitres->setEnabled(marks);
        refresh();
    });
    connect(m_outside, &QCheckBox::toggled, this, [this](bool outside) {
        m_wall->setEnabled(outside);
        refresh();
    });
    connect(m_saveCsv, &QPushButton::clicked, this, &TableWindow::saveCsv);
    connect(m_savePdf, &QPushButton::clicked, this, &TableWindow::savePdf);
    connect(m_print, &QPushButton::clicked, this, &TableWindow::print);
}

void TableWindow::showEndChoice()
{
    const vorla::EndStyleInfo &style = vorla::endStyleInfo(vorla::EndStyle(m_ends->currentData().toInt()));
    m_endDepth->setEnabled(style.needsDepth);
    m_crownRadius->setEnabled(style.needsRadii);
    m_knuckleRadius->setEnabled(style.needsRadii);
}

void TableWindow::refresh()
{
    try {
        const vorla::TankTexts texts{m_length->text(), m_radius->text(), m_endDepth->text(), m_crownRadius->text(),
                                     m_knuckleRadius->text(), m_tilt->text(), m_dipAt->text(), m_wall->text()};
        const auto tiltKind = m_tiltUnit->currentIndex() == 0 ? vorla::TankInputs::Tilt::Fall
                                                               : vorla::TankInputs::Tilt::Angle;
        const vorla::TankInputs inputs = vorla::readTankInputs(texts, vorla::EndStyle(m_ends->currentData().toInt()),
                                                         tiltKind, m_outside->isChecked(), m_numbers);
        const vorla::TankModel tank = vorla::buildTank(inputs);
        const VolumeTable table = m_marks->isChecked()
            ? VolumeTable::dipstickMarks(tank, vorla::readField(m_everyLitres->text(), TankField::EveryLitres, m_numbers))
            : VolumeTable::everyHeight(tank, m_step->currentData().toDouble());
        m_tableError.reset();
        m_inputs = inputs;

        m_summary->setText(vorla::describeTank(inputs, tank, m_numbers).join(QLatin1Char('\n')));
        QStringList heights;
        for (const double percent : FillLimits)
            heights << QStringLiteral("%1 % = %2 cm").arg(m_numbers.write(percent),
                                                          m_numbers.writeFixed(tank.heightFor(percent / 100 * tank.capacity()), 2));
        m_fillHeights->setText(QStringLiteral("Tinggi untuk ") + heights.join(QStringLiteral(", ")));
        m_drawing->setTank(tank);
        m_plot->setTank(tank);

        // The selected row stays where it was; a first table shows a tank three quarters full.
        const QModelIndex current = m_view->currentIndex();
        const int selected = current.isValid() ? current.row() : table.rowCount() * 3 / 4;
        m_model->setTable(table);
        m_view->setCurrentIndex(m_model->index(std::min(selected, table.rowCount() - 1), 0));
        showSelectedRow();
    } catch (const TankInputError &error) {
        m_tableError = error;
    }
    showReverse();
}

void TableWindow::showReverse()
{
    std::optional<TankInputError> reverseError;
    m_reverseHeight->clear();
    const QString text = m_reverse->text();
    if (m_model->table() && !text.trimmed().isEmpty()) {
        const vorla::TankModel &tank = m_model->table()->tank();
        try {
            const double height = tank.heightFor(vorla::readWantedVolume(text, tank, m_numbers));
            QString shown = QStringLiteral("Tinggi %1 cm").arg(m_numbers.writeFixed(height, 2));
            using Note = VolumeTable::Row::Note;
            const Note note = height < 0 ? Note::BelowDip : height > 2 * tank.radius() ? Note::AboveDip : Note::None;
            if (note != Note::None)
                shown += QStringLiteral(" (%1)").arg(vorla::rowNoteText(note));
            m_reverseHeight->setText(shown);
        } catch (const TankInputError &error) {
            reverseError = error;
        }
    }
    // The table's inputs come first: the reverse box reads the table's tank.
    const std::optional<TankInputError> &shown = m_tableError ? m_tableError : reverseError;
    if (shown)
        markAtFault(shown->field(), vorla::tankInputReport(*shown, m_numbers));
    else
        markAtFault(std::nullopt, QString());
}

void TableWindow::showSelectedRow()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid()) {
        m_drawing->setLevel(std::nullopt);
        m_plot->setMark(std::nullopt);
        return;
    }
    const VolumeTable::Row row = m_model->row(current.row());
    m_drawing->setLevel(row.height);
    m_plot->setMark(QPointF(row.height, row.volume));
}

void TableWindow::markAtFault(std::optional<TankField> field, const QString &report)
{
    QWidget *const box = field ? boxFor(*field) : nullptr;
    if (m_atFault && m_atFault != box) {
        m_atFault->setPalette(QPalette());
        m_atFault->setProperty("atFault", false);
        m_atFault->setAccessibleDescription(QString());
    }
    if (box && box != m_atFault) {
        // A reddish box that keeps the desktop's text readable, light or dark.
        QPalette tinted = box->palette();
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
            const QColor from = tinted.color(role);
            tinted.setColor(role, QColor((from.red() * 2 + 230) / 3, (from.green() * 2 + 40) / 3, (from.blue() * 2 + 40) / 3));
        }
        box->setPalette(tinted);
        box->setProperty("atFault", true);
    }
    if (box)
        box->setAccessibleDescription(report);
    m_atFault = box;
    m_report->setText(report);
}

QWidget *TableWindow::boxFor(TankField field) const
{
    switch (field) {
    case TankField::Length: return m_length;
    case TankField::Radius: return m_radius;
    case TankField::EndDepth: return m_endDepth;
    case TankField::CrownRadius: return m_crownRadius;
    case TankField::KnuckleRadius: return m_knuckleRadius;
    case TankField::Tilt: return m_tilt;
    case TankField::DipPoint: return m_dipAt;
    case TankField::Wall: return m_wall;
    case TankField::Step: return m_step;
    case TankField::EveryLitres: return m_everyLitres;
    case TankField::Reverse: return m_reverse;
    case TankField::SafeFill:
    case TankField::DipHeight: break;
    }
    return nullptr;
}

bool TableWindow::readyToSave()
{
    if (!m_tableError)
        return true;
    m_showReport(vorla::tankInputReport(*m_tableError, m_numbers));
    // The user can type the fix at once.
    QWidget *box = boxFor(m_tableError->field());
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    return false;
}

void TableWindow::saveCsv()
{
    if (!readyToSave())
        return;
    const QString path = m_choosePath(QStringLiteral("Simpan CSV"), QDir::home().filePath(QStringLiteral("tabel-volume.csv")),
                                      QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const QString error = vorla::saveTableCsv(path, *m_model->table(), m_numbers);
    reportSaveFailure(path, error);
}

void TableWindow::reportSaveFailure(const QString &path, const QString &error)
{
    if (!error.isEmpty())
        m_showReport(QStringLiteral("Tabel tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                         .arg(QDir::toNativeSeparators(path), error));
}

void TableWindow::savePdf()
{
    if (!readyToSave())
        return;
    const QString path = m_choosePath(QStringLiteral("Simpan PDF"), QDir::home().filePath(QStringLiteral("tabel-volume.pdf")),
                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString error = vorla::saveTablePdf(path, {&*m_model->table(), *m_inputs, QLocale(), QDateTime::currentDateTime()});
    reportSaveFailure(path, error);
}

void TableWindow::print()
{
    if (!readyToSave())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(vorla::tablePageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Cetak tabel volume"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    vorla::printTable(printer, {&*m_model->table(), *m_inputs, QLocale(), QDateTime::currentDateTime()});
}
