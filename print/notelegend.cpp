/*
 * Collects the distinct notes of a table's rows in order of first appearance; a note's place in
 * that list gives its letter, in the cells and the legend alike.
 */
#include "notelegend.h"

#include <algorithm>

namespace vorla {

NoteLegend::NoteLegend(const std::vector<VolumeTable::Row> &rows)
{
    for (const VolumeTable::Row &row : rows) {
        if (row.note != VolumeTable::Row::Note::None
            && std::find(m_notes.begin(), m_notes.end(), row.note) == m_notes.end())
            m_notes.push_back(row.note);
    }
}

QString NoteLegend::mark(VolumeTable::Row::Note note) const
{
    const auto found = std::find(m_notes.begin(), m_notes.end(), note);
    if (note == VolumeTable::Row::Note::None || found == m_notes.end())
        return QString();
    // The third distinct note has index 2 and becomes "c".
    return QString(QChar(u'a' + int(found - m_notes.begin())));
}

QStringList NoteLegend::entries() const
{
    QStringList entries;
    for (const VolumeTable::Row::Note note : m_notes)
        entries << mark(note) + QStringLiteral(" = ") + rowNoteText(note);
    return entries;
}

} // namespace vorla
