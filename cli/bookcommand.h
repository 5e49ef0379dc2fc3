#pragma once

#include "bookrequests.h"
#include "monthbook.h"
#include "verb.h"

#include <functional>

namespace vorla::cli {

// vorla book CODE --month YYYY-MM (--csv FILE | --pdf FILE): a tank's stock book of a month.
Verb bookVerb();

// Writes the book's PDF; returns why it cannot be written, or an empty string.
using BookPdfWriter = std::function<QString(const QString &path, const MonthBook &book)>;

// Runs the verb once an application object exists: here with Qt Core alone for the
// CSV, in the module of windows for the PDF, which gives its writer. Returns the exit
// status; an empty book is written as such, and says so on standard output.
int runBook(const BookArguments &arguments, const BookPdfWriter &writePdf);

} // namespace vorla::cli
