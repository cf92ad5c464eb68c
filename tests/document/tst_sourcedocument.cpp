// The second document beside the open one: a copy of the same title opened in
// place, the one matching entry of a zip archive taken out into a temporary file,
// the refusals the user is shown, and what stays behind after closing.

#include "support/emptydocument.h"
#include "support/filetree.h"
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
#include <sys/stat.h>
#include <zip.h>

using zt::SourceDocument;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Writes an archive whose entries hold the bytes of the given files ("" for an
// empty entry), under the given names.
bool writeArchive(const QString &zipPath, const QList<QPair<QString, QString>> &entries)
{
    // APPEND_STATUS_CREATE starts a new archive. encodeName() turns the path into the bytes the
    // file system uses, as zipOpen() takes a plain C string.
    zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    // Empty entries need a real file to pack, so a zero-length one is made beside the archive. The
    // temporary QFile closes it at the end of the statement.
    const QString empty = QFileInfo(zipPath).absolutePath() + QStringLiteral("/empty.bin");
    QFile(empty).open(QIODevice::WriteOnly);
    // A null string from addFileToZip() means success. After the first failure the && skips the
    // remaining entries.
    for (const auto &e : entries)
        ok = ok && zt::addFileToZip(z, e.second.isEmpty() ? empty : e.second, e.first).isNull();
    // zipClose() stands first so that the archive is closed even when an entry failed; with ok in
    // front, the && would skip it.
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

} // namespace

// The open document is named "titul", and that name decides which sources are accepted: a file
// titul.zt, or a .zip holding such an entry. The source document has two pages, which the tests
// count to see that the right file was opened.
class TestSourceDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The open document's folder. Temporary copies taken out of archives appear here, and a closed
    // source answers it as its media folder.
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
        // Deliberately not called titul.zt: each test copies or packs it under the name it wants
        // to try.
        m_sourceDb = other + QStringLiteral("/source.zt");
        zt::test::writeEmptyDocument(m_sourceDb, QStringLiteral("Zdroj"), QSize(), 2);
    }
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    // A source opened in place has a database but no archive, and its media folder is the file's
    // own folder, absolute and with a trailing slash.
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
        // Nothing was taken out to a temporary file, so closing must leave the chosen file on
        // disk.
        source.close();
        QVERIFY(QFile::exists(dir + QStringLiteral("/TITUL.ZT")));
        // The empty handle answers the open document's media folder.
        QCOMPARE(source.mediaDir(), m_folder + QLatin1Char('/'));
    }

    void refusesOtherNames()
    {
        // The answerer must exist before the source is constructed, because the constructor itself
        // shows the message box and would otherwise wait for a click.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // No such file is created, yet the message speaks of the name: the name is judged before
        // the file's existence matters.
        SourceDocument source(TestEnv::freshDir(QStringLiteral("txt")) + QStringLiteral("/titul.txt"));
        QVERIFY(!source.database());
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Soubor se musí jmenovat \"titul.zt\" nebo musí mít příponu \".zip\".")});
    }

    // For an archive the media folder is the path of the matching entry inside it, with a trailing
    // slash, or empty at the root. A name beginning with "-" is packed as an empty entry without
    // that sign.
    void findsTheShallowestEntry_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("mediaDir"); // "!" when refused
        QTest::addColumn<QString>("message");
        // The entry found first is two folders deep, the second one folder deep, so the later one
        // wins and gives "c/".
        QTest::newRow("deeper first") << QStringList{"a/b/titul.zt", "c/titul.zt"} << "c/" << "";
        QTest::newRow("at the root") << QStringList{"x/other.zt", "titul.zt"} << "" << "";
        QTest::newRow("two at one depth") << QStringList{"a/titul.zt", "b/titul.zt"} << "!"
                                          << "je víc souborů \"titul.zt\":\na/titul.zt\nb/titul.zt\n";
        // Two entries of equal depth refuse the archive even though a shallower one follows them.
        // The message lists the two tied names.
        QTest::newRow("tie before a shallower one") << QStringList{"a/b/titul.zt", "c/d/titul.zt", "titul.zt"} << "!"
                                                    << ":\na/b/titul.zt\nc/d/titul.zt\n";
        QTest::newRow("none") << QStringList{"a/other.zt"} << "!" << "není žádný soubor \"titul.zt\".";
        // The empty entry sits at the root and would win by depth if it counted; skipping it
        // leaves a/titul.zt.
        QTest::newRow("empty entries never match") << QStringList{"-titul.zt", "a/titul.zt"} << "a/" << "";
        QTest::newRow("Czech folder") << QStringList{"Žluťoučký kůň/titul.zt"} << "Žluťoučký kůň/" << "";
    }
    void findsTheShallowestEntry()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, mediaDir);
        QFETCH(QString, message);
        // The upper-case extension also checks that ".zip" is recognised whatever its letter case.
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
            // A successful opening shows no message box at all.
            QCOMPARE(answer.answered(), 0);
            QVERIFY(source.database());
            QVERIFY(source.archive());
            QCOMPARE(source.mediaDir(), mediaDir);
            // The entry is unpacked beside the open document under a fixed name, not next to the
            // archive.
            QCOMPARE(source.database()->databaseName(), m_folder + QStringLiteral("/~tmp_upgrade_src.zt"));
        }
        // After a refusal no temporary file may remain. After a success the file is still in use
        // here, as the source is not yet closed, so the second half of the condition lets it pass.
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/~tmp_upgrade_src.zt")) || source.database());
    }

    void secondArchiveSourceTakesTheNextFreeNames()
    {
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip2")) + QStringLiteral("/lesson.zip");
        QVERIFY(writeArchive(zipPath, {{QStringLiteral("titul.zt"), m_sourceDb}}));
        // The number in the name depends on how many sources were opened before, so it is asked
        // for instead of written down. The comparison below shows that asking does not use the
        // number up.
        const QString firstConnection = SourceDocument::nextConnectionName();
        SourceDocument first(zipPath);
        QVERIFY(first.database());
        QCOMPARE(first.database()->connectionName(), firstConnection);
        // Cuts the counter out of the name: "qt_sql_zipdb3_connection" leaves "3_connection",
        // whose part before the underscore is 3, so the second source must use 4.
        const int n = firstConnection.mid(QStringLiteral("qt_sql_zipdb").size()).section(QLatin1Char('_'), 0, 0).toInt();
        SourceDocument second(zipPath);
        QVERIFY(second.database());
        QCOMPARE(second.database()->connectionName(), QStringLiteral("qt_sql_zipdb%1_connection").arg(n + 1));
        const QString firstTemp = first.database()->databaseName();
        const QString secondTemp = second.database()->databaseName();
        QCOMPARE(QFileInfo(firstTemp).fileName(), QStringLiteral("~tmp_upgrade_src.zt"));
        // The plain name is still taken by the first source, so the second gets a numbered one.
        QCOMPARE(QFileInfo(secondTemp).fileName(), QStringLiteral("~tmp_upgrade_src-0000.zt"));
        // Closing the second source must remove just its own file and connection; the first stays
        // usable until its own close().
        second.close();
        QVERIFY(!QFile::exists(secondTemp));
        QVERIFY(QFile::exists(firstTemp));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_zipdb%1_connection").arg(n + 1)));
        first.close();
        QVERIFY(!QFile::exists(firstTemp));
        QCOMPARE(first.mediaDir(), m_folder + QLatin1Char('/'));
    }

    // Each of the two sources fails with one message of its own, and the texts are compared in the
    // order of opening.
    void unreadableFilesAreReported()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("broken"));
        {
            // The inner block closes the file, so its contents are on disk before the source reads
            // them.
            QFile f(dir + QStringLiteral("/notzip.zip"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an archive");
        }
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // One answerer serves both failures, so it has to go on clicking after the first box.
        answer.setRepeat(true);
        SourceDocument archive(dir + QStringLiteral("/notzip.zip"));
        QVERIFY(!archive.database());
        // A file of the right name that SQLite cannot open as a database.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/folder/titul.zt")));
        SourceDocument folder(dir + QStringLiteral("/folder/titul.zt"));
        QVERIFY(!folder.database());
        QCOMPARE(answer.texts().size(), 2);
        QCOMPARE(answer.texts().at(0), QStringLiteral("Archiv \"%1\" se nepodařilo otevřít.").arg(dir + QStringLiteral("/notzip.zip")));
        QCOMPARE(answer.texts().at(1), QStringLiteral("\"%1\" není obyčejný soubor, nelze z něj číst dokument.")
                                           .arg(dir + QStringLiteral("/folder/titul.zt")));
        QCOMPARE(answer.titles().at(1), QStringLiteral("Soubor nelze otevřít"));
    }

    // A source chosen in place is only read: refused when it is no document,
    // brought up to date in a temporary copy when its layout is older, and
    // byte for byte as before afterwards.
    void sourcesAreOnlyRead_data()
    {
        // The kind selects how the test prepares titul.zt; the message is the part of the refusal
        // expected after the quoted path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: opened
        QTest::newRow("current") << "current" << "";
        QTest::newRow("older") << "older" << "";
        QTest::newRow("empty") << "empty" << "je prázdný, není to dokument Quorvane.";
        QTest::newRow("not SQLite") << "text" << "není dokument Quorvane.";
        QTest::newRow("foreign SQLite") << "foreign" << "je databáze, ale ne dokument Quorvane: chybí v ní tabulky dokumentu.";
        QTest::newRow("damaged") << "damaged" << "je poškozený, nelze z něj číst.";
        QTest::newRow("pipe") << "pipe" << "není obyčejný soubor, nelze z něj číst dokument.";
    }
    void sourcesAreOnlyRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString dir = TestEnv::freshDir(QStringLiteral("only-read"));
        const QString path = dir + QStringLiteral("/titul.zt");
        // Runs the statements on a connection of its own and closes it, so the file is finished
        // before the source opens it. After the first failure the rest are skipped and false is
        // returned.
        auto exec = [&](const QStringList &statements) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(path);
            bool ok = db.open();
            for (const QString &sql : statements)
                ok = ok && QSqlQuery(db).exec(sql);
            db.close();
            // removeDatabase() needs the last QSqlDatabase object of the connection gone, so the
            // local one is replaced by an empty one first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("setup"));
            return ok;
        };
        if (kind == QLatin1String("current") || kind == QLatin1String("older") || kind == QLatin1String("damaged"))
            QVERIFY(QFile::copy(m_sourceDb, path));
        // A missing column stands for the older layout; the opened copy must have it again.
        if (kind == QLatin1String("older"))
            QVERIFY(exec({QStringLiteral("alter table items drop column prop")}));
        // Opening for writing creates the file with no bytes, and the temporary QFile closes it at
        // once.
        if (kind == QLatin1String("empty"))
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            QVERIFY(zt::test::writeTreeFile(path, "Toto není databáze, jen text."));
        if (kind == QLatin1String("foreign"))
            QVERIFY(exec({QStringLiteral("create table t(a)"), QStringLiteral("insert into t values(1)")}));
        if (kind == QLatin1String("damaged")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Makes sure that more than 4096 bytes follow the part left intact. A file of 12288
            // bytes keeps its first 4096, with the SQLite header, and gets 8192 bytes overwritten,
            // so it looks like a database but cannot be read as one.
            QVERIFY(f.size() > 8192);
            f.seek(4096);
            f.write(QByteArray(int(f.size()) - 4096, '\xa5'));
        }
        // Opening a pipe for reading waits for a writer, so the source has to be refused by its
        // file type; an attempt to read it would hang the test. The bytes before are not read for
        // the same reason.
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        QByteArray before;
        if (kind != QLatin1String("pipe")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        {
            // The source lives in an inner block, so it is destroyed before the file is compared
            // with its earlier contents.
            SourceDocument source(path);
            if (message.isEmpty()) {
                QVERIFY2(source.database(), qPrintable(answer.texts().join(QLatin1Char('\n'))));
                QCOMPARE(answer.answered(), 0);
                QSqlQuery q(*source.database());
                QVERIFY(q.exec(QStringLiteral("select count(*) from pages")) && q.next());
                QCOMPARE(q.value(0).toInt(), 2);
                const QString opened = source.database()->databaseName();
                if (kind == QLatin1String("current")) {
                    // A file with the current layout is opened directly, without a copy.
                    QCOMPARE(opened, path);
                } else {
                    // The up-to-date copy has the column the file lacks.
                    QVERIFY(opened != path);
                    QVERIFY(q.exec(QStringLiteral("select prop from items")));
                    // Closing deletes the temporary copy that was brought up to date.
                    source.close();
                    QVERIFY(!QFile::exists(opened));
                }
            } else {
                QVERIFY(!source.database());
                // One refusal gives one message, even with the answerer ready to click on further
                // ones.
                QCOMPARE(answer.texts().size(), 1);
                // The message names the source, and a damaged one adds what SQLite found.
                QVERIFY2(answer.texts().first().contains(QStringLiteral("\"%1\" ").arg(path) + message),
                         qPrintable(answer.texts().first()));
            }
        }
        if (kind == QLatin1String("pipe")) {
            QVERIFY(QFileInfo(path).isSymLink() || !QFileInfo(path).isFile());
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll() == before);
        }
        // A journal left beside the source would show that a write to it had been started.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }

    // The source takes over the connection object from the heap: the test does not delete it, and
    // the connection is gone once the source is destroyed. The file was not a temporary one, so it
    // stays.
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

// As the test class is declared here and not in a header, its moc output has to follow the
// complete class.
ZT_TEST_MAIN(TestSourceDocument)
#include "tst_sourcedocument.moc"
