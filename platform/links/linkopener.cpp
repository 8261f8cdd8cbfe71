/*
 * Turns link text from data into a URL that may be opened, accepting only http, https and mailto,
 * and otherwise returns an invalid URL. safeLinkUrl first refuses control characters, format
 * characters and spaces, then sorts the text by scheme. A bare mail address becomes mailto, and
 * other schemeless text is taken as a host for http. openLink hands the URL to the opener set with
 * setLinkOpener when it tests true, and otherwise to QDesktopServices.
 */
#include "platform/links/linkopener.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

LinkOpener &currentOpener()
{
    // A function-local static, so it is created on first use whatever the order of static
    // initialisation.
    static LinkOpener opener;
    return opener;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    return false;
}

// "name:" at the start, where what follows is not a port number ("example.nl:8080" has none).
QString schemeOf(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(?!\\d)"));
    const QRegularExpressionMatch m = scheme.match(text);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool looksLikeMailAddress(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s/:]+@[^@\\s/:]+\\.[^@\\s/:]+$"));
    return address.match(text).hasMatch();
}

QUrl webUrl(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    // "http:foo" parses but has no host and is refused.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

// The fields a mail link may fill in. Anything else is dropped: mail programs take "attach"
// and the like as files to send along, and a link from data must never send a local file.
bool isMessageField(const QString &name)
{
    static const QStringList fields{QStringLiteral("to"),   QStringLiteral("cc"),
                                    QStringLiteral("bcc"),  QStringLiteral("subject"),
                                    QStringLiteral("body"), QStringLiteral("in-reply-to")};
    return fields.contains(name, Qt::CaseInsensitive);
}

QUrl mailUrl(const QString &address)
{
    // Only the part before the first '?' must look like an address, and the query is filtered
    // below.
    if (!looksLikeMailAddress(address.section(QLatin1Char('?'), 0, 0)))
        return {};
    QUrl url(QStringLiteral("mailto:") + address, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    if (url.hasQuery()) {
        QUrlQuery kept;
        for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded))
            if (isMessageField(QUrl::fromPercentEncoding(name.toUtf8())))
                kept.addQueryItem(name, value);
        // An empty filtered query is removed entirely, leaving no bare '?'.
        url.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded));
    }
    return url.isValid() ? url : QUrl();
}

} // namespace

QUrl safeLinkUrl(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty() || hasControlCharacters(text) || text.contains(QLatin1Char(' ')))
        return {};
    const QString scheme = schemeOf(text);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return webUrl(text);
    if (scheme == QLatin1String("mailto"))
        return mailUrl(text.mid(scheme.size() + 1));
    // Any other scheme, such as file or javascript, is refused here.
    if (!scheme.isEmpty())
        return {};
    if (looksLikeMailAddress(text))
        return mailUrl(text);
    // Texts that look like local paths are refused rather than being taken as a host name.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) ||
        text.startsWith(QLatin1Char('.')))
        return {};
    return webUrl(QStringLiteral("http://") + text);
}

bool openLink(const QString &link)
{
    const QUrl url = safeLinkUrl(link);
    if (!url.isValid())
        return false;
    // The opener is used only when it tests true in this condition.
    if (const LinkOpener &opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setLinkOpener(LinkOpener opener)
{
    // The replacement applies to every later openLink call.
    currentOpener() = std::move(opener);
}
