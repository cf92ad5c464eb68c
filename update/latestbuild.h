#pragma once
// The question for the newest builds and the reading of its answer: the web
// service's "getLastUpdates" reply names the installer build and the program
// build with their MD5s and sizes; what this build needs of them is an
// UpdateOffer.

#include <QByteArray>
#include <QString>

class QWidget;

namespace zt {

// What to download to reach the newest build: the update package (the program
// is older than the package's build) or only the program file. A size of 0 or
// less means nothing to do.
struct UpdateOffer {
    bool viaInstaller = false;
    qint64 size = 0;
    QByteArray md5; // 32 lower-case hexadecimal digits

    // A size above 0 and a well-formed MD5: every consumer checks this again
    // before it acts.
    bool usable() const;
};

// The who-updates text of the running program: "inZTa" elevated, else "inZT".
QString whoUpdatesInProgram();
// The who-updates text of the updater mode: "fromZT" when the running program
// asked for the run ("ignorePref"), else "updater".
QString whoUpdatesInUpdater(bool ignorePref);

// Reads a reply "A#B#md5A#md5B#sizeA#sizeB[#...]" against this build's number
// (the first word of its build label). True with a usable offer, and true with
// size 0 when this build is current; false for an error reply, a malformed one
// and an unusable offer (whose route, size and MD5 are then stored all the
// same, except when the size does not parse).
bool parseLatestBuildReply(UpdateOffer &offer, const QString &reply);
// The same against the given build label.
bool parseLatestBuildReplyFor(UpdateOffer &offer, const QString &reply, const QString &ownLabel);
// Test seam: the build label parseLatestBuildReply reads this build's number
// from (empty: the label compiled in), so that a test process reaches the
// answers that only builds above 5999 get.
void setOwnBuildLabelForTest(const QString &label);

// The builds a reply names for the start's report: the installer build (part
// 0) and the program build (part 1). False for an error reply and one of fewer
// than six parts; the texts are then unchanged.
bool readReportedBuilds(const QString &reply, QString &installerBuild, QString &programBuild);

// Asks the web service for the newest builds, with a wait dialog when a parent
// is given. 0: the offer is filled (its size may be 0); 1: failure with the
// message in errorText; -1: the service could not be reached or the request
// failed (the call's own message, for the network error dialog).
int queryLatestBuild(QString &errorText, UpdateOffer &offer, QWidget *parent);

} // namespace zt
