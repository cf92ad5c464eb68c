#include "document/records/pagecacherecord.h"

#include "common/pictures/imagehelpers.h"
#include "document/records/pagevalues.h"

#include <QStringList>

namespace zt {

PageCacheRecord::PageCacheRecord(int ord, int masterId, bool hidden, const QString &sub,
                                 const QString &name, int catId, int gridType, bool exc,
                                 const QString &icon, const QString &scale, const QString &unit,
                                 int width, int height, int fitHeight, const QString &createdBy,
                                 const QByteArray &syncId)
    : ord(ord), masterId(masterId), hidden(hidden), sub(sub), name(name), catId(catId),
      gridType(gridType), exc(exc), icon(icon), scale(scale), unit(unit), width(width),
      height(height), fitHeight(fitHeight), createdBy(createdBy), syncId(syncId)
{
}

void PageCacheRecord::setIconImage(const QString &iconText, const QPixmap &pixmap)
{
    icon = iconText;
    m_iconPixmap = pixmap;
    m_iconDecoded = true;
    m_scaledIcons.clear();
}

void PageCacheRecord::setIcon(const QString &iconText)
{
    icon = iconText;
    m_iconDecoded = false;
    m_iconPixmap = QPixmap();
    m_scaledIcons.clear();
}

void PageCacheRecord::decodeIcon()
{
    if (m_iconDecoded)
        return;
    m_iconDecoded = true;
    m_iconPixmap = QPixmap();
    if (icon.isEmpty())
        return;
    const QByteArray bytes = QByteArray::fromBase64(icon.toLatin1());
    QPixmap pixmap;
    if (pixmap.loadFromData(bytes))
        m_iconPixmap = pixmap;
}

QPixmap PageCacheRecord::iconPixmap()
{
    decodeIcon();
    return m_iconPixmap;
}

int PageCacheRecord::iconWidth()
{
    decodeIcon();
    return m_iconPixmap.width();
}

QPixmap PageCacheRecord::scaledIcon(int size)
{
    const auto it = m_scaledIcons.constFind(size);
    if (it != m_scaledIcons.constEnd())
        return it.value();
    decodeIcon();
    if (size < m_iconPixmap.width()) {
        const QPixmap scaled = scaledPixmap(m_iconPixmap, size, size, Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        m_scaledIcons.insert(size, scaled);
        return scaled;
    }
    return m_iconPixmap;
}

QString PageCacheRecord::scaleText() const
{
    return scaleTextPart(scale);
}

int PageCacheRecord::scaleDecimals() const
{
    return scaleDecimalsOf(scale);
}

double PageCacheRecord::scaleFactor() const
{
    return scaleFactorOf(scale);
}

QString PageCacheRecord::measurementText(double length) const
{
    return measurementTextOf(scale, unit, length);
}

int PageCacheRecord::gridKind() const
{
    return gridKindOf(gridType);
}

int PageCacheRecord::gridStep() const
{
    return gridStepOf(gridType);
}

double PageCacheRecord::averageLetterAdvance() const
{
    QList<QPoint> points;
    if (!parsePointList(coords, points).isEmpty())
        return 0;
    const QStringList words = letters.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> lengths;
    lengths.reserve(words.size());
    for (const QString &w : words)
        lengths.append(w.size());
    return averageWordLetterAdvance(lengths, points);
}

} // namespace zt
