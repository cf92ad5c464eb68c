// The end of the program and the dated backups of the window: the questions of
// an interactive quit and what cancelling them keeps, the backup made when a
// changed and saved document is closed (and not otherwise), the backup list with
// putting a copy back, and throwing away unsaved changes.

#include "document/files/datedbackup.h"
#include "document/files/preimportcopy.h"
#include "document/scrivofile.h"
#include "document/records/scrivofilecache.h"
#include "mainwindow/files/autobackup.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/spoiltable.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <memory>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QString backupsTestFile(const QString &folderName, const QString &name = QStringLiteral("titul.zt"))
{
    const QString path = TestEnv::freshDir(folderName) + QLatin1Char('/') + name;
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    ScrivoFile document(path, record);
    document.insertPageAfter(1);
    document.commit();
    return path;
}

int backupsTestPages(const QString &path)
{
    zt::ScrivoFileCache cache;
    return cache.initFromFile(path) ? cache.pageCount() : -1;
}

// Answers the message boxes; the progress dialog of a copy runs to its end.
std::unique_ptr<ModalAnswerer> backupsTestAnswer(int button)
{
    auto answerer = std::make_unique<ModalAnswerer>([button](QWidget *modal) {
        if (qobject_cast<QMessageBox *>(modal))
            zt::test::clickButton(button)(modal);
    });
    answerer->setRepeat(true);
    return answerer;
}

QString backupsTestToday()
{
    return zt::backupDayName(QDate::currentDate());
}

} // namespace

