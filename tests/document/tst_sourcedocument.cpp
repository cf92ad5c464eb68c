// The second document beside the open one: a copy of the same title opened in
// place, the one matching entry of a zip archive taken out into a temporary file,
// the refusals the user is shown, and what stays behind after closing.

#include "support/emptydocument.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "document/transfer/sourcedocument.h"

#include <QFile>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <zip.h>

using zt::SourceDocument;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Writes an archive whose entries hold the bytes of the given files ("" for an
// empty entry), under the given names.
bool writeArchive(const QString &zipPath, const QList<QPair<QString, QString>> &entries)
{
    zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    const QString empty = QFileInfo(zipPath).absolutePath() + QStringLiteral("/empty.bin");
    QFile(empty).open(QIODevice::WriteOnly);
    for (const auto &e : entries)
        ok = ok && zt::addFileToZip(z, e.second.isEmpty() ? empty : e.second, e.first).isNull();
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

} // namespace

class TestSourceDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    QString m_folder;
    QString m_sourceDb; // a document file to pack

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("current"), QStringLiteral("titul"));
        zt::setCurrentDocument(m_doc.get());
        m_folder = QFileInfo(m_doc->fileName()).absolutePath();
        zt::setCurrentDocumentDir(m_folder, 0);
        const QString other = TestEnv::freshDir(QStringLiteral("packed"));
        m_sourceDb = other + QStringLiteral("/source.zt");
        zt::test::writeEmptyDocument(m_sourceDb, QStringLiteral("Zdroj"), QSize(), 2);
    }
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    void opensACopyInPlaceWhateverTheLetterCase()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("inplace"));
        QVERIFY(QFile::copy(m_sourceDb, dir + QStringLiteral("/TITUL.ZT")));
        SourceDocument source(dir + QStringLiteral("/TITUL.ZT"));
        QVERIFY(source.database());
        QVERIFY(!source.archive());
        QCOMPARE(source.mediaDir(), QFileInfo(dir).absoluteFilePath() + QLatin1Char('/'));
        QSqlQuery q(*source.database());
        QVERIFY(q.exec(QStringLiteral("select count(*) from pages")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        source.close();
        QVERIFY(QFile::exists(dir + QStringLiteral("/TITUL.ZT")));
        // The empty handle answers the open document's media folder.
        QCOMPARE(source.mediaDir(), m_folder + QLatin1Char('/'));
    }

    void refusesOtherNames()
    {
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        SourceDocument source(TestEnv::freshDir(QStringLiteral("txt")) + QStringLiteral("/titul.txt"));
        QVERIFY(!source.database());
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Soubor se musí jmenovat \"titul.zt\" nebo musí mít příponu \".zip\".")});
    }

    void findsTheShallowestEntry_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("mediaDir"); // "!" when refused
        QTest::addColumn<QString>("message");
        QTest::newRow("deeper first") << QStringList{"a/b/titul.zt", "c/titul.zt"} << "c/" << "";
        QTest::newRow("at the root") << QStringList{"x/other.zt", "titul.zt"} << "" << "";
        QTest::newRow("two at one depth") << QStringList{"a/titul.zt", "b/titul.zt"} << "!"
                                          << "je víc souborů \"titul.zt\":\na/titul.zt\nb/titul.zt\n";
        QTest::newRow("tie before a shallower one") << QStringList{"a/b/titul.zt", "c/d/titul.zt", "titul.zt"} << "!"
                                                    << ":\na/b/titul.zt\nc/d/titul.zt\n";
        QTest::newRow("none") << QStringList{"a/other.zt"} << "!" << "není žádný soubor \"titul.zt\".";
        QTest::newRow("empty entries never match") << QStringList{"-titul.zt", "a/titul.zt"} << "a/" << "";
        QTest::newRow("Czech folder") << QStringList{"Žluťoučký kůň/titul.zt"} << "Žluťoučký kůň/" << "";
    }
    void findsTheShallowestEntry()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, mediaDir);
        QFETCH(QString, message);
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip")) + QStringLiteral("/x.ZIP");
        QList<QPair<QString, QString>> entries;
        for (const QString &name : names) {
            if (name.startsWith(QLatin1Char('-')))
                entries.append({name.mid(1), QString()});
            else
                entries.append({name, m_sourceDb});
        }
        QVERIFY(writeArchive(zipPath, entries));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        SourceDocument source(zipPath);
        if (mediaDir == QLatin1String("!")) {
            QVERIFY(!source.database());
            QVERIFY(!source.archive());
            QCOMPARE(answer.texts().size(), 1);
            QVERIFY2(answer.texts().first().contains(message), qPrintable(answer.texts().first()));
            QVERIFY(answer.texts().first().contains(QDir::toNativeSeparators(zipPath)));
        } else {
            QCOMPARE(answer.answered(), 0);
            QVERIFY(source.database());
            QVERIFY(source.archive());
            QCOMPARE(source.mediaDir(), mediaDir);
            QCOMPARE(source.database()->databaseName(), m_folder + QStringLiteral("/~tmp_upgrade_src.zt"));
        }
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/~tmp_upgrade_src.zt")) || source.database());
    }

    void secondArchiveSourceTakesTheNextFreeNames()
    {
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip2")) + QStringLiteral("/lesson.zip");
        QVERIFY(writeArchive(zipPath, {{QStringLiteral("titul.zt"), m_sourceDb}}));
        const QString firstConnection = SourceDocument::nextConnectionName();
        SourceDocument first(zipPath);
        QVERIFY(first.database());
        QCOMPARE(first.database()->connectionName(), firstConnection);
        const int n = firstConnection.mid(QStringLiteral("qt_sql_zipdb").size()).section(QLatin1Char('_'), 0, 0).toInt();
        SourceDocument second(zipPath);
        QVERIFY(second.database());
        QCOMPARE(second.database()->connectionName(), QStringLiteral("qt_sql_zipdb%1_connection").arg(n + 1));
        const QString firstTemp = first.database()->databaseName();
        const QString secondTemp = second.database()->databaseName();
        QCOMPARE(QFileInfo(firstTemp).fileName(), QStringLiteral("~tmp_upgrade_src.zt"));
        QCOMPARE(QFileInfo(secondTemp).fileName(), QStringLiteral("~tmp_upgrade_src-0000.zt"));
        second.close();
        QVERIFY(!QFile::exists(secondTemp));
        QVERIFY(QFile::exists(firstTemp));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_zipdb%1_connection").arg(n + 1)));
        first.close();
        QVERIFY(!QFile::exists(firstTemp));
        QCOMPARE(first.mediaDir(), m_folder + QLatin1Char('/'));
    }

    void unreadableFilesAreReported()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("broken"));
        {
            QFile f(dir + QStringLiteral("/notzip.zip"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an archive");
        }
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        SourceDocument archive(dir + QStringLiteral("/notzip.zip"));
        QVERIFY(!archive.database());
        // A file of the right name that SQLite cannot open as a database.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/folder/titul.zt")));
        SourceDocument folder(dir + QStringLiteral("/folder/titul.zt"));
        QVERIFY(!folder.database());
        QCOMPARE(answer.texts().size(), 2);
        QCOMPARE(answer.texts().at(0), QStringLiteral("Archiv \"%1\" se nepodařilo otevřít.").arg(dir + QStringLiteral("/notzip.zip")));
        QVERIFY(answer.texts().at(1).startsWith(QStringLiteral("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(dir + QStringLiteral("/folder/titul.zt"))));
        QCOMPARE(answer.titles().at(1), QStringLiteral("Soubor nelze otevřít"));
    }

    void takesOverAnOpenedDatabase()
    {
        auto *db = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("handed")));
        db->setDatabaseName(m_sourceDb);
        QVERIFY(db->open());
        {
            SourceDocument source(db);
            QCOMPARE(source.mediaDir(), QFileInfo(m_sourceDb).absolutePath() + QLatin1Char('/'));
        }
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("handed")));
        QVERIFY(QFile::exists(m_sourceDb));
    }
};

ZT_TEST_MAIN(TestSourceDocument)
#include "tst_sourcedocument.moc"
