#pragma once
// The size, video source and poster of the Flash and FLV player pages that web
// items show: what the property editing reads from a page and how it writes
// the edited values back into the page's bytes.

#include <QByteArray>
#include <QString>

namespace zt {

// Pages of this size or more are neither read nor rewritten.
constexpr qint64 PlayerPageSizeLimit = 10485760;

struct PlayerPageFields {
    // The width and height attributes were read (item size, frame included).
    bool sizeRead = false;
    int width = 0;
    int height = 0;
    // The flashvars of a Jaris page name a source (followed by "&").
    bool hasSource = false;
    int sourceStart = -1;
    int sourceEnd = -1;
    QString source; // percent-decoded
    // A closing quote follows: a poster can be named.
    bool posterPossible = false;
    bool hasPoster = false; // "&poster=" is there; else it goes in at posterStart
    int posterStart = -1;
    int posterEnd = -1;
    QString poster; // percent-decoded
};

// What the page says; lowerSource is the item's source in lower case with "/"
// separators, which tells a Flash page ("/swfplay.html") from a Jaris page
// ("/jarisflvplayer.html"). Other pages give nothing.
PlayerPageFields readPlayerPage(const QByteArray &page, const QString &lowerSource);

// The page with the new values: the poster (when posterChanged), the source
// (when sourceChanged) and the size (when sizeChanged) written in. Names are
// percent-encoded, so "&" or a quote in a file name cannot end the parameter.
QByteArray rewritePlayerPage(const QByteArray &page, const PlayerPageFields &fields, bool sizeChanged, int width,
                             int height, bool sourceChanged, const QString &source, bool posterChanged,
                             const QString &poster);

} // namespace zt
