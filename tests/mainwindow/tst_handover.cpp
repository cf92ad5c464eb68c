// The hand-over between a window and the separate document process it starts:
// the mailbox commands, the segment's layout and its room, and the sealed
// start payload.

#include "mainwindow/handover/handoverpayload.h"
#include "mainwindow/handover/handoversegment.h"
#include "mainwindow/handover/mailboxcommands.h"

#include <QUuid>
#include <QtEndian>
#include <QtTest>

using namespace zt;

namespace {

QString uniqueKey()
{
    return QStringLiteral("tst_handover$") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestHandOver : public QObject {
    Q_OBJECT
private slots:
    void pageCommands_data();
    void pageCommands();
    void workbookCommands_data();
    void workbookCommands();
    void acknowledgementAndReports();
    void keptSign_data();
    void keptSign();
    void parentWritesBehindStartPayload();
    void headerLayout();
    void segmentMailboxAndRoom();
    void payloadRoundTrip();
};

void TestHandOver::pageCommands_data()
{
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty mailbox") << QByteArray() << QByteArray("12") << QByteArray("p12");
    QTest::newRow("newer p replaces older") << QByteArray("p3") << QByteArray("7") << QByteArray("p7");
    QTest::newRow("pending m dropped") << QByteArray("m") << QByteArray("7") << QByteArray("p7");
    QTest::newRow("other commands kept") << QByteArray("g5;;p3;m") << QByteArray("7,ab")
                                         << QByteArray("g5;p7,ab");
    QTest::newRow("empty p keeps pending p") << QByteArray("g5;p3") << QByteArray() << QByteArray("g5;p3");
    QTest::newRow("empty p without pending p") << QByteArray("g5;m") << QByteArray() << QByteArray("g5;p");
}

void TestHandOver::pageCommands()
{
    QFETCH(QByteArray, pending);
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, expected);
    QCOMPARE(postPageCommand(pending, argument), expected);
}

void TestHandOver::workbookCommands_data()
{
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("expected");
    // Two choices before the parent polled: only the second request stays.
    QTest::newRow("second r replaces first") << QByteArray("rYQ==") << QByteArray("Yg==") << QByteArray("rYg==");
    // A pending "p" and "m" stay beside a workbook request.
    QTest::newRow("p and m kept") << QByteArray("p;m") << QByteArray("Yg==") << QByteArray("p;m;rYg==");
}

void TestHandOver::workbookCommands()
{
    QFETCH(QByteArray, pending);
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, expected);
    QCOMPARE(postWorkbookCommand(pending, argument), expected);
}

void TestHandOver::acknowledgementAndReports()
{
    QCOMPARE(acknowledgeCommands("g4;p12"), QByteArray("m"));
    QCOMPARE(acknowledgeCommands("rYQ=="), QByteArray("m"));
    QCOMPARE(acknowledgeCommands("g4;m;"), QByteArray());
    QCOMPARE(acknowledgeCommands(QByteArray()), QByteArray());
    QCOMPARE(dropPageReports("g4;p12;g5"), QByteArray("p12;"));
    QCOMPARE(dropPageReports("g4"), QByteArray());
}

void TestHandOver::keptSign_data()
{
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty mailbox") << QByteArray() << QByteArray("k");
    // What the parent has not read yet stays; a sign not yet read is not doubled.
    QTest::newRow("behind unread commands") << QByteArray("m;g5") << QByteArray("m;g5;k");
    QTest::newRow("one sign") << QByteArray("k;g5;") << QByteArray("g5;k");
}

void TestHandOver::keptSign()
{
    QFETCH(QByteArray, pending);
    QFETCH(QByteArray, expected);
    const QByteArray posted = postKeptSign(pending);
    QCOMPARE(posted, expected);
    QVERIFY(holdsCommand(posted, 'k'));
    // Only the command that is the letter alone counts.
    QVERIFY(!holdsCommand("kx;g5", 'k'));
    QVERIFY(!holdsCommand("p12", 'l'));
    QVERIFY(holdsCommand("p12;l", 'l'));
}

void TestHandOver::parentWritesBehindStartPayload()
{
    QByteArray head;
    QByteArray tail;
    // A payload not yet taken stays; the command goes behind its ";".
    splitBehindStartPayload("SQUJD", head, tail);
    QCOMPARE(head, QByteArray("SQUJD;"));
    QCOMPARE(tail, QByteArray());
    splitBehindStartPayload("SQUJD;p3", head, tail);
    QCOMPARE(head + postPageCommand(tail, "12"), QByteArray("SQUJD;p12"));
    splitBehindStartPayload("g4", head, tail);
    QCOMPARE(head, QByteArray());
    QCOMPARE(tail, QByteArray("g4"));
}

