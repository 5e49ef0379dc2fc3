#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vorla {

// A register file that cannot be used at all: the program stops with exit 1. The
// message is one line in Indonesian that names the file.
class RegisterError : public std::exception
{
public:
    enum class Kind {
        Missing,        // a register opened to read that does not exist yet
        NotARegister,   // not SQLite at all, or another program's database
        NewerVersion,   // made by a newer Vorla
        Damaged,        // SQLite reports the file as damaged
        CannotOpen,
        NoRightToWrite, // the file or its folder may not be written, or it is opened to read only
        DiskFull,       // the disk, or the file-size limit, is full
        WriteFailed,    // the disk refused a write, or the file grew past its size limit
        ReadFailed,     // the disk refused a read
        Busy,           // another process held the register past the busy timeout
        Failed,         // anything else SQLite reports
    };

    RegisterError(Kind kind, const QString &path, const QString &detail = QString());

    Kind kind() const noexcept { return m_kind; }
    QString message() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
    QByteArray m_what;
};

// A record that the register refuses for what it holds: the program stops with exit 2
// and records nothing. The message is one line in Indonesian.
class RecordRefused : public std::exception
{
public:
    enum class Reason {
        UnknownSite,
        UnknownTank,
        UnknownEntry,          // a correction of an id that is not there
        CodeTaken,
        TankRetired,
        TankChanged,           // the entry was computed with a tank version that is no longer in force
        OfficialTableChanged,  // ... or with an official table that is no longer in force
        DayClosed,             // an entry, not a correction, inside a closed day
        DayAlreadyClosed,
        InFuture,
        AlreadyReplaced,
        CorrectionDateDiffers,
        CorrectionOfOtherTank,
        DeliveryReading,       // a delivery's reading is corrected through its delivery
        AfterBelowBefore,      // a delivery whose reading after lies below the one before
        ReasonMissing,
        NameMissing,
        InvalidValue,
        OfficialTableNotRising,
        // The stock book's refusals, worded by stock/:
        BasisLacking,          // a day's closing reading lacks what the month's basis needs
        DayBeforeOpen,         // a day closed while the day before it is still open
        AboveCapacity,         // a day's sales above the tank's capacity and its deliveries
        PumpTestAboveMetered,  // a pump test above the litres the meter counted
    };

    // `message` is the whole line, as the functions below word it.
    RecordRefused(Reason reason, const QString &message);

    Reason reason() const noexcept { return m_reason; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Reason m_reason;
    QString m_message;
    QByteArray m_what;
};

} // namespace vorla
