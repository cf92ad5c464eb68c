#pragma once
// Whether a teacher has switched the solutions of a document off for a while.
// Solution buttons (script items) ask before they run: the web service's
// "getSolutionSwitches" answers, for the signed-in user, a level-3 list of
// records, each a level-5 list of four UTF-8 texts: the document's key (its
// folder name, "/" and its file name, in lower case), the kind ("S": solutions
// off), and the start and end of the period ("yyyy-MM-dd HH:mm:ss", either may
// be empty: open). An answer is reused for the same login for 20 hours.

#include <QByteArray>
#include <QHash>
#include <QString>

class QWidget;

namespace zt {

struct SolutionSwitch {
    QString kind;
    QString start;
    QString end;
};

// The records of a reply by key; a record of fewer than four fields is
// skipped. At most kMaxSolutionSwitches records of the first
// kMaxSolutionSwitchesReply bytes are read.
QHash<QString, SolutionSwitch> parseSolutionSwitches(const QByteArray &result);
// The reply the service sends for the table (the stand-ins use it).
QByteArray encodeSolutionSwitches(const QHash<QString, SolutionSwitch> &table);

constexpr int kMaxSolutionSwitchesReply = 1 << 20;
constexpr int kMaxSolutionSwitches = 100000;

// The key of a document path: "\\" read as "/", the text after the
// second-to-last "/" (all of it with only one "/"), lower case. Empty when
// the path has no "/" after its first character (nothing to ask about).
QString solutionSwitchKey(const QString &documentPath);

// Kind "S" switches the solutions off unless the end lies before now or the
// start after now; the times compare as texts "yyyy-MM-dd HH:mm:ss", both
// bounds inclusive.
bool solutionSwitchedOff(const SolutionSwitch &entry, const QString &now);

enum class SolutionSwitchAnswer { Received, Cancelled, Failed };

// Asks the service for the login's table (or takes the answer of the same
// login from less than 20 hours ago). A wait dialog over parent comes after
// 5 s: "Čekáme na informaci, jestli řešení učitel dočasně nevypnul." with
// "Zrušit akci".
SolutionSwitchAnswer fetchSolutionSwitches(const QString &login, const QString &passwordDigest, QWidget *parent,
                                           QHash<QString, SolutionSwitch> *table);
enum class SolutionButtonVerdict { Run, Cancelled, SwitchedOff };

// What a click on a solution button of the document at documentPath does for
// the signed-in user: only a teacher's or a student's real login asks (a
// document path without a key does not); a cancelled wait runs nothing, any
// failure runs the script, and an entry for the key switched off now blocks it.
SolutionButtonVerdict solutionButtonVerdict(const QString &role, const QString &login, const QString &passwordDigest,
                                            const QString &documentPath, QWidget *parent);

// Test seams: forgets the kept answer; moves the clock the reuse is measured
// by (ms added to now).
void forgetSolutionSwitchesForTest();
void setSolutionSwitchClockOffsetForTest(qint64 ms);

} // namespace zt
