// The titles the demo school serves, as the build wrote them: the ".files"
// list of each names every file of its folder, the title's icon "index.png"
// included, with the size and MD5 the file has, and nothing that is not
// there, read with the program's own reader of such lists.

#include "support/testenv.h"

#include "document/content/titlefilesinfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest/QtTest>

class TestSchoolTitles : public QObject {
    Q_OBJECT

private slots:
    void everyFileOfATitleIsInItsList_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("database");
        const QString documents = QDir(qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/../demo/school/www/documents"))
                                      .absolutePath();
        const QStringList titles = QDir(documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Without this check a wrong ZT_STAGE_DIR would give an empty listing, no rows, and so a
        // test that compares nothing.
        QVERIFY2(titles.contains(QStringLiteral("pub_guide")) && titles.contains(QStringLiteral("ukazka")),
                 qPrintable(documents + QStringLiteral(": ") + titles.join(QLatin1Char(' '))));
        for (const QString &title : titles) {
            const QStringList databases = QDir(documents + QLatin1Char('/') + title).entryList({QStringLiteral("*.zt")});
            QCOMPARE(databases.size(), 1);
            QTest::newRow(qPrintable(title)) << documents + QLatin1Char('/') + title << databases.first();
        }
    }

    void everyFileOfATitleIsInItsList()
    {
        QFETCH(QString, folder);
        QFETCH(QString, database);
        const QString listName = QFileInfo(database).completeBaseName() + QStringLiteral(".files");
        QFile list(folder + QLatin1Char('/') + listName);
        QVERIFY(list.open(QIODevice::ReadOnly));
        const zt::TitleFilesInfo info = zt::TitleFilesInfo::parse(list.readAll());
        QVERIFY(info.isValid());
        // The stored path starts with the title's folder, as in pub_guide/ and the database name,
        // while the entries below are relative to that folder.
        QCOMPARE(QString::fromUtf8(info.databasePath), QFileInfo(folder).fileName() + QLatin1Char('/') + database);
        QCOMPARE(info.databaseSize, QFileInfo(folder + QLatin1Char('/') + database).size());

        // Keyed by path, so that a file on disk can be looked up and the keys come out sorted for
        // the last comparison. A path listed twice leaves one key.
        QMap<QString, zt::TitleFilesEntry> listed;
        for (const zt::TitleFilesEntry &entry : info.entries)
            listed.insert(QString::fromUtf8(entry.path), entry);
        QStringList onDisk;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(folder).relativeFilePath(it.next());
            // The database and the list itself are no entries: the database has its own path and
            // size fields, checked above, and a list that held its own MD5 would change by it.
            if (relative != database && relative != listName)
                onDisk << relative;
        }
        QVERIFY(onDisk.contains(QStringLiteral("index.png")));
        for (const QString &relative : qAsConst(onDisk)) {
            // Asked before value(), which gives a default entry for a missing path and would hide
            // that the file is not listed.
            QVERIFY2(listed.contains(relative), qPrintable(relative + QStringLiteral(" is not in ") + listName));
            QFile file(folder + QLatin1Char('/') + relative);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(listed.value(relative).size, qint64(bytes.size()));
            QCOMPARE(listed.value(relative).md5, QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        }
        // The loop finds files missing from the list; comparing the whole sets also finds entries
        // with no file. QDirIterator promises no order, so the names are sorted as the map sorts
        // its keys.
        onDisk.sort();
        QStringList names = listed.keys();
        QCOMPARE(names, onDisk);
    }
};

ZT_TEST_MAIN(TestSchoolTitles)
#include "tst_schooltitles.moc"
