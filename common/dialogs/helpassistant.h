#pragma once
// The external help viewer, Qt Assistant, run as a separate process on the
// program's help collection and steered through its remote control on its
// standard input. The viewer starts with the first page asked for and runs until
// this object is deleted; a viewer the user closed starts again with the next page.

#include <QString>
#include <QtGlobal>

class QProcess;
class QProcessEnvironment;

namespace zt {

class HelpAssistant {
public:
    HelpAssistant();
    // Ends a running viewer (waiting up to 3 s) and deletes the process.
    ~HelpAssistant();
    HelpAssistant(const HelpAssistant &) = delete;
    HelpAssistant &operator=(const HelpAssistant &) = delete;

    // Makes sure the viewer runs: true when it runs or was started; false, after
    // telling the user, when it could not be started.
    bool startViewer();
    // Shows a page of the help collection: a path below its "help" folder,
    // "index.html" or "pages/<file>.html" with an optional "#" and anchor.
    void showPage(const QString &page);

    // Process id of the running viewer, 0 when none runs.
    qint64 viewerProcessId() const;

private:
    QProcess *process = nullptr;
};

// The environment the viewer starts in: the program's own with the locale of
// the language ("cs_CZ" gives LANG=cs_CZ.UTF-8), so that the viewer's menus
// and panes speak the program's language. An unknown language changes nothing.
QProcessEnvironment helpViewerEnvironment(const QString &language);

// The help collection: "help/zt.qhc" beside the program folder, native separators.
QString helpCollectionPath();

// Test seam: the program started as the viewer instead of "assistant" (empty: the
// default again).
void setHelpViewerProgramForTest(const QString &program);

} // namespace zt
