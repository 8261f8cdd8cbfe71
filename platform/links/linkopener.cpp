#include "platform/links/linkopener.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

LinkOpener &currentOpener()
{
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
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

QUrl mailUrl(const QString &address)
{
    if (!looksLikeMailAddress(address.section(QLatin1Char('?'), 0, 0)))
        return {};
    QUrl url(QStringLiteral("mailto:") + address, QUrl::TolerantMode);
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
    if (!scheme.isEmpty())
        return {};
    if (looksLikeMailAddress(text))
        return mailUrl(text);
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
    if (const LinkOpener &opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setLinkOpener(LinkOpener opener)
{
    currentOpener() = std::move(opener);
}
