/*
 * Builds the heads of HTTP answers and takes the text of requests apart, with functions that keep
 * no state between calls. On the way out, a head is put together from a status code and optional
 * fields, its dates written by the same helper. On the way in, header values are cut from the raw
 * block, and form text is split first and percent-decoded afterwards. Malformed input raises no
 * error: it is copied through, skipped or given a default.
 */
#include "net/localserver/httptext.h"

#include <QFileInfo>

namespace zt {

namespace {

// The reason brings its own leading space, so an unlisted code such as 418 gives "HTTP/1.1 418"
// with nothing after it.
const char *httptextReason(int code)
{
    switch (code) {
    case 200: return " OK";
    case 206: return " Partial Content";
    case 404: return " Not Found";
    case 411: return " Length Required";
    case 416: return " Requested Range Not Satisfiable";
    case 423: return " Locked";
    case 500: return " Internal Server Error";
    case 501: return " Not Implemented";
    default: return "";
    }
}

int httptextHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The time must be valid: an invalid one has day and month 0, which would index before the tables.
// The names are fixed English text because the HTTP form must not follow the user's locale.
QByteArray httpDate(const QDateTime &time)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime utc = time.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // dayOfWeek() counts from 1 for Monday, so Sunday is 7 and reads days[6].
    return QByteArray(days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()).rightJustified(2, '0') + ' '
        + months[d.month() - 1] + ' ' + QByteArray::number(d.year()) + ' '
        + t.toString(QStringLiteral("HH:mm:ss")).toLatin1() + " GMT";
}

QByteArray httpResponseHead(int code, const QByteArray &mediaType, const QDateTime &lastModified, qint64 length,
                            const QByteArray &contentRange, const QByteArray &cacheControl)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + httptextReason(code);
    // Each field starts with the line break that ends the line before it, so a field left out
    // leaves no gap. Values go in unchanged and must hold no line breaks themselves.
    head += "\r\nDate: " + httpDate(QDateTime::currentDateTimeUtc());
    head += "\r\nServer: ZT";
    if (lastModified.isValid())
        head += "\r\nLast-Modified: " + httpDate(lastModified);
    head += "\r\nAccept-Ranges: bytes";
    // 0 is a real length, that of an empty body; a negative one leaves the field out.
    if (length >= 0)
        head += "\r\nContent-Length: " + QByteArray::number(length);
    // The caller gives only what follows the unit, such as "0-99/200".
    if (!contentRange.isEmpty())
        head += "\r\nContent-Range: bytes " + contentRange;
    head += "\r\nConnection: close";
    if (!mediaType.isEmpty())
        head += "\r\nContent-Type: " + mediaType;
    if (!cacheControl.isEmpty())
        head += "\r\nCache-Control: " + cacheControl;
    head += "\r\n\r\n";
    return head;
}

