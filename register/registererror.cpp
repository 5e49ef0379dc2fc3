/*
 * Builds the one-line texts that the register's two exceptions carry. A RegisterError words its
 * own line from its kind, path and detail, while a RecordRefused takes a line already worded. Both
 * convert it to UTF-8 on construction, so that what() can return a pointer without allocating;
 * that pointer lasts as long as the exception's bytes.
 */
#include "registererror.h"

#include <QDir>

namespace vorla {

// message() runs here while the object is still being built, and it reads the kind, path and
// detail. They must therefore stay declared before m_what in the class, since members are
// initialised in declaration order.
RegisterError::RegisterError(Kind kind, const QString &path, const QString &detail)
    : m_kind(kind), m_path(QDir::toNativeSeparators(path)), m_detail(detail), m_what(message().toUtf8())
{
}

QString RegisterError::message() const
{
    switch (m_kind) {
    case Kind::Missing:
        return QStringLiteral("Register %1 belum ada.").arg(m_path);
    case Kind::NotARegister:
        return QStringLiteral("Berkas %1 bukan register Vorla; berkas itu tidak diubah.").arg(m_path);
    case Kind::NewerVersion:
        // Both values go into one arg() call, so a path that itself contains "%2" is not filled in
        // with the detail.
        return QStringLiteral("Register %1 dibuat oleh Vorla yang lebih baru (skema %2); perbarui Vorla untuk "
                              "membukanya. Berkas itu tidak diubah.")
            .arg(m_path, m_detail);
    case Kind::Damaged:
        return QStringLiteral("Register %1 rusak; perintah dihentikan tanpa menulis apa pun. Pulihkan dari cadangan.")
            .arg(m_path);
    case Kind::CannotOpen:
        // The detail brings its own separator: "x" ends the line with "dibuka: x.", an empty one
        // with "dibuka.".
        return QStringLiteral("Register %1 tidak dapat dibuka%2.")
            .arg(m_path, m_detail.isEmpty() ? QString() : QStringLiteral(": ") + m_detail);
    case Kind::NoRightToWrite:
        return QStringLiteral("Register %1 tidak dapat ditulis: tidak ada hak menulis%2; tidak ada yang dicatat.")
            .arg(m_path, m_detail.isEmpty() ? QString() : QStringLiteral(" ") + m_detail);
    case Kind::DiskFull:
        return QStringLiteral("Register %1 tidak dapat ditulis: disk penuh; tidak ada yang dicatat.").arg(m_path);
    case Kind::WriteFailed:
        return QStringLiteral("Register %1 tidak dapat ditulis: disk menolak menulis (penuh, atau berkas melampaui "
                              "batas ukurannya); tidak ada yang dicatat.")
            .arg(m_path);
    case Kind::ReadFailed:
        return QStringLiteral("Register %1 tidak dapat dibaca: disk menolak membaca; perintah dihentikan.").arg(m_path);
    case Kind::Busy:
        return QStringLiteral("Register %1 sedang dipakai proses lain terlalu lama; tidak ada yang dicatat. "
                              "Coba lagi.")
            .arg(m_path);
    case Kind::Failed:
        return QStringLiteral("Register %1 gagal; tidak ada yang dicatat (%2).").arg(m_path, m_detail);
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

RecordRefused::RecordRefused(Reason reason, const QString &message)
    : m_reason(reason), m_message(message), m_what(message.toUtf8())
{
}

} // namespace vorla
