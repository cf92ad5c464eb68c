/*
 * Holds the start and shutdown state as plain globals, and the two build texts as file-local
 * strings reached through their accessors. Nothing here locks.
 */
#include "mainwindow/setup/startvalues.h"

namespace zt {

bool updaterMode = false;
QString startDocumentPath;
QString startPageText;
QString startHandOverText;
QString startNotice;
bool startDone = false;
bool startOpening = false;
bool quittingApplication = false;

static QString startvaluesLatestBuild;
static QString startvaluesPendingBuild;

QString latestBuildInfo() { return startvaluesLatestBuild; }
void setLatestBuildInfo(const QString &text) { startvaluesLatestBuild = text; }
QString pendingBuildText() { return startvaluesPendingBuild; }
void setPendingBuildText(const QString &text) { startvaluesPendingBuild = text; }

void resetStartValuesForTest()
{
    // A value added above needs its line here too, or it carries over from one test to the next.
    updaterMode = false;
    startDocumentPath.clear();
    startPageText.clear();
    startHandOverText.clear();
    startNotice.clear();
    startDone = false;
    startOpening = false;
    quittingApplication = false;
    startvaluesLatestBuild.clear();
    startvaluesPendingBuild.clear();
}

} // namespace zt
