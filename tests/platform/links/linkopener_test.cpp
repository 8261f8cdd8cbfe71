#include "platform/links/linkopener.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkOpener, OpensWebAndMailOnlyAndRefusesEverythingElse)
{
    struct Case
    {
        const char *name;
        const char *link;
        const char *opens; // empty: refused
    };
    // A refused link yields a QUrl whose text is empty. The mail cases show that subject and body
    // are decoded except for an encoded ampersand, and that attach parameters are dropped even
    // when percent-encoded or written in other case, while the other parameters keep their order.
    const Case cases[] = {
        {"a bare host gets http://", "www.example.nl", "http://www.example.nl"},
        {"a bare host with a path and port", " example.nl:8080/winkel ",
         "http://example.nl:8080/winkel"},
        {"http as given", "http://www.example.nl/a?b=1", "http://www.example.nl/a?b=1"},
        {"https as given, scheme in capitals", "HTTPS://example.nl", "https://example.nl"},
        {"an e-mail address becomes mailto", "info@example.nl", "mailto:info@example.nl"},
        {"mailto as given", "mailto:jan@example.nl", "mailto:jan@example.nl"},
        {"a mail link keeps its subject and text",
         "mailto:jan@example.nl?subject=Offerte%20123&body=Beste%20Jan%26co",
         "mailto:jan@example.nl?subject=Offerte 123&body=Beste Jan%26co"},
        {"a mail link sends no local file", "mailto:jan@example.nl?attach=/home/jan/.ssh/id_rsa",
         "mailto:jan@example.nl"},
        {"nor any other file parameter, however written",
         "mailto:jan@example.nl?subject=x&Attachment=%2Fetc%2Fpasswd&%61ttach=/etc/shadow&cc=a@"
         "example.nl",
         "mailto:jan@example.nl?subject=x&cc=a@example.nl"},
        {"a local file", "file:///etc/passwd", ""},
        {"script", "javascript:alert(1)", ""},
        {"script in capitals", "JavaScript:alert(1)", ""},
        {"a data address", "data:text/html,<b>x</b>", ""},
        {"another program's scheme", "smb://server/share", ""},
        {"an absolute path", "/etc/passwd", ""},
        {"a relative path", "../geheim.txt", ""},
        {"a Windows path", "C:\\Windows\\notepad.exe", ""},
        {"http without a host", "http://", ""},
        {"mailto without an address", "mailto:", ""},
        {"a line break smuggled in", "www.example.nl\n--flag", ""},
        {"empty", "   ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The result is compared as text, so the scheme's case and the decoding of parameters are
        // part of what is checked.
        EXPECT_EQ(safeLinkUrl(QString::fromUtf8(c.link)).toString().toStdString(), c.opens);
    }
}

TEST(LinkOpener, HandsOnlyTheSafeAddressToTheDesktop)
{
    QList<QUrl> opened;
    // The fake opener records each address instead of launching anything and reports success, so
    // openLink's result depends only on whether the link was accepted.
    setLinkOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(openLink(QStringLiteral("www.example.nl")));
    EXPECT_FALSE(openLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(openLink(QStringLiteral("javascript:alert(1)")));
    // Clearing the opener keeps this fake from reaching later tests.
    setLinkOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("http://www.example.nl")));
}

} // namespace
