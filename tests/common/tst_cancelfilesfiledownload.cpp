#include "support/testenv.h"

#include "common/paths/cancelfilesfiledownload.h"

#include <QDir>
#include <QFile>

using zt::test::TestEnv;

class TestCancelFilesFileDownload : public QObject {
    Q_OBJECT

private slots:
    void removesTheListAndStopsItsDownload()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("cancel"));
        const QString list = dir + QStringLiteral("/Title.files");
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::setPermissions(list, QFileDevice::ReadOwner));
        QStringList stopped;
        zt::setFilesFileDownloadStopper([&stopped](const QString &p) { stopped << p; });

        QVERIFY(zt::cancelFilesFileDownload(list));
        QVERIFY(!QFileInfo::exists(list));
        // No stored copy: only the download is stopped.
        QVERIFY(zt::cancelFilesFileDownload(list));
        QCOMPARE(stopped, (QStringList{list, list}));

        // A name that cannot be removed is a failure, and the download goes on.
        const QString busy = dir + QStringLiteral("/busy.files");
        QVERIFY(QDir().mkpath(busy + QStringLiteral("/inner")));
        QVERIFY(!zt::cancelFilesFileDownload(busy));
        QCOMPARE(stopped.size(), 2);
        zt::setFilesFileDownloadStopper(nullptr);
        QVERIFY(zt::cancelFilesFileDownload(list));
    }
};

ZT_TEST_MAIN(TestCancelFilesFileDownload)
#include "tst_cancelfilesfiledownload.moc"
