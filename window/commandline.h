#pragma once

#include "tankinputs.h"
#include "volumetable.h"

#include <QString>

#include <optional>

// What the program is asked to do, read from its arguments before any application
// object exists: open the calculator or the table window, print its help or
// version, write a table without a window, or refuse the arguments.
class CommandLine
{
public:
    enum class Action { Calculator, TableWindow, WriteTable, ShowText, Refuse };
    enum class Format { Csv, Pdf };

    // Exit statuses besides 0: arguments that cannot be used, and a file that
    // cannot be written (or no desktop to show a window on).
    static constexpr int BadArguments = 2;
    static constexpr int Failed = 1;

    // Numbers in the arguments are read in the C locale, so that a script means the
    // same everywhere; checking them builds the tank and its table.
    static CommandLine parse(const QStringList &arguments);
    static CommandLine parse(int argc, char *argv[]);

    Action action() const { return m_action; }
    // The help or the version for ShowText, the one line for Refuse.
    const QString &text() const { return m_text; }

    // For TableWindow: the length and radius, both given or neither, written in
    // the user's locale as the window reads them; empty when not given.
    const QString &lengthText() const { return m_lengthText; }
    const QString &radiusText() const { return m_radiusText; }

    // For WriteTable.
    Format format() const { return m_format; }
    const QString &path() const { return m_path; }
    const vorla::TankInputs &inputs() const { return m_inputs; }
    const vorla::VolumeTable &table() const { return *m_table; }

private:
    static CommandLine refuse(const QString &line);

    Action m_action = Action::Calculator;
    QString m_text;
    QString m_lengthText;
    QString m_radiusText;
    Format m_format = Format::Csv;
    QString m_path;
    vorla::TankInputs m_inputs;
    std::optional<vorla::VolumeTable> m_table;
};
