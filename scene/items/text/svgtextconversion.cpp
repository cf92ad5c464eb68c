/*
 * Turns a page whose text is drawn with SVG symbols into compact data: a table of glyph boxes, a
 * list of placements and a reduced drawing. buildSvgText first parses the page into structs that
 * hold byte offsets, then measures each pair of style and symbol in an off-screen WebKit page,
 * drops repeated and clipped glyphs, and finally writes the edited page and the data. The offsets
 * stay usable because the page is left untouched until the collected edits are applied. Failures
 * end the work at once with a code and a text.
 */
#include "scene/items/text/svgtextconversion.h"

#include "common/files/folders.h"
#include "common/files/savefile.h"
#include "common/parsing/markupscan.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "document/content/svgtextsymbols.h"

#include <QHash>
#include <QFileInfo>
#include <QVector>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <algorithm>
#include <cmath>
#include <memory>

namespace zt {

namespace {

const char *const svgtextconversionSvgNs = "http://www.w3.org/2000/svg";
const char *const svgtextconversionXlinkNs = "http://www.w3.org/1999/xlink";

// A shape from the definitions, with its place in the page. Repeated ids are compared from start
// to close, while removal takes start to end. The two path fields are filled only when singlePath
// is set; body is filled in either case.
struct SvgSymbol {
    QByteArray id;
    QByteArray character;
    bool singlePath = false;
    QByteArray pathStyle;
    QByteArray pathAttributes;
    QByteArray body;
    int start = 0;
    int close = 0; // after "</symbol>"
    int end = 0;   // after the blanks and comments that follow
    bool used = false;
};

// One placement of a symbol. The x and y offsets enclose just the attribute values, so clipping
// can replace the numbers and leave the rest of the tag alone. Later steps only ever turn visible
// off; after measuring, a visible use has a valid glyph index.
struct SvgUse {
    QByteArray symbolId;
    double x = 0, y = 0;
    int start = 0, end = 0;
    int xStart = -1, xEnd = -1, yStart = -1, yEnd = -1;
    bool breakAfter = false;
    bool visible = true;
    int glyph = -1;
};

// Uses that share one style text. styleIndex points into the list of distinct styles, so two
// groups with equal style text get the same index. end lies behind the blanks that follow the
// closing tag.
struct SvgGroup {
    QByteArray style;
    int styleIndex = 0;
    int start = 0, end = 0;
    QVector<SvgUse> uses;
};

// A symbol measured under one style: the same symbol under two styles makes two entries. The box
// is relative to the point where the symbol is placed.
struct SvgGlyph {
    int style = 0;
    QByteArray id;
    double x = 0, y = 0, width = 0, height = 0;
    bool used = false;
};

// The bytes from start up to, but not including, end give way to text. Equal offsets make it an
// insertion, an empty text a deletion.
struct SvgReplacement {
    int start;
    int end;
    QByteArray text;
};

// The three lists run parallel. A negative start marks an attribute without a value, which value()
// reports as empty.
struct SvgTag {
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    int end = -1; // absolute position after ">"
};

bool svgtextconversionBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class SvgPageReader {
public:
    // Keeps only a reference, so the page must outlive the reader.
    explicit SvgPageReader(const QByteArray &page) : m_page(page) {}

    // Skips blanks and comments from pos (not beyond end); notes whether the
    // word-break comment was among them.
    int skip(int pos, int end, bool *sawSpace = nullptr) const
    {
        for (;;) {
            while (pos < end && svgtextconversionBlank(m_page.at(pos)))
                ++pos;
            // A comment that isn't closed before end stops the scan at its opening. The caller
            // then meets it as unexpected text instead of jumping past its range.
            if (pos + 4 <= end && at(pos, "<!--")) {
                const int close = m_page.indexOf("-->", pos + 4);
                if (close < 0 || close + 3 > end)
                    return pos;
                // The word-break comment is exactly 12 characters long, so a longer comment with
                // the same beginning doesn't count. The flag is only ever set here; the caller has
                // to start it as false.
                if (sawSpace && close + 3 - pos == 12 && at(pos, "<!--space-->"))
                    *sawSpace = true;
                pos = close + 3;
                continue;
            }
            return pos;
        }
    }

    bool at(int pos, const char *text) const
    {
        const int n = int(qstrlen(text));
        return pos >= 0 && pos + n <= m_page.size() && qstrncmp(m_page.constData() + pos, text, uint(n)) == 0;
    }

    bool atNoCase(int pos, const char *text) const
    {
        const int n = int(qstrlen(text));
        return pos >= 0 && pos + n <= m_page.size() && qstrnicmp(m_page.constData() + pos, text, uint(n)) == 0;
    }

    // The attributes of the tag whose name ends before pos.
    bool tag(int pos, int limit, SvgTag &t) const
    {
        // The parser counts from the pointer it is given; the loop below adds pos, so that starts
        // hold offsets into the whole page.
        const int r = parseTagAttributes(t.names, t.starts, t.lengths, m_page.constData() + pos, limit - pos);
        if (r < 0)
            return false;
        for (int &s : t.starts) {
            if (s >= 0)
                s += pos;
        }
        t.end = pos + r;
        return true;
    }

    QByteArray value(const SvgTag &t, int i) const
    {
        return t.starts.at(i) < 0 ? QByteArray() : m_page.mid(t.starts.at(i), t.lengths.at(i));
    }

    const QByteArray &m_page;
};

// "0" or a number followed by "px".
bool svgtextconversionOffset(const QByteArray &text, double &value)
{
    // The unit may be missing only for zero: "12.5px" gives 12.5, but "12" is refused.
    if (text == "0") {
        value = 0;
        return true;
    }
    if (!text.endsWith("px"))
        return false;
    bool ok = false;
    value = text.left(text.size() - 2).trimmed().toDouble(&ok);
    return ok;
}

// The style of a div: 0 relative, 1 absolute; -1 when it cannot be read.
int svgtextconversionDivStyle(const QByteArray &style, double &left, double &top)
{
    left = 0;
    top = 0;
    int position = -1;
    bool seenPosition = false, seenLeft = false, seenTop = false;
    for (const QByteArray &raw : style.split(';')) {
        const QByteArray part = raw.trimmed();
        const QByteArray lower = part.toLower();
        if (lower.startsWith("position:")) {
            if (seenPosition)
                return -1;
            seenPosition = true;
            const QByteArray v = part.mid(9).trimmed().toLower();
            // Any other word becomes -2, which the last line turns into -1, the same result as a
            // missing position. Offsets that aren't given stay 0.
            position = v == "relative" ? 0 : v == "absolute" ? 1 : -2;
        } else if (lower.startsWith("left:")) {
            if (seenLeft || !svgtextconversionOffset(part.mid(5).trimmed(), left))
                return -1;
            seenLeft = true;
        } else if (lower.startsWith("top:")) {
            if (seenTop || !svgtextconversionOffset(part.mid(4).trimmed(), top))
                return -1;
            seenTop = true;
        }
    }
    return position < 0 ? -1 : position;
}

// The style of an image of the image layer: 0, or the code of its fault.
int svgtextconversionImageStyle(const QByteArray &style, SvgTextImage &image)
{
    // Each fault has a code computed from the index k of the key: 15 + k for a repeated key, 20 +
    // 2k for a value without "px" and 21 + 2k for an unreadable number. A second "top:" (k = 1)
    // thus gives 16, and "width:5em" (k = 2) gives 24.
    double *const values[] = {&image.left, &image.top, &image.width, &image.height};
    static const char *const keys[] = {"left:", "top:", "width:", "height:"};
    bool seen[5] = {false, false, false, false, false};
    for (const QByteArray &raw : style.split(';')) {
        const QByteArray part = raw.trimmed();
        const QByteArray lower = part.toLower();
        for (int k = 0; k < 4; ++k) {
            if (!lower.startsWith(keys[k]))
                continue;
            if (seen[k])
                return 15 + k;
            seen[k] = true;
            const QByteArray v = part.mid(int(qstrlen(keys[k]))).trimmed();
            if (!v.endsWith("px"))
                return 20 + 2 * k;
            bool ok = false;
            *values[k] = v.left(v.size() - 2).trimmed().toDouble(&ok);
            if (!ok)
                return 21 + 2 * k;
        }
        if (lower.startsWith("z-index:")) {
            if (seen[4])
                return 19;
            seen[4] = true;
            bool ok = false;
            image.zIndex = part.mid(8).trimmed().toDouble(&ok);
            if (!ok)
                return 28;
        }
    }
    // All four measures are required, and a missing one shares its code with one that lacks "px".
    // The z-index may be left out.
    for (int k = 0; k < 4; ++k) {
        if (!seen[k])
            return 20 + 2 * k;
    }
    return 0;
}

QByteArray svgtextconversionNumber(double v)
{
    // Six significant digits, with a point whatever the locale: 1234.5678 becomes 1234.57.
    return QByteArray::number(v, 'g', 6);
}

bool svgtextconversionIsHexText(const QByteArray &text)
{
    // Fewer than four digits are refused, but there is no upper limit: "0041" passes, and so does
    // a text of eight hex digits.
    if (text.size() < 4)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

QByteArray svgtextconversionMarkup(const SvgSymbol &s)
{
    // A single path is put together again from its parts, the same parts the reduced drawing uses
    // later, so what is measured is what is written.
    if (s.singlePath)
        return "<path style=\"" + s.pathStyle + "\" " + s.pathAttributes + "/>";
    return s.body;
}

// The off-screen page that measures glyphs: it loads only the measuring
// document, reaches nothing, runs no plug-ins, and runs script only for the
// measuring call (never the glyphs' own).
class SvgGlyphMeter {
public:
    bool measure(const QByteArray &style, const QByteArray &markup, double box[4])
    {
        // The page is made on the first call and kept for the later ones, since a page for each
        // glyph would be costly. Sockets, network and plug-ins are shut off before anything is
        // loaded.
        if (!m_page) {
            m_page.reset(new QWebPage);
            closePageSockets(m_page.get());
            m_page->setNetworkAccessManager(new NoNetworkAccessManager(m_page.get()));
            QWebSettings *settings = m_page->settings();
            settings->setAttribute(QWebSettings::PluginsEnabled, false);
            settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        }
        QByteArray doc = "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" "
                         "content=\"text/html; charset=windows-1252\"></head><body><svg xmlns=\"";
        doc += svgtextconversionSvgNs;
        doc += "\" xlink=\"";
        doc += svgtextconversionXlinkNs;
        doc += "\" width=\"1000px\" height=\"1000px\" viewBox=\"0 0 1000 1000\" version=\"1.2\"><g id=\"a\" style=\"";
        doc += style + "\">" + markup + "</g></svg></body></html>";
        // The document is parsed within this call, so the script can find the group right away.
        // Latin-1 turns each byte into one character, whatever the encoding of the source.
        m_page->mainFrame()->setHtml(QString::fromLatin1(doc), QUrl());
        QWebSettings *settings = m_page->settings();
        settings->setAttribute(QWebSettings::JavascriptEnabled, true);
        const QString result = m_page->mainFrame()
                                   ->evaluateJavaScript(QStringLiteral(
                                       "var r=document.getElementById(\"a\").getBBox();"
                                       "r=r.x+\" \"+r.y+\" \"+r.width+\" \"+r.height;"))
                                   .toString();
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        // A script that fails yields an empty text, which splits into one part and is refused
        // here.
        const QStringList parts = result.split(QLatin1Char(' '));
        if (parts.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            box[i] = parts.at(i).toLatin1().toDouble(&ok);
            if (!ok || !std::isfinite(box[i]))
                return false;
        }
        // The box needs an area and must reach past the origin on both axes, because the reduced
        // drawing shows nothing left of or above 0. With x = -2 and width 5 the right edge is 3
        // and passes; with x = -5 it is 0 and fails.
        return box[2] > 0 && box[3] > 0 && box[0] + box[2] > 0 && box[1] + box[3] > 0;
    }

private:
    std::unique_ptr<QWebPage> m_page;
};

} // namespace

// Returns 0 on success, -1 when a glyph can't be measured (errorText holds the symbol id), -2 when
// the file can't be written (errorText holds the path), or the positive code of a fault in the
// page. Success may come with empty output, when no glyph remains.
int buildSvgText(QString &errorText, QByteArray &output, QByteArray *updatedSource, const QByteArray &source,
                 bool rewriteForPage, QList<SvgTextImage> *imageSources, const QString &svgTextPath, const QRect *clipRect,
                 const QPolygonF *clipPolygon)
{
    // The source may be the updated source itself.
    const QByteArray page = source;
    errorText.clear();
    output.clear();
    // The updated source starts as a plain copy, so a caller gets the unchanged page back from
    // every return that comes before the edits.
    if (updatedSource)
        *updatedSource = page;
    if (imageSources)
        imageSources->clear();
    // A missing or empty rectangle means no clipping, and the polygon is then not looked at
    // either.
    const bool clip = clipRect && clipRect->width() > 0 && clipRect->height() > 0;
    // The text is the bare code unless a message is given, which is put in quotation marks; the
    // code is returned in both cases.
    const auto fail = [&errorText](int code, const QString &message = QString()) {
        errorText = message.isEmpty() ? QString::number(code) : QStringLiteral("\"%1\"").arg(message);
        return code;
    };

    SvgPageReader r(page);
    const int size = page.size();

    // The page: body, optional wrapper, optional image layer, the drawing.
    const int svgStart = page.indexOf("<svg ");
    if (svgStart < 0)
        return fail(1);
    const int svgEndTag = page.indexOf("</svg>", svgStart);
    if (svgEndTag < 0)
        return fail(2);
    const int svgEnd = svgEndTag + 6;
    // Lower-casing doesn't move any byte, so the position found in the copy also holds in the
    // page.
    const int body = page.toLower().indexOf("<body");
    if (body < 0)
        return fail(3);
    const int bodyClose = page.indexOf('>', body);
    if (bodyClose < 0)
        return fail(4);

    int wrapperOpen = -1, wrapperOpenEnd = -1, wrapperClose = -1;
    int layerStart = -1, layerEnd = -1;
    QList<SvgTextImage> images;
    double divLeft = 0, divTop = 0;
    int pos = bodyClose + 1;
    // Walks from the body tag to the drawing and tells three kinds of div apart. A relative one is
    // the wrapper and is entered; an absolute one that directly holds the drawing gives its offset
    // and ends the walk; any other absolute one is read as the image layer. Wrapper and layer may
    // each occur once, in either order.
    for (;;) {
        pos = r.skip(pos, size);
        if (r.at(pos, "<svg ")) {
            // The first drawing of the page must be the one met here; one that stands before the
            // body tag fails.
            if (pos != svgStart)
                return fail(5);
            break;
        }
        if (!r.at(pos, "<div "))
            return fail(5);
        SvgTag div;
        if (!r.tag(pos + 5, size, div))
            return fail(6);
        int styleIndex = -1;
        for (int i = 0; i < div.names.size(); ++i) {
            if (div.names.at(i).toLower() == "style") {
                if (styleIndex >= 0)
                    return fail(6);
                styleIndex = i;
            }
        }
        if (styleIndex < 0)
            return fail(6);
        double left = 0, top = 0;
        const int kind = svgtextconversionDivStyle(r.value(div, styleIndex), left, top);
        if (kind < 0)
            return fail(6);
        if (kind == 0) {
            if (wrapperOpen >= 0)
                return fail(80);
            // The wrapper is taken to close at the last closing div of the page. Only blanks and
            // comments may separate that from the end of the body, which makes sure the wrapper
            // encloses everything.
            const int close = page.lastIndexOf("</div>");
            if (close < div.end)
                return fail(81);
            if (!r.atNoCase(r.skip(close + 6, size), "</body>"))
                return fail(82);
            wrapperOpen = pos;
            wrapperOpenEnd = div.end;
            wrapperClose = close;
            pos = div.end;
            continue;
        }
        const int inner = r.skip(div.end, size);
        // Nothing but blanks and comments may stand between this div and the drawing.
        if (inner == svgStart) {
            divLeft = left;
            divTop = top;
            break;
        }
        // Without a list to receive the images, a page with an image layer is refused rather than
        // stripped of them silently.
        if (!imageSources)
            return fail(7);
        if (layerStart >= 0)
            return fail(8);
        int q = inner;
        for (;;) {
            q = r.skip(q, size);
            if (r.at(q, "</div>")) {
                q += 6;
                break;
            }
            if (!r.at(q, "<img "))
                return fail(9);
            SvgTag img;
            if (!r.tag(q + 5, size, img))
                return fail(10);
            int src = -1, style = -1;
            for (int i = 0; i < img.names.size(); ++i) {
                const QByteArray name = img.names.at(i).toLower();
                if (name == "src") {
                    if (src >= 0)
                        return fail(11);
                    src = i;
                } else if (name == "style") {
                    if (style >= 0)
                        return fail(12);
                    style = i;
                }
            }
            if (img.names.isEmpty() || src < 0)
                return fail(13);
            if (style < 0)
                return fail(14);
            SvgTextImage image;
            const int styleCode = svgtextconversionImageStyle(r.value(img, style), image);
            if (styleCode)
                return fail(styleCode);
            image.name = QString::fromUtf8(r.value(img, src));
            // "./a.png" and "a.png" give the same name.
            if (image.name.startsWith(QLatin1String("./")))
                image.name.remove(0, 2);
            images << image;
            q = img.end;
        }
        // The range covers the layer from its opening to its closing tag, so that it can later be
        // commented out in one piece. The walk goes on behind it.
        layerStart = pos;
        layerEnd = q;
        pos = q;
    }
    // After the drawing only closing tags.
    for (int q = svgEnd;;) {
        q = r.skip(q, size);
        if (q >= size)
            break;
        if (!r.at(q, "</"))
            return fail(90);
        const int close = page.indexOf('>', q);
        if (close < 0)
            return fail(91);
        q = close + 1;
    }

    // The drawing: the svg tag, the symbols of its definitions, the groups.
    if (!r.at(svgStart, "<svg "))
        return fail(101);
    SvgTag svg;
    if (!r.tag(svgStart + 5, svgEnd, svg))
        return fail(102);
    int widthAttr = -1, heightAttr = -1, viewBoxAttr = -1;
    for (int i = 0; i < svg.names.size(); ++i) {
        const QByteArray name = svg.names.at(i).toLower();
        // Points at the index that belongs to the name, so one test finds repeats of all three.
        // Names are compared in lower case, hence "viewbox".
        int *slot = name == "width" ? &widthAttr : name == "height" ? &heightAttr : name == "viewbox" ? &viewBoxAttr
                                                                                                   : nullptr;
        if (!slot)
            continue;
        if (*slot >= 0)
            return fail(name == "width" ? 126 : name == "height" ? 127 : 128);
        *slot = i;
    }
    double viewX = 0, viewY = 0;
    // Only the origin matters here: "20 10 800 600" gives 20 and 10. Without a viewBox, or with a
    // single part in it, the origin stays at 0.
    if (viewBoxAttr >= 0) {
        const QList<QByteArray> parts = r.value(svg, viewBoxAttr).split(' ');
        if (parts.size() > 1) {
            bool ok = false;
            viewX = parts.at(0).toDouble(&ok);
            if (!ok)
                return fail(103);
            viewY = parts.at(1).toDouble(&ok);
            if (!ok)
                return fail(104);
        }
    }
    // Exactly one block of definitions may lie in the drawing, because symbols are read from a
    // single range and groups are looked for only behind it.
    const int defs = page.indexOf("<defs>", svg.end);
    if (defs < 0 || defs >= svgEndTag)
        return fail(105);
    const int defs2 = page.indexOf("<defs>", defs + 6);
    if (defs2 >= 0 && defs2 < svgEndTag)
        return fail(106);
    const int defsEnd = page.indexOf("</defs>", defs + 6);
    if (defsEnd < 0 || defsEnd >= svgEndTag)
        return fail(107);
    const int defsEnd2 = page.indexOf("</defs>", defsEnd + 7);
    if (defsEnd2 >= 0 && defsEnd2 < svgEndTag)
        return fail(108);

    QVector<SvgSymbol> symbols;
    for (int q = defs + 6;;) {
        const int s = page.indexOf("<symbol ", q);
        if (s < 0 || s >= defsEnd)
            break;
        const int close = page.indexOf("</symbol>", s);
        if (close < 0 || close > defsEnd)
            break;
        const int nested = page.indexOf("<symbol ", s + 8);
        // A symbol inside another would make the closing tag found above belong to the inner one.
        if (nested >= 0 && nested < close)
            return fail(109);
        q = close + 9;
        SvgTag t;
        // A symbol whose tag can't be read, or that has no id, is left out without an error; uses
        // of its id then count as unknown and are dropped.
        if (!r.tag(s + 8, close, t))
            continue;
        SvgSymbol sym;
        for (int i = 0; i < t.names.size(); ++i) {
            const QByteArray name = t.names.at(i).toLower();
            const QByteArray value = r.value(t, i);
            QByteArray *field = name == "id" ? &sym.id : name == "data-unicode" ? &sym.character : nullptr;
            if (!field || value.isEmpty())
                continue;
            // A repeated attribute is accepted if it says the same again; two different values
            // leave no way to choose.
            if (!field->isEmpty() && *field != value)
                return fail(field == &sym.id ? 110 : 111);
            *field = value;
        }
        if (sym.id.isEmpty())
            continue;
        sym.start = s;
        sym.close = close + 9;
        sym.end = r.skip(close + 9, defsEnd);
        sym.body = page.mid(t.end, close - t.end);
        // Looks for a body that is one path with its style first, since such styles can be shared
        // in the reduced drawing. From a style "fill:red" followed by d="M0 0", pathStyle becomes
        // fill:red and pathAttributes becomes d="M0 0". A closing bracket inside means there is
        // more than one element, and the body is then used as it is.
        const QByteArray trimmed = sym.body.trimmed();
        const QByteArray open = "<path style=\"";
        const QByteArray shut = "></path>";
        if (trimmed.startsWith(open) && trimmed.endsWith(shut) && trimmed.size() >= open.size() + shut.size()) {
            const QByteArray inner = trimmed.mid(open.size(), trimmed.size() - open.size() - shut.size());
            const int quote = inner.indexOf("\" ");
            if (!inner.contains('>') && quote >= 0) {
                sym.singlePath = true;
                sym.pathStyle = inner.left(quote);
                sym.pathAttributes = inner.mid(quote + 2);
            }
        }
        symbols.append(sym);
    }

    QVector<SvgGroup> groups;
    for (int q = defsEnd + 7;;) {
        const int g = page.indexOf("<g ", q);
        if (g < 0 || g >= svgEndTag)
            break;
        const int close = page.indexOf("</g>", g);
        if (close < 0 || close >= svgEndTag)
            break;
        const int nested = page.indexOf("<g ", g + 3);
        if (nested >= 0 && nested < close)
            return fail(112);
        SvgTag t;
        if (!r.tag(g + 3, close, t))
            return fail(113);
        // The style must be the only attribute, because the style text alone stands for the group
        // when glyphs are measured and written; anything else would be lost.
        if (t.names.size() != 1)
            return fail(114);
        if (t.names.first() != "style")
            return fail(115);
        SvgGroup group;
        group.style = r.value(t, 0);
        group.start = g;
        group.end = close + 4;
        // Only blanks are taken in, not comments, so a comment behind the group survives when the
        // group is removed.
        while (group.end < svgEndTag && svgtextconversionBlank(page.at(group.end)))
            ++group.end;
        bool groupBreak = false;
        int u = r.skip(t.end, close, &groupBreak);
        if (groupBreak) {
            // A break at a group's start follows the last glyph before it.
            for (int k = groups.size() - 1; k >= 0; --k) {
                if (!groups.at(k).uses.isEmpty()) {
                    groups[k].uses.last().breakAfter = true;
                    break;
                }
            }
        }
        for (;;) {
            u = page.indexOf("<use ", u);
            if (u < 0 || u >= close)
                break;
            SvgTag ut;
            if (!r.tag(u + 5, close, ut))
                return fail(116);
            SvgUse use;
            int href = -1, xi = -1, yi = -1;
            for (int i = 0; i < ut.names.size(); ++i) {
                const QByteArray &name = ut.names.at(i);
                if (name == "xlink:href")
                    href = i;
                else if (name == "x")
                    xi = i;
                else if (name == "y")
                    yi = i;
            }
            if (href < 0)
                return fail(117);
            const QByteArray ref = r.value(ut, href);
            // A lone "#" fails here as well, so the symbol id is never empty: "#g12" gives "g12".
            if (ref.size() < 2)
                return fail(118);
            if (!ref.startsWith('#'))
                return fail(119);
            if (xi < 0)
                return fail(120);
            if (yi < 0)
                return fail(121);
            bool ok = false;
            use.x = r.value(ut, xi).toDouble(&ok);
            if (!ok)
                return fail(123);
            use.y = r.value(ut, yi).toDouble(&ok);
            if (!ok)
                return fail(124);
            use.symbolId = ref.mid(1);
            use.start = u;
            // These offsets are real positions: an attribute without a value reads as empty text
            // and has already failed as a number.
            use.xStart = ut.starts.at(xi);
            use.xEnd = use.xStart + ut.lengths.at(xi);
            use.yStart = ut.starts.at(yi);
            use.yEnd = use.yStart + ut.lengths.at(yi);
            const int after = r.skip(ut.end, close);
            if (!r.at(after, "</use>"))
                return fail(125);
            // The range runs past the blanks and comments behind the use, including a word-break
            // comment. Removing the use therefore removes its break too, which is why the
            // rewriting below has to put it back.
            use.end = r.skip(after + 6, close, &use.breakAfter);
            group.uses.append(use);
            u = use.end;
        }
        // Empty groups aren't kept, so they appear in neither the data nor the edits.
        if (!group.uses.isEmpty())
            groups.append(group);
        q = close + 4;
    }

    // The page offset of the placements.
    double dx = divLeft - viewX;
    // With the div at top 100 and a viewBox origin of 20, a use at y = 50 lies at 100 - 20 + 50 =
    // 130.
    double dy = divTop - viewY;
    // The clip rectangle is applied to the coordinates of the drawing itself, so anything that
    // would shift them or lie beside them is refused.
    if (clip) {
        if (wrapperOpen >= 0)
            return fail(1001);
        if (!images.isEmpty())
            return fail(1002);
        if (divLeft != 0 || divTop != 0)
            return fail(1003);
        if (viewX != 0 || viewY != 0)
            return fail(1004);
    } else if (wrapperOpen >= 0 && !rewriteForPage) {
        // The shift applies only while the wrapper stays in force; rewriteForPage comments it out
        // in the updated page.
        dx += 8;
        dy += 8;
    }
    if (imageSources)
        *imageSources = images;

    // One symbol per id; a repeated id must repeat the same symbol.
    QHash<QByteArray, int> symbolById;
    // The map leads to the first symbol with an id. Later equal ones are left in the list but
    // share the fate of the first when unused symbols are removed.
    for (int i = 0; i < symbols.size(); ++i) {
        const SvgSymbol &s = symbols.at(i);
        const auto found = symbolById.constFind(s.id);
        if (found == symbolById.constEnd()) {
            symbolById.insert(s.id, i);
            continue;
        }
        const SvgSymbol &first = symbols.at(found.value());
        if (page.mid(first.start, first.close - first.start).trimmed()
            != page.mid(s.start, s.close - s.start).trimmed())
            return fail(1005, QStringLiteral("Různé symboly mají stejné id %1").arg(QString::fromLatin1(s.id)));
    }

    // Styles in order of first appearance.
    QVector<QByteArray> styles;
    for (SvgGroup &g : groups) {
        // Three groups with the styles A, B, A get the indices 0, 1, 0.
        int index = styles.indexOf(g.style);
        if (index < 0) {
            index = styles.size();
            styles.append(g.style);
        }
        g.styleIndex = index;
    }

    // Every distinct style and symbol is measured once.
    QVector<SvgGlyph> glyphs;
    QHash<QPair<int, QByteArray>, int> glyphByKey;
    SvgGlyphMeter meter;
    // Going style by style keeps the glyphs of one style together in the table, in the order of
    // their first use.
    for (int style = 0; style < styles.size(); ++style) {
        for (SvgGroup &g : groups) {
            if (g.styleIndex != style)
                continue;
            for (SvgUse &use : g.uses) {
                const QPair<int, QByteArray> key(style, use.symbolId);
                const auto known = glyphByKey.constFind(key);
                if (known != glyphByKey.constEnd()) {
                    use.glyph = known.value();
                    continue;
                }
                const auto sym = symbolById.constFind(use.symbolId);
                if (sym == symbolById.constEnd()) {
                    // A use of an unknown symbol isn't an error: it is hidden, stays out of the
                    // data and is cut from the updated page.
                    use.visible = false;
                    continue;
                }
                double box[4];
                // One glyph that can't be measured ends the whole conversion, since its placements
                // would have no box.
                if (!meter.measure(styles.at(style), svgtextconversionMarkup(symbols.at(sym.value())), box)) {
                    errorText = QString::fromLatin1(use.symbolId);
                    return -1;
                }
                SvgGlyph glyph;
                glyph.style = style;
                glyph.id = use.symbolId;
                glyph.x = box[0];
                glyph.y = box[1];
                glyph.width = box[2];
                glyph.height = box[3];
                // The size before the append is the index the new glyph is about to get.
                use.glyph = glyphs.size();
                glyphByKey.insert(key, glyphs.size());
                glyphs.append(glyph);
            }
        }
    }

    // A glyph placed twice at one point of a group is placed once.
    for (SvgGroup &g : groups) {
        for (int i = 0; i < g.uses.size(); ++i) {
            SvgUse &use = g.uses[i];
            for (int k = 0; k < i && use.visible; ++k) {
                const SvgUse &earlier = g.uses.at(k);
                // Positions must be equal as numbers, so "5" and "5.0" match while 5 and 5.01
                // don't. The earlier one must still be visible, which leaves the first of a row of
                // repeats standing. A break behind a dropped use still counts later.
                if (earlier.visible && earlier.symbolId == use.symbolId && earlier.x == use.x && earlier.y == use.y)
                    use.visible = false;
            }
        }
    }

    double clipWidth = 0, clipHeight = 0;
    if (clip) {
        // From here on the top left corner of the clip is the origin: with a left edge of 100, a
        // glyph at 130 moves to 30. The polygon is compared in the same shifted coordinates.
        dx -= clipRect->left();
        dy -= clipRect->top();
        clipWidth = clipRect->width();
        clipHeight = clipRect->height();
        for (SvgGroup &g : groups) {
            for (SvgUse &use : g.uses) {
                if (!use.visible)
                    continue;
                const SvgGlyph &gl = glyphs.at(use.glyph);
                const double x = dx + use.x + gl.x;
                const double y = dy + use.y + gl.y;
                if (!clipPolygon) {
                    // Without a polygon a box that merely touches the edge stays, so glyphs cut by
                    // the border are kept whole. With one, the centre of the box decides, which
                    // assigns a glyph on the border by where most of it lies.
                    use.visible = x <= clipWidth && y <= clipHeight && x + gl.width >= 0 && y + gl.height >= 0;
                } else {
                    const QPointF centre(x + gl.width / 2, y + gl.height / 2);
                    use.visible = centre.x() >= 0 && centre.x() <= clipWidth && centre.y() >= 0
                                  && centre.y() <= clipHeight && clipPolygon->containsPoint(centre, Qt::OddEvenFill);
                }
            }
        }
    }

    // Only the glyphs still placed stay; their position is their output index.
    for (const SvgGroup &g : qAsConst(groups)) {
        for (const SvgUse &use : g.uses) {
            if (use.visible)
                glyphs[use.glyph].used = true;
        }
    }
    // Maps between the measured table and the written one. If the second of three glyphs is
    // unused, outputIndex is 0, -1, 1 and kept is 0, 2.
    QVector<int> outputIndex(glyphs.size(), -1);
    QVector<int> kept;
    for (int i = 0; i < glyphs.size(); ++i) {
        if (!glyphs.at(i).used)
            continue;
        outputIndex[i] = kept.size();
        kept.append(i);
        symbols[symbolById.value(glyphs.at(i).id)].used = true;
    }
    // With nothing left to place, the result counts as success: output stays empty, no file is
    // written and the updated source is still the unchanged page.
    if (kept.isEmpty())
        return 0;

    // Every character notation is checked before anything is rewritten.
    for (int i : qAsConst(kept)) {
        const QByteArray &character = symbols.at(symbolById.value(glyphs.at(i).id)).character;
        if (!character.isEmpty() && !svgtextconversionIsHexText(character))
            return fail(1007, QStringLiteral("Neplatný zápis unicode %1").arg(QString::fromLatin1(character)));
    }

    if (updatedSource) {
        // Edits are only collected here, with offsets into the unedited page, and applied together
        // at the end.
        QVector<SvgReplacement> edits;
        const auto wrap = [&edits, &page](int start, int end) {
            edits.append({start, end, "<!--" + page.mid(start, end - start) + "-->"});
        };
        // The two tags are commented out separately, so what lies between them stays in force.
        if (rewriteForPage && wrapperOpen >= 0) {
            wrap(wrapperOpen, wrapperOpenEnd);
            wrap(wrapperClose, wrapperClose + 6);
        }
        if (layerStart >= 0)
            wrap(layerStart, layerEnd);
        if (clip) {
            const QByteArray w = QByteArray::number(clipRect->width());
            const QByteArray h = QByteArray::number(clipRect->height());
            // An attribute that is missing or has no value is left alone. A clip of 300 by 200
            // gives "300px", "200px" and the viewBox "0 0 300 200".
            const auto replaceValue = [&](int attr, const QByteArray &text) {
                if (attr >= 0 && svg.starts.at(attr) >= 0)
                    edits.append({svg.starts.at(attr), svg.starts.at(attr) + svg.lengths.at(attr), text});
            };
            replaceValue(widthAttr, w + "px");
            replaceValue(heightAttr, h + "px");
            replaceValue(viewBoxAttr, "0 0 " + w + ' ' + h);
        }
        for (const SvgSymbol &s : qAsConst(symbols)) {
            // The first symbol with the id carries the used flag, so its repeats are kept or
            // removed along with it.
            const int owner = symbolById.value(s.id);
            if (!symbols.at(owner).used)
                edits.append({s.start, s.end, QByteArray()});
        }
        const QByteArray spaceMark = "<!--space-->\n";
        // written tells that no break is owed after the last kept glyph, either because a mark
        // stands there or because no glyph has been kept yet. pending carries breaks over from
        // groups removed whole. For A, B and C with a break behind B, removing B leaves written
        // false after A, so B is replaced by the mark and the words stay apart.
        bool written = true;
        bool pending = false;
        for (const SvgGroup &g : qAsConst(groups)) {
            const bool anyVisible =
                std::any_of(g.uses.begin(), g.uses.end(), [](const SvgUse &u) { return u.visible; });
            if (!anyVisible) {
                edits.append({g.start, g.end, QByteArray()});
                // The marks vanish with the group, so a break among them is remembered for the
                // next group that stays.
                for (const SvgUse &use : g.uses)
                    pending = pending || use.breakAfter;
                continue;
            }
            for (const SvgUse &use : g.uses) {
                if (!use.visible) {
                    QByteArray text;
                    if ((use.breakAfter || pending) && !written) {
                        text = spaceMark;
                        written = true;
                    }
                    if (use.breakAfter || pending)
                        pending = false;
                    edits.append({use.start, use.end, text});
                    continue;
                }
                // Equal offsets insert the owed mark in front of this use without touching it.
                if (pending && !written)
                    edits.append({use.start, use.start, spaceMark});
                pending = false;
                // Rewritten only when the clip moves this axis: x = 130.5 with a left edge of 100
                // becomes 30.50.
                if (clip && clipRect->left() != 0)
                    edits.append({use.xStart, use.xEnd, QByteArray::number(use.x - clipRect->left(), 'f', 2)});
                if (clip && clipRect->top() != 0)
                    edits.append({use.yStart, use.yEnd, QByteArray::number(use.y - clipRect->top(), 'f', 2)});
                // A kept use still has its own mark behind it, so nothing is owed if it ends a
                // word.
                written = use.breakAfter;
            }
        }
        // Back to front, so that earlier positions stay valid.
        std::stable_sort(edits.begin(), edits.end(),
                         [](const SvgReplacement &a, const SvgReplacement &b) { return a.start > b.start; });
        QByteArray rewritten = page;
        for (const SvgReplacement &e : qAsConst(edits))
            rewritten.replace(e.start, e.end - e.start, e.text);
        *updatedSource = rewritten;
    }

    // The data: header, glyph table, placements, reduced drawing.
    output = "SVG TEXT\n";
    double maxRight = 0, maxBottom = 0;
    for (int i : qAsConst(kept)) {
        const SvgGlyph &g = glyphs.at(i);
        const QByteArray &character = symbols.at(symbolById.value(g.id)).character;
        // One line for each glyph: x, y, width and height of its box, then the character notation
        // if the symbol has one. Placements refer to a glyph by the position of its line, counted
        // from 0.
        output += svgtextconversionNumber(g.x) + ' ' + svgtextconversionNumber(g.y) + ' '
                  + svgtextconversionNumber(g.width) + ' ' + svgtextconversionNumber(g.height);
        if (!character.isEmpty())
            output += ' ' + character;
        output += '\n';
        maxRight = std::max(maxRight, g.x + g.width);
        maxBottom = std::max(maxBottom, g.y + g.height);
    }
    // The empty line ends the glyph table.
    output += '\n';
    bool anyPlacement = false;
    bool pendingBreak = false;
    for (const SvgGroup &g : qAsConst(groups)) {
        for (const SvgUse &use : g.uses) {
            if (use.visible) {
                // A break is written only when another placement follows, as an empty line. Breaks
                // before the first placement or after the last leave no trace, and several in a
                // row give one line. Hidden uses pass their breaks on too.
                if (pendingBreak)
                    output += '\n';
                pendingBreak = false;
                output += svgtextconversionNumber(dx + use.x) + ' ' + svgtextconversionNumber(dy + use.y) + ' '
                          + QByteArray::number(outputIndex.at(use.glyph)) + '\n';
                anyPlacement = true;
            }
            if (use.breakAfter && anyPlacement)
                pendingBreak = true;
        }
    }
    // Large enough for the glyph that reaches furthest, plus one unit: a right edge of 12.3 rounds
    // up to 13 and gives 14.
    const QByteArray w = svgtextconversionNumber(std::ceil(maxRight) + 1);
    const QByteArray h = svgtextconversionNumber(std::ceil(maxBottom) + 1);
    output += QByteArray("<svg xmlns=\"") + svgtextconversionSvgNs + "\" xlink=\"" + svgtextconversionXlinkNs
              + "\" width=\"" + w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + ' ' + h
              + "\" version=\"1.2\">\n";
    for (int style = 0; style < styles.size(); ++style) {
        QVector<int> members;
        for (int i : qAsConst(kept)) {
            if (glyphs.at(i).style == style)
                members.append(i);
        }
        if (members.isEmpty())
            continue;
        // With two or more glyphs that are all single paths of equal style, that style is written
        // once on an inner group rather than on each path. One glyph with another style, or with a
        // more complex body, is enough to rule this out for the whole group.
        bool shared = members.size() >= 2;
        const QByteArray &firstStyle = symbols.at(symbolById.value(glyphs.at(members.first()).id)).pathStyle;
        for (int i : qAsConst(members)) {
            const SvgSymbol &s = symbols.at(symbolById.value(glyphs.at(i).id));
            shared = shared && s.singlePath && s.pathStyle == firstStyle;
        }
        output += "<g style=\"" + styles.at(style) + "\">";
        if (shared)
            output += "<g style=\"" + firstStyle + "\">";
        output += '\n';
        for (int i : qAsConst(members)) {
            const SvgSymbol &s = symbols.at(symbolById.value(glyphs.at(i).id));
            const QByteArray id = "i" + QByteArray::number(outputIndex.at(i));
            if (s.singlePath) {
                output += "<path id=\"" + id + "\" ";
                if (!shared)
                    output += "style=\"" + s.pathStyle + "\" ";
                output += s.pathAttributes + "/>\n";
            } else {
                output += "<g id=\"" + id + "\">" + s.body + "</g>\n";
            }
        }
        if (shared)
            output += "</g>";
        output += "</g>\n";
    }
    output += "</svg>";

    if (!svgTextPath.isEmpty()) {
        // Never through a link at its name (the folder is the page's own).
        if (!saveFileInsideFolder(QFileInfo(svgTextPath).absolutePath(), svgTextPath, output)) {
            // output and the updated source are already filled at this point, so the caller has
            // the data even though the file is missing.
            errorText = svgTextPath;
            return -2;
        }
        grantUsersAccessIfElevated(svgTextPath);
    }
    return 0;
}

void installSvgTextBuilder()
{
    // Adapts the full conversion to the shorter signature: no updated source, no clipping, and no
    // list for images, so a page with an image layer fails with code 7 on this route.
    setSvgTextBuilder([](QString &errorText, QByteArray &output, const QByteArray &page, const QString &path) {
        return buildSvgText(errorText, output, nullptr, page, false, nullptr, path);
    });
}

} // namespace zt
