// The RTF reader of the help window and the text page: any bytes, then what the writer makes of
// the result read again, laid out on a page as the editor shows it.

#include "fuzz/fuzzapplication.h"
#include "platform/richtext/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps what it found for each font name a document asks for, for the whole run: a
// cache, not a leak of the reader.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Qt's font engines leave their FreeType faces behind when the application ends. Leaks of the
// reader are still found, after each input.
extern "C" const char *__lsan_default_options()
{
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    loadRichText(rtf, &document);
    document.setPageSize(QSizeF(794, 1123));
    document.documentLayout()->documentSize();
    documentBookmarks(&document);

    QTextDocument again;
    readRtf(writeRtf(&document), &again);
    return 0;
}
