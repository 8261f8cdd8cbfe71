#pragma once

// The one way to open a link that comes from data (a customer's web site, an e-mail address, a
// link in a document): only web pages and e-mail are handed to the desktop, so a stored text can
// never start a program or open a local file.

#include <QString>
#include <QUrl>

#include <functional>

// The address a link may open: http and https as given ("http://" added when the text has no
// scheme), "mailto:" for an e-mail address; an invalid QUrl for anything else.
QUrl safeLinkUrl(const QString &link);

// Opens the link in the desktop's browser or mail program; false when it was refused or the
// desktop could not open it.
bool openLink(const QString &link);

// Tests record what would be opened instead of starting a browser. An empty opener restores
// the desktop's.
using LinkOpener = std::function<bool(const QUrl &)>;
void setLinkOpener(LinkOpener opener);
