#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <winerror.h>
#endif

namespace vorla {

namespace {

// /dev/stdout, /dev/fd/3, /proc/self/fd/1: a descriptor that the caller opened,
// perhaps for appending, and that a new file renamed in its place would not replace.
bool namesDescriptor(const QString &path)
{
    return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/"));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Qt reports a write that found no room as a resource error on Unix; on Windows
// only the system's words tell it.
bool diskIsFull(const QFileDevice &file)
{
#ifdef Q_OS_WIN
    const QString words = file.errorString();
    return words == qt_error_string(ERROR_DISK_FULL) || words == qt_error_string(ERROR_HANDLE_DISK_FULL);
#else
    return file.error() == QFileDevice::ResourceError;
#endif
}

// Why a file could not be opened for writing: Qt's file classes give no errno, so
// the common causes are read from the path itself.
QString openFailure(const QString &path, const QFileDevice &file)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("itu sebuah folder, bukan berkas");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) {
        // Name the first folder on the way that is missing, or that is a file.
        QFileInfo missing = folder;
        while (!QFileInfo(missing.absolutePath()).exists() && !missing.isRoot())
            missing.setFile(missing.absolutePath());
        const QFileInfo above(missing.absolutePath());
#ifndef Q_OS_WIN // where a folder's right to search is its execute bit
        // A folder that may not be searched hides whether what lies in it is there.
        if (above.isDir() && !above.isExecutable())
            return QStringLiteral("tidak ada izin membuka folder \"%1\"").arg(shown(above.absoluteFilePath()));
#endif
        if (above.isDir())
            return QStringLiteral("folder \"%1\" tidak ada").arg(shown(missing.absoluteFilePath()));
    }
    for (QFileInfo above = folder; !above.isRoot() && !above.absoluteFilePath().isEmpty();
         above.setFile(above.absolutePath())) {
        if (above.exists() && !above.isDir())
            return QStringLiteral("\"%1\" bukan folder").arg(shown(above.absoluteFilePath()));
        if (above.exists())
            break;
    }
    if (target.exists() && !target.isWritable())
        return QStringLiteral("tidak ada izin menulis berkas itu");
    if (!target.exists() && folder.isDir() && !folder.isWritable())
        return QStringLiteral("tidak ada izin menulis di folder \"%1\"").arg(shown(folder.absoluteFilePath()));
    if (diskIsFull(file))
        return QStringLiteral("disk penuh");
    return file.errorString();
}

QString writeFailure(const QFileDevice &file)
{
    return diskIsFull(file) ? QStringLiteral("disk penuh") : file.errorString();
}

// A write that stops short sets no error; the next one meets the cause and says it.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return file.flush();
}

} // namespace

QString saveFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir() && (!existing.isFile() || namesDescriptor(path))) {
        // A file reached through a descriptor is appended to, so that one opened with >> grows as the
        // shell meant; a pipe or a device has no place to append at.
        QFile file(path);
        const QIODevice::OpenMode mode = existing.isFile() ? QIODevice::WriteOnly | QIODevice::Append
                                                           : QIODevice::WriteOnly;
        if (!file.open(mode))
            return openFailure(path, file);
        if (!writeAll(file, bytes))
            return writeFailure(file);
        return QString();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return openFailure(path, file);
    if (!writeAll(file, bytes) || !file.commit())
        return writeFailure(file);
    return QString();
}

} // namespace vorla
