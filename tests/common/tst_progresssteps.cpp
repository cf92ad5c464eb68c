/*
 * Runs modal progress dialogs to their end and checks how they step, stop, move folder trees and
 * grant access. Small dialog subclasses record how often start and step are called, which pins
 * down the stepping itself. The move and access tests build a tree on disk, run the dialog while a
 * helper presses Ok on its message boxes, then read the disk, the counters and the message texts.
 * The access tests also set a process-wide grant root, which has to be in place before the dialog
 * runs and is reset after every test function.
 */
#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/files/progressdialogmovedirs.h"
#include "common/widgets/progressdialogbreakable.h"
#include "platform/accessgrant.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using zt::test::readSmallFile;
using zt::test::writeSmallFile;

namespace {

// Counts its calls; step returns true `steps` times, then false.
class CountingDialog : public zt::ProgressDialogBreakable {
public:
    CountingDialog(bool startResult, int steps, const QString &cancel = QString())
        : ProgressDialogBreakable(cancel, nullptr), startResult(startResult), steps(steps)
    {
    }
    bool startResult;
    int steps;
    int starts = 0;
    int stepCalls = 0;
    int paintsBetween = 0;
    bool start() override
    {
        ++starts;
        return startResult;
    }
    bool step() override
    {
        ++stepCalls;
        // The call that returns false is counted too, so a full run makes steps + 1 calls: with
        // steps = 4, calls 1 to 4 return true and the fifth ends the run.
        return stepCalls <= steps;
    }
};

// Attacks its own run from inside step: the first 19 calls each send Escape and a close request,
// and the twentieth returns false to finish normally.
class SlowUnbreakable : public zt::ProgressDialogUnbreakable {
public:
    SlowUnbreakable() : ProgressDialogUnbreakable(nullptr) {}
    int stepCalls = 0;
    bool closedDuringWork = false;
    bool start() override { return true; }
    bool step() override
    {
        ++stepCalls;
        if (stepCalls < 20) {
            // Every key and every close request while working is ignored.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(this, &escape);
            close();
            // Once true it stays true, so a single step that managed to hide the dialog is
            // remembered even if later steps find it visible.
            closedDuringWork = closedDuringWork || !isVisible();
            return true;
        }
        return false;
    }
};

// A title tree: files, a hidden file, an empty folder, nested folders.
void makeTree(const QString &root)
{
    writeSmallFile(root + QStringLiteral("/A/A.zt"), "db-a");
    writeSmallFile(root + QStringLiteral("/A/.hidden"), "h");
    // Large enough that a copy cut short or made of wrongly joined blocks shows up when the whole
    // content is compared.
    writeSmallFile(root + QStringLiteral("/A/video/v.mp4"), QByteArray(300000, 'v'));
    writeSmallFile(root + QStringLiteral("/A/images/sub/p.png"), "png");
    // No file leads to this folder, so it survives a move only if folders are handled in their own
    // right.
    QDir().mkpath(root + QStringLiteral("/A/empty"));
    writeSmallFile(root + QStringLiteral("/B/B.zt"), "db-b");
}

// Checks that everything makeTree wrote under root is there with its content. A failing QCOMPARE
// returns from this function only: the test is marked as failed, but the caller's next lines still
// run.
void checkTree(const QString &root)
{
    QCOMPARE(readSmallFile(root + QStringLiteral("/A/A.zt")), QByteArray("db-a"));
    QCOMPARE(readSmallFile(root + QStringLiteral("/A/.hidden")), QByteArray("h"));
    QCOMPARE(readSmallFile(root + QStringLiteral("/A/video/v.mp4")), QByteArray(300000, 'v'));
    QCOMPARE(readSmallFile(root + QStringLiteral("/A/images/sub/p.png")), QByteArray("png"));
    QVERIFY(QFileInfo(root + QStringLiteral("/A/empty")).isDir());
    QCOMPARE(readSmallFile(root + QStringLiteral("/B/B.zt")), QByteArray("db-b"));
}

ModalAnswerer::Answer okOnMessages()
{
    return [](QWidget *modal) {
        // Modal widgets other than message boxes are left alone. A message box reaching this must
        // have an Ok button, because button() returns null for a missing one.
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(QMessageBox::Ok)->click();
    };
}

// Runs the move dialog with every message answered; whether it failed, and
// the texts of the messages.
bool runMove(const QList<zt::FolderPair> &pairs, QStringList *texts)
{
    zt::ProgressDialogMoveDirs d(pairs, nullptr);
    // Has to exist before exec(), which blocks until the dialog closes; nothing after that call
    // could press a button. Repeating covers a run that shows several messages.
    ModalAnswerer answer(okOnMessages());
    answer.setRepeat(true);
    d.exec();
    *texts = answer.texts();
    return d.failed();
}

} // namespace

