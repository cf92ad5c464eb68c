/*
 * Plays the window around a scene, so that scene code can be run and watched without one. Requests
 * are written to log as a name followed by their main values, and count() searches that list.
 * Plain queries such as guideLines, hoverTrash and filledImage answer from fields and leave no
 * entry. Dialogs and editors are callbacks: the request is logged first, then the callback decides
 * the answer, and without one the answer is a refusal or null. Status texts and fill edits go to
 * fields of their own instead of the log.
 */
#include "recordingscenehost.h"

namespace zt::test {

RecordingSceneHost::RecordingSceneHost()
{
    // Takes the place of any host set before, which is not put back at the end.
    zt::setSceneHost(this);
}

RecordingSceneHost::~RecordingSceneHost()
{
    // Leaves a host alone that was installed after this one.
    if (zt::sceneHost() == this)
        zt::setSceneHost(nullptr);
}

// Matches whole words from the start of an entry, with or without values. "scriptAction" finds
// "scriptAction 7" but not "scriptActionGroup 7", and "scriptAction 7" does not find "scriptAction
// 70".
int RecordingSceneHost::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &entry : log) {
        if (entry == prefix || entry.startsWith(prefix + QLatin1Char(' ')))
            ++n;
    }
    return n;
}

void RecordingSceneHost::showStatusMessage(const QString &text)
{
    // Only the latest text is kept: a drag shows one per mouse step.
    statusText = text;
}

bool RecordingSceneHost::editGroupProperties(zt::GroupProperties &values)
{
    // Written before the dialog runs, because the dialog receives the values by reference and may
    // change them.
    log << QStringLiteral("editGroupProperties %1").arg(values.groupId);
    // False without a dialog, as when the user cancels; the values then stay as they came.
    return groupPropertyDialog && groupPropertyDialog(values);
}

void RecordingSceneHost::openGroupScriptEditor(int groupId, const QString &)
{
    // The script's text is left out of the entry; only the group can be checked.
    log << QStringLiteral("openGroupScriptEditor %1").arg(groupId);
}

void RecordingSceneHost::showGroupDetail(int groupId)
{
    log << QStringLiteral("showGroupDetail %1").arg(groupId);
}

void RecordingSceneHost::guideLines(QList<double> &horizontal, QList<double> &vertical)
{
    horizontal = horizontalGuides;
    vertical = verticalGuides;
}

bool RecordingSceneHost::hoverTrash(const QPoint &globalPos)
{
    // An empty area stands for a missing button, so no position hits it. Otherwise the edges
    // count: a 40 x 40 area at (100, 100) is hit from (100, 100) to (139, 139).
    return !trashRect.isEmpty() && trashRect.contains(globalPos);
}

bool RecordingSceneHost::editMoveRestrictions(zt::MoveRestrictions &values)
{
    log << QStringLiteral("editMoveRestrictions");
    return moveRestrictionsDialog && moveRestrictionsDialog(values);
}

bool RecordingSceneHost::editShapeProperties(zt::ShapeProperties &values)
{
    log << QStringLiteral("editShapeProperties %1").arg(values.itemId);
    return shapePropertyDialog && shapePropertyDialog(values);
}

void RecordingSceneHost::openScriptEditor(int itemId, const QString &, bool)
{
    // Neither the script nor the flag is recorded, only the item.
    log << QStringLiteral("openScriptEditor %1").arg(itemId);
}

QObject *RecordingSceneHost::createScriptObject(int itemId, QObject *parent)
{
    // The factory is handed the parent so that it can tie the new object's life to it. Without a
    // factory the page gets no object.
    return scriptObjectFactory ? scriptObjectFactory(itemId, parent) : nullptr;
}

void RecordingSceneHost::scriptHide(int itemId)
{
    log << QStringLiteral("scriptHide %1").arg(itemId);
}

void RecordingSceneHost::scriptPos(int itemId, double x, double y)
{
    log << QStringLiteral("scriptPos %1 %2 %3").arg(itemId).arg(x).arg(y);
    // Runs after the entry is written, so calls that the callback sets off, such as
    // itemPosChanged, follow "scriptPos" in the log.
    if (onScriptPos)
        onScriptPos(itemId, x, y);
}

void RecordingSceneHost::scriptAction(int itemId)
{
    log << QStringLiteral("scriptAction %1").arg(itemId);
}

void RecordingSceneHost::setLastOcrImage(const QImage &image)
{
    // Only the size can be read from the log, "300x200" for example; the picture itself is kept
    // below for comparison.
    log << QStringLiteral("setLastOcrImage %1x%2").arg(image.width()).arg(image.height());
    lastOcrImage = image;
}

void RecordingSceneHost::runDragScript()
{
    log << QStringLiteral("runDragScript");
}

void RecordingSceneHost::runDropScript()
{
    log << QStringLiteral("runDropScript");
}

QImage RecordingSceneHost::filledImage(int itemId, bool home, const QString &path, QSize *naturalSize)
{
    // The key must be built just as the test stored it: item 5, home, path "a.png" is "5|1|a.png".
    // An unknown key gives a null image.
    const QImage image = filledImages.value(QStringLiteral("%1|%2|%3").arg(itemId).arg(home ? 1 : 0).arg(path));
    // The caller may pass no size, and without a bitmap its size is left untouched.
    if (naturalSize && !image.isNull())
        *naturalSize = image.size();
    return image;
}

