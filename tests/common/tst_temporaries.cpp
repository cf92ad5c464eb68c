/*
 * Tests the naming, creation and removal of the temporary files the program leaves beside its
 * documents. Rows of names pin down which ones count as temporary; the removal tests then fill a
 * fresh folder, call removeStaleTemporaries and compare both the returned count and the names
 * left. Age is measured against the start of the running process, so one test backdates its files
 * and another starts this same program a second time. The last test creates temporaries under
 * several umasks and checks that the generated names are ones the removal would recognise.
 */
#include "support/testenv.h"

#include "common/files/temporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>

using zt::test::TestEnv;

namespace {

// A failed open returns silently; the missing file then shows up in the caller as a wrong count or
// list of names.
void writeOld(const QString &path, const QByteArray &bytes = "left over")
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(bytes);
    // The buffered bytes must reach the file before its time is set. Written later, on close, they
    // would move the modification time back to now and the file would look fresh.
    f.flush();
    // Written a minute before this process started: left by an earlier run.
    f.setFileTime(zt::processStartTime().addSecs(-60), QFileDevice::FileModificationTime);
}

// The temporaries begin with a dot, so Hidden is needed to see them at all. Subfolders are left
// out, and sorting by name gives a fixed order to compare with.
QStringList namesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestTemporaries : public QObject {
    Q_OBJECT

private slots:
    // The bounds are loose on purpose: one second of slack for rounding above, and an hour below,
    // so the test has to run within an hour of its process starting.
    void processStartedBeforeNow()
    {
        const QDateTime started = zt::processStartTime();
        QVERIFY(started.isValid());
        QVERIFY(started <= QDateTime::currentDateTime().addSecs(1));
        QVERIFY(started > QDateTime::currentDateTime().addSecs(-3600));
    }

    void programNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("temporary");
        // Twelve hexadecimal digits must follow the prefix, and nothing after them: the row with
        // thirteen is refused though it begins the same way.
        QTest::newRow("unpacking") << ".zt-unpack-0123456789ab" << true;
        QTest::newRow("new document") << ".Fyzika 7.zt.aZ09xQ" << true;
        QTest::newRow("its journal") << ".Fyzika 7.zt.aZ09xQ-journal" << true;
        QTest::newRow("unpacking, thirteen digits") << ".zt-unpack-0123456789abc" << false;
        QTest::newRow("unpacking, other name") << ".zt-unpack-notes.txt" << false;
        QTest::newRow("document itself") << "Fyzika.zt" << false;
        QTest::newRow("hidden document") << ".Fyzika.zt" << false;
        QTest::newRow("not hidden") << "Fyzika.zt.aZ09xQ" << false;
        QTest::newRow("seven characters") << ".Fyzika.zt.aZ09xQz" << false;
        QTest::newRow("other journal") << ".Fyzika.zt.aZ09xQ-wal" << false;
        QTest::newRow("export archive") << ".lekce.zip.aZ09xQ" << true;
        QTest::newRow("capital suffix") << ".LEKCE.ZIP.aZ09xQ" << true;
        // A temporary of a temporary gains one more leading dot and one more random part. Two such
        // layers are accepted, three are not.
        QTest::newRow("copy of a temporary") << "..lekce.zt.aZ09xQ.Bq81Zz" << true;
        QTest::newRow("its journal, too") << "..lekce.zt.aZ09xQ.Bq81Zz-journal" << true;
        QTest::newRow("three random parts") << "...lekce.zt.aZ09xQ.Bq81Zz.Bq81Zz" << false;
        QTest::newRow("other suffix") << ".notes.txt.aZ09xQ" << false;
        QTest::newRow("hidden archive") << ".lekce.zip" << false;
        QTest::newRow("file written whole into a folder") << ".index.html.1a2b3c4d.tmp" << true;
        QTest::newRow("written whole, nine digits") << ".index.html.1a2b3c4d5.tmp" << false;
        QTest::newRow("written whole, no digits") << ".index.html.tmp" << false;
        QTest::newRow("written whole, not hidden") << "index.html.1a2b.tmp" << false;
    }

    void programNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, temporary);
        QCOMPARE(zt::isProgramTemporaryName(name), temporary);
    }

    // Only stale ones go: of this program, older than the running process, and
    // held open by no process (here another process and this one).
    void staleTemporariesAreRemoved()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("stale"));
        writeOld(dir + QStringLiteral("/.zt-unpack-0123456789ab"));
        writeOld(dir + QStringLiteral("/.a.zt.Qw12Er"));
        writeOld(dir + QStringLiteral("/.a.zt.Qw12Er-journal"));
        writeOld(dir + QStringLiteral("/.zt-unpack-notes.txt"));
        writeOld(dir + QStringLiteral("/a.zt"));
        writeOld(dir + QStringLiteral("/.zt-unpack-aaaaaaaaaaaa")); // held by another process
        writeOld(dir + QStringLiteral("/.b.zt.Zx98Cv"));            // held by this one
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/sub")));
        writeOld(dir + QStringLiteral("/sub/.zt-unpack-0123456789ab"));
        // The link's target, a.zt, is backdated, so a check that followed the link would take it
        // for a stale file. The link has to survive both removals below.
        QVERIFY(QFile::link(dir + QStringLiteral("/a.zt"), dir + QStringLiteral("/.zt-unpack-bbbbbbbbbbbb")));
        // Written now, by a run that may still be at work.
        QFile fresh(dir + QStringLiteral("/.zt-unpack-cccccccccccc"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        fresh.close();

        QFile mine(dir + QStringLiteral("/.b.zt.Zx98Cv"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QProcess other;
        // The second "sh" becomes $0 and the path $1. The shell opens the file on descriptor 3,
        // reports it with "held", then blocks in read, keeping the descriptor open until a line
        // arrives.
        other.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 3<\"$1\"; echo held; read x"),
                                           QStringLiteral("sh"), dir + QStringLiteral("/.zt-unpack-aaaaaaaaaaaa")});
        // Without waiting for the word, the removal could run before the shell has opened the
        // file, and the count would be 4.
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("held"));

        // The three are .zt-unpack-0123456789ab, .a.zt.Qw12Er and its journal. The file of the
        // same name in sub stays, as the removal does not descend into folders.
        QCOMPARE(zt::removeStaleTemporaries(dir), 3);
        QCOMPARE(namesIn(dir), (QStringList{".b.zt.Zx98Cv", ".zt-unpack-aaaaaaaaaaaa", ".zt-unpack-bbbbbbbbbbbb",
                                            ".zt-unpack-cccccccccccc", ".zt-unpack-notes.txt", "a.zt"}));
        QCOMPARE(namesIn(dir + QStringLiteral("/sub")), QStringList{".zt-unpack-0123456789ab"});

        // Once nobody holds them, they go too.
        other.write("\n");
        // The newline ends the shell's read and with it the shell; only once it has finished is
        // descriptor 3 surely closed.
        QVERIFY(other.waitForFinished(10000));
        mine.close();
        // Now the two files that were held go: .zt-unpack-aaaaaaaaaaaa and .b.zt.Zx98Cv.
        QCOMPARE(zt::removeStaleTemporaries(dir), 2);
        QCOMPARE(namesIn(dir), (QStringList{".zt-unpack-bbbbbbbbbbbb", ".zt-unpack-cccccccccccc",
                                            ".zt-unpack-notes.txt", "a.zt"}));
    }

    // A temporary left by a run that ended just before this one started is
    // stale, however close the two runs lie: the next run here is this test
    // program started again, within milliseconds of the write.
    void temporaryOfARunJustEndedIsStale()
    {
        // This function plays both runs. With the variable set it is the second one: it only
        // cleans the given folder, expects one file gone and returns before starting a further
        // process.
        const QByteArray folder = qgetenv("ZT_TEMPORARIES_NEXT_RUN");
        if (!folder.isEmpty()) {
            QCOMPARE(zt::removeStaleTemporaries(QFile::decodeName(folder)), 1);
            return;
        }
        const QString dir = TestEnv::freshDir(QStringLiteral("just-ended"));
        const QString cut = dir + QStringLiteral("/.zt-unpack-0123456789ab");
        {
            // The inner block closes the file before the next run starts; otherwise this process
            // would still hold it and it would not be removed.
            QFile f(cut);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("cut off") == 7);
        }
        QProcess next;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZT_TEMPORARIES_NEXT_RUN"), dir);
        next.setProcessEnvironment(environment);
        next.setProcessChannelMode(QProcess::ForwardedChannels);
        // The function's name as argument makes Qt Test run this one function, not the whole
        // program again.
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("temporaryOfARunJustEndedIsStale")});
        QVERIFY(next.waitForFinished(30000));
        // Qt Test exits with the number of failures, so 0 means the comparison in the other
        // process held too.
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(!QFile::exists(cut));
    }

    // A new temporary is not private: it takes the mode the umask leaves.
    void newTemporaryFollowsTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("002") << 002;
        QTest::newRow("077") << 077;
    }

    void newTemporaryFollowsTheUmask()
    {
        QFETCH(int, mask);
        const QString dir = TestEnv::freshDir(QStringLiteral("new-temporary"));
        // The umask belongs to the whole process. It is put back before the first QVERIFY, since a
        // failing check returns at once and would leave the mask set for later tests.
        const mode_t before = ::umask(mode_t(mask));
        QFile document, unpacked;
        const bool opened = zt::openNewTemporary(document, dir + QStringLiteral("/.d.zt."),
                                                 zt::TemporaryName::SixLettersOrDigits)
            && zt::openNewTemporary(unpacked, dir + QStringLiteral("/.zt-unpack-"), zt::TemporaryName::TwelveHexDigits);
        ::umask(before);
        QVERIFY(opened);
        for (QFile *file : {&document, &unpacked}) {
            QVERIFY2(zt::isProgramTemporaryName(QFileInfo(file->fileName()).fileName()), qPrintable(file->fileName()));
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(file->fileName()).constData(), &st), 0);
            // For example, mask 022 gives 0644, 002 gives 0664 and 077 gives 0600.
            QCOMPARE(int(st.st_mode & 0777), 0666 & ~mask);
        }
    }
};

ZT_TEST_MAIN(TestTemporaries)
#include "tst_temporaries.moc"
