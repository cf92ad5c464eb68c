/*
 * Locates size, source and poster in a player page and later replaces just the changed ones. The
 * fields hold byte offsets into the page, so rewritePlayerPage must get the same unchanged bytes
 * that readPlayerPage was given.
 */
#include "document/content/playerpages.h"

#include "document/content/webitemcontent.h"

#include <QUrl>

namespace zt {

namespace {

QByteArray playerpagesEncode(const QString &name)
{
    // Quotes and "&" are encoded as well, so a name cannot end the parameter or the attribute it
    // is put into.
    return QUrl::toPercentEncoding(name, "/");
}

} // namespace

PlayerPageFields readPlayerPage(const QByteArray &page, const QString &lowerSource)
{
    PlayerPageFields fields;
    const bool flash = lowerSource.endsWith(QLatin1String("/swfplay.html"));
    const bool jaris = lowerSource.endsWith(QLatin1String("/jarisflvplayer.html"));
    // The fields then keep their defaults. The source text must already be in lower case, since
    // the endings are compared exactly.
    if ((!flash && !jaris) || page.size() >= PlayerPageSizeLimit)
        return fields;
    fields.sizeRead = sizeFromHtml(QString::fromUtf8(page), fields.width, fields.height, HtmlSizeForm::Attributes);
    if (!jaris)
        return fields;
    static const QByteArray flashvars("<param name=\"flashvars\" value=\"source=");
    const int at = page.indexOf(flashvars);
    if (at < 0)
        return fields;
    const int start = at + flashvars.size();
    const int amp = page.indexOf('&', start);
    // Without an "&" the end of the source is unknown, so neither source nor poster is reported.
    if (amp < 0)
        return fields;
    fields.hasSource = true;
    fields.sourceStart = start;
    fields.sourceEnd = amp;
    fields.source = QUrl::fromPercentEncoding(page.mid(start, amp - start));
    const int quote = page.indexOf('"', amp);
    if (quote < 0)
        return fields;
    fields.posterPossible = true;
    const int poster = page.indexOf("&poster=", amp);
    // A poster counts only before the quote that closes the attribute. In
    // "source=a.flv&poster=b.jpg&x=1" its range covers just b.jpg; the 8 is the length of
    // "&poster=".
    if (poster >= 0 && poster < quote) {
        fields.hasPoster = true;
        fields.posterStart = poster + 8;
        const int nextAmp = page.indexOf('&', fields.posterStart);
        fields.posterEnd = nextAmp >= 0 && nextAmp < quote ? nextAmp : quote;
        fields.poster = QUrl::fromPercentEncoding(page.mid(fields.posterStart, fields.posterEnd - fields.posterStart));
    } else {
        // With no poster the empty range marks the place before the closing quote where one can be
        // inserted.
        fields.posterStart = quote;
        fields.posterEnd = quote;
    }
    return fields;
}

QByteArray rewritePlayerPage(const QByteArray &page, const PlayerPageFields &fields, bool sizeChanged, int width,
                             int height, bool sourceChanged, const QString &source, bool posterChanged,
                             const QString &poster)
{
    QByteArray bytes = page;
    // The poster stands after the source: it goes first, so the source's
    // place stays valid.
    if (posterChanged && fields.posterPossible) {
        // Clearing an existing poster leaves "&poster=" with an empty value; an empty poster is
        // not inserted where none was.
        if (fields.hasPoster)
            bytes.replace(fields.posterStart, fields.posterEnd - fields.posterStart, playerpagesEncode(poster));
        else if (!poster.isEmpty())
            bytes.insert(fields.posterStart, QByteArray("&poster=") + playerpagesEncode(poster));
    }
    if (sourceChanged && fields.hasSource)
        bytes.replace(fields.sourceStart, fields.sourceEnd - fields.sourceStart, playerpagesEncode(source));
    // The size comes last, because changing it can shift the text and make the stored offsets
    // wrong.
    if (sizeChanged && fields.sizeRead) {
        QString text = QString::fromUtf8(bytes);
        setSizeInHtml(text, width, height, HtmlSizeForm::Attributes);
        bytes = text.toUtf8();
    }
    return bytes;
}

} // namespace zt