void RecordingSceneHost::showItemDetail(int itemId)
{
    log << QStringLiteral("showItemDetail %1").arg(itemId);
}

void RecordingSceneHost::showItemDetails(const QList<QList<QPair<int, int>>> &regions, int startIndex)
{
    // "id:kind" pairs joined by ",", regions joined by "#".
    QStringList texts;
    for (const auto &pairs : regions) {
        QStringList region;
        for (const auto &pair : pairs)
            region << QStringLiteral("%1:%2").arg(pair.first).arg(pair.second);
        texts << region.join(QLatin1Char(','));
    }
    // Regions {3:1, 4:2} and {5:1} with start 0 give "showItemDetails 3:1,4:2#5:1 0".
    log << QStringLiteral("showItemDetails %1 %2").arg(texts.join(QLatin1Char('#'))).arg(startIndex);
}

void RecordingSceneHost::scriptActionGroup(int groupId)
{
    log << QStringLiteral("scriptActionGroup %1").arg(groupId);
}

bool RecordingSceneHost::editImageMaps(zt::ImageMapEditRequest &request)
{
    // The last marker follows the height directly, as the exercise word brings its own blank:
    // "editImageMaps 5 800x600 exercise", or without the word no trailing blank.
    log << QStringLiteral("editImageMaps %1 %2x%3%4")
               .arg(request.itemId)
               .arg(request.naturalSize.width())
               .arg(request.naturalSize.height())
               .arg(request.exercise ? QStringLiteral(" exercise") : QString());
    return imageMapEditor ? imageMapEditor(request) : false;
}

void RecordingSceneHost::refreshPanelsAfterPageChange()
{
    log << QStringLiteral("refreshPanelsAfterPageChange");
}

void RecordingSceneHost::itemPosChanged()
{
    log << QStringLiteral("itemPosChanged");
    // The position is already logged when the callback runs.
    if (onItemPosChanged)
        onItemPosChanged();
}

void RecordingSceneHost::on_actionDelete_triggered()
{
    log << QStringLiteral("on_actionDelete_triggered");
}

void RecordingSceneHost::permitHighResolution()
{
    log << QStringLiteral("permitHighResolution");
}

void RecordingSceneHost::afterZoom()
{
    log << QStringLiteral("afterZoom");
}

void RecordingSceneHost::slot_zoomingFinished()
{
    log << QStringLiteral("slot_zoomingFinished");
}

void RecordingSceneHost::slot_zoomPostprocessing()
{
    log << QStringLiteral("slot_zoomPostprocessing");
}

void RecordingSceneHost::selectTool(int newTool)
{
    log << QStringLiteral("selectTool %1").arg(newTool);
    // Kept so that currentTool() answers the new tool, as after a real switch.
    tool = newTool;
}

void RecordingSceneHost::turnPageAnimated(int forward)
{
    log << QStringLiteral("turnPageAnimated %1").arg(forward);
}

void RecordingSceneHost::queuePageSwitch(int ord)
{
    log << QStringLiteral("queuePageSwitch %1").arg(ord);
}

int RecordingSceneHost::pageHistoryBack()
{
    log << QStringLiteral("pageHistoryBack");
    // The answer is whatever the test set, -1 by default; no history is kept here.
    return historyBackOrd;
}

void RecordingSceneHost::openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page,
                                          int pageMode)
{
    // The key's bytes are read as Latin-1, one character each, and stand in brackets so that an
    // empty key shows as "[]".
    log << QStringLiteral("openTitleInPlace %1 [%2] %3 %4")
               .arg(relativePath, QString::fromLatin1(pageKey))
               .arg(page)
               .arg(pageMode);
}

void RecordingSceneHost::openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey,
                                           int pageId)
{
    log << QStringLiteral("openLinkItemTitle %1 %2 [%3] %4")
               .arg(itemId)
               .arg(titlePath, QString::fromLatin1(pageKey))
               .arg(pageId);
}

void RecordingSceneHost::openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &pageKey)
{
    log << QStringLiteral("openDocumentInSeparateProcess %1 %2 [%3]")
               .arg(path)
               .arg(linked)
               .arg(QString::fromLatin1(pageKey));
}

bool RecordingSceneHost::editImage(QImage &image, bool autoSave, QPoint *offset)
{
    log << QStringLiteral("editImage %1").arg(autoSave);
    // The callback has no say in the offset: it is zero whether or not the picture was changed.
    if (offset)
        *offset = QPoint();
    return imageEditor && imageEditor(image, autoSave);
}

QGraphicsItem *RecordingSceneHost::insertImageItemAtCenter(const QImage &image, const QString &src, int)
{
    log << QStringLiteral("insertImageItemAtCenter ") + src;
    // The source follows without brackets and the display mode is dropped. The callback makes the
    // item; without one the caller gets null.
    return imageInserter ? imageInserter(image, src) : nullptr;
}

void RecordingSceneHost::recordFillUndo(const EditedPicture &picture)
{
    // Goes into fills and not into log, so count() does not see it.
    fills.append({picture.itemId, picture.path, picture.image});
}

} // namespace zt::test
