/*
 * Builds item records and answers questions about them from their text columns. A record comes
 * either from a tool, which fills the gaps from the stored row of that id, or from the page
 * loaders, which pass the stored columns themselves. The region text is the centre of much of the
 * work: pointsToText writes it, regionPoints reads it back, and regionLeftOf finds its left edge,
 * which isInPageRange then uses to place an item in the left or right half of a page. Malformed
 * texts are not reported; the readers skip them or fall back to a fixed value.
 */
#include "document/records/fileitem.h"

#include "common/parsing/texthelpers.h"
#include "document/records/itemprops.h"
#include "document/records/itemrowreads.h"
#include "document/records/pagecacherecord.h"
#include "document/records/scrivofilecache.h"

#include <QAbstractGraphicsShapeItem>
#include <QBrush>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace zt {

namespace {

// One coordinate of a region text as QString::toDouble reads it. The forms
// numbers are written in (a sign, digits, a point, an exponent) are read
// straight from the characters, correctly rounded as toDouble rounds them;
// anything else (spaces, a plus sign, words, numbers out of the normal range)
// goes through toDouble itself.
bool fileitemCoordinate(const QChar *text, int length, double *value)
{
    if (length > 0 && length < 32) {
        char digits[32];
        bool plain = text[0] != QLatin1Char('+');
        bool nonZero = false;
        bool exponent = false;
        for (int i = 0; i < length && plain; ++i) {
            const ushort c = text[i].unicode();
            // Digits after the exponent sign say nothing about whether the number is zero: "0e5"
            // is a true zero and is accepted, while the 1 in "1e-400" marks a number that was not
            // written as zero.
            if (c == 'e' || c == 'E')
                exponent = true;
            else if (c >= '1' && c <= '9' && !exponent)
                nonZero = true;
            plain = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
            // The cast can cut a wide character short, but plain is already false then and the
            // buffer is not used.
            digits[i] = char(c);
        }
        if (plain) {
            double d = 0;
            const std::from_chars_result read = std::from_chars(digits, digits + length, d);
            // A zero that is not written as one is an underflow, which toDouble
            // refuses; subnormal numbers are left to it as well.
            if (read.ec == std::errc() && read.ptr == digits + length && std::isfinite(d)
                && (d == 0 ? !nonZero : std::fabs(d) >= DBL_MIN)) {
                *value = d;
                return true;
            }
        }
    }
    // fromRawData wraps the characters without copying them, so the temporary string must not
    // outlive the region text it points into; here it ends with the statement.
    bool ok = false;
    *value = QString::fromRawData(text, length).toDouble(&ok);
    return ok;
}

} // namespace

bool FileItem::hasNoFill(const FileItem &row)
{
    return propHas(row.prop, QStringLiteral("NoFill"));
}

// Group, album, pen style, highresImg, imId, src2 and prop are neither passed nor read from the
// stored row. They start at their defaults even when the id names an existing item, so a caller
// that replaces a row has to carry them over itself.
FileItem::FileItem(int id, int pgId, const QString &type, int left, int top, int width,
                   int height, const QString &src, int layer, const QString &prevImg,
                   const QString &name, const QString &brushColor, const QString &penColor,
                   int penWidth, bool home, const QString &region, int exposeLayer, bool measure,
                   bool keepAspectRatio, int snapMark, int snapTarget, const QString &snapAccept,
                   const QString &snapRevoke, int ortogMove, int leftLimit, int rightLimit,
                   int topLimit, int bottomLimit)
    : FileItemCache(type, src, QString(), prevImg, home), pgId(pgId), left(left), top(top),
      width(width), height(height), layer(layer), exposeLayer(exposeLayer), name(name),
      brushColor(brushColor), penColor(penColor), penWidth(penWidth), region(region),
      measure(measure), keepAspectRatio(keepAspectRatio), snapMark(snapMark),
      snapTarget(snapTarget), snapAccept(snapAccept), snapRevoke(snapRevoke),
      ortogMove(ortogMove), leftLimit(leftLimit), topLimit(topLimit), rightLimit(rightLimit),
      bottomLimit(bottomLimit)
{
    this->id = id;
    const StoredItemFields stored = readStoredItemFields(id);
    script = stored.script;
    // Only the fact of a lock is kept, not who holds it.
    locked = !stored.lockedBy.isEmpty();
    deactivated = stored.deactivated;
    ignoreMove = stored.ignoreMove;
    visible = stored.visible;
    // The author name "Anonymous" is turned into an empty text, so an unnamed author has one form
    // in the record.
    createdBy = stored.createdBy == QLatin1String("Anonymous") ? QString() : stored.createdBy;
    angle = stored.angle;
    href = stored.href;
    zoom = stored.zoom;
}

