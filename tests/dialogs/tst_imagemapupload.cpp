// An exercise map handed to the web service from the real editor, against the
// upload stand-in and the web-service stand-in behind nginx: every refusal of
// the typed regions (nothing sent), the pictures uploaded and the data text of
// each half, the crop size, the anonymous user, the upload window while the
// request runs, a failed and a cancelled upload, and the answers of
// createRecogData with their texts.

#include "support/servertextprobe.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/teacherservicefixture.h"
#include "support/testenv.h"
#include "support/uploadstandin.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "dialogs/accounts/loginmsg.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogupload.h"
#include "document/records/audititems.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagekey.h"
#include "document/scrivofile.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

using Regions = QList<ImageMapTextRegion>;

// The corners run clockwise from the top left as four distinct points, with the first one not
// repeated at the end. The values are taken as they come, so the caller gives x1 < x2 and y1 < y2.
QList<QPoint> imagemapuploadBox(int x1, int y1, int x2, int y2)
{
    return {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)};
}

// Each inner point list becomes one Cycle numbered by its position. An empty outer list gives a
// region without any cycle, and nothing checks the number of points, so the tests can build shapes
// that the upload refuses or skips.
ImageMapTextRegion imagemapuploadRegion(int kind, const QList<QList<QPoint>> &cycles,
                                        const QStringList &fields = QStringList())
{
    ImageMapTextRegion region;
    region.kind = kind;
    for (int i = 0; i < cycles.size(); ++i)
        region.cycles << Cycle(1, i, cycles.at(i));
    region.fields = fields;
    return region;
}

ImageMapTextRegion imagemapuploadRect(int kind, int x1, int y1, int x2, int y2, const QStringList &fields = {})
{
    return imagemapuploadRegion(kind, {imagemapuploadBox(x1, y1, x2, y2)}, fields);
}

} // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it
// and opened again after it. The refusals table uses this list type as a column and fetches it
// back by type.
Q_DECLARE_METATYPE(QList<zt::ImageMapTextRegion>)

namespace {
// Relative to the documents folder. The folder part "Mapa" returns in the upload names and in the
// picture address, while the whole text is the first argument of createRecogData.
const QString kImagemapuploadTitle = QStringLiteral("Mapa/mapa.zt");

} // namespace

