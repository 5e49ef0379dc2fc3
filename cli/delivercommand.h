#pragma once

#include "bookrequests.h"
#include "verb.h"

#include <functional>

namespace vorla::cli {

// vorla deliver CODE --before KIND=CM --after KIND=CM --note-litres L ...: records a
// delivery with its two readings and its check against the note, prints the check,
// and writes it as CSV or its receipt as PDF.
Verb deliverVerb();

// Writes the receipt's PDF; returns why it cannot be written, or an empty string.
using ReceiptWriter = std::function<QString(const QString &path, const DeliveryReceipt &receipt)>;

// Runs the verb once an application object exists: here with Qt Core alone, or in the
// module of windows, which gives the receipt's writer for --pdf. Returns the exit status.
int runDelivery(const DeliverArguments &arguments, const ReceiptWriter &writeReceipt);

} // namespace vorla::cli
