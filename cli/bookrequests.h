#pragma once

#include "deliveryrecorder.h"
#include "optionvalues.h"

#include <QString>

#include <optional>

namespace vorla::cli {

// What the stock book's verbs that may write a PDF were given. A PDF needs the module
// of windows, which then runs the whole verb (bookcommand.h, delivercommand.h).

struct BookArguments
{
    QString database;
    QString site;
    QString code;
    int year = 0;
    int month = 0;
    QString csv; // one of the two
    QString pdf;
};

struct DeliverArguments
{
    QString database;
    QString site;
    QString code;
    DeliveryRequest request;     // its time is `at`, once the site's zone is known
    std::optional<WallClock> at; // none: now
    QString csv;                 // either, both or none
    QString pdf;
};

} // namespace vorla::cli
