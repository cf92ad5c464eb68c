// Two small choices of the self-update: the order of build numbers (one digit
// more is newer even with a smaller first digit, equal lengths sort as text,
// the text after a blank is cut), and the program file children start from
// once a new build was swapped in under the running one (the copy whose
// number is its own time, from its owner only).

#include "support/testenv.h"

#include "common/update/buildorder.h"
#include "common/update/childprocess.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

using namespace zt;
using namespace zt::test;

namespace {

// A file with the given modification time (ms since the epoch) and mode.
QString updateChoicesFile(const QString &path, qint64 ms, QFile::Permissions mode = QFile::ReadOwner
                                                                                    | QFile::WriteOwner
                                                                                    | QFile::ExeOwner)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/true\n");
    file.flush();
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(ms), QFileDevice::FileModificationTime);
    file.close();
    file.setPermissions(mode);
    return path;
}

} // namespace

class TestUpdateChoices : public QObject {
    Q_OBJECT

private slots:
    void newerBuild_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("newer");
        QTest::newRow("higher") << "3101" << "3100" << true;
        QTest::newRow("equal") << "3100" << "3100" << false;
        QTest::newRow("one digit more, smaller first digit") << "10000" << "9999" << true;
        QTest::newRow("one digit less") << "999" << "3100" << false;
        QTest::newRow("same length sorting before, text after a blank") << "3099 Quorvane 9" << "3100" << false;
        QTest::newRow("own label cut") << "3101#x" << "3100 Quorvane 3.1 linux" << true;
        QTest::newRow("same length, letters sort as text") << "31a0" << "3100" << true;
        QTest::newRow("empty") << "" << "3100" << false;
    }
    void newerBuild()
    {
        QFETCH(QString, reported);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        QCOMPARE(isNewerBuild(reported, own), newer);
    }

    void childExecutable()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("program"));
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - 60000;
        const qint64 oldTime = start - 3600000;
        const QString program = folder + QStringLiteral("/zt3");

        // Not replaced since the start: the running file, copies or not.
        updateChoicesFile(program, start - 1000);
        updateChoicesFile(folder + QStringLiteral("/zt3.old.") + QString::number(oldTime), oldTime);
        QCOMPARE(childProcessExecutableFor(program, start), program);

        // Replaced: the copy whose number is its time.
        updateChoicesFile(program, start + 1000);
        const QString good = folder + QStringLiteral("/zt3.old.") + QString::number(oldTime);
        QCOMPARE(childProcessExecutableFor(program, start), good);

        // Newer candidates that do not qualify: a number 1 ms off its time,
        // one writable by others, one not earlier than the start, a link.
        const qint64 newer = oldTime + 5000;
        updateChoicesFile(folder + QStringLiteral("/zt3.old.") + QString::number(newer), newer + 1);
        updateChoicesFile(folder + QStringLiteral("/zt3.old.") + QString::number(newer + 1), newer + 1,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther);
        updateChoicesFile(folder + QStringLiteral("/zt3.old.") + QString::number(start + 500), start + 500);
        QFile::link(good, folder + QStringLiteral("/zt3.old.") + QString::number(newer + 2));
        QCOMPARE(childProcessExecutableFor(program, start), good);

        // The newest good copy wins; one from before August 2024 never does.
        const QString newest = folder + QStringLiteral("/zt3.old.") + QString::number(newer + 3);
        updateChoicesFile(newest, newer + 3);
        QCOMPARE(childProcessExecutableFor(program, start), newest);
        const QString early = TestEnv::freshDir(QStringLiteral("early"));
        updateChoicesFile(early + QStringLiteral("/zt3"), start + 1000);
        updateChoicesFile(early + QStringLiteral("/zt3.old.1723264685759"), 1723264685759LL);
        QCOMPARE(childProcessExecutableFor(early + QStringLiteral("/zt3"), start), early + QStringLiteral("/zt3"));

        // This test program itself was not replaced while it runs.
        QVERIFY(!programFileReplacedSinceStart());
        QCOMPARE(childProcessExecutable(), QCoreApplication::applicationFilePath());
    }
};

ZT_TEST_MAIN(TestUpdateChoices)
#include "tst_updatechoices.moc"
