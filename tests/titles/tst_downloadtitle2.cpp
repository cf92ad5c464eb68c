// The dialog "Stáhnout titul" against nginx as the document server: the list
// fetched directly or through the stored copy, the sizes on the two choices,
// the video box, the presets of pupils and teachers, a title on disk with
// everything present or without its own database chosen, the free-space
// fallback, a proxy page and an oversized list in place of the list, and the
// home-folder proposal after a local write error.

#include "support/emptydocument.h"
#include "support/messageboxrecorder.h"
#include "support/nginxserver.h"
#include "support/recordingtitleindexhost.h"
#include "support/smallfiles.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/info/titledownloadparams.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The list of a title with a 3 MB database, a base file, a full-title file of
// 20 MB and, unless left out, a video of 500 MB.
QByteArray downloadtitle2List(const QString &title, bool videos = true)
{
    QByteArray body = title.toUtf8() + '/' + title.toUtf8() + ".zt x/3000k\n"
                      + "index.png 1000 0123456789abcdef0123456789abcdef\n"
                      + "kap1.png 20000000 0123456789abcdef0123456789abcdef\n";
    if (videos)
        body += "video.webm 500000000 0123456789abcdef0123456789abcdef\n";
    return body;
}

// The dialog's result code (its result() is the files list).
int code(const QDialog &dialog)
{
    return dialog.result();
}

struct DownloadTitle2Widgets {
    explicit DownloadTitle2Widgets(DownloadTitle2 &dialog)
        : cbTitle(dialog.findChild<QCheckBox *>(QStringLiteral("cbTitle"))),
          cbAssoc(dialog.findChild<QCheckBox *>(QStringLiteral("cbAssoc"))),
          cbVideo(dialog.findChild<QCheckBox *>(QStringLiteral("cbVideo"))),
          labelTitle(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))),
          downloadBase(dialog.findChild<QRadioButton *>(QStringLiteral("downloadBase"))),
          downloadAll(dialog.findChild<QRadioButton *>(QStringLiteral("downloadAll"))),
          butDownload(dialog.findChild<QPushButton *>(QStringLiteral("butDownload")))
    {
    }
    QCheckBox *cbTitle;
    QCheckBox *cbAssoc;
    QCheckBox *cbVideo;
    QLabel *labelTitle;
    QRadioButton *downloadBase;
    QRadioButton *downloadAll;
    QPushButton *butDownload;
};

} // namespace

class TestDownloadTitle2 : public QObject {
    Q_OBJECT

    QString m_www;
    QString m_documents;
    std::unique_ptr<NginxServer> m_nginx;

    QString serverPath(const QString &title) const { return QStringLiteral("/documents/%1/%1.files").arg(title); }
    void serve(const QString &title, const QByteArray &body) { writeSmallFile(m_www + serverPath(title), body); }
    int listRequests(const QString &title) const { return m_nginx->requestsFor(serverPath(title)).size(); }
    // The title's database in the data documents folder, with the named files
    // beside it.
    void install(const QString &title, const QStringList &files)
    {
        const QString folder = m_documents + title + QLatin1Char('/');
        QDir().mkpath(folder);
        writeEmptyDocument(folder + title + QStringLiteral(".zt"), title);
        for (const QString &file : files)
            writeSmallFile(folder + file, "x");
    }
    // Shows the dialog and waits until it has gathered (or failed and closed).
    static void gather(DownloadTitle2 &dialog)
    {
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.windowTitle() == QStringLiteral("Stáhnout titul")
                                     || dialog.windowTitle().endsWith(QStringLiteral(" (chyba)")),
                                 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        m_documents = dataDocumentsPath();
        initSettings();
        prefs().setFlag(PrefCreateItemInHome, false);
    }

    void cleanup() { DownloadTitle2::setFreeDiskBytesForTest({}); }

