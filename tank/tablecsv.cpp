#include "tablecsv.h"

#include "localenumbers.h"
#include "savefile.h"
#include "volumetable.h"

namespace vorla {

QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers)
{
    using Column = VolumeTable::Column;
    const QString separator = numbers.decimalPoint() == QLatin1String(",") ? QStringLiteral(";")
                                                                           : QStringLiteral(",");
    const Column columns[] = {Column::Height, Column::Volume, Column::Percent, Column::SpaceLeft};
    QString text;
    text.reserve((table.rowCount() + 1) * 40);
    const auto addLine = [&](const auto &cellOf) {
        for (const Column column : columns) {
            if (column != Column::Height)
                text += separator;
            text += cellOf(column);
        }
        text += QLatin1String("\r\n");
    };
    // A title holds no separator or quote, so no cell needs quoting.
    addLine([](Column column) { return VolumeTable::columnTitle(column); });
    for (int i = 0; i < table.rowCount(); ++i) {
        const VolumeTable::Row row = table.row(i);
        addLine([&](Column column) { return table.cell(row, column, numbers); });
    }
    return text.toUtf8();
}

QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers)
{
    return saveFile(path, tableCsv(table, numbers));
}

} // namespace vorla
