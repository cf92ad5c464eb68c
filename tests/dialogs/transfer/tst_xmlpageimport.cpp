// The import of an XML page file into the open document: replacing its
// content, adding pages after its last one, filling only letter coordinates,
// page rasters and their options, attribute and picture checks, the page
// folder names, and the failures that take back every row and file of the
// run and nothing else.

#include "support/filetree.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/transfer/importxmldialog.h"
#include "dialogs/transfer/xmlpageimport.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// What the document holds, as one text to compare before and after.
QString xmlImportSnapshot()
{
    QStringList out;
    for (const char *sql :
         {"select group_concat(id || ':' || ord, ',') from (select * from pages order by id)",
          "select group_concat(id || ':' || pg_id || ':' || type || ':' || ifnull(src, '') || ':' || left || ':' || top, ',') "
          "from (select * from items order by id)",
          "select group_concat(pg_id || ':' || ifnull(letters, '') || ':' || ifnull(coords, ''), ',') "
          "from (select * from letter_coords order by id)",
          "select name || ':' || width || ':' || height from documents"})
        out << documentValue(QString::fromLatin1(sql)).toString();
    return out.join(QLatin1Char('\n'));
}

void writePicture(const QString &path, int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// The options the test ticks in the dialog, as a user would.
struct XmlImportOptions {
    bool append = false;
    bool justFullPages = false;
    bool backgrounds = true;
    bool letterCoords = true;
    bool fill = false;
    int skipBegin = 0;
    int skipEnd = 0;
    int xmlSkip = 0;
};

} // namespace

