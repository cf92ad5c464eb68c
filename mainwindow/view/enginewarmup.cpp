// The page engine started while the teacher looks at the page just opened.
// Its start (its libraries, fonts and painting, some 100 ms) and the web
// pages of a page of texts would otherwise fall into the first page turn that
// shows texts, an exercise or a game. Next to an exercise or a game the local
// server that serves their players is started too, without waiting for it.

#include "mainwindow/view/enginewarmup.h"

#include "document/scrivofile.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "scene/items/text/textpagepool.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace zt {

namespace {

// Long enough for the opened page to be painted and its first events done.
constexpr int enginewarmupDelayMs = 300;

// What the pages before and after the current one hold of the given types.
QHash<QString, int> enginewarmupNearCounts(ScrivoFile *document, const QStringList &types)
{
    QHash<QString, int> all;
    const int ord = document->actPageOrd();
    for (const int near : {ord - 1, ord + 1}) {
        const int pageId = document->pageIdByOrd(near);
        if (pageId <= 0)
            continue;
        const QHash<QString, int> counts = document->itemCountsOnPage(pageId, types);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            all[it.key()] = std::max(all.value(it.key()), it.value());
    }
    return all;
}

} // namespace

void warmUpEngineForNearPages()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QHash<QString, int> counts = enginewarmupNearCounts(
        document, {QStringLiteral("text"), QStringLiteral("web"), QStringLiteral("game")});
    if (!counts.isEmpty())
        TextPagePool::warmUp(counts.value(QStringLiteral("text")), enginewarmupDelayMs);
}

void startServerForNearPlayers(QObject *context)
{
    if (localServerSegment() || !currentDocument())
        return;
    QTimer::singleShot(enginewarmupDelayMs, context, [] {
        ScrivoFile *document = currentDocument();
        if (!document || localServerSegment())
            return;
        if (!enginewarmupNearCounts(document, {QStringLiteral("web"), QStringLiteral("game")}).isEmpty())
            startLocalServerAhead();
    });
}

} // namespace zt
