/*
 * Looks up toolkit texts by context and source in a small fixed table.
 */
#include "toolkittranslator.h"

#include <cstring>

namespace {

struct Text
{
    const char *context;
    const char *source;
    const char *indonesian;
};

// Each menu's accelerators stay distinct.
constexpr Text Texts[] = {
    {"QLineEdit", "&Undo", "&Batalkan"},
    {"QLineEdit", "&Redo", "&Ulangi"},
    {"QLineEdit", "Cu&t", "&Potong"},
    {"QLineEdit", "&Copy", "&Salin"},
    {"QLineEdit", "&Paste", "&Tempel"},
    {"QLineEdit", "Delete", "Hapus"},
    {"QLineEdit", "Select All", "Pilih Semua"},
    {"QPlatformTheme", "OK", "OK"}, // the same word in Indonesian
};

} // namespace

QString ToolkitTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Text &text : Texts) {
        // Both must match exactly, accelerator mark included: "Cu&t" in QLineEdit gives "&Potong",
        // but "Cut" finds nothing.
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.indonesian);
    }
    // A null string tells Qt there is no entry here, so it asks any other installed translator and
    // finally shows the source text.
    return {};
}
