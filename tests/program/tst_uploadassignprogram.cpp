// test-needs: xvfb keyring
// A teacher's exercise map and test page in the staged program, against the
// web-service stand-in and the upload script's stand-in behind nginx (TLS with
// the test CA). Signed in as a teacher through the account chooser: OK of the
// exercise map editor over a picture with a left page region sends the page
// picture and the left half's crop as two PNG files and one createRecogData;
// the test page's script button with q.pubTest opens "Zadání testu" with the
// service's groups, the teacher lowers the duration to one hour and presses
// "Zadat": the service gets the group, the duration and the page, and the
// page script shows the service's answer.

#include "support/nginxserver.h"
#include "support/teacherservicefixture.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/uploadstandin.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/parsing/packedtext.h"
#include "document/records/documentrecords.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QtTest/QtTest>

#include <X11/X.h>
#include <X11/keysym.h>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor uploadassignGreen(0x20, 0xc0, 0x40);
const QRect uploadassignMark(40, 560, 60, 60);
const QRect uploadassignPicture(40, 40, 480, 360);
// Beside the mark, which gives the page's scale (so that the press lands on
// the button), and away from the picture, whose click opens its detail window.
const QRect uploadassignScript(130, 575, 32, 32);
const QString uploadassignScriptText = QStringLiteral(
    "var r = q.pubTest(\"ulohy-res\", q.getActPgOrd(), \"1:4\", \"Sčítání\");\n"
    "q.alert(\"Výsledek: \" + r);\n");

} // namespace

class TestUploadAssignProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::UploadStandIn> m_uploads;
    QString m_program;
    QString m_title;
    QString m_described;
    int m_pageId = -1;

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*m_standIn);
        using Call = zt::test::WebServiceStandIn::Call;
        m_standIn->setAnswer(QStringLiteral("getNoteList"), [](const Call &) { return zt::encodeFields({}, 3); });
        auto answers = std::make_shared<zt::test::TeacherServiceAnswers>();
        answers->groups = QStringLiteral("12:6.A#15:Skupina B").toUtf8();
        answers->published = zt::int32Field(42);
        answers->recognition = zt::int32Field(0);
        zt::test::installTeacherServiceAnswers(*m_standIn, answers);
        m_uploads.reset(new zt::test::UploadStandIn);
        QString error;
        QVERIFY2(m_uploads->startInOwnThread(&error), qPrintable(error));
        m_nginx.reset(new zt::test::NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        m_nginx->addServerLines(m_uploads->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        const QByteArray port = QByteArray::number(m_nginx->port());
        ini.write("\r\nserviceHost=127.0.0.1:" + port + "\r\nwebSite=https://127.0.0.1:" + port + "/quorvane\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));

        // The title: a picture whose exercise map has a page on its left half,
        // a script button that assigns the page as a test, and a green mark.
        m_title = store + QStringLiteral("/documents/ulohy/ulohy.zt");
        const QString folder = QFileInfo(m_title).absolutePath();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage picture(uploadassignPicture.size(), QImage::Format_RGB32);
        picture.fill(QColor(250, 245, 225));
        {
            QPainter painter(&picture);
            painter.fillRect(QRect(30, 30, 150, 200), QColor(40, 80, 200));
        }
        QVERIFY(picture.save(folder + QStringLiteral("/images/strana.png"), "PNG"));
        zt::ImageMapTextRegion page;
        page.kind = 1;
        page.cycles << zt::Cycle(1, 0, {QPoint(10, 10), QPoint(220, 10), QPoint(220, 330), QPoint(10, 330)});
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Úlohy");
            record.width = 1024;
            record.height = 700;
            zt::ScrivoFile document(m_title, record);
            QSqlDatabase db = document.connection();
            m_pageId = document.pageIdAtOrd(1);
            QString failure;
            QVERIFY2(zt::xtest::addRectRow(db, m_pageId, uploadassignMark, QStringLiteral("#ff20c040"),
                                           QStringLiteral("#ff20c040"), &failure) > 0,
                     qPrintable(failure));
            QVERIFY(zt::xtest::insertRow(db,
                                         QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, "
                                                        "layer, region) values(?, 'image', 'images/strana.png', ?, ?, "
                                                        "?, ?, 65, ?)"),
                                         {m_pageId, uploadassignPicture.left(), uploadassignPicture.top(),
                                          uploadassignPicture.width(), uploadassignPicture.height(),
                                          zt::imageMapText(page)})
                    > 0);
            QVERIFY(zt::xtest::insertRow(db,
                                         QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, "
                                                        "layer) values(?, 'script', ?, ?, ?, ?, ?, 112)"),
                                         {m_pageId, uploadassignScriptText, uploadassignScript.left(),
                                          uploadassignScript.top(), uploadassignScript.width(),
                                          uploadassignScript.height()})
                    > 0);
            QVERIFY(document.commit());
        }
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void mapUploadedAndTestAssigned()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), m_title}, probePath, commandsPath, m_program));

        // Signed in as a teacher through "Jiný uživatel".
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty() && zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);

        // The exercise map kept with OK goes to the server.
        command(QStringLiteral("invoke-item %1 %2 editImageMapsExc")
                    .arg(uploadassignPicture.center().x())
                    .arg(uploadassignPicture.center().y())
                    .toUtf8());
        QVERIFY2(describedWindow(x, m_described, QStringLiteral("Mapa cvičení")), "no exercise map editor");
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("createRecogData")).size(), 1, 60000);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Mapa cvičení")), "the editor stayed");
        const QList<zt::test::UploadStandIn::Upload> uploads = m_uploads->uploads();
        QCOMPARE(uploads.size(), 2);
        const QStringList names = m_uploads->fileNames();
        QCOMPARE(names.size(), 2);
        QVERIFY2(names.at(0).startsWith(QStringLiteral("ulohy###OCR###")) && names.at(0).endsWith("###page.png"),
                 qPrintable(names.at(0)));
        QVERIFY2(names.at(1).endsWith("###pageL.png"), qPrintable(names.at(1)));
        QCOMPARE(uploads.at(1).image.width(), 768);
        // The crop shows the picture's blue block, not the editor's points.
        QCOMPARE(uploads.at(1).image.pixelColor(300, 400), QColor(40, 80, 200));
        const zt::test::WebServiceStandIn::Call recog = m_standIn->callsOf(QStringLiteral("createRecogData")).first();
        QCOMPARE(recog.login, zt::test::fixture::teacher.login);
        QCOMPARE(recog.arguments.value(0), QByteArray("ulohy/ulohy.zt"));
        QCOMPARE(recog.arguments.value(5), QByteArray("ANSWERS:#EXERCISES:#PAGES:10,10,220,330"));

        // The script button assigns the page as a test, once the page shows
        // again as it stays.
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, uploadassignGreen, uploadassignMark);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::clickAsAHand(x, page.at(uploadassignScript.center().x(), uploadassignScript.center().y())));
        const unsigned long dialog = describedWindow(x, m_described, QStringLiteral("Zadání testu"));
        if (!dialog) {
            QStringList operations;
            for (const zt::test::WebServiceStandIn::Call &call : m_standIn->calls())
                operations << call.operation;
            qWarning() << "service calls" << operations << "front"
                       << waitForDescribedFront(m_described, QStringLiteral("-"), 0);
            zt::xtest::saveScreenshot(x, QStringLiteral("assigntest-missing.png"));
        }
        QVERIFY2(dialog, "no \"Zadání testu\"");
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("combo:comboBoxGroup=12 - 6.A"));
        QVERIFY2(front.contains(QStringLiteral("combo:comboBoxGroup=12 - 6.A")), qPrintable(front.join('|')));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("assigntest.png"));
        QVERIFY(retypeIntoNamed(x, keys, m_described, dialog, QStringLiteral("durationHours"), QStringLiteral("1")));
        QVERIFY(clickNamed(x, QStringLiteral("butAssign")));

        // The page script shows what the service answered.
        const unsigned long message = describedWindow(x, m_described, QStringLiteral("Hlášení"));
        QVERIFY2(message, "no message of the page script");
        const QStringList shown = waitForDescribedFront(m_described, QStringLiteral("Výsledek: 42"));
        QVERIFY2(shown.contains(QStringLiteral("Výsledek: 42")), qPrintable(shown.join('|')));
        keys.press(message, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Hlášení")), "the message stayed");

        const QList<zt::test::WebServiceStandIn::Call> published = m_standIn->callsOf(QStringLiteral("pubTest"));
        QCOMPARE(published.size(), 1);
        QCOMPARE(published.first().login, zt::test::fixture::teacher.login);
        const QList<QByteArray> arguments = published.first().arguments;
        QCOMPARE(arguments.value(0), zt::int32Field(12));
        QCOMPARE(arguments.value(1), QByteArray("ulohy-res"));
        QCOMPARE(arguments.value(2), zt::int32Field(1));
        QCOMPARE(arguments.value(3), QByteArray("1:4"));
        QCOMPARE(arguments.value(4), QStringLiteral("Sčítání").toUtf8());
        QCOMPARE(arguments.value(5), QByteArray());
        QCOMPARE(arguments.value(6), QByteArray("01:00:00"));
        QCOMPARE(arguments.value(9), zt::int32Field(m_pageId));
        QVERIFY(closeUnchanged(x, program, window));

        // The page's sync id as the saved file holds it.
        const QList<QVariantMap> pages = zt::xtest::readRows(
            m_title, QStringLiteral("select sync_id from pages where id = %1").arg(m_pageId));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(arguments.value(10), zt::packText6(pages.first().value(QStringLiteral("sync_id")).toString().toLatin1()));
    }
};

ZT_TEST_MAIN(TestUploadAssignProgram)
#include "tst_uploadassignprogram.moc"