    // Not on disk and unknown to the catalogue: the list comes straight from
    // the server, the window says it is loading until then, and the choices
    // show the sizes without a remainder, since nothing is on disk yet.
    void fetchesTheListOfAnUnknownTitle()
    {
        serve(QStringLiteral("nova"), downloadtitle2List(QStringLiteral("nova")));
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("nova/nova.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul (načítá se...)"));
        QVERIFY(!ui.butDownload->isEnabled());
        QCOMPARE(ui.labelTitle->text(), QStringLiteral("Nestaženo"));
        gather(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul"));
        QCOMPARE(listRequests(QStringLiteral("nova")), 1);
        QCOMPARE(ui.downloadBase->text(), QStringLiteral("Základ titulu  3 MB"));
        QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  523 MB"));
        QCOMPARE(ui.butDownload->text(), QStringLiteral("Stáhnout"));
        QVERIFY(ui.butDownload->isEnabled());
        QVERIFY(ui.cbAssoc->isHidden());
        QVERIFY(!ui.cbTitle->isEnabled());

        // Enough room: the whole title with its videos is accepted.
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        ui.butDownload->click();
        QCOMPARE(code(dialog), int(QDialog::Accepted));
        QVERIFY(!dialog.baseChosen());
        const TitleFilesInfo result = dialog.result();
        QCOMPARE(result.databasePath, QByteArray("nova/nova.zt"));
        QCOMPARE(result.databaseSize, qint64(3000000));
        QCOMPARE(result.entries.size(), 3);
        QVERIFY(!result.inHome);
    }