QByteArray mimeTypeForSuffix(const QString &fileName)
{
    // Suffixes here must be in lower case, since the name's suffix is lowered before the
    // comparison.
    static const char *const table[][2] = {
        {"png", "image/png"}, {"jpeg", "image/jpeg"}, {"jpg", "image/jpeg"}, {"js", "text/javascript"},
        {"htm", "text/html"}, {"html", "text/html"}, {"css", "text/css"}, {"webm", "video/webm"},
        {"mp3", "audio/mpeg"}, {"mp4", "video/mp4"}, {"mpeg", "video/mpeg"}, {"mpg", "video/mpeg"},
        {"avi", "video/x-msvideo"}, {"xml", "application/xml"}, {"aac", "audio/aac"},
        {"abw", "application/x-abiword"}, {"apng", "image/apng"}, {"arc", "application/x-freearc"},
        {"avif", "image/avif"}, {"azw", "application/vnd.amazon.ebook"}, {"bmp", "image/bmp"},
        {"bz", "application/x-bzip"}, {"bz2", "application/x-bzip2"}, {"cda", "application/x-cdf"},
        {"csh", "application/x-csh"}, {"csv", "text/csv"}, {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"eot", "application/vnd.ms-fontobject"}, {"epub", "application/epub+zip"}, {"gz", "application/gzip"},
        {"gif", "image/gif"}, {"ico", "image/vnd.microsoft.icon"}, {"ics", "text/calendar"},
        {"jar", "application/java-archive"}, {"json", "application/json"}, {"jsonld", "application/ld+json"},
        {"mid", "audio/midi"}, {"midi", "audio/midi"}, {"mjs", "text/javascript"},
        {"mpkg", "application/vnd.apple.installer+xml"},
        {"odp", "application/vnd.oasis.opendocument.presentation"},
        {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {"odt", "application/vnd.oasis.opendocument.text"}, {"oga", "audio/ogg"}, {"ogv", "video/ogg"},
        {"ogx", "application/ogg"}, {"opus", "audio/opus"}, {"otf", "font/otf"}, {"pdf", "application/pdf"},
        {"php", "application/x-httpd-php"}, {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"rar", "application/vnd.rar"}, {"rtf", "application/rtf"}, {"sh", "application/x-sh"},
        {"svg", "image/svg+xml"}, {"tar", "application/x-tar"}, {"tif", "image/tiff"}, {"tiff", "image/tiff"},
        {"ts", "video/mp2t"}, {"ttf", "font/ttf"}, {"txt", "text/plain"}, {"vsd", "application/vnd.visio"},
        {"wav", "audio/wav"}, {"weba", "audio/webm"}, {"webp", "image/webp"}, {"woff", "font/woff"},
        {"woff2", "font/woff2"}, {"xhtml", "application/xhtml+xml"}, {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"xul", "application/vnd.mozilla.xul+xml"}, {"zip", "application/zip"}, {"3gp", "video/3gpp"},
        {"3g2", "video/3gpp2"}, {"7z", "application/x-7z-compressed"}};
    // Only the last dot counts: "a.tar.gz" looks up "gz". Without a dot the suffix is empty and
    // matches no entry.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QByteArray suffix = dot < 0 ? QByteArray() : fileName.mid(dot + 1).toUtf8().toLower();
    for (const auto &entry : table) {
        if (suffix == entry[0])
            return QByteArray(entry[1]);
    }
    return QByteArrayLiteral("application/octet-stream");
}

// A single pass, so decoded bytes are not read again: "%2541" gives "%41", not "A".
QByteArray percentDecode(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        // Two bytes must follow the "%": "%41" becomes 4 * 16 + 1 = 65, "A", while a "%4" at the
        // very end is copied as it is.
        if (c == '%' && i + 2 < n) {
            const int high = httptextHex(bytes.at(i + 1));
            const int low = httptextHex(bytes.at(i + 2));
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
            if (high >= 0) {
                // A '%' and one digit followed by something else stay as they are.
                out += c;
                // Only the digit is passed over, so a "%" after it can still begin an escape:
                // "%4%41" gives "%4A".
                out += bytes.at(i + 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QByteArray headerValue(const QByteArray &headers, const QByteArray &name)
{
    int from = 2;
    while (true) {
        const int at = headers.indexOf(name, from);
        if (at < 0)
            return QByteArray();
        from = at + 1;
        // A hit counts only as a whole name at the start of a line: a search for "host" passes
        // over "x-host:" and over the word inside a value. The size test must come before at(),
        // which may not read past the end.
        if (at < 2 || headers.mid(at - 2, 2) != "\r\n" || at + name.size() >= headers.size()
            || headers.at(at + name.size()) != ':')
            continue;
        const int start = at + name.size() + 1;
        int end = headers.indexOf('\r', start);
        if (end < 0)
            end = headers.size();
        QByteArray value = headers.mid(start, end - start).trimmed();
        // A null result would tell the caller that the header is absent.
        if (value.isNull())
            value = QByteArray("");
        return value;
    }
}

void addFormParameters(QHash<QByteArray, QList<QByteArray>> &parameters, const QByteArray &text)
{
    // Splitting before decoding keeps an escaped "&" inside its value: "a=x%26y" gives "x&y".
    const QList<QByteArray> items = text.split('&');
    for (const QByteArray &item : items) {
        // Only the first "=" divides, so "a=b=c" gives "a" the value "b=c". An item without one is
        // a name with a null value.
        const int eq = item.indexOf('=');
        const QByteArray name = percentDecode(eq < 0 ? item : item.left(eq));
        const QByteArray value = eq < 0 ? QByteArray() : percentDecode(item.mid(eq + 1));
        if (name.isEmpty())
            continue;
        // Repeated names collect their values in order: "a=1&a=2" gives "a" the list 1, 2.
        parameters[name].append(value);
    }
}

bool sameTextInConstantTime(const QByteArray &given, const QByteArray &expected)
{
    // The steady time holds for texts of equal length. An empty expected text matches nothing, not
    // even an empty given one.
    if (given.size() != expected.size() || expected.isEmpty())
        return false;
    unsigned char difference = 0;
    // OR never clears a bit, so one mismatch, such as 'A' ^ 'C' = 2, decides the result while the
    // loop still runs to the end.
    for (int i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ expected.at(i));
    return difference == 0;
}

} // namespace zt
