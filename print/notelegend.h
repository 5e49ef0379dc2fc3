#pragma once

#include "volumetable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorla {

// The marks that stand for the rows' notes in the chart's narrow blocks, lettered
// a, b, ... in the order the notes first appear, and the legend that words them.
class NoteLegend
{
public:
    explicit NoteLegend(const std::vector<VolumeTable::Row> &rows);

    bool isEmpty() const { return m_notes.empty(); }
    // Empty for a row without a note.
    QString mark(VolumeTable::Row::Note note) const;
    // "a = tongkat ukur 0, ...", one entry for each mark.
    QStringList entries() const;

private:
    std::vector<VolumeTable::Row::Note> m_notes;
};

} // namespace vorla
