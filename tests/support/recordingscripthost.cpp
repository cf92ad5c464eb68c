/*
 * Takes the calls that page scripts make on the window and writes them to log instead of carrying
 * them out. Three things are real: items are looked up in the scene, dice windows are opened as
 * plain widgets, and items given up by a script are deleted, though only when deleteScheduled() or
 * the destructor runs. Messages and test assignment can run a callback of the test while the
 * script's call is still waiting.
 */
#include "recordingscripthost.h"

#include "scene/freehand/freehandscene.h"

#include <QGraphicsItem>

namespace zt::test {

RecordingScriptHost::RecordingScriptHost()
{
    zt::setScriptHost(this);
}

RecordingScriptHost::~RecordingScriptHost()
{
    // Done while this host is still installed, so destructors that ask for the script host find
    // it.
    deleteScheduled();
    // The windows delete themselves when closed; the guarded pointer is then null, and deleting
    // null does nothing.
    for (const QPointer<QWidget> &window : qAsConst(diceWindows))
        delete window.data();
    // A host installed later stays in place.
    if (zt::scriptHost() == this)
        zt::setScriptHost(nullptr);
}

int RecordingScriptHost::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &entry : log) {
        // The blank after the prefix keeps longer names apart: "showDice 6" matches "showDice 6
        // 100 50" but not "showDice 60".
        if (entry == prefix || entry.startsWith(prefix + QLatin1Char(' ')))
            ++n;
    }
    return n;
}

void RecordingScriptHost::deleteScheduled()
{
    // The list is copied and emptied before the first deletion. An item scheduled from a
    // destructor then lands in the fresh list instead of changing the one being walked, and a
    // second call finds nothing to delete twice.
    const QList<QGraphicsItem *> items = scheduled;
    scheduled.clear();
    qDeleteAll(items);
}

zt::GraphicsFileItem *RecordingScriptHost::findItem(int id)
{
    // Without a scene each id is simply not found.
    return scene ? scene->fileItemById(id) : nullptr;
}

void RecordingScriptHost::scheduleItemDeletion(QGraphicsItem *item)
{
    log << QStringLiteral("scheduleItemDeletion");
    // The request is logged each time, but the item is listed once, since a second entry would
    // delete it twice. Until deleteScheduled() it stays alive and usable.
    if (!scheduled.contains(item))
        scheduled << item;
}

void RecordingScriptHost::queuePageSwitch(int pageId)
{
    log << QStringLiteral("queuePageSwitch %1").arg(pageId);
}

void RecordingScriptHost::queueResetActPage(bool refreshPages)
{
    log << QStringLiteral("queueResetActPage %1").arg(refreshPages);
}

void RecordingScriptHost::resetPageHistory()
{
    log << QStringLiteral("resetPageHistory");
}

void RecordingScriptHost::queueExit(bool prompt)
{
    log << QStringLiteral("queueExit %1").arg(prompt);
}

void RecordingScriptHost::queueFloatMainMenu()
{
    log << QStringLiteral("queueFloatMainMenu");
}

void RecordingScriptHost::showMessage(const QString &title, const QString &text)
{
    log << QStringLiteral("showMessage %1|%2").arg(title, text);
    // Stands for the time the message is open: the test can change things here, and the script
    // goes on afterwards.
    if (duringMessage)
        duringMessage();
}

void RecordingScriptHost::selectTool(int tool)
{
    log << QStringLiteral("selectTool %1").arg(tool);
}

void RecordingScriptHost::setPenWidth(int width)
{
    log << QStringLiteral("setPenWidth %1").arg(width);
}

void RecordingScriptHost::undoFreeHand()
{
    log << QStringLiteral("undoFreeHand");
}

void RecordingScriptHost::showMarkerAt(const AidPlacement &place)
{
    log << QStringLiteral("showMarkerAt %1 %2 %3 %4").arg(place.pivot.x()).arg(place.pivot.y()).arg(place.angle).arg(place.length);
}

