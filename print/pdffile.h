#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPdfWriter;

namespace vorla {

// Every PDF's resolution and page: its lengths are measured and set to a 300th of an inch.
void setUpPdf(QPdfWriter &writer, const QPageLayout &layout);

// Writes the PDF that draw() paints onto a writer set up for layout, to path whole or not
// at all; draw() sets the title and returns false where its painter could not begin.
// Returns the failure's report, or an empty string.
QString savePdf(const QString &path, const QPageLayout &layout, const std::function<bool(QPdfWriter &)> &draw);

} // namespace vorla
