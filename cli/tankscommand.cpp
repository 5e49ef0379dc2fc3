/*
 * Turns vorla --tanks into a request for the window of tanks, once a blank register name or site
 * code has been refused. tanksVerb describes the option, and interpretTanks checks what was given
 * and fills the GuiRequest that the command carries.
 */
#include "tankscommand.h"

#include "command.h"

namespace vorla::cli {

namespace {

Command interpretTanks(const Given &given)
{
    // An empty name would quietly open the default register, or a site of no name.
    if (given.isSet(QStringLiteral("database")) && given.database().trimmed().isEmpty())
        throw Refusal{QStringLiteral("--database memerlukan nama berkas register.")};
    // No isSet() test is needed: site() falls back to DefaultSite, so only a blank --site fails
    // here.
    if (given.site().trimmed().isEmpty())
        throw Refusal{QStringLiteral("--site memerlukan kode lokasi, mis. %1.").arg(Given::DefaultSite)};
    GuiRequest request;
    request.task = GuiRequest::Task::TanksWindow;
    request.database = given.database();
    request.site = given.site().trimmed();
    return Command::gui(request);
}

} // namespace

Verb tanksVerb()
{
    Verb verb;
    verb.option = QStringLiteral("tanks");
    verb.usage = QStringLiteral("--tanks [--database FILE] [--site SITE]");
    verb.summary = QStringLiteral("Jendela Daftar Tangki: tangki register dengan bacaan terakhirnya, bacaan baru, "
                                  "data tangki, tabel tera dan tabel volumenya.");
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.interpret = interpretTanks;
    return verb;
}

} // namespace vorla::cli