class TestProgressSteps : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, also after one that failed or skipped halfway,
    // so a grant root set by one test never reaches the next.
    void cleanup() { zt::setAccessGrantRootForTest(QString()); }

    void startFalseClosesAtOnce()
    {
        CountingDialog d(false, 5);
        d.exec();
        QCOMPARE(d.starts, 1);
        QCOMPARE(d.stepCalls, 0);
        // A start that returns false counts as a completed run, not as a cancelled one.
        QVERIFY(d.completed());
        QVERIFY(!d.isVisible());
    }

    void stepRunsUntilFalseAndShowingAgainStartsNothing()
    {
        CountingDialog d(true, 4);
        d.exec();
        QCOMPARE(d.starts, 1);
        QCOMPARE(d.stepCalls, 5);
        QVERIFY(d.completed());
        d.show();
        // Lets the event loop run for a while, so that work wrongly queued by the second show
        // would happen before the counters are compared again.
        QTest::qWait(20);
        d.hide();
        QCOMPARE(d.starts, 1);
        QCOMPARE(d.stepCalls, 5);
    }

    // The event loop runs between two steps: a zero-delay timer queued by a step
    // has fired before the next step.
    void eventLoopRunsBetweenSteps()
    {
        struct Probe : zt::ProgressDialogBreakable {
            Probe() : ProgressDialogBreakable(QString(), nullptr) {}
            int pending = 0;
            bool allRan = true;
            int calls = 0;
            bool start() override { return true; }
            bool step() override
            {
                // The first step sees 0 and raises pending to 1; the timer must bring it back to 0
                // before the second step looks. If two steps ran without the event loop between
                // them, the later one would see 1 and allRan would stay false.
                allRan = allRan && pending == 0;
                ++pending;
                // The dialog is the timer's context object, so the timer queued by the last step
                // is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, this, [this] { --pending; });
                return ++calls < 5;
            }
        } d;
        d.exec();
        QCOMPARE(d.calls, 5);
        QVERIFY(d.allRan);
    }

    void cancelEndsTheRun()
    {
        // The step count is far beyond what 50 ms allows, so the click arrives in the middle of
        // the run. The timer is set before exec() and fires inside it, which works only because
        // events are handled between steps.
        CountingDialog d(true, 1000000, QStringLiteral("Zastavit"));
        QTimer::singleShot(50, &d, [&d] {
            auto *button = d.findChild<QPushButton *>();
            if (button)
                button->click();
        });
        d.exec();
        QVERIFY(!d.completed());
        // Both bounds matter: at least one step ran before the click, and the run did not simply
        // reach its end.
        QVERIFY(d.stepCalls > 0);
        QVERIFY(d.stepCalls < 1000000);
    }

    void unbreakableIgnoresKeysAndCloseUntilFinished()
    {
        SlowUnbreakable d;
        QVERIFY(!d.findChild<QPushButton *>());
        d.exec();
        QCOMPARE(d.stepCalls, 20);
        QVERIFY(!d.closedDuringWork);
        QVERIFY(d.completed());
        QVERIFY(!d.isVisible());
    }

    void countSteps()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("count"));
        makeTree(root);
        // A: 2 files +2, video 1 +2, images 0 +2, sub 1 +2, empty 0 +2 = 14
        QCOMPARE(zt::countMoveSteps(root + QStringLiteral("/A")), quint64(14));
        // A: 2 files +1, video 1+1, images 0+1, sub 1+1, empty 0+1 = 9
        QCOMPARE(zt::countAclSteps(root + QStringLiteral("/A")), quint64(9));
    }

    void moveByOneRename()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("rename"));
        makeTree(root + QStringLiteral("/old"));
        // In the second pair source and destination are the same folder, which does not even
        // exist. It must not count as a failure, although a missing source with a different
        // destination does.
        const QList<zt::FolderPair> pairs{{root + QStringLiteral("/old"), root + QStringLiteral("/new/documents")},
                                          {root + QStringLiteral("/same"), root + QStringLiteral("/same")}};
        QStringList texts;
        const bool failed = runMove(pairs, &texts);
        QVERIFY(!failed);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/old")));
        checkTree(root + QStringLiteral("/new/documents"));
    }

    // A destination that exists is never replaced: the move goes file by file,
    // and a file whose target is taken stops it with the rest still in place.
    void takenTargetStopsTheMove()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("taken"));
        // Both trees hold the same relative path with different contents, so an overwrite in
        // either direction would be visible at the end.
        writeSmallFile(root + QStringLiteral("/old/T/T.zt"), "old title");
        writeSmallFile(root + QStringLiteral("/new/T/T.zt"), "other title");
        const QList<zt::FolderPair> pairs{{root + QStringLiteral("/old"), root + QStringLiteral("/new")}};
        QStringList texts;
        const bool failed = runMove(pairs, &texts);
        QVERIFY(failed);
        QVERIFY(texts.join(QLatin1Char('|')).contains(QStringLiteral("Nepodařilo se přesunout soubor")));
        QCOMPARE(readSmallFile(root + QStringLiteral("/old/T/T.zt")), QByteArray("old title"));
        QCOMPARE(readSmallFile(root + QStringLiteral("/new/T/T.zt")), QByteArray("other title"));
    }

    void moveFileByFileWhenRenameFails()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("filebyfile"));
        makeTree(root + QStringLiteral("/old"));
        // The existing destination is what keeps the whole folder from being moved by one rename.
        QDir().mkpath(root + QStringLiteral("/new"));
        const QList<zt::FolderPair> pairs{{root + QStringLiteral("/old"), root + QStringLiteral("/new")}};
        QStringList texts;
        const bool failed = runMove(pairs, &texts);
        QVERIFY(!failed);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/old")));
        checkTree(root + QStringLiteral("/new"));
    }

    // Across file systems a file is copied whole and compared before its source
    // goes; a link moves as a link.
    void moveAcrossFileSystems()
    {
        QTemporaryDir shm(QStringLiteral("/dev/shm/zt-move-XXXXXX"));
        if (!shm.isValid())
            QSKIP("no second file system");
        // Zeroed first, so if both stat calls fail the device numbers are equal and the test skips
        // instead of comparing garbage.
        struct stat a {}, b {};
        const QString root = TestEnv::freshDir(QStringLiteral("crossfs"));
        ::stat(QFile::encodeName(root).constData(), &a);
        ::stat(QFile::encodeName(shm.path()).constData(), &b);
        // On a single file system a plain rename would succeed and the copying would not be
        // exercised.
        if (a.st_dev == b.st_dev)
            QSKIP("the test folder and /dev/shm are one file system");
        makeTree(root + QStringLiteral("/old"));
        // The link holds the relative name A.zt. Moved as a link it resolves against its new
        // folder, so its target becomes the moved A.zt; had the content been copied instead,
        // symLinkTarget() would be empty.
        QVERIFY(QFile::link(QStringLiteral("A.zt"), root + QStringLiteral("/old/A/link.zt")));
        const QList<zt::FolderPair> pairs{{root + QStringLiteral("/old"), shm.path() + QStringLiteral("/documents")}};
        QStringList texts;
        const bool failed = runMove(pairs, &texts);
        QVERIFY(!failed);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/old")));
        checkTree(shm.path() + QStringLiteral("/documents"));
        QCOMPARE(QFileInfo(shm.path() + QStringLiteral("/documents/A/link.zt")).symLinkTarget(),
                 shm.path() + QStringLiteral("/documents/A/A.zt"));
        // The target of a single file is never replaced across file systems either.
        writeSmallFile(root + QStringLiteral("/f.txt"), "source");
        writeSmallFile(shm.path() + QStringLiteral("/f.txt"), "taken");
        // The return value alone is not enough: a refused move must also leave both files with
        // their own content.
        QVERIFY(!zt::moveFileNoReplace(root + QStringLiteral("/f.txt"), shm.path() + QStringLiteral("/f.txt")));
        QCOMPARE(readSmallFile(root + QStringLiteral("/f.txt")), QByteArray("source"));
        QCOMPARE(readSmallFile(shm.path() + QStringLiteral("/f.txt")), QByteArray("taken"));
    }

    void missingSourceIsReported()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("missing"));
        QDir().mkpath(root + QStringLiteral("/new"));
        const QList<zt::FolderPair> pairs{{root + QStringLiteral("/none"), root + QStringLiteral("/new")}};
        QStringList texts;
        const bool failed = runMove(pairs, &texts);
        QVERIFY(failed);
        QVERIFY(texts.join(QLatin1Char('|')).contains(QStringLiteral("neexistuje")));
    }

    void accessWalkGrantsEveryEntry()
    {
        if (!getgrnam("users"))
            QSKIP("no users group");
        const QString root = TestEnv::freshDir(QStringLiteral("walk"));
        makeTree(root);
        // A link that leads out of the tree. If the walk followed it, the group of the real
        // /etc/passwd could change, which the last check of this test looks at.
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), root + QStringLiteral("/A/outside")));
        zt::setAccessGrantRootForTest(root);
        zt::ProgressDialogWinSecur d(root, nullptr);
        ModalAnswerer answer(okOnMessages());
        answer.setRepeat(true);
        d.exec();
        // Folders: root, A, video, images, sub, empty, B; files: 5 (the link counts neither way).
        QCOMPARE(d.foldersChanged, quint64(7));
        QCOMPARE(d.filesChanged, quint64(5));
        QCOMPARE(d.foldersFailed + d.filesFailed, quint64(0));
        // getgrnam returns a pointer to static storage that later calls may overwrite, so the
        // number is copied out at once.
        const gid_t users = getgrnam("users")->gr_gid;
        struct stat st {};
        ::stat(QFile::encodeName(root + QStringLiteral("/A/images/sub/p.png")).constData(), &st);
        QCOMPARE(st.st_gid, users);
        ::stat("/etc/passwd", &st);
        QVERIFY(st.st_gid != users);
    }

    void accessWalkOutsideTheGrantRootFailsAndReports()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("walkout"));
        writeSmallFile(root + QStringLiteral("/a.txt"), "a");
        // The grant root is a different folder from the one walked, so every entry lies outside
        // it.
        zt::setAccessGrantRootForTest(TestEnv::freshDir(QStringLiteral("elsewhere")));
        zt::ProgressDialogWinSecur d(root, nullptr);
        ModalAnswerer answer(okOnMessages());
        answer.setRepeat(true);
        d.exec();
        // The folder and the file inside it are both counted, so a refused folder does not stop
        // the walk before its content.
        QCOMPARE(d.foldersFailed, quint64(1));
        QCOMPARE(d.filesFailed, quint64(1));
        QVERIFY(answer.texts().contains(QStringLiteral("Vyčlenění složky z virtualizace selhalo.")));
        // The order of the arguments is folders changed, files changed, folders failed, files
        // failed; four different numbers reveal any swap.
        QCOMPARE(zt::ProgressDialogWinSecur::reportText(3, 10, 1, 2),
                 QStringLiteral("Z virtualizace bylo vyčleněno 3 složek a 10 souborů.\nNepodařilo se to u 1 složek a 2 souborů."));
    }
};

ZT_TEST_MAIN(TestProgressSteps)
#include "tst_progresssteps.moc"