class TestXmlPageImport : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    QString m_media;   // the document's folder, with "/"
    QString m_source;  // the XML file's folder, with "/"
    int m_saveQuestions = 0;

    QString writeXml(const QByteArray &body)
    {
        const QString path = m_source + QStringLiteral("kniha.xml");
        QFile::remove(path);
        if (!zt::test::writeTreeFile(path, body))
            return QString();
        return path;
    }

    // The state as the window makes it, with the dialogs answered.
    void prepare(zt::XmlPageImport &state, const QString &xml, const XmlImportOptions &options)
    {
        state.chooseFile = [xml] { return xml; };
        state.runOptions = [options](zt::ImportXMLDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbAppend"))->setChecked(options.append);
            dialog.findChild<QCheckBox *>(QStringLiteral("cbJustFullPages"))->setChecked(options.justFullPages);
            dialog.findChild<QCheckBox *>(QStringLiteral("cbIncludePgBg"))->setChecked(options.backgrounds);
            dialog.findChild<QCheckBox *>(QStringLiteral("cbIncludeLetterCoords"))->setChecked(options.letterCoords);
            QCheckBox *fill = dialog.findChild<QCheckBox *>(QStringLiteral("cbOnlyLetterCoords"));
            fill->setChecked(options.fill);
            if (options.fill && !fill->isChecked())
                return false;
            dialog.findChild<QSpinBox *>(QStringLiteral("skipBegin"))->setValue(options.skipBegin);
            dialog.findChild<QSpinBox *>(QStringLiteral("skipEnd"))->setValue(options.skipEnd);
            dialog.findChild<QSpinBox *>(QStringLiteral("xmlSkipBegin"))->setValue(options.xmlSkip);
            return true;
        };
        state.prescanQuestions.askTilde = [](const QString &, const QString &) { return QMessageBox::Cancel; };
        state.prescanQuestions.reviewCorrections = [](zt::ImportXMLCorrections &) { return true; };
        state.askSaveChanges = [this] {
            ++m_saveQuestions;
            return 1;
        };
    }

    QString runImport(const QString &xml, const XmlImportOptions &options = XmlImportOptions())
    {
        zt::XmlPageImport state;
        prepare(state, xml, options);
        return zt::importXmlPages(state);
    }

    // Pages up to `count` by ord.
    void addPages(int count)
    {
        while (zt::ScrivoFile::allPages().size() < count)
            QVERIFY(m_doc->insertPageAfter(zt::ScrivoFile::allPages().size()) > 0);
    }

    int pageAt(int ord) { return zt::ScrivoFile::pageIdAtOrd(ord); }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("xml-dst"), QStringLiteral("titul"));
        zt::setCurrentDocument(m_doc.get());
        m_media = QFileInfo(m_doc->fileName()).absolutePath() + QLatin1Char('/');
        zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        m_source = TestEnv::freshDir(QStringLiteral("xml-src")) + QLatin1Char('/');
        m_saveQuestions = 0;
    }
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void pageFolderNames_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("folder");
        QTest::newRow("7") << 7 << "images/pg0007";
        QTest::newRow("42") << 42 << "images/pg0042";
        QTest::newRow("512") << 512 << "images/pg0512";
        QTest::newRow("1234") << 1234 << "images/pg1234";
        QTest::newRow("12345") << 12345 << "images/pg12345";
    }
    void pageFolderNames()
    {
        QFETCH(int, counter);
        QFETCH(QString, folder);
        zt::XmlPageImport state;
        state.documentDir = QStringLiteral("/doc");
        state.imagesFolderName = zt::imagesDirName();
        state.pageCounter = counter;
        zt::setXmlPageFolders(state);
        QCOMPARE(state.pageFolder, folder);
        QCOMPARE(state.pageFolderPath, QStringLiteral("/doc/") + folder);
    }

    void replaceFillsTheResetPageThenInserts()
    {
        addPages(3);
        QVERIFY(documentExec(QStringLiteral("update documents set name = ''")));
        m_doc->reloadDocumentRecord();
        QVERIFY(m_doc->save());
        writePicture(m_source + QStringLiteral("text 1.png"), 40, 20);
        writePicture(m_source + QStringLiteral("obr.png"), 60, 50);
        const QString xml = writeXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<document width="1024" height="768">
 <page>
  <object type="text" left="10" top="20" width="300" height="40" image="text 1.png">Ahoj <b>světe</b> A&amp;B<br/></object>
  <object type="image" left="5" top="6" width="60" height="50" file="obr.png"/>
 </page>
 <page>
  <object type="image" left="1" top="2" width="60" height="50" file="Obr.PNG"/>
  <search><letters>ab cd</letters><coords>1,1;2,2;3,3;4,4</coords></search>
 </page>
</document>
)");
        QCOMPARE(runImport(xml), QString());
        QCOMPARE(m_saveQuestions, 1);
        QCOMPARE(documentValue(QStringLiteral("select name || ':' || width || ':' || height || ':' || txt2img from documents")).toString(),
                 QStringLiteral("New imported file:1024:768:1"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 2);
        const int p1 = pageAt(1);
        const int p2 = pageAt(2);
        QCOMPARE(documentValue(QStringLiteral("select group_concat(type || '|' || src || '|' || ifnull(prev_img, '') || '|' || layer || '|' || left || ',' || top || ',' || width || ',' || height, ';') "
                                              "from (select * from items where pg_id = %1 order by id)").arg(p1)).toString(),
                 QStringLiteral("text|Ahoj <b>světe</b> A&amp;B<br />|images/pg0001/text_1.png|0|10,20,300,40;"
                                "image|images/pg0001/obr.png|N|0|5,6,60,50"));
        // ("N": the store's mark of a picture without a preview.)
        // Another letter case of the name finds the picture; it keeps the name written.
        QCOMPARE(documentValue(QStringLiteral("select src from items where pg_id = %1").arg(p2)).toString(),
                 QStringLiteral("images/pg0002/Obr.PNG"));
        QCOMPARE(documentValue(QStringLiteral("select letters || '|' || coords from letter_coords where pg_id = %1").arg(p2)).toString(),
                 QStringLiteral("ab cd|1,1;2,2;3,3;4,4"));
        QCOMPARE(zt::test::filesBelow(m_media + QStringLiteral("images")),
                 (QStringList{"pg0001/obr.png", "pg0001/text_1.png", "pg0002/Obr.PNG"}));
        // Saved, and the copy kept for the replace is gone.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(QDir(m_media).entryList({QStringLiteral("*pred-importem*")}, QDir::Files), QStringList());
    }

    void appendStartsAfterTheLastPageInANewFolder_data()
    {
        QTest::addColumn<bool>("folderTaken");
        QTest::addColumn<QString>("folder");
        QTest::newRow("free") << false << "images/pg0013";
        QTest::newRow("taken by an older page") << true << "images/pg0014";
    }
    void appendStartsAfterTheLastPageInANewFolder()
    {
        QFETCH(bool, folderTaken);
        QFETCH(QString, folder);
        // Pages 1 to 5, the highest id 12.
        addPages(12);
        QVERIFY(documentExec(QStringLiteral("delete from pages where id between 3 and 9")));
        QVERIFY(documentExec(QStringLiteral("update pages set ord = (select count(*) from pages p where p.id <= pages.id)")));
        m_doc->reloadPageCache();
        QCOMPARE(documentValue(QStringLiteral("select max(ord) || ':' || max(id) from pages")).toString(), QStringLiteral("5:12"));
        if (folderTaken)
            QVERIFY(zt::test::writeTreeFile(m_media + QStringLiteral("images/pg0013/obr.png"), "older page"));
        writePicture(m_source + QStringLiteral("obr.png"), 30, 30);
        const QString xml = writeXml(R"(<document width="10" height="10"><page>
<object type="image" left="0" top="0" width="30" height="30" file="obr.png"/></page></document>)");
        XmlImportOptions options;
        options.append = true;
        QCOMPARE(runImport(xml, options), QString());
        QCOMPARE(m_saveQuestions, 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 6);
        QCOMPARE(documentValue(QStringLiteral("select i.src from items i join pages p on p.id = i.pg_id where p.ord = 6")).toString(),
                 folder + QStringLiteral("/obr.png"));
        // The document keeps its size.
        QCOMPARE(documentValue(QStringLiteral("select width from documents")).toInt(), 800);
        if (folderTaken)
            QCOMPARE(zt::test::readTreeFile(m_media + QStringLiteral("images/pg0013/obr.png")), QByteArray("older page"));
    }

    void appendOnADocumentWithoutPagesReplaces()
    {
        QVERIFY(documentExec(QStringLiteral("delete from pages")));
        m_doc->reloadPageCache();
        QVERIFY(m_doc->save());
        const QString xml = writeXml(R"(<document width="640" height="480"><page/><page/></document>)");
        XmlImportOptions options;
        options.append = true;
        QCOMPARE(runImport(xml, options), QString());
        QCOMPARE(m_saveQuestions, 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) || ':' || (select width from documents) from pages")).toString(),
                 QStringLiteral("2:640"));
    }

    void fillModeStoresOnlyLetterCoordinates()
    {
        addPages(5);
        for (int ord = 1; ord <= 5; ++ord)
            QVERIFY(m_doc->setLetterCoords(QStringLiteral("x"), QStringLiteral("9,9"), pageAt(ord)) > 0);
        const int itemsBefore = documentValue(QStringLiteral("select count(*) from items")).toInt();
        writePicture(m_source + QStringLiteral("obr.png"), 30, 30);
        QByteArray body = "<document width=\"800\" height=\"600\">";
        for (int n = 1; n <= 5; ++n)
            body += QStringLiteral("<page><object type=\"image\" left=\"0\" top=\"0\" width=\"9\" height=\"9\" file=\"obr.png\"/>"
                                   "<search><letters>p%1</letters><coords>%1,0;%1,1</coords></search></page>")
                        .arg(n)
                        .toUtf8();
        // Never read: filling stops after the fifth page element.
        body += "<page><search/><search/></page></document>";
        XmlImportOptions options;
        options.backgrounds = false;
        options.fill = true;
        options.skipBegin = 1;
        options.skipEnd = 1;
        options.xmlSkip = 2;
        QCOMPARE(runImport(writeXml(body), options), QString());
        QCOMPARE(m_saveQuestions, 0);
        QCOMPARE(documentValue(QStringLiteral("select group_concat(p.ord || '=' || l.letters || '|' || l.coords, ',') from "
                                              "(select * from letter_coords order by pg_id) l join pages p on p.id = l.pg_id")).toString(),
                 QStringLiteral("2=p3|3,0;3,1,3=p4|4,0;4,1,4=p5|5,0;5,1"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items")).toInt(), itemsBefore);
        QVERIFY(!QFileInfo::exists(m_media + QStringLiteral("images")));
    }

    void pageRastersAndSkippedObjects_data()
    {
        QTest::addColumn<bool>("backgrounds");
        QTest::addColumn<bool>("fullPages");
        QTest::addColumn<QString>("objects");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("letters");
        const QString background = QStringLiteral(
            R"(<object type="page-image" text="false" left="10.5" width="800" height="600" file="bg.png"/>)");
        const QString full =
            QStringLiteral(R"(<object type="page-image" left="3" top="4" width="800" height="600" file="full.png"/>)");
        const QString picture = QStringLiteral(R"(<object type="image" left="7" top="8" width="20" height="20" file="bg.png"/>)");
        const QString video = QStringLiteral(R"(<object type="video" left="x" file="missing.png"/>)");
        const QString search = QStringLiteral("<search><letters>ab</letters><coords>1,2;3,4</coords></search>");
        QTest::newRow("background kept") << true << false << background + video
                                         << "image|images/pg0002/bg.png|0,0|locked|deactivated" << "";
        QTest::newRow("background left out") << false << false << background + picture
                                             << "image|images/pg0002/bg.png|7,8||" << "";
        QTest::newRow("whole page skips the rest") << false << true << full + picture + search
                                                   << "image|images/pg0002/full.png|3,4|locked|deactivated" << "ab";
        QTest::newRow("whole page left out") << false << false << full + picture << "image|images/pg0002/bg.png|7,8||" << "";
    }
    void pageRastersAndSkippedObjects()
    {
        QFETCH(bool, backgrounds);
        QFETCH(bool, fullPages);
        QFETCH(QString, objects);
        QFETCH(QString, items);
        QFETCH(QString, letters);
        writePicture(m_source + QStringLiteral("bg.png"), 20, 20);
        writePicture(m_source + QStringLiteral("full.png"), 20, 20);
        const QString xml = writeXml("<document width=\"800\" height=\"600\"><page>" + objects.toUtf8() + "</page></document>");
        XmlImportOptions options;
        options.append = true;
        options.backgrounds = backgrounds;
        options.justFullPages = fullPages;
        QCOMPARE(runImport(xml, options), QString());
        const int page = pageAt(2);
        QCOMPARE(documentValue(QStringLiteral("select group_concat(type || '|' || src || '|' || left || ',' || top || '|' || "
                                              "case when ifnull(locked_by, '') <> '' then 'locked' else '' end || '|' || "
                                              "case when deactivated then 'deactivated' else '' end, ';') "
                                              "from (select * from items where pg_id = %1 order by id)").arg(page)).toString(),
                 items);
        QCOMPARE(documentValue(QStringLiteral("select ifnull(letters, '') from letter_coords where pg_id = %1").arg(page)).toString(),
                 letters);
    }

    void largePicturesGetAScaledCopy()
    {
        writePicture(m_source + QStringLiteral("velky.png"), 1600, 300);
        const QString xml = writeXml(R"(<document width="800" height="600"><page>
<object type="image" left="0" top="0" width="800" height="150" file="velky.png"/></page></document>)");
        XmlImportOptions options;
        options.append = true;
        QCOMPARE(runImport(xml, options), QString());
        QCOMPARE(documentValue(QStringLiteral("select src || '|' || highres_img from items where type = 'image'")).toString(),
                 QStringLiteral("images/pg0002/velky_800x150.png|images/pg0002/velky.png"));
    }

    // A failure anywhere takes the document back to where the import began,
    // unsaved work from before it included, and removes every file it made.
    void failuresLoseNothing_data()
    {
        QTest::addColumn<QString>("thirdPage");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing picture") << R"(<object type="image" left="0" top="0" width="9" height="9" file="chybi.png"/>)"
                                         << "Obrázek %1chybi.png neexistuje.";
        QTest::newRow("outside the folder") << R"(<object type="image" left="0" top="0" width="9" height="9" file="..\tajne.png"/>)"
                                            << "Obrázek %1../tajne.png neexistuje.";
        QTest::newRow("absolute path") << R"(<object type="image" left="0" top="0" width="9" height="9" file="/etc/hostname"/>)"
                                       << "Obrázek /etc/hostname neexistuje.";
        QTest::newRow("fraction in left") << R"(<object type="text" left="10.5" top="0" width="9" height="9">x</object>)"
                                          << "Atribut left tagu object chybí nebo je neplatný.";
        QTest::newRow("beyond the image limit") << R"(<object type="image" left="0" top="0" width="9" height="9" file="siroky.png"/>)"
                                                << "Obrázek %1siroky.png se nepodařilo načíst jako obrázek.";
        QTest::newRow("folder in the name") << R"(<object type="image" left="0" top="0" width="9" height="9" file="sub\obr.png"/>)"
                                            << "Obrázek %1sub/obr.png nelze zkopírovat.";
        QTest::newRow("two searches") << "<search/><search/>"
                                      << "Nesprávné XML na 239. znaku - řádek 3, sloupec 112: Stránka má víc tagů 'search'.";
        QTest::newRow("refused insert") << "refuse" << "Položku se nepodařilo vložit do dokumentu.";
        // A picture beside the file that is a link to a secret of the home folder.
        QTest::newRow("link out of the folder") << R"(<object type="image" left="0" top="0" width="9" height="9" file="odkaz.png"/>)"
                                                << "Obrázek %1odkaz.png neexistuje.";
        // Refused as it is read, long before anything would parse it as HTML
        // (the error names the place in the file first).
        QTest::newRow("100,000 nested elements")
            << QString(QStringLiteral(R"(<object type="text" left="0" top="0" width="9" height="9">)")
                       + QStringLiteral("<b>").repeated(100000) + QStringLiteral("x")
                       + QStringLiteral("</b>").repeated(100000) + QStringLiteral("</object>"))
            << "...Text objektu je příliš hluboko vnořený (více než 256 úrovní).";
    }
    void failuresLoseNothing()
    {
        QFETCH(QString, thirdPage);
        QFETCH(QString, error);
        addPages(2);
        QVERIFY(m_doc->save());
        // Work from before the import, not saved yet.
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) values(%1, 'rect', 1, 1, 5, 5, 112)")
                                 .arg(pageAt(1))));
        writePicture(m_source + QStringLiteral("obr.png"), 30, 30);
        writePicture(m_source + QStringLiteral("velky.png"), 1600, 1200);
        writePicture(m_source + QStringLiteral("siroky.png"), 6401, 2);
        writePicture(m_source + QStringLiteral("sub/obr.png"), 5, 5);
        QVERIFY(zt::test::writeTreeFile(TestEnv::root() + QStringLiteral("/tajne.png"), "secret"));
        QFile::remove(m_source + QStringLiteral("odkaz.png"));
        QVERIFY(QFile::link(TestEnv::root() + QStringLiteral("/tajne.png"), m_source + QStringLiteral("odkaz.png")));
        const bool refuse = thirdPage == QLatin1String("refuse");
        if (refuse) {
            thirdPage = QStringLiteral(R"(<object type="text" left="0" top="0" width="9" height="9">x</object>)");
            // Every item insert of the third page fails.
            QVERIFY(documentExec(QStringLiteral("create temp trigger xml_refuse before insert on items when new.type = 'text' "
                                                "begin select raise(abort, 'refused'); end")));
        }
        const QString xml = writeXml(("<document width=\"800\" height=\"600\">\n"
                                      "<page><object type=\"image\" left=\"0\" top=\"0\" width=\"9\" height=\"9\" file=\"velky.png\"/></page>\n"
                                      "<page><object type=\"image\" left=\"0\" top=\"0\" width=\"9\" height=\"9\" file=\"obr.png\"/></page><page>"
                                      + thirdPage + "</page>\n</document>\n")
                                         .toUtf8());
        const QString before = xmlImportSnapshot();
        const QStringList filesBefore = zt::test::filesBelow(m_media);
        XmlImportOptions options;
        options.append = true;
        {
            // The store names the failed write of the refused insert.
            zt::test::ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            answer.setRepeat(true);
            const QString result = runImport(xml, options);
            if (error.startsWith(QLatin1String("...")))
                QVERIFY2(result.endsWith(error.mid(3)), qPrintable(result));
            else
                QCOMPARE(result, error.contains(QLatin1String("%1")) ? error.arg(m_source) : error);
            QCOMPARE(answer.answered() > 0, refuse);
        }
        if (refuse)
            QVERIFY(documentExec(QStringLiteral("drop trigger xml_refuse")));
        QCOMPARE(xmlImportSnapshot(), before);
        QCOMPARE(zt::test::filesBelow(m_media), filesBefore);
        QVERIFY(!QFileInfo::exists(m_media + QStringLiteral("images")));
        QVERIFY(m_doc->unsavedChangeState() != 0);
        QCOMPARE(zt::test::readTreeFile(TestEnv::root() + QStringLiteral("/tajne.png")), QByteArray("secret"));
    }

    void failedReplaceBringsTheDocumentBack()
    {
        addPages(3);
        writePicture(m_media + QStringLiteral("images/pg0001/stare.png"), 5, 5);
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                            "values(%1, 'image', 1, 1, 5, 5, 112, 'images/pg0001/stare.png')").arg(pageAt(2))));
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("ab"), QStringLiteral("1,1;2,2"), pageAt(3)) > 0);
        QVERIFY(m_doc->save());
        const QString before = xmlImportSnapshot();
        const QStringList filesBefore = zt::test::filesBelow(m_media);
        writePicture(m_source + QStringLiteral("stare.png"), 30, 30, qRgb(0, 0, 255));
        const QString xml = writeXml(R"(<document width="1024" height="768">
<page><object type="image" left="0" top="0" width="9" height="9" file="stare.png"/></page>
<page><object type="image" left="0" top="0" width="9" height="9" file="chybi.png"/></page></document>)");
        QCOMPARE(runImport(xml), QStringLiteral("Obrázek %1chybi.png neexistuje.").arg(m_source));
        QCOMPARE(m_saveQuestions, 1);
        QVERIFY(m_doc && m_doc->isOpen());
        QCOMPARE(xmlImportSnapshot(), before);
        QCOMPARE(zt::test::filesBelow(m_media), filesBefore);
        // The older picture of the same folder name was not written over.
        QCOMPARE(QImage(m_media + QStringLiteral("images/pg0001/stare.png")).pixel(0, 0), qRgb(200, 30, 30));
    }

    // The replaced content lives in the document's unsaved work until its save:
    // a save refused for lack of room keeps the import unsaved, the file on
    // the disk keeps every page it had, and the copy from before stays beside.
    void replaceReachesTheFileOnlyWithItsSave()
    {
        addPages(3);
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                                            "select id, 'rect', 1, 1, 5, 5, 112, 'stará' from pages")));
        QVERIFY(m_doc->save());
        QByteArray body = "<document width=\"800\" height=\"600\">";
        for (int page = 0; page < 40; ++page)
            body += "<page><object type=\"text\" left=\"0\" top=\"0\" width=\"9\" height=\"9\">"
                    + QByteArray(4000, char('a' + page % 26)) + "</object></page>";
        body += "</document>";
        const QString xml = writeXml(body);
        QString result;
        {
            // Writes beyond the file's present size fail from here on.
            zt::test::FileSizeLimit limit(QFileInfo(m_doc->fileName()).size() + 4096);
            ModalAnswerer answer([](QWidget *modal) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            });
            answer.setRepeat(true);
            result = runImport(xml);
        }
        QCOMPARE(result, QStringLiteral("Dokument se po importu nepodařilo uložit, importované stránky zůstávají neuložené."));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 40);
        QVERIFY(m_doc->unsavedChangeState() != 0);
        {
            scrivofilefixture::OtherConnection other(m_doc->fileName());
            QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 3);
            QCOMPARE(other.value(QStringLiteral("select count(*) from items where name = 'stará'")).toInt(), 3);
        }
        QCOMPARE(QDir(m_media).entryList({QStringLiteral("*pred-importem*")}, QDir::Files).size(), 1);
        // With room again the save stores the import, and the copy goes.
        QVERIFY(m_doc->save());
        scrivofilefixture::OtherConnection other(m_doc->fileName(), QStringLiteral("after"));
        QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 40);
        QCOMPARE(QDir(m_media).entryList({QStringLiteral("*pred-importem*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void cancelledSaveQuestionChangesNothing()
    {
        QVERIFY(m_doc->save());
        const QString before = xmlImportSnapshot();
        zt::XmlPageImport state;
        prepare(state, writeXml("<document width=\"1\" height=\"1\"><page/></document>"), XmlImportOptions());
        state.askSaveChanges = [] { return 0; };
        QCOMPARE(zt::importXmlPages(state), QStringLiteral("-"));
        QCOMPARE(xmlImportSnapshot(), before);
    }

    void strayAmpersandIsReadAsText()
    {
        const QString xml = writeXml("<document width=\"800\" height=\"600\"><page>"
                                     "<object type=\"text\" left=\"0\" top=\"0\" width=\"9\" height=\"9\">A&B</object>"
                                     "</page></document>");
        zt::XmlPageImport state;
        XmlImportOptions options;
        options.append = true;
        prepare(state, xml, options);
        QStringList reviewed;
        state.prescanQuestions.reviewCorrections = [&reviewed](zt::ImportXMLCorrections &corrections) {
            for (const zt::ImportXMLCorrectionItem *item : corrections)
                reviewed << QString::number(item->position()) + QLatin1Char(':') + QString::fromLatin1(item->replacement);
            return true;
        };
        QCOMPARE(zt::importXmlPages(state), QString());
        QCOMPARE(reviewed, QStringList{QStringLiteral("100:&amp;")});
        QCOMPARE(documentValue(QStringLiteral("select src from items where type = 'text'")).toString(), QStringLiteral("A&amp;B"));
    }

    // Pictures imported into a document whose disk is full: the message names
    // the full disk.
    void fullDiskIsNamed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("xml-full"));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=2m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        writePicture(m_source + QStringLiteral("obr.png"), 300, 300);
        const QString xml = writeXml("<document width=\"800\" height=\"600\"><page><object type=\"image\" left=\"0\" "
                                     "top=\"0\" width=\"9\" height=\"9\" file=\"obr.png\"/></page></document>");
        {
            zt::ScrivoFile full(folder + QStringLiteral("/plny.zt"), zt::DocumentRecord());
            QVERIFY(full.isOpen());
            zt::setCurrentDocument(&full);
            zt::setCurrentDocumentDir(folder, 0);
            zt::test::fillDisk(folder + QStringLiteral("/vypln"));
            XmlImportOptions options;
            options.append = true;
            const QString result = runImport(xml, options);
            QVERIFY2(result.contains(QStringLiteral("Disk se složkou \"")) && result.contains(QStringLiteral("je plný")),
                     qPrintable(result));
            zt::setCurrentDocument(m_doc.get());
            zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        }
    }
};

ZT_TEST_MAIN(TestXmlPageImport)
#include "tst_xmlpageimport.moc"
