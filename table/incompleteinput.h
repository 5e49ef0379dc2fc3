#pragma once

#include <QString>

// What an output says in place of its numbers while a box it depends on does not read.
inline QString incompleteInputText()
{
    return QStringLiteral("Masukan belum lengkap");
}
