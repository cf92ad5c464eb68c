#include "scene/items/action/serverlinkitem.h"

#include "common/paths/documentpaths.h"
#include "document/content/titleserverbaseurls.h"
#include "scene/items/action/linkitem.h"

#include <QUrl>

namespace zt {

QGraphicsItem *makeServerLinkItem(QGraphicsView *view, FileItem &row)
{
    row.prevImg = QStringLiteral(":/general/resources/images/play_big.png");
    // C++ division truncates toward zero, as the centring asks.
    row.left += (row.width - row.height) / 2;
    row.width = row.height;
    row.lock();
    QString folder = currentDocumentDir();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folderName = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    QString source = row.src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Names with blanks, "#" or "%" stay part of the path of the address.
    row.src = TitleServerBaseUrls().value(0) + QString::fromLatin1(QUrl::toPercentEncoding(folderName))
              + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(source, "/"));
    row.type = QStringLiteral("link");
    return new LinkItem(view, row, false, false, -1);
}

} // namespace zt