void TestHandOver::headerLayout()
{
    const QByteArray record(88, '\x5a');
    const QByteArray full = HandOverSegment::header(record, QStringLiteral("/data"), QStringLiteral("/home/čt"));
    QCOMPARE(full.size(), 92 + 2 * (5 + 8));
    QCOMPARE(full.left(88), record);
    QCOMPARE(qFromLittleEndian<quint16>(full.constData() + 88), quint16(5));
    QCOMPARE(qFromLittleEndian<quint16>(full.constData() + 90), quint16(8));
    // UTF-16 little-endian, without a terminator: the "č" of the home folder.
    QCOMPARE(quint8(full.at(92 + 2 * 5 + 2 * 6)), quint8(0x0d));
    QCOMPARE(quint8(full.at(92 + 2 * 5 + 2 * 6 + 1)), quint8(0x01));
    QByteArray image = full + "SX";
    QCOMPARE(HandOverSegment::mailboxOffset(image.constData(), image.size()), full.size());

    // Without one of the folder texts both lengths are 0: the mailbox at 92.
    const QByteArray bare = HandOverSegment::header(record, QString(), QStringLiteral("/home"));
    QCOMPARE(bare.size(), 92);
    QCOMPARE(qFromLittleEndian<quint16>(bare.constData() + 88), quint16(0));
    QCOMPARE(qFromLittleEndian<quint16>(bare.constData() + 90), quint16(0));
    image = bare + "S";
    QCOMPARE(HandOverSegment::mailboxOffset(image.constData(), image.size()), 92);
    // A header that claims more than the segment holds has no mailbox.
    QCOMPARE(HandOverSegment::mailboxOffset(full.constData(), 100), -1);

    QCOMPARE(HandOverSegment::childKey(1700000000, 3, 4242, QStringLiteral("/a b/t.zt")),
             QStringLiteral("1700000000$3$4242$/a_b/t.zt"));
}

void TestHandOver::segmentMailboxAndRoom()
{
    const QString key = uniqueKey();
    HandOverSegment parent(key);
    const QByteArray header = HandOverSegment::header(QByteArray(88, '\0'), QString(), QString());
    QVERIFY(parent.createWithPayload(header, "QUJD"));
    QCOMPARE(parent.size(), 92 + 4 + 100);

    // The child attaches by the key alone and finds the payload.
    HandOverSegment child(key);
    QVERIFY(child.attach(QSharedMemory::ReadWrite));
    char *mailbox = lockHandOverMailbox(&child);
    QVERIFY(mailbox);
    QCOMPARE(mailbox - static_cast<char *>(child.data()), 92);
    QCOMPARE(child.mailboxText(mailbox), QByteArray("SQUJD"));
    QVERIFY(child.writeMailbox(mailbox, "<g4"));
    // The room is the payload plus 100 bytes, its NUL included: a longer text
    // is refused and the one there stays whole.
    QVERIFY(child.writeMailbox(mailbox, QByteArray(103, 'g')));
    QVERIFY(!child.writeMailbox(mailbox, QByteArray(104, 'g')));
    QCOMPARE(child.mailboxText(mailbox), QByteArray(103, 'g'));
    QVERIFY(child.writeMailbox(mailbox, "<g4"));
    child.unlock();

    mailbox = lockHandOverMailbox(&parent);
    QVERIFY(mailbox);
    QCOMPARE(parent.mailboxText(mailbox), QByteArray("<g4"));
    parent.unlock();
    QVERIFY(child.detach());
    QVERIFY(parent.detach());
    // Once both are gone the key names no segment.
    HandOverSegment late(key);
    QVERIFY(!late.attach());
}

void TestHandOver::payloadRoundTrip()
{
    HandOverPayload payload;
    payload.linkedWorkbook = true;
    payload.session.login = QStringLiteral("ucitel");
    payload.session.passwd = QStringLiteral("d1g3st0fth3s3ss10n");
    payload.session.role = QStringLiteral("teacher");
    payload.session.id = 17;
    payload.login = {QStringLiteral("ucitel"), QStringLiteral("Jana Nováková"), QStringLiteral("enc0ded")};
    payload.withLogin = true;
    payload.parentDocumentPath = QStringLiteral("mat6/mat6.zt");
    payload.workbooks = QStringLiteral("documents/mat6/ps1.zt:documents/mat6/ps2.zt");
    payload.stateText = QStringLiteral("1;2;3");
    const QByteArray sealed = payload.sealedBase64();
    QVERIFY(!sealed.isEmpty());
    // The digest never travels readable.
    QVERIFY(!QByteArray::fromBase64(sealed).contains("d1g3st0fth3s3ss10n"));
    QVERIFY(!sealed.contains("d1g3st0f"));

    HandOverPayload taken;
    QVERIFY(taken.takeSealedBase64(sealed));
    QVERIFY(taken.linkedWorkbook);
    QVERIFY(taken.withLogin);
    QCOMPARE(taken.session.login, payload.session.login);
    QCOMPARE(taken.session.passwd, payload.session.passwd);
    QCOMPARE(taken.session.role, payload.session.role);
    QCOMPARE(taken.session.id, 17);
    QCOMPARE(taken.login.name, payload.login.name);
    QCOMPARE(taken.login.password, payload.login.password);
    QCOMPARE(taken.parentDocumentPath, payload.parentDocumentPath);
    QCOMPARE(taken.workbooks, payload.workbooks);
    QCOMPARE(taken.stateText, payload.stateText);

    // Without a sign-in the child gets no login; a damaged text is refused.
    HandOverPayload anonymous;
    anonymous.parentDocumentPath = QStringLiteral("a/b.zt");
    HandOverPayload back;
    QVERIFY(back.takeSealedBase64(anonymous.sealedBase64()));
    QVERIFY(!back.withLogin);
    QVERIFY(!back.linkedWorkbook);
    QByteArray damaged = QByteArray::fromBase64(sealed);
    damaged[damaged.size() / 2] = char(damaged.at(damaged.size() / 2) ^ 0x40);
    HandOverPayload refused;
    QVERIFY(!refused.takeSealedBase64(damaged.toBase64()));
    QVERIFY(!refused.takeSealedBase64("not base64 at all!"));
}

QTEST_GUILESS_MAIN(TestHandOver)
#include "tst_handover.moc"
