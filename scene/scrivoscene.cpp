#include "scene/scrivoscene.h"

#include "common/texthelpers.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/documentrecords.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace zt {

namespace {

// The signed-in login as page owners are written (empty for the anonymous one).
QString scrivosceneUserLogin()
{
    if (DocumentHost *host = documentHost())
        return ownerOfLogin(host->loginSession().login);
    return ownerOfLogin(currentUser().login);
}

QGraphicsRectItem *scrivosceneAddPlainRect(QGraphicsScene *scene, const QRectF &rect, const QBrush &brush)
{
    auto *item = new QGraphicsRectItem(rect);
    item->setPen(Qt::NoPen);
    item->setBrush(brush);
    item->setZValue(0);
    scene->addItem(item);
    return item;
}

} // namespace

ScrivoScene::ScrivoScene(QGraphicsView *view, int width, int height, QAction *firstPageAction,
                         QAction *secondPageAction, int pageType, const QString &colours, int extra)
    : FreeHandScene(view, true), firstAction(firstPageAction), secondAction(secondPageAction),
      extraArgument(extra)
{
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setupPage(width, height, pageType, colours);
}

ScrivoScene::~ScrivoScene()
{
    clear();
}

int ScrivoScene::currentPageId()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

void ScrivoScene::setPageId(int id)
{
    shownPageId = id;
    freeHandChanged = false;
}

void ScrivoScene::setupPage(int width, int height, int pageType, const QString &colours)
{
    clear();
    m_pageWidth = width;
    m_pageHeight = height;
    const int kind = pageType % 256;
    const int step = pageType >> 8;
    setSceneRect(0, 0, width, height);

    QColor colour(Qt::white);
    if (kind >= 3 && kind <= 6) {
        const int offset = (kind - 3) * 9;
        const QColor chosen = textToColor(offset == 0 ? colours.left(9) : colours.mid(offset, 9));
        if (chosen.isValid())
            colour = chosen;
    }
    setBackgroundBrush(QBrush(colour, Qt::SolidPattern));

    // A sub-page shows whose it is: nobody's, the signed-in user's or another's.
    ScrivoFile *document = currentDocument();
    if (document && !document->pageSub(0).isEmpty()) {
        const QString owner = document->pageOwner(0);
        if (owner.isEmpty())
            colour = QColor(212, 212, 255);
        else if (owner == scrivosceneUserLogin())
            colour = QColor(212, 255, 212);
        else
            colour = QColor(255, 212, 212);
    }
    pageRect = scrivosceneAddPlainRect(this, QRectF(0, 0, width, height), QBrush(colour, Qt::SolidPattern));

    // Tablet mode: the neighbour pages lie beside the page, a sixth of its width away.
    if (prefs().flag(16) && document) {
        const int distance = width + width / 6;
        if (document->nextPageId(true) >= 0)
            scrivosceneAddPlainRect(this, QRectF(distance, 0, width, height), QBrush(Qt::white));
        if (document->prevPageId(true) >= 0)
            scrivosceneAddPlainRect(this, QRectF(-distance, 0, width, height), QBrush(Qt::white));
    }

    const int ruledStep = step == 0 ? 40 : step;
    const int squaredStep = step == 0 ? 10 : step;
    const QPen pen(QBrush(QColor(127, 127, 255)), 1, Qt::SolidLine);
    auto addLine = [&](double x1, double y1, double x2, double y2) {
        auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
        line->setPen(pen);
        line->setZValue(0);
        addItem(line);
    };
    // A step that is not positive would never end the ruling.
    if (kind == 1 && ruledStep > 0) {
        for (int y = 0; y <= height; y += ruledStep)
            addLine(0, y, width, y);
    } else if (kind == 2 && squaredStep > 0) {
        for (int x = 0; x <= width; x += squaredStep)
            addLine(x, 0, x, height);
        for (int y = 0; y <= height; y += squaredStep)
            addLine(0, y, width, y);
    }
}

void ScrivoScene::clear()
{
    shownPageId = 0;
    // The stored items go first, so that each leaves the scene as a whole.
    QList<GraphicsFileItem *> stored;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            stored.append(fileItem);
    }
    for (GraphicsFileItem *item : qAsConst(stored))
        delete item;
    FreeHandScene::clear();
    pageRect = nullptr;
    pressTool = -1;
}

QPixmap renderSceneToPixmap(QGraphicsScene *scene)
{
    auto *page = qobject_cast<ScrivoScene *>(scene);
    const int width = page ? page->pageWidth() : int(scene->sceneRect().width());
    const int height = page ? page->pageHeight() : int(scene->sceneRect().height());
    QPixmap pixmap(qMax(0, width), qMax(0, height));
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    const QRectF rect(0, 0, width, height);
    scene->render(&painter, rect, rect, Qt::IgnoreAspectRatio);
    return pixmap;
}

QPixmap renderSceneRegion(QGraphicsScene *scene, int x, int y, int w, int h, double scale)
{
    QPixmap pixmap(int(std::ceil(w * scale)), int(std::ceil(h * scale)));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    scene->render(&painter, QRectF(0, 0, w * scale, h * scale), QRectF(x, y, w, h), Qt::IgnoreAspectRatio);
    return pixmap;
}

} // namespace zt
