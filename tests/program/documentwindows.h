#pragma once
// The staged program started on a document of the test's data store, and the
// windows that document hands over to: a second zt3 started with
// "-d <document> -r <key>", which writes its state and reads its commands in
// files beside the first window's, named after the document.

#include "programprobe.h"
#include "xwindows.h"

#include "mainwindow/handover/handoversegment.h"
#include "support/testenv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <X11/keysym.h>

#include <functional>

namespace zt::xtest {

namespace documentwindowsDetail {

// Calls found with the arguments of every running process.
inline void forEachProcessArguments(const std::function<void(const QList<QByteArray> &)> &found)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (file.open(QIODevice::ReadOnly))
            found(file.readAll().split('\0'));
    }
}

} // namespace documentwindowsDetail

// The "-r" key of the running process that shows the document; empty when none.
inline QString handOverKeyOf(const QString &documentPath)
{
    QString key;
    documentwindowsDetail::forEachProcessArguments([&](const QList<QByteArray> &args) {
        const int d = args.indexOf("-d");
        const int r = args.indexOf("-r");
        if (key.isEmpty() && d >= 0 && r >= 0 && d + 1 < args.size() && r + 1 < args.size()
            && QString::fromLocal8Bit(args.at(d + 1)) == documentPath)
            key = QString::fromLocal8Bit(args.at(r + 1));
    });
    return key;
}

// How many running processes show the document in a window handed over.
inline int handOverWindowCount(const QString &documentPath)
{
    int count = 0;
    documentwindowsDetail::forEachProcessArguments([&](const QList<QByteArray> &args) {
        const int d = args.indexOf("-d");
        if (d >= 0 && d + 1 < args.size() && args.contains("-r")
            && QString::fromLocal8Bit(args.at(d + 1)) == documentPath)
            ++count;
    });
    return count;
}

// Whether the process that shows the document is gone, waited for up to timeoutMs.
inline bool handOverWindowEnded(const QString &documentPath, int timeoutMs = 30000)
{
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (handOverKeyOf(documentPath).isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Whether the hand-over segment of the key is still there for a partner to attach.
inline bool handOverSegmentLeft(const QString &key)
{
    zt::HandOverSegment segment(key);
    return segment.attach();
}

// Whether the program ends by itself within timeoutMs, normally and with
// code 0 (what did not is warned of).
inline bool endsNormally(QProcess &program, int timeoutMs)
{
    if (!program.waitForFinished(timeoutMs)) {
        qWarning("the program did not end within %d ms", timeoutMs);
        return false;
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        qWarning("the program ended with status %d, code %d", int(program.exitStatus()), program.exitCode());
        return false;
    }
    return true;
}

// A click on the centre of the named widget or menu entry of the window in
// front of the process that reads commandsFile; false when it is not on the screen.
inline bool clickNamedIn(XClient &x, const QString &commandsFile, const QString &name)
{
    const QRect rect = locateOnScreen(commandsFile, name);
    return !rect.isEmpty() && clickOnScreen(x, rect.center());
}

// A program test that starts the staged program on documents of its own
// data store, and may follow the windows they hand over to.
class DocumentWindowTest : public ProgramTest {
protected:
    // The staged program in a tree of the test's own with a data store of
    // its own (ownProgramTree, ownDataStore), fresh per-user settings and the
    // administrator warning off: the start of a test case. False when the
    // tree was not made.
    bool useOwnProgramTree()
    {
        ownProgramTree = programTreeWithOwnDataStore(&ownDataStore);
        if (ownProgramTree.isEmpty())
            return false;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(zt::test::TestEnv::freshDir(QStringLiteral("config"))));
        suppressAdminWarning();
        return true;
    }
    QString ownProgramTree;
    QString ownDataStore;
    // The documents folder of the test's own data store, with a slash.
    QString ownDocuments() const { return ownDataStore + QStringLiteral("/documents/"); }

    // A fresh state file and command file (in folders named after tag) for
    // the program about to start, no command sent to it yet.
    void freshChannels(const QString &tag)
    {
        probePath = zt::test::TestEnv::freshDir(tag + QStringLiteral("-probe")) + QStringLiteral("/state.txt");
        commandsPath =
            zt::test::TestEnv::freshDir(tag + QStringLiteral("-commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
    }
    // Where the window describes what is in front, beside its command file.
    QString describedPath() const { return QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt"); }

    // The program of programTree started with "-d document" on fresh channels;
    // whether it started and shows the document's page (what failed is warned of).
    bool startShowing(QProcess &program, const QString &document, const QString &programTree, const QString &tag)
    {
        freshChannels(tag);
        if (!startStaged(program, {QStringLiteral("-d"), document}, probePath, commandsPath, programTree)) {
            qWarning("the program did not start on %s", qPrintable(document));
            return false;
        }
        if (waitForShownPage(probePath).isEmpty()) {
            qWarning("the program shows no page of %s", qPrintable(document));
            return false;
        }
        return true;
    }
    // The same, then its window "Quorvane - <file name>", fitted to the screen
    // as it asks when fit is set; the window, or 0 (what failed is warned of).
    unsigned long startInWindow(XClient &x, QProcess &program, const QString &document, const QString &programTree,
                                const QString &tag, bool fit = true)
    {
        if (!startShowing(program, document, programTree, tag))
            return 0;
        const QString title = QStringLiteral("Quorvane - ") + QFileInfo(document).fileName();
        const unsigned long window = x.waitForWindow(title, 20000);
        if (!window) {
            qWarning("no window %s", qPrintable(title));
            return 0;
        }
        if (fit && !x.fitToScreenAsAsked(window)) {
            qWarning("the window %s did not fit to the screen", qPrintable(title));
            return 0;
        }
        return window;
    }

    // The window told to quit ("invoke slot_exit -1"), its question
    // "Ukončení aplikace" answered Yes: whether the question came and the
    // program then ended normally with code 0 within 30 s (what did not is
    // warned of).
    bool quitAnsweringYes(XClient &x, Keyboard &keys, QProcess &program)
    {
        if (!appendCommand(commandsPath, "invoke slot_exit -1")) {
            qWarning("the quit command was not written");
            return false;
        }
        const unsigned long question = waitForDialog(x, QStringLiteral("Ukončení aplikace"));
        if (!question) {
            qWarning("no quit question");
            return false;
        }
        keys.press(question, XK_Return);
        return endsNormally(program, 30000);
    }

    // The state file and the command file of the window that the document
    // was handed over to.
    QString childProbe(const QString &document) const
    {
        return probePath + QLatin1Char('.') + QFileInfo(document).completeBaseName();
    }
    QString childCommands(const QString &document) const
    {
        return commandsPath + QLatin1Char('.') + QFileInfo(document).completeBaseName();
    }
};

} // namespace zt::xtest