class TestImageMapUpload : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<UploadStandIn> m_uploads;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<ScrivoFile> m_doc;
    QString m_root;
    // The document path hook returns this member at each call, so a test changes the name of the
    // open document by assigning here, without touching m_doc.
    QString m_openFile;
    LoginSession m_session;
    std::shared_ptr<TeacherServiceAnswers> m_answers = std::make_shared<TeacherServiceAnswers>();
    // Runs for every upload window shown (nothing: it is left to finish).
    std::function<void(ImageMapDialogUpload *)> m_onUpload;
    QStringList m_messages; // "title|text" of every message box, in order
    QList<int> m_formats;   // and the text format of each

    // The packed sync id of the document's active page. The same text must turn up in three
    // places: the upload file names, the picture address and the third argument of
    // createRecogData.
    QString pageKey() const { return QString::fromLatin1(packText6(m_doc->pageRecord(m_doc->actPageId())->syncId)); }

    // One flat colour that is neither black nor white, so a test can tell the map's background
    // from a blank picture by reading a single pixel.
    QImage picture(int w, int h) const
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor(200, 220, 240));
        return image;
    }

    // Sends the map from an exercise editor over a W x H map.
    void send(const Regions &regions, int w = 400, int h = 300, int pageId = 0, const QImage &image = QImage())
    {
        // Both lists are cleared first, so after send() they hold the boxes of this one run.
        m_messages.clear();
        m_formats.clear();
        const QList<Region> none;
        // A pageId of 0 stands for the active page, and a null image for a flat picture of the
        // map's size. A given image may have more pixels than the W x H map.
        ImageMapDialog editor(-1, pageId ? pageId : m_doc->actPageId(), image.isNull() ? picture(w, h) : image, w, h,
                              QString(), &none);
        // The regions go straight into the editor's data instead of being drawn, which lets a test
        // send shapes such as a region without cycles.
        editor.data().typedRegions.regions = regions;
        // Has to exist before sendToServer() is called: the dialogs are modal and block inside
        // that call, so the test gets control back only through this callback.
        ModalAnswerer answer(
            [this](QWidget *modal) {
                // The upload window is not accepted here as the other dialogs are. It either ends
                // by itself when the transfer ends, or m_onUpload installs something that presses
                // its button later.
                if (auto *upload = qobject_cast<ImageMapDialogUpload *>(modal)) {
                    if (m_onUpload)
                        m_onUpload(upload);
                    return;
                }
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    m_messages << box->windowTitle() + QLatin1Char('|') + box->text();
                    m_formats << int(box->textFormat());
                } else
                    m_messages << modal->windowTitle() + QStringLiteral("|?");
                // The cast takes any other modal widget to be a QDialog. A dialog that is no
                // message box is recorded as "title|?" and closed, so an unexpected one shows up
                // as a failed comparison instead of blocking the test.
                static_cast<QDialog *>(modal)->accept();
            },
            30000);
        // One send can open several windows in turn: an upload window for each picture and then,
        // for example, one error box for each half.
        answer.setRepeat(true);
        editor.sendToServer();
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip all the test functions, so a missing
        // certificate or server is reported once with its own text. The certificate authority
        // comes first because the requests go to nginx over https.
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        installFixtureAccounts(*m_standIn);
        installTeacherServiceAnswers(*m_standIn, m_answers);
        m_uploads.reset(new UploadStandIn);
        QVERIFY2(m_uploads->start(&error), qPrintable(error));
        m_nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        // Both locations are added before nginx starts, so one port serves the web service and the
        // upload script alike.
        m_nginx->addServerLines(m_standIn->nginxLocation());
        m_nginx->addServerLines(m_uploads->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);

        m_root = TestEnv::freshDir(QStringLiteral("data"));
        setDataRoot(m_root);
        m_openFile = m_root + QStringLiteral("/documents/") + kImagemapuploadTitle;
        // The folder has to exist before ScrivoFile creates the document in it.
        QVERIFY(QDir().mkpath(QFileInfo(m_openFile).absolutePath()));
        m_doc.reset(new ScrivoFile(m_openFile, DocumentRecord()));
        // The global gets a bare pointer while m_doc keeps the ownership, so cleanupTestCase has
        // to clear the global before it deletes the document.
        setCurrentDocument(m_doc.get());
        DocumentPathsHooks hooks;
        hooks.openDocumentFile = [this] { return m_openFile; };
        setDocumentPathsHooks(hooks);

        // The session carries the MD5 hex text of the password and not the password itself.
        m_session = UserRecord(fixture::teacher.login, fixture::teacher.signIn,
                               QString::fromLatin1(md5Hex(fixture::teacher.password)), fixture::teacher.id,
                               fixture::teacher.role, false);
        LoginMsgHooks login;
        // Returns a copy of m_session made at the time of the call, so a login changed by a test
        // holds from the next query on.
        login.session = [this] { return m_session; };
        setLoginMsgHooks(login);
    }

    void cleanupTestCase()
    {
        // The installed hooks capture this test object. They are replaced by empty ones so that
        // nothing calls into it after it is gone.
        setLoginMsgHooks(LoginMsgHooks());
        setDocumentPathsHooks(DocumentPathsHooks());
        setCurrentDocument(nullptr);
        m_doc.reset();
    }

    void init()
    {
        // The port is known only once nginx has started, so the settings are written here and not
        // beforehand. The web site has a path of its own, "/quorvane", which the expected picture
        // address in leftPageOnly does not contain.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\nwebSite=https://127.0.0.1:" + QByteArray::number(m_nginx->port()) + "/quorvane\n");
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        // serviceTextShowsAsTyped leaves its fault switched on and relies on this line to end it.
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->clearLog();
        m_uploads->setStatus(200);
        m_uploads->clearLog();
        // Zero is the answer that raises no message box, so a test that expects silence needs no
        // setup of its own.
        m_answers->recognition = int32Field(0);
        m_onUpload = nullptr;
        m_openFile = m_root + QStringLiteral("/documents/") + kImagemapuploadTitle;
        m_session.login = fixture::teacher.login;
    }

    void refusals_data()
    {
        QTest::addColumn<Regions>("regions");
        QTest::addColumn<int>("pageId"); // 0: the document's page
        QTest::addColumn<QString>("message");
        const auto rect = [](int kind, int x1, int y1, int x2, int y2, const QStringList &fields = {}) {
            return imagemapuploadRect(kind, x1, y1, x2, y2, fields);
        };
        // The map is 400 wide and its halves meet at x = 200. These two page regions lie clearly
        // inside one half each, so every other row can use them as a valid background.
        const ImageMapTextRegion left = rect(1, 10, 10, 190, 290);
        const ImageMapTextRegion right = rect(1, 210, 10, 390, 290);
        // Kind 1 marks a page, kind 2 ends up under EXERCISES and kind 3 under ANSWERS. Kind 4 is
        // outside these, and the valid page region beside it does not save the map.
        QTest::newRow("unknown kind") << Regions{left, rect(4, 20, 20, 40, 40)} << 0
                                      << "Na server neodesláno protože je v datech region neznámého typu.";
        // No page region is given here, yet the message is about the cycles and not about a
        // missing page: the shape of the regions is judged before their sides are.
        QTest::newRow("two cycles")
            << Regions{imagemapuploadRegion(2, {imagemapuploadBox(20, 20, 40, 40), imagemapuploadBox(50, 50, 60, 60)})}
            << 0 << "Na server neodesláno protože regiony sestávající z více cyklů nejsou na serveru podporovány.";
        QTest::newRow("three points")
            << Regions{imagemapuploadRegion(2, {{QPoint(1, 1), QPoint(30, 1), QPoint(30, 30)}})} << 0
            << "Na server neodesláno protože server podporuje jen obdélníkové cykly.";
        // Two points are already refused as no rectangle, while the single point in the last row
        // is passed over in silence. The limit lies between one point and two.
        QTest::newRow("two points")
            << Regions{left, imagemapuploadRegion(3, {{QPoint(1, 1), QPoint(30, 30)}})} << 0
            << "Na server neodesláno protože server podporuje jen obdélníkové cykly.";
        // Four points get past the corner count, but all have x = 10, so the width is 0. The
        // position in the message is the smallest x and y, (10, 20).
        QTest::newRow("no area")
            << Regions{left, imagemapuploadRegion(2, {{QPoint(10, 20), QPoint(10, 60), QPoint(10, 70), QPoint(10, 20)}})}
            << 0 << "Na server neodesláno protože na pozici (10, 20) je region mající nulovou plochu.";
        // The rectangle runs from x = 150 to x = 250 and so has the middle at 200 strictly inside
        // it. Touching the middle is allowed, as bothHalvesWithExercisesAndAnswers shows.
        QTest::newRow("across the halves") << Regions{left, rect(2, 150, 10, 250, 50)} << 0
                                           << "Na server neodesláno protože region zasahuje obě poloviny dvoustránky.";
        QTest::newRow("two pages left") << Regions{left, left, right} << 0
                                        << "Na server neodesláno protože na levé straně je víc regionů značících stránku.";
        QTest::newRow("two pages right") << Regions{left, right, right} << 0
                                         << "Na server neodesláno protože na pravé straně je víc regionů značících stránku.";
        // The page regions alternate between the sides, so they have to be counted for each side
        // over the whole list and not by comparing neighbours.
        QTest::newRow("two pages on both") << Regions{left, right, left, right} << 0
                                           << "Na server neodesláno protože na levé i pravé straně je víc regionů "
                                              "značících stránku.";
        // When both sides have the same fault a single message names both, instead of one message
        // for each side.
        QTest::newRow("orphans on both") << Regions{rect(2, 10, 10, 50, 50), rect(3, 250, 10, 290, 50, {"x"})} << 0
                                         << "Na server neodesláno protože na levé i pravé straně je region bez regionu "
                                            "stránky.";
        QTest::newRow("orphan left") << Regions{rect(2, 10, 10, 50, 50), right} << 0
                                     << "Na server neodesláno protože na levé straně je region bez regionu stránky.";
        QTest::newRow("orphan right") << Regions{left, rect(2, 250, 10, 290, 50)} << 0
                                      << "Na server neodesláno protože na pravé straně je region bez regionu stránky.";
        // The region itself is valid, so the page id is the sole reason for this refusal.
        QTest::newRow("page unknown") << Regions{left} << 9999 << "Stránka mající id = 9999 nebyla nalezena.";
        QTest::newRow("nothing to send") << Regions{} << 0 << "";
        // A one-point cycle and a region without cycles are dropped before the checks. Otherwise
        // the point at (5, 5) would be reported as a region without a page.
        QTest::newRow("a point and an empty region")
            << Regions{imagemapuploadRegion(2, {{QPoint(5, 5)}}), imagemapuploadRegion(3, {})} << 0 << "";
    }

    void refusals()
    {
        QFETCH(Regions, regions);
        QFETCH(int, pageId);
        QFETCH(QString, message);
        send(regions, 400, 300, pageId);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{QStringLiteral("Chyba|") + message});
        // A refusal has to come before the first upload. Otherwise a picture would stay on the
        // server with no data belonging to it.
        QCOMPARE(m_uploads->uploads().size(), 0);
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void documentNameThatWouldBreakTheHeader()
    {
        // The folder name is the first part of the uploaded file's name, so its quotation mark
        // would end the quoted name in the upload's header. The document itself stays where it is
        // and only the path given by the hook changes.
        m_openFile = m_root + QStringLiteral("/documents/Ma\"pa/mapa.zt");
        QVERIFY(QDir().mkpath(QFileInfo(m_openFile).absolutePath()));
        send({imagemapuploadRect(1, 10, 10, 190, 290)});
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("Chyba|Nepodařilo se zjistit název tohoto zdrojového dokumentu.")});
        QCOMPARE(m_uploads->uploads().size(), 0);
    }

    void anonymousSendsNothing()
    {
        // The region is one that would otherwise be sent, so the login alone stops it. The box has
        // its own title, "Nepřihlášen", and not "Chyba".
        m_session.login = QStringLiteral("Anonymous");
        send({imagemapuploadRect(1, 10, 10, 190, 290)});
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("Nepřihlášen|Na server neodesláno protože je anonymní uživatel.")});
        QCOMPARE(m_uploads->uploads().size(), 0);
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void leftPageOnly()
    {
        send({imagemapuploadRect(1, 10, 20, 190, 280)});
        QCOMPARE(m_messages, QStringList());
        // The upload name is folder, "OCR", page key and picture name joined by "###". These parts
        // return as directories in the picture's address further down.
        const QString prefix = QStringLiteral("Mapa###OCR###") + pageKey() + QStringLiteral("###");
        QCOMPARE(m_uploads->fileNames(), (QStringList{prefix + "page.png", prefix + "pageL.png"}));
        const QList<UploadStandIn::Upload> uploads = m_uploads->uploads();
        QCOMPARE(uploads.first().target, QStringLiteral("/upload/upload.php?replace=true"));
        QCOMPARE(uploads.at(0).image.size(), QSize(400, 300));
        // A half is brought to a width of 768 with its proportions kept. The region is 180 by 260,
        // so the height is 260 * 768 / 180 = 1109.3, rounded to 1109. The whole page above keeps
        // its 400 by 300.
        QCOMPARE(uploads.at(1).image.size(), QSize(768, qRound(260 * 768 / 180.0)));
        // The page picture has the map's background, not the editor's points.
        QCOMPARE(uploads.at(0).image.pixelColor(100, 150), QColor(200, 220, 240));

        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("createRecogData"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().login, fixture::teacher.login);
        const QString address = QStringLiteral("https://127.0.0.1:%1/upload/files/Mapa/OCR/%2/page.png")
                                    .arg(m_nginx->port())
                                    .arg(pageKey());
        // The order of the arguments is part of the protocol: document, page id, page key, side (0
        // left, 1 right), address of the whole page's picture, data text and printed page number.
        // The integers go as int32Field bytes, the page number as plain text.
        const QList<QByteArray> expected{kImagemapuploadTitle.toUtf8(),
                                         int32Field(m_doc->actPageId()),
                                         pageKey().toLatin1(),
                                         int32Field(0),
                                         address.toUtf8(),
                                         "ANSWERS:#EXERCISES:#PAGES:10,20,190,280",
                                         "1"};
        QCOMPARE(calls.first().arguments, expected);
    }

    // A page without a sync id of its own is known by the key made from its id
    // and creation time; one whose creation time cannot be read is not sent.
    void pageWithoutSyncId()
    {
        const int second = m_doc->insertPageAfter(1);
        QVERIFY(second > 0);
        // Cleared in the record held in memory, which forces the sender to make a key of its own.
        m_doc->pageRecord(second)->syncId.clear();
        AuditItems audit;
        QVERIFY(ScrivoFile::readAudit(audit, second, QStringLiteral("pages")));
        // The expected key is computed with the same functions from the page id and the creation
        // time stored in the document, so the test does not depend on the clock.
        const QString key = QString::fromLatin1(packText6(pageKeyBytes(unsigned(second), audit.createdOn)));
        QVERIFY(!key.isEmpty());
        send({imagemapuploadRect(1, 10, 20, 190, 280)}, 400, 300, second);
        QCOMPARE(m_messages, QStringList());
        // value(0) gives an empty string when nothing was uploaded, so the comparison fails with a
        // readable text where at(0) would abort the program.
        QCOMPARE(m_uploads->fileNames().value(0), QStringLiteral("Mapa###OCR###") + key + QStringLiteral("###page.png"));
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createRecogData")).value(0).arguments.value(2), key.toLatin1());
        // The second page's printed number.
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createRecogData")).value(0).arguments.value(6), QByteArray("2"));

        m_uploads->clearLog();
        m_standIn->clearLog();
        QSqlQuery q(m_doc->connection());
        // The row is deleted behind the document's back and the page's record stays in memory. The
        // page is therefore still found, and what fails is reading its creation time, which has a
        // message of its own.
        QVERIFY(q.exec(QStringLiteral("delete from pages where id = %1").arg(second)));
        send({imagemapuploadRect(1, 10, 20, 190, 280)}, 400, 300, second);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Chyba|Nepodařilo se načíst čas vytvoření stránky.")});
        QCOMPARE(m_uploads->uploads().size(), 0);
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void bothHalvesWithExercisesAndAnswers()
    {
        // The half is 200: a maxX of 200 lies left, a minX of 200 right.
        const QList<QPoint> tilted{QPoint(50, 10), QPoint(90, 30), QPoint(70, 70), QPoint(30, 50)};
        // The list mixes the sides and kinds on purpose. Each half must collect its own regions,
        // put the page, exercises and answers in their sections and keep the given order inside a
        // section. The single point at the end has to vanish.
        send({imagemapuploadRect(1, 0, 0, 200, 300), imagemapuploadRegion(2, {tilted}),
              imagemapuploadRect(3, 210, 10, 260, 40), imagemapuploadRect(1, 200, 0, 400, 300),
              imagemapuploadRect(3, 220, 50, 300, 90, {"12"}), imagemapuploadRect(2, 120, 100, 200, 150),
              imagemapuploadRegion(2, {{QPoint(5, 5)}})});
        QCOMPARE(m_messages, QStringList());
        const QStringList names = m_uploads->fileNames();
        QCOMPARE(names.size(), 3);
        QVERIFY(names.at(0).endsWith("###page.png") && names.at(1).endsWith("###pageL.png")
                && names.at(2).endsWith("###pageR.png"));
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("createRecogData"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).arguments.value(3), int32Field(0));
        // The tilted region is sent as the box around it: x from 30 to 90 and y from 10 to 70 give
        // "30,10,90,70". The rectangle ending at x = 200 counts as left.
        QCOMPARE(calls.at(0).arguments.value(5), QByteArray("ANSWERS:#EXERCISES:30,10,90,70;120,100,200,150"
                                                            "#PAGES:0,0,200,300"));
        QCOMPARE(calls.at(1).arguments.value(3), int32Field(1));
        // Each answer is written as box, "=" and text, and one without a text still keeps its "=".
        // The coordinates stay those of the whole map, so the right page starts at 200 and not at
        // 0.
        QCOMPARE(calls.at(1).arguments.value(5), QByteArray("ANSWERS:210,10,260,40=;220,50,300,90=12#EXERCISES:"
                                                            "#PAGES:200,0,400,300"));
        // Both halves name the whole page's picture.
        QCOMPARE(calls.at(0).arguments.value(4), calls.at(1).arguments.value(4));
    }

    void cropOfThePagePicture()
    {
        const QList<Region> none;
        // The picture has twice the map's pixels; its right half is blue.
        QImage image(2400, 1200, QImage::Format_ARGB32);
        image.fill(Qt::red);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 1200; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        ImageMapDialog editor(-1, m_doc->actPageId(), image, 1200, 600, QString(), &none);
        // A QRect made from two points includes both, so this one is 1000 by 500 and gives 768 by
        // 384.
        QCOMPARE(editor.regionPageImage(QRect(QPoint(0, 0), QPoint(999, 499))).size(), QSize(768, 384));
        // The region is 300 by 200 map units, so the height is 200 * 768 / 300 = 512. Map x = 600
        // is picture x = 1200, the first blue column. Without the factor of two the crop would be
        // red.
        const QImage right = editor.regionPageImage(QRect(QPoint(600, 100), QPoint(899, 299)));
        QCOMPARE(right.size(), QSize(768, 512));
        QCOMPARE(right.pixelColor(5, 5), QColor(0, 0, 255));
        QCOMPARE(right.pixelColor(760, 500), QColor(0, 0, 255));
        // Crop x = 700 of 768 is map x = 547 and picture x = 1094, still left of the blue half.
        QCOMPARE(editor.regionPageImage(QRect(QPoint(0, 0), QPoint(599, 99))).pixelColor(700, 50), QColor(Qt::red));
    }

    // Over an SVG glyph text the crop carries the glyphs of its rectangle.
    void cropOverGlyphText()
    {
        const QList<Region> none;
        // The background is plain white, so any blue in the crop can come only from the glyphs.
        QImage white(100, 40, QImage::Format_ARGB32);
        white.fill(Qt::white);
        ImageMapDialog editor(-1, m_doc->actPageId(), white, 100, 40, QString(), &none);
        // Two glyphs "A" at (5, 5) and "B" at (30, 5), 10 by 10, in blue.
        editor.data().svgTextSource =
            "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"40px\" "
            "viewBox=\"0 0 100 40\"><defs>"
            "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "</defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" x=\"5\" y=\"5\"></use><!--space-->"
            "<use xlink:href=\"#b\" x=\"30\" y=\"5\"></use></g></svg></body></html>";
        // 50 by 40 units become 768 by 614, which is 15.36 pixels to a unit.
        const QImage crop = editor.regionPageImage(QRect(QPoint(0, 0), QPoint(49, 39)));
        QCOMPARE(crop.size(), QSize(768, 614));
        // The limits leave room for smoothing at the glyph edges, so the test does not ask for
        // pure blue.
        const auto blue = [&crop](int x, int y) {
            const QColor c = crop.pixelColor(x, y);
            return c.blue() > 200 && c.red() < 80 && c.green() < 80;
        };
        // Glyph A covers 5..15 of 50 units, B 30..40; between them white.
        QVERIFY(blue(150, 150));
        QVERIFY(blue(537, 150));
        QVERIFY(!blue(340, 150));
        QVERIFY(!blue(150, 400));
    }

    void uploadWindowWhileSendingAndCancelled()
    {
        m_uploads->setStatus(0);
        QStringList seen;
        m_onUpload = [this, &seen](ImageMapDialogUpload *window) {
            // The timer is a child of the window and goes with it, so it cannot fire on a closed
            // window.
            auto *poll = new QTimer(window);
            poll->setInterval(10);
            // Cancelled once the script holds the picture without answering.
            QObject::connect(poll, &QTimer::timeout, window, [this, window, poll, &seen] {
                // Both conditions are needed: the window has to be sending and the picture has to
                // have reached the script. Clicking earlier would cancel a transfer that had not
                // begun.
                if (!window->isSending() || m_uploads->uploads().isEmpty())
                    return;
                poll->stop();
                seen << window->windowTitle() << window->form().label->text()
                     << window->form().pushButton->text()
                     << (window->form().pushButton->isVisible() ? "shown" : "hidden");
                // The texts are read before this click because it ends the upload and with it the
                // window. The timer was stopped first, so no second click can follow.
                window->form().pushButton->click();
            });
            poll->start();
        };
        send({imagemapuploadRect(1, 10, 20, 190, 280)});
        QCOMPARE(seen, (QStringList{"Upload", "Probíhá nahrávání obrázku na server...", "Zrušit", "shown"}));
        QCOMPARE(m_messages, QStringList{QStringLiteral("Chyba|Nepodařilo se nahrát obrázek page.png na server.")});
        // The cancelled page.png is the first picture. The one upload shows that pageL.png is not
        // tried after it.
        QCOMPARE(m_uploads->uploads().size(), 1);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createRecogData")).size(), 0);
    }

    void failedUpload()
    {
        m_uploads->setStatus(500);
        QStringList seen;
        m_onUpload = [&seen](ImageMapDialogUpload *window) {
            auto *poll = new QTimer(window);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, window, [window, poll, &seen] {
                // The button reads "Zrušit" during the transfer, so the change to "OK" is the sign
                // that the failure is on display. Clicking before that would be a cancel and not a
                // failed upload.
                if (window->form().pushButton->text() != QLatin1String("OK"))
                    return;
                poll->stop();
                seen << window->form().label->text();
                window->form().pushButton->click();
            });
            poll->start();
        };
        send({imagemapuploadRect(1, 10, 20, 190, 280)});
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().startsWith(QStringLiteral("Nahrávání obrázku na server skočilo")), qPrintable(seen.first()));
        // The fixed sentence must be followed by more than three characters, so the cause is shown
        // too. Its wording is left open.
        QVERIFY2(seen.first().size() > QStringLiteral("Nahrávání obrázku na server skočilo").size() + 3,
                 qPrintable(seen.first()));
        QCOMPARE(m_messages, QStringList{QStringLiteral("Chyba|Nepodařilo se nahrát obrázek page.png na server.")});
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createRecogData")).size(), 0);
    }

    // The web service's status text with markup shows as typed in "Chyba
    // spojení" and reads no picture of the user's.
    void serviceTextShowsAsTyped()
    {
        ServerTextProbe probe;
        QVERIFY(probe.isValid());
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        m_standIn->setErrorStatusText(probe.text().toUtf8());
        send({imagemapuploadRect(1, 10, 20, 190, 280)});
        // Put back before the comparisons, since a failing QCOMPARE leaves the function at once
        // and the text would stay for later tests.
        m_standIn->setErrorStatusText("bad");
        QCOMPARE(m_messages, QStringList{QStringLiteral("Chyba spojení|Server vrátil chybu: ") + probe.text()});
        // The box must be set to plain text explicitly. With Qt's automatic format a text that
        // looks like HTML would be rendered, and its picture would be read.
        QCOMPARE(m_formats, QList<int>{int(Qt::PlainText)});
        QCOMPARE(probe.pictureOpens(), 0);
    }

    void resultCodes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("calls");
        // The left half's box comes before the right half's, and an error on the left does not
        // keep the right from being sent.
        const auto both = [](const QString &left, const QString &right) {
            return QStringList{QStringLiteral("Chyba|") + left, QStringLiteral("Chyba|") + right};
        };
        QTest::newRow("-1") << int32Field(-1)
                            << both("Odeslání dat levé stránky skončilo neznámou chybou.",
                                    "Odeslání dat pravé stránky skončilo neznámou chybou.")
                            << 2;
        QTest::newRow("-2") << int32Field(-2)
                            << both("Odeslání dat levé stránky skončilo chybou při zavírání databázového spojení.",
                                    "Odeslání dat pravé stránky skončilo chybou při zavírání databázového spojení.")
                            << 2;
        // The one error that ends the run after the left half: a rejected user would be rejected
        // for the right half as well, so there is one call and one text that names no side.
        QTest::newRow("-3 ends it") << int32Field(-3)
                                    << QStringList{"Chyba|Odeslání dat skončilo chybou - uživatel je neznámý nebo má "
                                                   "jiné heslo."}
                                    << 1;
        QTest::newRow("-4") << int32Field(-4)
                            << both("Server data levé stránky nepřijal protože není nastaven povinný parametr.",
                                    "Server data pravé stránky nepřijal protože není nastaven povinný parametr.")
                            << 2;
        QTest::newRow("-5") << int32Field(-5)
                            << both("Server data levé stránky nepřijal protože je neplatný parametr.",
                                    "Server data pravé stránky nepřijal protože je neplatný parametr.")
                            << 2;
        QTest::newRow("-6") << int32Field(-6)
                            << both("Odeslání dat levé stránky skončilo chybou při vkládání záznamu.",
                                    "Odeslání dat pravé stránky skončilo chybou při vkládání záznamu.")
                            << 2;
        // A code without a text of its own is shown as its number.
        QTest::newRow("another") << int32Field(17)
                                 << both("Odeslání dat levé stránky skončilo chybou 17.",
                                         "Odeslání dat pravé stránky skončilo chybou 17.")
                                 << 2;
        // One byte is too short for a 32-bit integer. The message names no side, so the same text
        // appears twice.
        QTest::newRow("no integer") << QByteArray("x")
                                    << both("Server vrátil neplatná data.", "Server vrátil neplatná data.") << 2;
        QTest::newRow("0") << int32Field(0) << QStringList() << 2;
        // Negative, yet raises no box, unlike the codes from -1 to -6. Both halves are still sent.
        QTest::newRow("-7") << int32Field(-7) << QStringList() << 2;
    }

    void resultCodes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, calls);
        m_answers->recognition = answer;
        send({imagemapuploadRect(1, 0, 0, 200, 300), imagemapuploadRect(1, 200, 0, 400, 300)});
        QCOMPARE(m_messages, messages);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createRecogData")).size(), calls);
        // One picture for the page and one for each half that got its call. With -3 this makes
        // two, so pageR.png is not uploaded before the left half has its answer.
        QCOMPARE(m_uploads->fileNames().size(), calls + 1);
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated .moc has to be included
// after it for the test to link.
ZT_TEST_MAIN(TestImageMapUpload)
#include "tst_imagemapupload.moc"
