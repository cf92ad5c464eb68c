/*
 * Decides whether the solution of a document may run for a signed-in teacher or student, from a
 * table of switch-off periods the server gives per login. solutionButtonVerdict turns the path
 * into a key, gets the table through fetchSolutionSwitches and tests the key's entry against the
 * current time. One answer is kept for the process and reused for the same login until it is 20
 * hours old. A failed fetch lets the solution run, while a cancelled wait is reported as such.
 */
#include "net/service/solutionswitches.h"

#include "net/service/fieldencoding.h"
#include "net/service/service2.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

namespace zt {

namespace {

// The answer kept for the process: its login and when it came.
struct SolutionswitchesKept {
    bool valid = false;
    QString login;
    qint64 at = 0;
    QHash<QString, SolutionSwitch> table;
};

SolutionswitchesKept &solutionswitchesKept()
{
    static SolutionswitchesKept kept;
    return kept;
}

// Shifts both the age of the kept answer and the time compared with the periods.
qint64 solutionswitchesClockOffset = 0;

const qint64 solutionswitchesReuseMs = 72000000; // 20 hours

qint64 solutionswitchesNow()
{
    return QDateTime::currentMSecsSinceEpoch() + solutionswitchesClockOffset;
}

QString solutionswitchesTr(const char *text)
{
    return QCoreApplication::translate("SolutionSwitches", text);
}

} // namespace

QHash<QString, SolutionSwitch> parseSolutionSwitches(const QByteArray &result)
{
    QHash<QString, SolutionSwitch> table;
    if (result.isEmpty())
        return table;
    // The byte limit applies before decoding and the entry limit below counts distinct keys, so a
    // huge reply can't grow the table without bound.
    const QList<QByteArray> records = decodeFields(result.left(kMaxSolutionSwitchesReply), 3);
    for (const QByteArray &record : records) {
        const QList<QByteArray> fields = decodeFields(record, 5);
        if (fields.size() < 4)
            continue;
        // Fields after the fourth are ignored, and a repeated key replaces the earlier entry.
        table.insert(fieldText(fields.at(0)), SolutionSwitch{fieldText(fields.at(1)), fieldText(fields.at(2)),
                                                             fieldText(fields.at(3))});
        if (table.size() >= kMaxSolutionSwitches)
            break;
    }
    return table;
}

QByteArray encodeSolutionSwitches(const QHash<QString, SolutionSwitch> &table)
{
    QList<QByteArray> records;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        records << encodeFields({it.key().toUtf8(), it->kind.toUtf8(), it->start.toUtf8(), it->end.toUtf8()}, 5);
    return encodeFields(records, 3);
}

// Keeps the last folder and the file name in lower case: "C:\Books\Math\Unit1.pdf" gives
// "math/unit1.pdf".
QString solutionSwitchKey(const QString &documentPath)
{
    QString path = documentPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int last = path.lastIndexOf(QLatin1Char('/'));
    // With the slash at index 0, last - 1 would be -1, which lastIndexOf takes as the end of the
    // text.
    if (last < 1)
        return QString();
    const int before = path.lastIndexOf(QLatin1Char('/'), last - 1);
    return (before < 0 ? path : path.mid(before + 1)).toLower();
}

bool solutionSwitchedOff(const SolutionSwitch &entry, const QString &now)
{
    if (entry.kind != QLatin1String("S"))
        return false;
    // Text order equals time order for the fixed-width form built in solutionButtonVerdict. Both
    // bounds are inclusive: an end at 10:00:00 still holds at that second and is over at 10:00:01.
    // An empty bound is open.
    if (!entry.end.isEmpty() && entry.end < now)
        return false;
    if (!entry.start.isEmpty() && entry.start > now)
        return false;
    return true;
}

SolutionSwitchAnswer fetchSolutionSwitches(const QString &login, const QString &passwordDigest, QWidget *parent,
                                           QHash<QString, SolutionSwitch> *table)
{
    SolutionswitchesKept &kept = solutionswitchesKept();
    const qint64 now = solutionswitchesNow();
    // A negative age, as after the clock was set back, also leads to a new fetch.
    if (kept.valid && kept.login == login && now - kept.at >= 0 && now - kept.at < solutionswitchesReuseMs) {
        *table = kept.table;
        return SolutionSwitchAnswer::Received;
    }
    Service2 service;
    service.calls.append(Service2::op_getSolutionSwitches(login));
    const QString wait = solutionswitchesTr("Čekáme na informaci, jestli řešení učitel dočasně nevypnul.");
    const QString cancel = solutionswitchesTr("Zrušit akci");
    const bool ok = service.startAndWait(passwordDigest, login, 5000, &wait, &cancel, nullptr, parent);
    // Must come before the next test, which would turn state 3 into Failed and so let the solution
    // run.
    if (service.state() == 3)
        return SolutionSwitchAnswer::Cancelled;
    if (!ok || service.state() != 9 || service.results.isEmpty())
        return SolutionSwitchAnswer::Failed;
    kept.valid = true;
    kept.login = login;
    // Read again after the wait, so the 20 hours count from the answer's arrival. An empty table
    // is kept as well.
    kept.at = solutionswitchesNow();
    kept.table = parseSolutionSwitches(service.results.first());
    *table = kept.table;
    return SolutionSwitchAnswer::Received;
}

SolutionButtonVerdict solutionButtonVerdict(const QString &role, const QString &login, const QString &passwordDigest,
                                            const QString &documentPath, QWidget *parent)
{
    if (role != QLatin1String("teacher") && role != QLatin1String("student"))
        return SolutionButtonVerdict::Run;
    if (login.isEmpty() || login.toLower() == QLatin1String("anonymous"))
        return SolutionButtonVerdict::Run;
    const QString key = solutionSwitchKey(documentPath);
    if (key.isEmpty())
        return SolutionButtonVerdict::Run;
    QHash<QString, SolutionSwitch> table;
    switch (fetchSolutionSwitches(login, passwordDigest, parent, &table)) {
    case SolutionSwitchAnswer::Cancelled:
        return SolutionButtonVerdict::Cancelled;
    case SolutionSwitchAnswer::Failed:
        return SolutionButtonVerdict::Run;
    case SolutionSwitchAnswer::Received:
        break;
    }
    const QString now = QDateTime::fromMSecsSinceEpoch(solutionswitchesNow()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A key without an entry yields a default one, whose empty kind means not switched off.
    return solutionSwitchedOff(table.value(key), now) ? SolutionButtonVerdict::SwitchedOff : SolutionButtonVerdict::Run;
}

void forgetSolutionSwitchesForTest()
{
    solutionswitchesKept() = SolutionswitchesKept();
}

void setSolutionSwitchClockOffsetForTest(qint64 ms)
{
    solutionswitchesClockOffset = ms;
}

} // namespace zt