    // A title whose record the catalogue gave asks the server for nothing.
    void takesTheSizesOfTheCatalogue()
    {
        registerTitleDownloadParams(QStringLiteral("Katalog"), QString(),
                                    QStringLiteral("3000000:500:1000:20000000:0"), QString());
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("katalog/katalog.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul"));
        QCOMPARE(listRequests(QStringLiteral("katalog")), 0);
        QCOMPARE(ui.downloadBase->text(), QStringLiteral("Základ titulu  3 MB"));
        QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  23 MB"));
    }

    void presetsByTheUser_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::newRow("teacher") << false;
        QTest::newRow("pupil") << true;
    }
    void presetsByTheUser()
    {
        QFETCH(bool, pupil);
        RecordingTitleIndexHost host;
        host.studentUser = pupil;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("nova/nova.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        QCOMPARE(ui.downloadBase->isChecked(), pupil);
        QCOMPARE(ui.downloadAll->isChecked(), !pupil);
        QCOMPARE(ui.cbVideo->isChecked(), !pupil);
        QCOMPARE(ui.cbVideo->isEnabled(), !pupil);
        QCOMPARE(dialog.baseChosen(), pupil);
    }

    // The video box follows the choice: the base turns it off, the full title
    // gives it back as the user left it; without videos the full title holds
    // them all and the box is checked and fixed.
    void videoBoxFollowsTheChoice()
    {
        serve(QStringLiteral("bezvidei"), downloadtitle2List(QStringLiteral("bezvidei"), false));
        RecordingTitleIndexHost host;
        {
            DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("nova/nova.zt"), false);
            DownloadTitle2Widgets ui(dialog);
            gather(dialog);
            ui.cbVideo->click();
            QVERIFY(!ui.cbVideo->isChecked());
            QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  23 MB"));
            ui.downloadBase->click();
            QVERIFY(!ui.cbVideo->isChecked());
            QVERIFY(!ui.cbVideo->isEnabled());
            ui.downloadAll->click();
            QVERIFY(!ui.cbVideo->isChecked());
            QVERIFY(ui.cbVideo->isEnabled());
            ui.cbVideo->click();
            ui.downloadBase->click();
            ui.downloadAll->click();
            QVERIFY(ui.cbVideo->isChecked());
            QVERIFY(ui.cbVideo->isEnabled());
            QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  523 MB"));
        }
        host.studentUser = true;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("bezvidei/bezvidei.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QVERIFY(!ui.cbVideo->isChecked());
        ui.downloadAll->click();
        QVERIFY(ui.cbVideo->isChecked());
        QVERIFY(!ui.cbVideo->isEnabled());
        ui.downloadBase->click();
        QVERIFY(!ui.cbVideo->isChecked());
        ui.downloadAll->click();
        QVERIFY(ui.cbVideo->isChecked());
        QVERIFY(!ui.cbVideo->isEnabled());
    }

    // A title on disk: its stored list is fetched through the shared list
    // download, the files present count as done.
    void titleOnDiskShowsWhatRemains()
    {
        install(QStringLiteral("castecne"), {QStringLiteral("index.png")});
        serve(QStringLiteral("castecne"), downloadtitle2List(QStringLiteral("castecne")));
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("castecne/castecne.zt"), true);
        DownloadTitle2Widgets ui(dialog);
        QVERIFY(ui.cbTitle->isEnabled());
        QVERIFY(ui.labelTitle->text().isEmpty());
        gather(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul"));
        QVERIFY(QFileInfo::exists(m_documents + QStringLiteral("castecne/castecne.files")));
        QCOMPARE(ui.downloadBase->text(), QStringLiteral("Základ titulu  3 MB  (staženo kompletně)"));
        QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  523 MB  (zbývá stáhnout 520 MB)"));
        QCOMPARE(ui.labelTitle->text(), QStringLiteral("Staženo částečně"));
        QCOMPARE(ui.butDownload->text(), QStringLiteral("Stáhnout"));
        ui.downloadBase->click();
        QCOMPARE(ui.butDownload->text(), QStringLiteral("OK"));
        QCOMPARE(ui.labelTitle->text(), QStringLiteral("Staženo"));
        ui.downloadAll->click();

        // Without the title itself nothing of it is fetched.
        ui.cbTitle->click();
        QCOMPARE(ui.butDownload->text(), QStringLiteral("OK"));
        dialog.setResult(-5);
        ui.butDownload->click();
        QCOMPARE(code(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result().databaseSize, qint64(0));
        QVERIFY(dialog.result().entries.isEmpty());
        QVERIFY(dialog.result().workbooks.isEmpty());
    }

    void titleOnDiskComplete()
    {
        install(QStringLiteral("komplet"),
                {QStringLiteral("index.png"), QStringLiteral("kap1.png"), QStringLiteral("video.webm")});
        serve(QStringLiteral("komplet"), downloadtitle2List(QStringLiteral("komplet")));
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("komplet/komplet.zt"), true);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QCOMPARE(ui.labelTitle->text(), QStringLiteral("Staženo kompletně"));
        QCOMPARE(ui.butDownload->text(), QStringLiteral("OK"));
        QCOMPARE(ui.downloadAll->text(), QStringLiteral("Plnou verzi titulu  523 MB  (staženo kompletně)"));
        dialog.setResult(-5);
        ui.butDownload->click();
        QCOMPARE(code(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // Too little room for the whole title but enough for its base: the user is
    // offered the base, and Yes limits the list to it.
    void lowSpaceOffersTheBase()
    {
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("nova/nova.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QStringList asked;
        DownloadTitle2::setFreeDiskBytesForTest([&asked](const QString &folder) {
            asked << folder;
            return qint64(10000000);
        });
        MessageBoxRecorder boxes;
        ui.butDownload->click();
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Málo místa")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Na disku je málo místa.\nStáhnout jen základ?")});
        QCOMPARE(asked, QStringList{m_documents});
        QCOMPARE(code(dialog), int(QDialog::Accepted));
        const TitleFilesInfo result = dialog.result();
        QCOMPARE(result.databaseSize, qint64(3000000));
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(result.entries.at(0).path, QByteArray("index.png"));
    }

    void lowSpaceForEverything()
    {
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("nova/nova.zt"), false);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1000); });
        MessageBoxRecorder boxes;
        dialog.setResult(-5);
        ui.butDownload->click();
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Na disku je málo místa.")});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Málo místa")});
        QCOMPARE(code(dialog), -5);
        QVERIFY(dialog.isVisible());
    }

    void freeDiskBytesOfARealFolder()
    {
        const QString missing = TestEnv::freshDir(QStringLiteral("volume")) + QStringLiteral("/a/b");
        QVERIFY(freeDiskBytes(missing) > 0);
        QVERIFY(QFileInfo(missing).isDir());
    }

    // What the server sends in place of the list fails the dialog with its
    // message: a proxy's page, shown with a link to it, or a list too large to
    // be held.
    void brokenListFailsTheDialog_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("proxy page") << QStringLiteral("proxy")
                                    << QStringLiteral("Místo informací o titulu se načetl neznámý html soubor. "
                                                      "Prosím prověřte konfiguraci firewallu/proxy.");
        QTest::newRow("too large") << QStringLiteral("velky")
                                   << QStringLiteral("Soubor s informacemi o titulu je příliš velký.");
    }
    void brokenListFailsTheDialog()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        if (title == QLatin1String("proxy")) {
            serve(title, "<html><head><title>Proxy</title></head><body>Přihlaste se.</body></html>\n");
        } else {
            // A sparse file just above the cap: its length alone refuses it.
            serve(title, downloadtitle2List(title));
            QFile file(m_www + serverPath(title));
            QVERIFY(file.resize(200000001));
        }
        RecordingTitleIndexHost host;
        MessageBoxRecorder boxes;
        DownloadTitle2 dialog(false, true, nullptr, title + QLatin1Char('/') + title + QStringLiteral(".zt"), false);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul (chyba)"));
        QTRY_COMPARE(boxes.texts, QStringList{text});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba")});
        QVERIFY(!dialog.isVisible());
        QVERIFY(!ui.butDownload->isEnabled());
        QCOMPARE(code(dialog), int(QDialog::Rejected));
    }

    // The stored list cannot be written (its temporary folder cannot be made):
    // the list is fetched directly, and confirming proposes creation in the home
    // folder unless the flag is locked.
    void writeErrorProposesTheHomeFolder_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("unlocked") << false;
        QTest::newRow("locked") << true;
    }
    void writeErrorProposesTheHomeFolder()
    {
        QFETCH(bool, locked);
        const QString title = locked ? QStringLiteral("zamceno") : QStringLiteral("domov");
        install(title, {});
        serve(title, downloadtitle2List(title));
        const QString blocker = m_documents + QStringLiteral("temp");
        QDir(blocker).removeRecursively();
        writeSmallFile(blocker, "not a folder");
        prefs().setFlag(PrefCreateItemInHome, false);
        prefs().flagLocked.set(PrefCreateItemInHome, locked);
        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, title + QLatin1Char('/') + title + QStringLiteral(".zt"), true);
        DownloadTitle2Widgets ui(dialog);
        gather(dialog);
        QFile::remove(blocker);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul"));
        QCOMPARE(listRequests(title), 1);
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        MessageBoxRecorder boxes;
        dialog.setResult(-5);
        ui.butDownload->click();
        prefs().flagLocked.set(PrefCreateItemInHome, false);
        if (locked) {
            QVERIFY(boxes.titles.isEmpty());
            QCOMPARE(code(dialog), int(QDialog::Accepted));
            QVERIFY(!prefs().flag(PrefCreateItemInHome));
            return;
        }
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Tvorba do domovské složky")});
        QVERIFY(boxes.texts.value(0).endsWith(QStringLiteral("\n\nZapnout tvorbu do domovské složky?")));
        QVERIFY(boxes.texts.value(0).size() > 40);
        QVERIFY(prefs().flag(PrefCreateItemInHome));
        QCOMPARE(code(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        prefs().setFlag(PrefCreateItemInHome, false);
    }
};

ZT_TEST_MAIN(TestDownloadTitle2)
#include "tst_downloadtitle2.moc"
