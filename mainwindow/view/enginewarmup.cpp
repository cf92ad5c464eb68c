// The page engine started while the teacher looks at the page just opened.
// Its start (its libraries, fonts and painting, some 100 ms) and the web
// pages of a page of texts would otherwise fall into the first page turn that
// shows texts or an exercise.

#include "mainwindow/mainwindow.h"

#include "document/scrivofile.h"
#include "scene/items/text/textpagepool.h"

#include <QStringList>

#include <algorithm>

namespace zt {

namespace {

// Long enough for the opened page to be painted and its first events done.
constexpr int enginewarmupDelayMs = 300;

} // namespace

void MainWindow::warmUpPageEngine()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const int ord = document->actPageOrd();
    const QStringList types = {QStringLiteral("text"), QStringLiteral("web")};
    bool engineWanted = false;
    int texts = 0;
    for (const int near : {ord - 1, ord + 1}) {
        const int pageId = document->pageIdByOrd(near);
        if (pageId <= 0)
            continue;
        const QHash<QString, int> counts = document->itemCountsOnPage(pageId, types);
        engineWanted = engineWanted || !counts.isEmpty();
        texts = std::max(texts, counts.value(QStringLiteral("text")));
    }
    if (engineWanted)
        TextPagePool::warmUp(texts, enginewarmupDelayMs);
}

} // namespace zt
