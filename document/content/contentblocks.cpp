#include "document/content/contentblocks.h"

#include "common/parsing/packedtext.h"
#include "document/records/audititems.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagekey.h"
#include "document/scrivofile.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QSet>
#include <QStringRef>
#include <algorithm>

namespace zt {

namespace {

// A number field: exactly four bytes, two's complement, least significant first.
bool contentblocksReadInt(const QByteArray &field, int &value)
{
    if (field.size() != 4)
        return false;
    const auto byte = [&field](int i) { return quint32(quint8(field.at(i))); };
    value = int(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    return true;
}

// A text field: UTF-8 up to the first zero byte; refused above the size limit
// before anything is converted.
bool contentblocksReadText(const QByteArray &field, QString &text)
{
    if (field.size() > ContentBlock::maxFieldBytes)
        return false;
    const int zero = field.indexOf('\0');
    text = QString::fromUtf8(field.constData(), zero < 0 ? field.size() : zero);
    return true;
}

// The integers before and after the first "," of one "x,y" pair; a part that is
// not a number counts as 0. False when the pair has no ",".
bool contentblocksReadPair(const QStringRef &pair, int &x, int &y)
{
    const int comma = pair.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    const int next = pair.indexOf(QLatin1Char(','), comma + 1);
    x = pair.left(comma).toInt();
    y = pair.mid(comma + 1, next < 0 ? -1 : next - comma - 1).toInt();
    return true;
}

// The first and third pair of an area text, found without splitting the whole
// (possibly long) text.
bool contentblocksReadCorners(const QString &area, int &x1, int &y1, int &x2, int &y2)
{
    const QChar separator(QLatin1Char(';'));
    const int end1 = area.indexOf(separator);
    if (end1 < 0)
        return false;
    const int end2 = area.indexOf(separator, end1 + 1);
    if (end2 < 0)
        return false;
    const int end3 = area.indexOf(separator, end2 + 1);
    const QStringRef first = area.leftRef(end1);
    const QStringRef third = area.midRef(end2 + 1, end3 < 0 ? -1 : end3 - end2 - 1);
    return contentblocksReadPair(first, x1, y1) && contentblocksReadPair(third, x2, y2);
}

// The key the web service knows the page by: its sync id, else the key made from
// its id and creation time.
QByteArray contentblocksPageKey(const PageCacheRecord &page, int pageId)
{
    if (!page.syncId.isEmpty())
        return page.syncId;
    AuditItems audit;
    ScrivoFile::readAudit(audit, pageId, QStringLiteral("pages"));
    return pageKeyBytes(static_cast<unsigned int>(pageId), audit.createdOn);
}

} // namespace

bool ContentBlock::fromFields(const QList<QByteArray> &fields, ContentBlock &block)
{
    if (fields.size() < fieldCount)
        return false;
    ContentBlock b;
    const bool ok = contentblocksReadInt(fields.at(0), b.number0)
        && contentblocksReadInt(fields.at(1), b.number1)
        && contentblocksReadText(fields.at(2), b.text2)
        && contentblocksReadText(fields.at(3), b.teacher)
        && contentblocksReadText(fields.at(4), b.text4)
        && contentblocksReadText(fields.at(5), b.titleKey)
        && fields.at(6).size() <= maxFieldBytes
        && contentblocksReadText(fields.at(7), b.area);
    if (!ok)
        return false;
    b.pageKey = fields.at(6);
    block = b;
    return true;
}

void ContentBlocks::set(const QString &login, const QString &titlePath,
                        const QList<ContentBlock> &blocks)
{
    Q_UNUSED(titlePath)
    m_login = login;
    m_blocks = blocks;
}

void ContentBlocks::clear()
{
    m_login.clear();
    m_blocks.clear();
}

QStringList ContentBlocks::teachersForTitle(const QString &titleKey) const
{
    QStringList teachers;
    for (const ContentBlock &block : m_blocks)
        if (block.titleKey == titleKey && (teachers.isEmpty() || teachers.last() != block.teacher))
            teachers << block.teacher;
    return teachers;
}

void ContentBlocks::drawOnPage(QGraphicsScene *scene, int pageId) const
{
    const ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    const PageCacheRecord *page = document->pageRecord(pageId);
    const QFileInfo file(document->fileName());
    const QString titleKey = file.dir().dirName() + QLatin1Char('/') + file.fileName();

    QString teacher;
    DocumentHost *host = documentHost();
    if (host && host->isStudentUser()) {
        teacher = host->blocksTeacher();
        if (teacher.isEmpty() && !m_blocks.isEmpty()) {
            host->setBlocksTeacher(m_blocks.first().teacher);
            teacher = host->blocksTeacher();
        }
    } else if (host) {
        const LoginSession session = host->loginSession();
        teacher = session.login2.isEmpty() ? session.login : session.login2;
    }

    bool keyKnown = false;
    QByteArray packedKey;
    for (const ContentBlock &block : m_blocks) {
        if (block.titleKey != titleKey || block.teacher != teacher)
            continue;
        if (!page)
            return;
        if (!keyKnown) {
            packedKey = packText6(contentblocksPageKey(*page, pageId));
            keyKnown = true;
        }
        if (packedKey != block.pageKey)
            continue;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!contentblocksReadCorners(block.area, x1, y1, x2, y2))
            continue;
        // Either pair of opposite corners spans the same area, so the rectangle
        // is taken from the lower to the higher coordinates; the sizes are worked
        // out in 64 bits because the corners come from outside.
        const qint64 left = std::min(x1, x2);
        const qint64 top = std::min(y1, y2);
        const qint64 width = qint64(std::max(x1, x2)) - left + 1;
        const qint64 height = qint64(std::max(y1, y2)) - top + 1;
        auto *rect = new QGraphicsRectItem(0, 0, qreal(width), qreal(height));
        rect->setPos(qreal(left), qreal(top));
        rect->setPen(Qt::NoPen);
        rect->setBrush(QColor::fromRgba(0x77000000u));
        rect->setZValue(overlayZ);
        scene->addItem(rect);
    }
}

void removeBlockOverlays(QGraphicsScene *scene)
{
    if (!scene)
        return;
    const QList<QGraphicsItem *> all = scene->items();
    QSet<QGraphicsItem *> marked;
    for (QGraphicsItem *item : all)
        if (item->zValue() == ContentBlocks::overlayZ)
            marked.insert(item);
    // An item whose ancestor is deleted too goes with that ancestor, so only the
    // outermost marked items are deleted, after all of them have been looked at.
    QList<QGraphicsItem *> outermost;
    for (QGraphicsItem *item : qAsConst(marked)) {
        bool ancestorMarked = false;
        for (QGraphicsItem *p = item->parentItem(); p && !ancestorMarked; p = p->parentItem())
            ancestorMarked = marked.contains(p);
        if (!ancestorMarked)
            outermost << item;
    }
    qDeleteAll(outermost);
}

} // namespace zt
