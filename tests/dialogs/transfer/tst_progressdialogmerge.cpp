// The data rescue's merge under its progress dialog: the steps run one by one
// until the engine is done, an item of the user arrives, and a preparation that
// fails ends the dialog at once with the engine's texts.

#include "support/emptydocument.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "dialogs/transfer/progressdialogmerge.h"
#include "document/scrivofile.h"
#include "document/transfer/sourcedocument.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::test::TestEnv;

class TestProgressDialogMerge : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        scrivofilefixture::signOut();
    }

    void runsTheEngineStepByStep_data()
    {
        QTest::addColumn<bool>("emptyTarget");
        QTest::newRow("two pages") << false;
        QTest::newRow("no target page") << true;
    }
    void runsTheEngineStepByStep()
    {
        QFETCH(bool, emptyTarget);
        auto doc = scrivofilefixture::openAsTeacher(QStringLiteral("rescue"), QStringLiteral("titul"));
        zt::setCurrentDocument(doc.get());
        QVERIFY(doc->insertPageAfter(1) > 0);
        QVERIFY(doc->save());
        const QString earlier = TestEnv::freshDir(QStringLiteral("earlier")) + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(doc->fileName(), earlier));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rescue-setup"));
            db.setDatabaseName(earlier);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                          "created_by, created_on) values((select id from pages where ord = 2), "
                                          "'rect', 1, 2, 3, 4, 112, 'rescued', 'pupil', '2020-01-01 10:00:00')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rescue-setup"));
        if (emptyTarget)
            QVERIFY(documentExec(QStringLiteral("delete from pages")));

        auto *db = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rescue-src")));
        db->setDatabaseName(earlier);
        QVERIFY(db->open());
        zt::SourceDocument source(db);
        QList<zt::ImportZTBalancedSortTreePage *> keys;
        for (const zt::PageRow &row : zt::ScrivoFile::allPages(db))
            keys.append(new zt::ImportZTBalancedSortTreePage(row));
        const QVector<zt::ImportZTBalancedSortTreePage *> descs = zt::sortPagesByOrd(keys);
        int result = 99;
        QString message;
        QString caption;
        {
            zt::ProgressDialogMerge dialog(&result, &message, &caption, {{QStringLiteral("pupil"), QStringLiteral("pupil")}},
                                           &source, nullptr, QFileInfo(doc->fileName()).absolutePath() + QLatin1Char('/'),
                                           descs, {0, 1}, nullptr);
            dialog.exec();
            QVERIFY(dialog.completed());
            if (!emptyTarget)
                QCOMPARE(dialog.maximum(), 2 + 2 + 1);
        }
        qDeleteAll(keys);
        if (emptyTarget) {
            QCOMPARE(result, -1);
            QCOMPARE(message, QStringLiteral("Cílový dokument neobsahuje žádnou stránku."));
        } else {
            QCOMPARE(result, 0);
            QCOMPARE(documentValue(QStringLiteral("select created_by from items where name = 'rescued'")).toString(),
                     QStringLiteral("pupil"));
        }
    }
};

QTEST_MAIN(TestProgressDialogMerge)
#include "tst_progressdialogmerge.moc"