FileItem FileItem::newRow(const QString &type, const QRect &geometry, const QString &src)
{
    // The last four arguments run left, right, top, bottom, while the fields are declared left,
    // top, right, bottom; hence the alternating minimum and maximum. The id of -1 is also what the
    // constructor looks the stored fields up with.
    return FileItem(-1, -1, type, geometry.x(), geometry.y(), geometry.width(), geometry.height(), src, 112,
                    QString(), QString(), QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                    QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

FileItem::FileItem(int id, int pgId, const QString &type, int left, int top, int width,
                   int height, const QString &src, int layer, const QString &prevImg,
                   const QString &highresImg, const QString &name, const QString &brushColor,
                   const QString &penColor, int penWidth, int penStyle, const QString &script,
                   bool locked, bool deactivated, bool ignoreMove, int groupId, bool visible,
                   const QString &createdBy, int angle, const QString &href, const QString &zoom,
                   int albumId, const QString &createdOn, const QString &updatedOn, bool home,
                   const QString &region, int exposeLayer, bool measure, bool keepAspectRatio,
                   int snapMark, int snapTarget, const QString &snapAccept,
                   const QString &snapRevoke, int ortogMove, int leftLimit, int rightLimit,
                   int topLimit, int bottomLimit, const QByteArray &syncId, const QString &imId,
                   const QString &src2, const QString &prop)
    : FileItemCache(type, src, highresImg, prevImg, home), pgId(pgId), groupId(groupId),
      albumId(albumId), locked(locked), deactivated(deactivated), ignoreMove(ignoreMove),
      visible(visible), left(left), top(top), width(width), height(height), layer(layer),
      exposeLayer(exposeLayer), name(name), brushColor(brushColor), penColor(penColor),
      penWidth(penWidth), penStyle(penStyle), script(script), angle(angle), href(href),
      zoom(zoom), region(region), measure(measure), keepAspectRatio(keepAspectRatio),
      snapMark(snapMark), snapTarget(snapTarget), snapAccept(snapAccept),
      snapRevoke(snapRevoke), ortogMove(ortogMove), leftLimit(leftLimit), topLimit(topLimit),
      rightLimit(rightLimit), bottomLimit(bottomLimit), imId(imId), src2(src2), prop(prop)
{
    // These fields are inherited, and an initializer list can name only a class's own members and
    // its bases, so they are assigned here. The parameters hide them, hence this->.
    this->id = id;
    this->createdBy = createdBy;
    this->createdOn = createdOn;
    this->updatedOn = updatedOn;
    this->syncId = syncId;
}

// The script column of a web item is ignored here, although appendScriptInfo still collects it.
QString FileItem::effectiveScript() const
{
    if (type == QLatin1String("script"))
        return src;
    if (type == QLatin1String("web"))
        return QString();
    return script;
}

bool FileItem::isLoadedOnScene() const
{
    if (visible)
        return true;
    if (type != QLatin1String("script"))
        return false;
    // The names are compared exactly, case included; a hidden script with another name is not
    // loaded.
    return name == QLatin1String("onPageLoad") || name == QLatin1String("onPageReload")
        || name == QLatin1String("onDrag") || name == QLatin1String("onDrop");
}

QString FileItem::idTypeLine() const
{
    return QString::number(id) + QLatin1Char(':') + type + QLatin1Char('\n');
}

QColor FileItem::brushQColor() const
{
    if (!brushColor.isEmpty()) {
        // "#aarrggbb", or a colour name as older rows may hold.
        QColor c = textToColor(brushColor);
        if (!c.isValid())
            c = QColor(brushColor);
        if (c.isValid())
            return c;
    }
    // This is a valid colour with alpha 0, unlike a default QColor, so callers need not test
    // isValid.
    return QColor(0, 0, 0, 0);
}

void FileItem::applyBrush(QAbstractGraphicsShapeItem *shape) const
{
    // A null shape is accepted. For the excluded items the shape keeps whatever brush it had.
    if (!shape || exposeLayer >= 1 || type == QLatin1String("polyline")
        || type == QLatin1String("arc"))
        return;
    shape->setBrush(QBrush(brushQColor(), Qt::SolidPattern));
}

// The whole rest after the first colon must be a decimal number: "3:125" gives 125, while "2",
// "3:" and "3:125:x" all give -1.
int FileItem::snapTargetId(bool accept) const
{
    const QString &rule = accept ? snapAccept : snapRevoke;
    const int colon = rule.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    const QString rest = rule.mid(colon + 1);
    if (rest.isEmpty())
        return -1;
    bool ok = false;
    const int target = rest.toInt(&ok, 10);
    return ok ? target : -1;
}

void FileItem::setRegionFromPoints(const QList<QPointF> &points)
{
    region = pointsToText(points);
}

QList<QPointF> FileItem::regionPoints() const
{
    // "x,y;x,y;...": a part without exactly one comma, or with a coordinate
    // that is not a number, is skipped. The parts are read in place: a page of
    // strokes holds thousands of points, and splitting into lists of strings
    // cost more than the rest of making the items.
    QList<QPointF> points;
    const int length = region.size();
    if (length == 0)
        return points;
    const QChar *text = region.constData();
    int start = 0;
    // The limit is inclusive so that the last part is read when no ";" follows it. After a
    // trailing ";" the extra round sees an empty part, which has no comma and adds nothing.
    while (start <= length) {
        int end = start;
        int comma = -1;
        int commas = 0;
        for (; end < length && text[end] != QLatin1Char(';'); ++end) {
            if (text[end] == QLatin1Char(',')) {
                // Only the first comma's place is kept; the count goes on so that a part such as
                // "1,2,3" is refused as a whole.
                if (commas++ == 0)
                    comma = end;
            }
        }
        if (commas == 1) {
            double x = 0;
            double y = 0;
            // For the part "10,20" at start 0, comma is 2 and end is 5, so both lengths are 2. An
            // empty coordinate, as in "5,", has length 0, fails to read and drops the point.
            if (fileitemCoordinate(text + start, comma - start, &x)
                && fileitemCoordinate(text + comma + 1, end - comma - 1, &y))
                points.append(QPointF(x, y));
        }
        start = end + 1;
    }
    return points;
}

double FileItem::regionLeft() const
{
    return regionLeftOf(left, region);
}

// Finds the page that counts for the item, compares its ord with the bounds of the run, and looks
// at the item's left edge only when the page is shared by two runs. Apart from the unlimited run,
// an item whose page is not in the cache belongs to none.
bool FileItem::isInPageRange(int firstOrd, bool firstRightHalfOnly, int endOrd,
                             bool endRightHalfStarts, const ScrivoFileCache &cache) const
{
    // This comes before the cache is asked, so even an item without a known page belongs to the
    // unlimited run.
    if (firstOrd == -1)
        return true;
    const PageCacheRecord *own = cache.pageRecord(pgId);
    if (!own)
        return false;
    // A sub page has no place of its own in the order here: the ord of its master page decides.
    const bool onSubPage = own->masterId > 0;
    const PageCacheRecord *page = onSubPage ? cache.pageRecord(own->masterId) : own;
    if (!page)
        return false;
    const int ord = page->ord;
    if (ord < firstOrd)
        return false;
    // Set when the item lies on the page where the next run begins in the right half; only the
    // left half of that page still counts.
    bool atEnd = false;
    if (endOrd != -1) {
        if (endRightHalfStarts) {
            if (ord > endOrd)
                return false;
            atEnd = ord == endOrd;
        } else if (ord >= endOrd) {
            return false;
        }
    }
    // Items of a sub page belong with it as a whole, so their x is not compared with the halves of
    // the master page.
    if (onSubPage)
        return true;
    const bool atFirst = firstRightHalfOnly && ord == firstOrd;
    if (!atFirst && !atEnd)
        return true;
    const double x = regionLeft();
    // A page without a width of its own uses the document's. Dividing by 2.0 keeps the half of an
    // odd width: 1001 gives 500.5.
    const double half = page->width > 0 ? page->width / 2.0 : cache.document().width / 2.0;
    // With a width of 1000, x = 400 is in the left half: outside the run on its first page, inside
    // on its end page. At x = 600 it is the other way round. An x exactly at the half counts as
    // right.
    return x < half ? atEnd : atFirst;
}

void FileItem::appendScriptInfo(QList<ItemScriptRef> &list, int itemId,
                                const QString &login) const
{
    const bool isScript = type == QLatin1String("script");
    const QString text = isScript ? src : script;
    // A colon marks a rule that refers to another item. With plain rules such as "2" and "1" and
    // no script there is no id to rewrite later, so nothing is added.
    if (text.isEmpty() && !snapAccept.contains(QLatin1Char(':'))
        && !snapRevoke.contains(QLatin1Char(':')))
        return;
    ItemScriptRef ref;
    ref.itemId = itemId;
    ref.login = login;
    ref.home = home;
    ref.script = text;
    ref.isScript = isScript;
    ref.snapAccept = snapAccept;
    ref.snapRevoke = snapRevoke;
    list.append(ref);
}

void FileItem::dump() const
{
    // Each base has a dump of its own that this one hides, so both calls need the class name;
    // without it the call would recurse.
    AuditItems::dump();
    FileItemCache::dump();
    const int w = 26;
    auto num = [w](const char *field, int value) {
        dumpRecordLine(QLatin1String("FileItem::") + QLatin1String(field), w,
                       QString::number(value));
    };
    auto flag = [w](const char *field, bool value) {
        dumpRecordLine(QLatin1String("FileItem::") + QLatin1String(field), w,
                       dumpFlagValue(value));
    };
    auto text = [w](const char *field, const QString &value) {
        dumpRecordLine(QLatin1String("FileItem::") + QLatin1String(field), w,
                       dumpTextValue(value));
    };
    num("pgId", pgId);
    num("groupId", groupId);
    num("albumId", albumId);
    flag("locked", locked);
    flag("deactivated", deactivated);
    flag("ignoreMove", ignoreMove);
    flag("visible", visible);
    num("left", left);
    num("top", top);
    num("width", width);
    num("height", height);
    num("layer", layer);
    num("exposeLayer", exposeLayer);
    text("name", name);
    text("brushColor", brushColor);
    text("penColor", penColor);
    num("penWidth", penWidth);
    num("penStyle", penStyle);
    text("script", script);
    num("angle", angle);
    text("href", href);
    text("zoom", zoom);
    text("region", region);
    flag("measure", measure);
    flag("keepAspectRatio", keepAspectRatio);
    num("snapMark", snapMark);
    num("snapTarget", snapTarget);
    text("snapAccept", snapAccept);
    text("snapRevoke", snapRevoke);
    num("ortogMove", ortogMove);
    num("leftLimit", leftLimit);
    num("topLimit", topLimit);
    num("rightLimit", rightLimit);
    num("bottomLimit", bottomLimit);
    num("refPoint", refPoint);
    text("imId", imId);
    text("src2", src2);
    text("prop", prop);
}

bool isPositiveFinite(double x)
{
    // NaN fails both comparisons and infinity exceeds DBL_MAX, so neither needs a test of its own.
    return x > 0 && x <= DBL_MAX;
}

namespace {

// The two numbers of a zoom text; false when either is missing or unreadable.
bool fileitemReadRatio(const QString &zoom, double &a, double &b)
{
    const int colon = zoom.indexOf(QLatin1Char(':'));
    // A colon at index 0 means the first number is missing, so it is refused like a text without a
    // colon.
    if (colon <= 0)
        return false;
    bool ok = false;
    // The first number may already be written when the second fails, so callers must use a and b
    // only after a true result. Zero, negative and infinite values pass here; the callers check
    // the range.
    a = zoom.left(colon).toDouble(&ok);
    if (!ok)
        return false;
    const int amp = zoom.indexOf(QLatin1Char('&'), colon + 1);
    // In "4:3&x" the colon is at 1 and the ampersand at 3, so one character is taken from index 2:
    // "3".
    const QString second = amp < 0 ? zoom.mid(colon + 1) : zoom.mid(colon + 1, amp - colon - 1);
    b = second.toDouble(&ok);
    return ok;
}

} // namespace

double zoomRatio(const QString &zoom)
{
    double a = 0;
    double b = 0;
    if (!fileitemReadRatio(zoom, a, b))
        return 1.0;
    // The divisor may be 0: "3:0" gives infinity and "0:0" gives NaN, and the check below turns
    // both into 1. Only the quotient is checked, so "-4:-2" gives 2, whereas parseRatio refuses
    // it.
    const double r = a / b;
    return isPositiveFinite(r) ? r : 1.0;
}

// The two numbers stand or fall together: "0:5" gives 1 and 1, not 1 and 5.
void parseRatio(const QString &zoom, double &a, double &b)
{
    double x = 0;
    double y = 0;
    if (fileitemReadRatio(zoom, x, y) && isPositiveFinite(x) && isPositiveFinite(y)) {
        a = x;
        b = y;
    } else {
        a = 1.0;
        b = 1.0;
    }
}

QString pointsToText(const QList<QPointF> &points)
{
    QString text;
    for (const QPointF &p : points) {
        // Each point adds at least a comma, so a non-empty text means that a point came before.
        if (!text.isEmpty())
            text += QLatin1Char(';');
        // QString::number writes a decimal point in any locale, so the comma stays free as
        // separator. Six digits round the value: 1234.567 becomes "1234.57" and 1234567 becomes
        // "1.23457e+06", a form regionPoints reads.
        text += QString::number(p.x(), 'g', 6) + QLatin1Char(',') + QString::number(p.y(), 'g', 6);
    }
    return text;
}

void parseArcGeometry(const QString &region, double &radius, double &start, double &span)
{
    radius = 0;
    start = 0;
    span = 0;
    const QStringList parts = region.split(QLatin1Char(';'));
    // Three parts are required; further ones are ignored.
    if (parts.size() <= 2)
        return;
    bool okR = false;
    bool okS = false;
    bool okP = false;
    // The values are read into locals first, so a bad third part cannot leave a radius without its
    // span.
    const double r = parts.at(0).toDouble(&okR);
    const double s = parts.at(1).toDouble(&okS);
    const double p = parts.at(2).toDouble(&okP);
    if (!okR || !okS || !okP)
        return;
    radius = r;
    start = s;
    span = p;
}

double regionLeftOf(int left, const QString &region)
{
    double result = left;
    if (region.isEmpty())
        return result;
    // A comma occurs only in point lists, so its absence marks arc geometry.
    if (!region.contains(QLatin1Char(','))) {
        double radius = 0;
        double start = 0;
        double span = 0;
        parseArcGeometry(region, radius, start, span);
        // The circle is centred on the origin, so the result is relative to the arc's centre and
        // left is not added. For "50;0;180" the arc runs over the upper half and the result is
        // about -50; for a span of 90 it is about 0. Unreadable geometry has radius 0, which
        // leaves the path empty and gives 0.
        const QRectF rect(-radius, -radius, 2 * radius, 2 * radius);
        QPainterPath path;
        path.arcMoveTo(rect, start);
        path.arcTo(rect, start, span);
        return path.boundingRect().x();
    }
    // The result starts as left, which may be smaller than any point, so the first readable x must
    // replace it without a comparison. With left 0 and the points "5,1;3,1" the answer is 3, not
    // 0.
    bool first = true;
    const QStringList parts = region.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList xy = part.split(QLatin1Char(','));
        if (xy.size() != 2)
            continue;
        bool ok = false;
        // Only x is read, so a part such as "3,abc" counts here although regionPoints skips it.
        const double x = xy.at(0).toDouble(&ok);
        if (!ok)
            continue;
        if (first || x < result)
            result = x;
        first = false;
    }
    return result;
}

} // namespace zt
