/*
 * Holds a page's paper size and margins in twips, and converts them between a QPageLayout, RTF
 * control words and custom properties on a QTextDocument's root frame. sane replaces implausible
 * measures with those of a default-constructed page, in groups: the paper size, the horizontal
 * margins and the vertical margins. Reading from a document and writing to it both go through
 * sane, so a stored page always leaves room for text. Six consecutive property ids, starting at
 * PageProperty, hold the measures in the order of Fields.
 */
#include "platform/richtext/richtextpage.h"

#include <QTextDocument>
#include <QTextFrame>

#include <array>

namespace {

// The page's six measures in the root frame's format, in twips, from this property on.
constexpr int PageProperty = QTextFormat::UserProperty + 10;

// 1440 twips to the inch over 25.4 mm gives about 56.69 twips per millimetre.
constexpr double TwipsPerMm = 1440 / 25.4;
constexpr int MinPaperTwips = 1440;    // an inch
constexpr int MaxPaperTwips = 1440 * 50; // beyond any paper a printer takes
constexpr int MinTextTwips = 567;      // a centimetre of text

int twipsFromMm(double mm)
{
    // Rounds non-negative values to the nearest twip: 210 mm gives 11905.5 + 0.5, which truncates
    // to 11906.
    return int(mm * TwipsPerMm + 0.5);
}

double mmFromTwips(int twips)
{
    return twips / TwipsPerMm;
}

} // namespace

RichTextPage RichTextPage::sane() const
{
    RichTextPage page = *this;
    const RichTextPage a4;
    const auto paper = [](int twips) { return twips >= MinPaperTwips && twips <= MaxPaperTwips; };
    // If either paper side is out of range, both sides are reset, so a bad height is never paired
    // with a kept width.
    if (!paper(page.widthTwips) || !paper(page.heightTwips)) {
        page.widthTwips = a4.widthTwips;
        page.heightTwips = a4.heightTwips;
    }
    const auto room = [](int paperTwips, int a, int b) {
        // The subtraction is done in 64 bits so that large margins cannot overflow, and at least
        // 567 twips of text must remain. Example: a width of 11906 with margins of 1800 and 1800
        // leaves 8306, which passes. Margins of 6000 each leave -94, so both margins fall back.
        return a >= 0 && b >= 0 && qint64(paperTwips) - a - b >= MinTextTwips;
    };
    // Margins are checked against the paper as it may have just been corrected, one direction at a
    // time, and are reset as a pair.
    if (!room(page.widthTwips, page.leftTwips, page.rightTwips)) {
        page.leftTwips = a4.leftTwips;
        page.rightTwips = a4.rightTwips;
    }
    if (!room(page.heightTwips, page.topTwips, page.bottomTwips)) {
        page.topTwips = a4.topTwips;
        page.bottomTwips = a4.bottomTwips;
    }
    return page;
}

QPageLayout RichTextPage::pageLayout() const
{
    // For a landscape page the stored width and height are swapped to give QPageSize a portrait
    // size, and the orientation turns it back.
    const bool across = landscape();
    const QSizeF portraitMm(mmFromTwips(across ? heightTwips : widthTwips),
                            mmFromTwips(across ? widthTwips : heightTwips));
    // FuzzyMatch lets a size close to a standard paper size be taken as that standard size.
    QPageLayout layout(QPageSize(portraitMm, QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch),
                       across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    // In full-page mode the margins are taken as given, not limited by a printer's minimum
    // margins.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF(mmFromTwips(leftTwips), mmFromTwips(topTwips),
                                mmFromTwips(rightTwips), mmFromTwips(bottomTwips)));
    return layout;
}

RichTextPage RichTextPage::fromPageLayout(const QPageLayout &layout)
{
    // fullRect gives the paper in the layout's orientation, so a landscape layout yields a width
    // greater than its height.
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    RichTextPage page;
    page.widthTwips = twipsFromMm(paper.width());
    page.heightTwips = twipsFromMm(paper.height());
    page.leftTwips = twipsFromMm(margins.left());
    page.rightTwips = twipsFromMm(margins.right());
    page.topTwips = twipsFromMm(margins.top());
    page.bottomTwips = twipsFromMm(margins.bottom());
    return page;
}

QByteArray RichTextPage::rtfWords() const
{
    // No spaces are needed between the words, since each control word's number ends at the next
    // backslash.
    QByteArray out = "\\paperw" + QByteArray::number(widthTwips) + "\\paperh" +
                     QByteArray::number(heightTwips) + "\\margl" + QByteArray::number(leftTwips) +
                     "\\margr" + QByteArray::number(rightTwips) + "\\margt" +
                     QByteArray::number(topTwips) + "\\margb" + QByteArray::number(bottomTwips);
    if (landscape())
        out += "\\landscape";
    return out;
}

bool RichTextPage::readRtfWord(const QByteArray &word, int value)
{
    // Each control word is paired with the member it sets; a matching word stores the value and
    // returns true.
    static const std::array<std::pair<const char *, int RichTextPage::*>, 6> words{{
        {"paperw", &RichTextPage::widthTwips},
        {"paperh", &RichTextPage::heightTwips},
        {"margl", &RichTextPage::leftTwips},
        {"margr", &RichTextPage::rightTwips},
        {"margt", &RichTextPage::topTwips},
        {"margb", &RichTextPage::bottomTwips},
    }};
    for (const auto &[name, field] : words)
        if (word == name) {
            this->*field = value;
            return true;
        }
    // The paper's measures already say which way it lies.
    return word == "landscape";
}

namespace {

// The six measures in the order of the fields, one property each.
constexpr std::array<int RichTextPage::*, 6> Fields{
    &RichTextPage::widthTwips, &RichTextPage::heightTwips, &RichTextPage::leftTwips,
    &RichTextPage::rightTwips, &RichTextPage::topTwips,    &RichTextPage::bottomTwips};

} // namespace

RichTextPage richTextPage(const QTextDocument *document)
{
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    // A document that never had a page stored gets the default page.
    if (!root.hasProperty(PageProperty))
        return {};
    RichTextPage page;
    for (size_t i = 0; i < Fields.size(); ++i)
        page.*Fields[i] = root.intProperty(PageProperty + int(i));
    // Stored values are checked again on reading, so out-of-range properties still give a usable
    // page.
    return page.sane();
}

void setRichTextPage(QTextDocument *document, const RichTextPage &page)
{
    // Only the sanitised page is ever stored.
    const RichTextPage p = page.sane();
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    for (size_t i = 0; i < Fields.size(); ++i)
        root.setProperty(PageProperty + int(i), p.*Fields[i]);
    // frameFormat returns a copy, so the changed format must be set back on the root frame for the
    // properties to take effect.
    document->rootFrame()->setFrameFormat(root);
}