void RecordingScriptHost::showRulerAt(const AidPlacement &place)
{
    // Order of the values: pivot x and y, angle, scale, length. A ruler at (10, 20) turned by 45
    // with scale 1 and length 300 gives "showRulerAt 10 20 45 1 300".
    log << QStringLiteral("showRulerAt %1 %2 %3 %4 %5")
               .arg(place.pivot.x())
               .arg(place.pivot.y())
               .arg(place.angle)
               .arg(double(place.scale))
               .arg(place.length);
}

void RecordingScriptHost::showTrigRulerAt(const AidPlacement &place)
{
    log << QStringLiteral("showTrigRulerAt %1 %2 %3 %4").arg(place.pivot.x()).arg(place.pivot.y()).arg(place.angle).arg(double(place.scale));
}

void RecordingScriptHost::showProtractorAt(const AidPlacement &place)
{
    log << QStringLiteral("showProtractorAt %1 %2 %3").arg(place.pivot.x()).arg(place.pivot.y()).arg(place.angle);
}

void RecordingScriptHost::showCompassAt(const AidPlacement &place)
{
    // The compass has no scale in its entry; the last two values are length and height.
    log << QStringLiteral("showCompassAt %1 %2 %3 %4 %5")
               .arg(place.pivot.x())
               .arg(place.pivot.y())
               .arg(place.angle)
               .arg(place.length)
               .arg(place.height);
}

void RecordingScriptHost::hideAid(int aid)
{
    log << QStringLiteral("hideAid %1").arg(aid);
}

void RecordingScriptHost::setPaletteShown(bool shown)
{
    log << QStringLiteral("setPaletteShown %1").arg(shown);
}

void RecordingScriptHost::showPaletteAt(int x, int y)
{
    log << QStringLiteral("showPaletteAt %1 %2").arg(x).arg(y);
}

void RecordingScriptHost::setMeasure(bool on)
{
    log << QStringLiteral("setMeasure %1").arg(on);
}

void RecordingScriptHost::setSnapToPoints(bool on)
{
    log << QStringLiteral("setSnapToPoints %1").arg(on);
}

void RecordingScriptHost::launchKeyboard()
{
    log << QStringLiteral("launchKeyboard");
}

QWidget *RecordingScriptHost::showDice(int sides, const QPoint *at)
{
    // A null position means the script named no place, and the entry then ends after the sides:
    // "showDice 6" against "showDice 6 100 50".
    log << (at ? QStringLiteral("showDice %1 %2 %3").arg(sides).arg(at->x()).arg(at->y())
               : QStringLiteral("showDice %1").arg(sides));
    auto *window = new QWidget;
    // Closing the window deletes it, so a caller that keeps the returned pointer must reckon with
    // that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    diceWindows.append(window);
    return window;
}

void RecordingScriptHost::showFileInBrowser(const QString &path)
{
    log << QStringLiteral("showFileInBrowser %1").arg(path);
}

void RecordingScriptHost::showLocalServerPage(const QString &address)
{
    log << QStringLiteral("showLocalServerPage %1").arg(address);
}

zt::UserRecord RecordingScriptHost::userRecord()
{
    // Only login, password digest and role come from the test; the other fields keep their
    // defaults.
    zt::UserRecord record;
    record.login = login;
    record.passwd = digest;
    record.role = role;
    return record;
}

bool RecordingScriptHost::assignTest(const QList<zt::UserGroup> &groups, int &group, QString &start,
                                     QString &duration)
{
    QStringList texts;
    for (const zt::UserGroup &g : groups)
        texts << QString::number(g.id) + QLatin1Char(':') + g.name;
    // Groups 1 "A" and 2 "B" give "assignTest 1:A#2:B". Without groups the entry ends in a blank,
    // which count("assignTest") still matches.
    log << QStringLiteral("assignTest ") + texts.join(QLatin1Char('#'));
    // The callback fills group, start and duration through the references. Without one the answer
    // is false and they stay unchanged.
    return assignAnswer && assignAnswer(groups, group, start, duration);
}

} // namespace zt::test
