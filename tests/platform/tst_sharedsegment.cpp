// A segment left behind by a killed process does not block a new one under
// the same key; a segment that a living process holds is never taken over.

#include "support/testenv.h"

#include "platform/sharedsegment.h"

#include <QUuid>
#include <QtTest/QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace zt {

class TestSharedSegment : public QObject {
    Q_OBJECT

    static QString freshKey() { return QStringLiteral("ztsegtest") + QUuid::createUuid().toString(QUuid::Id128); }

    // A process that creates the segment and ends without letting go of it,
    // as a killed one does.
    static bool leaveSegmentBehind(const QString &key)
    {
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            auto *memory = new QSharedMemory(key);
            _exit(memory->create(64, QSharedMemory::ReadWrite) ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private slots:
    void leftoverIsReplaced()
    {
        const QString key = freshKey();
        QVERIFY(leaveSegmentBehind(key));
        {
            QSharedMemory plain(key);
            QVERIFY(!plain.create(64, QSharedMemory::ReadWrite));
            QCOMPARE(plain.error(), QSharedMemory::AlreadyExists);
        }
        QSharedMemory memory(key);
        QVERIFY(createFreshSegment(memory, 128));
        QCOMPARE(memory.size(), 128);
    }

    void heldSegmentIsLeftAlone()
    {
        const QString key = freshKey();
        QSharedMemory holder(key);
        QVERIFY(createFreshSegment(holder, 64));
        static_cast<char *>(holder.data())[0] = 'h';
        QSharedMemory second(key);
        QVERIFY(!createFreshSegment(second, 64));
        QCOMPARE(static_cast<const char *>(holder.constData())[0], 'h');
    }

    void newKeyIsCreated()
    {
        QSharedMemory memory(freshKey());
        QVERIFY(createFreshSegment(memory, 32));
        QVERIFY(memory.isAttached());
    }
};

} // namespace zt

QTEST_GUILESS_MAIN(zt::TestSharedSegment)
#include "tst_sharedsegment.moc"
