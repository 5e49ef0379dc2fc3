#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorla::cli {

class Command;

// One option of a verb, as --help lists it.
struct Option
{
    QString name;        // without the dashes: "length"
    QString valueName;   // "CM"; empty for a switch
    QString description;
};

// What a verb was given: its options by name, in the order given, and the words
// that follow the verb's own.
class Given
{
public:
    Given(const QStringList &names, const QMap<QString, QString> &values, const QStringList &positionals)
        : m_names(names), m_values(values), m_positionals(positionals) {}

    bool isSet(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }
    // Every option given, in order; the verb's own option (table) among them.
    const QStringList &names() const { return m_names; }
    const QStringList &positionals() const { return m_positionals; }

    // The options that every verb of the register shares.
    QString database() const { return value(QStringLiteral("database")); }
    QString site() const { return isSet(QStringLiteral("site")) ? value(QStringLiteral("site")) : DefaultSite; }
    static inline const QString DefaultSite = QStringLiteral("utama");

private:
    QStringList m_names;
    QMap<QString, QString> m_values;
    QStringList m_positionals;
};

// Thrown by a verb's interpret() for arguments it refuses: the one line, without
// the program's name, and exit status 2.
struct Refusal
{
    QString line;
};

// A command of the program. A verb is named by its leading words (vorla read T1,
// vorla tank add T1), or by an option anywhere among the arguments (vorla --table);
// it has options of its own besides the shared --database and --site.
struct Verb
{
    QStringList words;          // {"tank", "add"}; empty for a verb given as an option
    QString option;             // "table" for --table; empty for a verb of words
    QString usage;              // its line in --help, after "vorla "
    QString summary;            // one line for --help
    QList<Option> options;      // its own
    bool takesDatabase = false; // --database FILE
    bool takesSite = false;     // --site SITE (Given::DefaultSite when not given)
    QStringList positionals;    // the words after the verb's own: {"CODE"}, {"CODE", "FILE"}
    // What the arguments ask for; throws Refusal.
    std::function<Command(const Given &given)> interpret;

    QString name() const { return option.isEmpty() ? words.join(QLatin1Char(' ')) : QStringLiteral("--") + option; }
};

} // namespace vorla::cli
