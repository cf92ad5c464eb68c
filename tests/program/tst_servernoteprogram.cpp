// test-needs: xvfb keyring
// A server note from the page's menu ("Vložit > Odkaz na serveru...") in the
// staged program, against the web-service stand-in behind nginx (TLS with the
// test CA). Without a signed-in user the sign-in dialog comes first, and its
// cancel opens no "Nový odkaz na serveru". Signed in as a teacher through the
// account chooser, the dialog's OK sends createNote with the title path, the
// page's ord, "link", the typed link, an empty text, the typed name, the point
// of the right click, the page's id and key and no picture; the note list is
// fetched again and the new link stands on the page. A -5 answer shows its
// text and creates nothing. The saved title, read after the program ended,
// holds no row of the server note.

#include "support/servernotesfixture.h"

#include "common/parsing/packedtext.h"
#include "document/scrivofile.h"

#include "servicewindow.h"

#include <QDir>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;
using Call = zt::test::WebServiceStandIn::Call;

namespace {

const QColor servernoteMark(32, 192, 64);
const QRect servernoteMarkPlace(40, 40, 60, 60);
const QString servernoteTitle = QStringLiteral("Nový odkaz na serveru");

} // namespace

class TestServerNoteProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::shared_ptr<zt::test::ServerNotesAnswers> m_notes = std::make_shared<zt::test::ServerNotesAnswers>();
    QString m_title;
    int m_pageId = -1;
    QByteArray m_pageSync;
    QList<QVariantMap> m_rowsBefore;

    // The calls of the operation once there are at least count, at most 20 s.
    QList<Call> callsWhen(const QString &operation, int count)
    {
        QList<Call> calls;
        for (int waited = 0; waited < 20000; waited += 100) {
            calls = standIn->callsOf(operation);
            if (calls.size() >= count)
                break;
            QThread::msleep(100);
        }
        return calls;
    }

    // "Vložit > Odkaz na serveru..." of the page's menu at the page point.
    bool chooseServerNote(XClient &x, const QString &described, const QPoint &at)
    {
        return chooseFromContextMenu(x, described, at,
                                     QStringList{QStringLiteral("Vložit"), QStringLiteral("Odkaz na serveru...")});
    }

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        zt::test::installServerNotes(*standIn, m_notes);

        m_title = dataStore + QStringLiteral("/documents/poznamky/poznamky.zt");
        QVERIFY(QDir().mkpath(QFileInfo(m_title).absolutePath()));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Poznámky");
            record.width = 1024;
            record.height = 700;
            zt::ScrivoFile document(m_title, record);
            QSqlDatabase db = document.connection();
            m_pageId = document.pageIdAtOrd(1);
            QString failure;
            QVERIFY2(zt::xtest::addRectRow(db, m_pageId, servernoteMarkPlace, QStringLiteral("#ff20c040"),
                                           QStringLiteral("#ff20c040"), &failure)
                         > 0,
                     qPrintable(failure));
            QVERIFY(document.commit());
        }
        m_pageSync = zt::xtest::readRows(m_title, QStringLiteral("select sync_id from pages where id = %1").arg(m_pageId))
                         .value(0)
                         .value(QStringLiteral("sync_id"))
                         .toByteArray();
        m_rowsBefore = zt::xtest::readRows(m_title, QStringLiteral("select id, type from items order by id"));
    }

    void signInComesFirst()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, m_title, QStringLiteral("Quorvane - poznamky.zt"),
                                                     described, QStringLiteral("-anonym"), false, programPath);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, servernoteMark, servernoteMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        QVERIFY2(chooseServerNote(x, described, page.at(300, 200)), "no \"Odkaz na serveru...\" in the page's menu");
        const QStringList front = waitForDescribedFront(described, servernoteTitle);
        QVERIFY2(front.contains(QStringLiteral("Prosím přihlaste se.")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY2(front.filter(QStringLiteral("edit:")).isEmpty(), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("servernote-signin.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
        QVERIFY(zt::xtest::waitUntilGone(x, servernoteTitle));
        // Nothing else comes in front, and nothing was asked of the service.
        stateNow();
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-"), 3000), QStringList{QStringLiteral("-")});
        QVERIFY(standIn->callsOf(QStringLiteral("createNote")).isEmpty());
        QVERIFY(closeUnchanged(x, program, window));
    }

    void teacherCreatesALinkNote()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window =
            startSignedIn(x, keys, program, m_title, zt::test::fixture::teacher, described);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, servernoteMark, servernoteMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // The note list the opening fetched has come.
        const int listsAtStart = callsWhen(QStringLiteral("getNoteList"), 1).size();
        QVERIFY(listsAtStart >= 1);
        const QString itemsAtStart = stateNow().value(QStringLiteral("pageItems"));

        const QPoint anchor = page.at(300, 200);
        QVERIFY2(chooseServerNote(x, described, anchor), "no \"Odkaz na serveru...\" in the page's menu");
        const unsigned long dialog = zt::xtest::waitForDialog(x, servernoteTitle);
        QVERIFY2(dialog, "no server note dialog");
        QVERIFY(typeIntoNamed(x, keys, described, dialog, QStringLiteral("leName"), QStringLiteral("Atlas")));
        QVERIFY(typeIntoNamed(x, keys, described, dialog, QStringLiteral("leSrc"),
                              QStringLiteral("https://example.org/atlas")));
        zt::xtest::saveScreenshot(x, QStringLiteral("servernote-dialog.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));

        QList<Call> created = callsWhen(QStringLiteral("createNote"), 1);
        QCOMPARE(created.size(), 1);
        const Call &call = created.first();
        QCOMPARE(call.login, zt::test::fixture::teacher.login);
        const QList<QByteArray> &a = call.arguments;
        QCOMPARE(a.size(), 11);
        bool ok = true; // cleared by a field of another length
        QCOMPARE(zt::fieldText(a.at(0)), QStringLiteral("poznamky/poznamky.zt"));
        QCOMPARE(zt::readInt32(a.at(1), ok), 1);
        QVERIFY(ok);
        QCOMPARE(zt::fieldText(a.at(2)), QStringLiteral("link"));
        QCOMPARE(zt::fieldText(a.at(3)), QStringLiteral("https://example.org/atlas"));
        QCOMPARE(zt::fieldText(a.at(4)), QString());
        QCOMPARE(zt::fieldText(a.at(5)), QStringLiteral("Atlas"));
        // The point of the right click on the page, in whole page units (the
        // page's place on the screen is read from its mark, to a few units).
        const int x0 = zt::readInt32(a.at(6), ok);
        QVERIFY(ok);
        const int y0 = zt::readInt32(a.at(7), ok);
        QVERIFY(ok);
        QVERIFY2(qAbs(x0 - 300) <= 8 && qAbs(y0 - 200) <= 8, qPrintable(QStringLiteral("%1,%2").arg(x0).arg(y0)));
        QCOMPARE(zt::readInt32(a.at(8), ok), m_pageId);
        QByteArray key = zt::packText6(m_pageSync);
        if (key.indexOf('\0') >= 0)
            key.truncate(key.indexOf('\0'));
        QVERIFY(!m_pageSync.isEmpty());
        QCOMPARE(zt::fieldText(a.at(9)), QString::fromLatin1(key));
        QCOMPARE(zt::fieldText(a.at(10)), QString());

        // The note list comes again and brings the link onto the page; the
        // dialog stays open.
        QVERIFY(callsWhen(QStringLiteral("getNoteList"), listsAtStart + 1).size() > listsAtStart);
        const QMap<QString, QString> withNote = stateWhen(
            [&](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageItems")) != itemsAtStart; });
        QVERIFY2(withNote.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:1")),
                 qPrintable(itemsAtStart + QStringLiteral(" -> ") + withNote.value(QStringLiteral("pageItems"))));
        QStringList front = waitForDescribedFront(described, servernoteTitle);
        QVERIFY2(front.contains(QStringLiteral("edit:leName=Atlas")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("servernote-created.png"));

        // A -5 answer: its text, and no second note.
        m_notes->setCreateResult(-5);
        const int listsBefore = standIn->callsOf(QStringLiteral("getNoteList")).size();
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        front = waitForDescribedFront(described, QStringLiteral("Chyba"));
        QVERIFY2(front.contains(QStringLiteral("Volání serveru skončilo chybou protože parametr má neplatný formát.")),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("servernote-refused.png"));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()));
        QCOMPARE(standIn->callsOf(QStringLiteral("createNote")).size(), 2);
        front = waitForDescribedFront(described, servernoteTitle);
        QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
        QVERIFY(zt::xtest::waitUntilGone(x, servernoteTitle));
        QCOMPARE(stateNow().value(QStringLiteral("pageItems")), withNote.value(QStringLiteral("pageItems")));
        QCOMPARE(standIn->callsOf(QStringLiteral("getNoteList")).size(), listsBefore);
        {
            QMutexLocker lock(&m_notes->mutex);
            QCOMPARE(m_notes->notes.size(), 1);
        }
        QVERIFY(closeUnchanged(x, program, window));

        // The server note is no row of the title.
        QCOMPARE(zt::xtest::readRows(m_title, QStringLiteral("select id, type from items order by id")), m_rowsBefore);
    }
};

ZT_TEST_MAIN(TestServerNoteProgram)
#include "tst_servernoteprogram.moc"
