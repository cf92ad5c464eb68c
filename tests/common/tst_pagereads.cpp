// What a page of a document may read without the network: resources, inline
// data and the files of its folders, also when links in a folder lead out of it.

#include "support/testenv.h"

#include "common/webviews/pagereads.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using zt::test::TestEnv;

class TestPageReads : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyItsFolders_data();
    void readsOnlyItsFolders();
};

void TestPageReads::readsOnlyItsFolders_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("readable");
    // FOLDER and OUTSIDE stand for the document's folder and a folder beside it.
    QTest::newRow("file of the folder") << "file://FOLDER/media/pic.png" << true;
    QTest::newRow("missing file of the folder") << "file://FOLDER/media/none.png" << true;
    QTest::newRow("the folder itself") << "file://FOLDER" << true;
    QTest::newRow("climbing out") << "file://FOLDER/media/../../OUTSIDE_NAME/secret.txt" << false;
    QTest::newRow("file beside the folder") << "file://OUTSIDE/secret.txt" << false;
    QTest::newRow("folder name as a prefix") << "file://FOLDER-copy/pic.png" << false;
    QTest::newRow("link in the folder leading out") << "file://FOLDER/out/secret.txt" << false;
    QTest::newRow("file on another host") << "file://server/share/pic.png" << false;
    QTest::newRow("resource") << "qrc:/general/resources/images/logo.png" << true;
    QTest::newRow("inline data") << "data:text/plain,abc" << true;
    QTest::newRow("blank page") << "about:blank" << true;
    QTest::newRow("remote address") << "https://example.org/pic.png" << false;
    QTest::newRow("loopback address") << "http://127.0.0.1:8080/pic.png" << false;
    QTest::newRow("without a scheme") << "/etc/passwd" << false;
}

void TestPageReads::readsOnlyItsFolders()
{
    QFETCH(QString, address);
    QFETCH(bool, readable);
    const QString folder = TestEnv::freshDir(QStringLiteral("document"));
    const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
    for (const QString &path : {folder + QStringLiteral("/media/pic.png"), outside + QStringLiteral("/secret.txt")}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    }
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/out")));
    address.replace(QLatin1String("OUTSIDE_NAME"), QDir(outside).dirName());
    address.replace(QLatin1String("OUTSIDE"), outside);
    address.replace(QLatin1String("FOLDER"), folder);
    QCOMPARE(zt::isReadableByPage(QUrl(address), {folder}), readable);
    // No folder given: no file at all.
    if (address.startsWith(QLatin1String("file:")))
        QVERIFY(!zt::isReadableByPage(QUrl(address), {QString()}));
}

ZT_TEST_MAIN(TestPageReads)
#include "tst_pagereads.moc"
