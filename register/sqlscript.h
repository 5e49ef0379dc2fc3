#pragma once

#include <QString>
#include <QStringList>

namespace vorla {

// The statements of one of the register's schema steps, each without its ';', for a
// driver that runs one statement at a time. A statement ends at a ';' outside quotes
// and comments and outside a trigger's BEGIN ... END (and CASE ... END within it).
QStringList splitSqlStatements(const QString &script);

} // namespace vorla