class TestMainWindowBackups : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    ScrivoFile *open(const QString &path)
    {
        QString p = path;
        return zt::test::openFile(window.get(), p) ? zt::currentDocument() : nullptr;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        TestEnv::writeIni("[ztcfg]\r\n");
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
        TestEnv::writeIni("[ztcfg]\r\n");
    }

    // With nothing unsaved the confirming quit asks only whether to end; No keeps
    // everything and clears the quitting flag.
    void quitWithNothingUnsaved()
    {
        ScrivoFile *document = open(backupsTestFile(QStringLiteral("quit-clean")));
        QVERIFY(document);
        {
            auto answer = backupsTestAnswer(QMessageBox::No);
            QVERIFY(!zt::test::quitApplication(window.get(), -1));
            QCOMPARE(answer->texts(), QStringList({QStringLiteral("Opravdu ukončit aplikaci\nQuorvane?")}));
            QCOMPARE(answer->titles(), QStringList({QStringLiteral("Ukončení aplikace")}));
        }
        QVERIFY(!zt::quittingApplication);
        QCOMPARE(zt::currentDocument(), document);
        // The close of the window asks nothing when nothing is unsaved.
        auto answer = backupsTestAnswer(QMessageBox::Yes);
        QVERIFY(zt::test::quitApplication(window.get(), 0));
        QCOMPARE(answer->answered(), 0);
        QVERIFY(!zt::currentDocument());
    }

    // With unsaved changes the save question comes; Cancel keeps the program and
    // the changes, Yes writes them before the end.
    void quitWithUnsavedChanges()
    {
        const QString path = backupsTestFile(QStringLiteral("quit-changed"));
        ScrivoFile *document = open(path);
        QVERIFY(document->insertPageAfter(2) > 0);
        {
            auto answer = backupsTestAnswer(QMessageBox::Cancel);
            QVERIFY(!zt::test::quitApplication(window.get(), 0));
            QCOMPARE(answer->texts(), QStringList({QStringLiteral("Uložit změny v souboru %1?").arg(path)}));
        }
        QVERIFY(!zt::quittingApplication);
        QCOMPARE(zt::currentDocument(), document);
        QVERIFY(document->hasUnsavedChanges());
        QCOMPARE(backupsTestPages(path), 2);
        auto answer = backupsTestAnswer(QMessageBox::Yes);
        QVERIFY(zt::test::quitApplication(window.get(), 0));
        QCOMPARE(backupsTestPages(path), 3);
        // Changed and saved: the end of the program leaves today's copy.
        const QString copy = QFileInfo(path).absolutePath() + QStringLiteral("/bak/") + backupsTestToday()
            + QStringLiteral("/titul.zt");
        QCOMPARE(backupsTestPages(copy), 3);
    }

    // A backup only of a document changed and saved since it was opened, and not
    // when zt.ini switches backups off.
    void backupWhenClosed_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("backup");
        QTest::newRow("changed and saved") << QByteArray("[ztcfg]\r\n") << true << true;
        QTest::newRow("unchanged") << QByteArray("[ztcfg]\r\n") << false << false;
        QTest::newRow("switched off") << QByteArray("[ztcfg]\r\nbackup=0\r\n") << true << false;
    }
    void backupWhenClosed()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, change);
        QFETCH(bool, backup);
        TestEnv::writeIni(ini);
        const QString path = backupsTestFile(QStringLiteral("backup-close"));
        const QString other = backupsTestFile(QStringLiteral("backup-other"), QStringLiteral("jiny.zt"));
        ScrivoFile *document = open(path);
        if (change) {
            QVERIFY(document->insertPageAfter(2) > 0);
            QVERIFY(document->save());
        }
        QVERIFY(open(other));
        const QString bak = QFileInfo(path).absolutePath() + QStringLiteral("/bak");
        QCOMPARE(QFileInfo(bak + QLatin1Char('/') + backupsTestToday() + QStringLiteral("/titul.zt")).isFile(),
                 backup);
    }

    // The list shows every copy of an eight-digit day folder, newest first; a
    // double click puts the chosen copy in place of the open document's file and
    // opens it, unsaved changes gone.
    void restoreFromTheList()
    {
        const QString path = backupsTestFile(QStringLiteral("restore"));
        const QString bak = QFileInfo(path).absolutePath() + QStringLiteral("/bak");
        for (const char *day : {"20261101", "20261202", "2026120", "2026120x"})
            QVERIFY(QDir().mkpath(bak + QLatin1Char('/') + QLatin1String(day)));
        QVERIFY(QFile::copy(path, bak + QStringLiteral("/20261101/titul.zt")));
        QVERIFY(QFile::copy(path, bak + QStringLiteral("/2026120/titul.zt")));
        ScrivoFile *document = open(path);
        QVERIFY(document->insertPageAfter(2) > 0);
        QVERIFY(document->save());
        QVERIFY(QFile::copy(path, bak + QStringLiteral("/20261202/titul.zt")));
        QVERIFY(document->insertPageAfter(3) > 0);
        QCOMPARE(zt::AutoBackup::backupDateText(QStringLiteral("20261202/titul.zt")), QStringLiteral("02.12.2026"));

        zt::AutoBackup dialog;
        QTableWidget *table = dialog.table();
        QCOMPARE(table->rowCount(), 2);
        const QString sep = QDir::separator();
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("20261202") + sep + QStringLiteral("titul.zt"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("02.12.2026"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("20261101") + sep + QStringLiteral("titul.zt"));
        {
            auto answer = backupsTestAnswer(QMessageBox::Cancel);
            dialog.on_tableWidget_cellDoubleClicked(1, 1);
            QCOMPARE(answer->titles(), QStringList({QStringLiteral("Návrat ke starší verzi dokumentu")}));
        }
        QCOMPARE(zt::currentDocument(), document);
        QCOMPARE(document->pageCount(), 4);
        auto answer = backupsTestAnswer(QMessageBox::Yes);
        dialog.on_tableWidget_cellDoubleClicked(1, 0);
        QCOMPARE(answer->texts().value(0),
                 QStringLiteral("Skutečně chcete aktuální soubor nahradit souborem %1?\nAktuální soubor bude navždy "
                                "ztracen!")
                     .arg(QStringLiteral("20261101") + sep + QStringLiteral("titul.zt")));
        QVERIFY(zt::currentDocument());
        QCOMPARE(zt::currentDocument()->fileName(), path);
        QCOMPARE(zt::currentDocument()->pageCount(), 2);
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());
        QCOMPARE(backupsTestPages(path), 2);
        // The replaced file went once the restored one had opened.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*obnov*")}, QDir::Files), QStringList());
    }

    // Shown and resized, the entry takes two thirds of the list's width and
    // its date one third, the width divided by 3 in whole pixels.
    void listColumnsShareTheWidth()
    {
        const QString path = backupsTestFile(QStringLiteral("columns"), QStringLiteral("ucebnice-dejepis.zt"));
        const QString bak = QFileInfo(path).absolutePath() + QStringLiteral("/bak");
        for (const char *day : {"20261101", "20261202"}) {
            QVERIFY(QDir().mkpath(bak + QLatin1Char('/') + QLatin1String(day)));
            QVERIFY(QFile::copy(path, bak + QLatin1Char('/') + QLatin1String(day) + QStringLiteral("/ucebnice-dejepis.zt")));
        }
        QVERIFY(open(path));
        zt::AutoBackup dialog(window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget *table = dialog.table();
        for (int width : {0, 640, 301}) {
            if (width > 0)
                dialog.resize(width, 480);
            QTRY_COMPARE(dialog.width(), width > 0 ? width : 480);
            const int third = table->contentsRect().width() / 3;
            QVERIFY(third > 50);
            QCOMPARE(table->columnWidth(0), third * 2);
            QCOMPARE(table->columnWidth(1), third);
        }
    }

    // A backup is looked at before the document is let go: one that is no
    // sound document is refused with the store's reason, and the document stays
    // open with its unsaved work and its file untouched. A sound backup that
    // does not open (no pages) puts the replaced file back. No copy of the
    // replaced file is left beside it either way.
    void restoreChecksTheBackupFirst_data()
    {
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("says");
        QTest::newRow("not a database") << "garbage" << "není dokument ZT nebo je poškozený";
        QTest::newRow("a page overwritten") << "spoilt" << "je poškozený";
        QTest::newRow("sound, but without pages") << "no pages" << "se nepodařilo otevřít";
    }
    void restoreChecksTheBackupFirst()
    {
        QFETCH(QString, backup);
        QFETCH(QString, says);
        const QString path = backupsTestFile(QStringLiteral("restore-check"));
        const QString day = QFileInfo(path).absolutePath() + QStringLiteral("/bak/20261202");
        QVERIFY(QDir().mkpath(day));
        const QString copy = day + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(path, copy));
        if (backup == QLatin1String("no pages")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("emptied"));
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("delete from pages")));
            db.close();
        } else if (backup == QLatin1String("garbage")) {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        } else {
            QVERIFY(zt::test::spoilTablePage(copy, QStringLiteral("items")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("emptied"));
        ScrivoFile *document = open(path);
        QVERIFY(document->insertPageAfter(2) > 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        auto answer = backupsTestAnswer(QMessageBox::Ok);
        QVERIFY(!zt::test::panels(window.get()).restoreBackup(copy, window.get()));
        // (The copy's progress dialog comes before the message of a backup that was copied.)
        const int message = answer->titles().indexOf(QStringLiteral("Chyba při obnovování zálohy"));
        QVERIFY2(message >= 0, qPrintable(answer->titles().join(QLatin1Char('|'))));
        QVERIFY2(answer->texts().value(message).contains(says), qPrintable(answer->texts().value(message)));
        QVERIFY(zt::currentDocument());
        QCOMPARE(zt::currentDocument()->fileName(), path);
        if (backup != QLatin1String("no pages")) {
            // Refused before anything was let go: the unsaved page is still there.
            QCOMPARE(zt::currentDocument(), document);
            QCOMPARE(document->pageCount(), 3);
            QVERIFY(document->hasUnsavedChanges());
        } else {
            QCOMPARE(zt::currentDocument()->pageCount(), 2);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*obnov*")}, QDir::Files), QStringList());
    }

    // An XML page import that ended midway left the state before it beside a
    // document that has lost pages: the open offers the newest such copy; Yes
    // puts it in place (and it goes), No opens the document as it is and keeps
    // the copy. A copy with no more pages than the document is not offered.
    void unfinishedImportIsOfferedAtOpen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("copyPages");
        QTest::addColumn<int>("pagesAfter");
        QTest::addColumn<bool>("copyStays");
        QTest::newRow("taken") << int(QMessageBox::Yes) << 4 << 4 << false;
        QTest::newRow("declined") << int(QMessageBox::No) << 4 << 2 << true;
        QTest::newRow("as many pages") << -1 << 2 << 2 << true;
    }
    void unfinishedImportIsOfferedAtOpen()
    {
        QFETCH(int, answer);
        QFETCH(int, copyPages);
        QFETCH(int, pagesAfter);
        QFETCH(bool, copyStays);
        const QString path = backupsTestFile(QStringLiteral("preimport-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QString folder = QFileInfo(path).absolutePath();
        const QString copy = folder + QStringLiteral("/titul.pred-importem-20261201-101500.zt");
        const QString older = folder + QStringLiteral("/titul.pred-importem-20261130-090000.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Před importem");
            ScrivoFile before(copy, record);
            for (int page = 1; page < copyPages; ++page)
                before.insertPageAfter(page);
            QVERIFY(before.commit());
        }
        {
            // An older copy with still more pages is not the one offered.
            zt::DocumentRecord record;
            ScrivoFile before(older, record);
            for (int page = 1; page < 6; ++page)
                before.insertPageAfter(page);
            QVERIFY(before.commit());
        }
        zt::setCurrentDocument(nullptr);
        QCOMPARE(zt::preImportCopyToOffer(path), copyPages > 2 ? copy : QString());
        auto answerer = backupsTestAnswer(answer < 0 ? QMessageBox::Yes : answer);
        QVERIFY(open(path));
        if (answer < 0) {
            QCOMPARE(answerer->titles(), QStringList());
        } else {
            QCOMPARE(answerer->titles().value(0), QStringLiteral("Nedokončený import"));
            QVERIFY2(answerer->texts().value(0).endsWith(QStringLiteral("Otevřít stav před importem?")),
                     qPrintable(answerer->texts().value(0)));
            QVERIFY(answerer->texts().value(0).contains(QDir::toNativeSeparators(copy)));
        }
        QVERIFY(zt::currentDocument());
        QCOMPARE(zt::currentDocument()->fileName(), path);
        QCOMPARE(zt::currentDocument()->pageCount(), pagesAfter);
        QCOMPARE(backupsTestPages(path), pagesAfter);
        QCOMPARE(QFileInfo::exists(copy), copyStays);
        QVERIFY(QFileInfo::exists(older));
    }

    // "Zahodit neuložené...": No keeps the changes, Yes throws them away.
    void discardUnsavedChanges()
    {
        const QString path = backupsTestFile(QStringLiteral("discard"));
        ScrivoFile *document = open(path);
        QVERIFY(document->insertPageAfter(2) > 0);
        {
            auto answer = backupsTestAnswer(QMessageBox::No);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionRestore_triggered"));
            QCOMPARE(answer->texts(), QStringList({QStringLiteral("Opravdu zahodit neuložené změny?")}));
            QCOMPARE(answer->titles(), QStringList({QStringLiteral("Obnova ze souboru")}));
        }
        QCOMPARE(document->pageCount(), 3);
        auto answer = backupsTestAnswer(QMessageBox::Yes);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionRestore_triggered"));
        QCOMPARE(zt::currentDocument()->pageCount(), 2);
        QVERIFY(!zt::currentDocument()->hasUnsavedChanges());
    }
};

ZT_TEST_MAIN(TestMainWindowBackups)
#include "tst_mainwindowbackups.moc"
