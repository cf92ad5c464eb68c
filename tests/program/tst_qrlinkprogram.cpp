// test-needs: xvfb keyring
// A link item whose address is a code of the QR link service, in a title of
// the data store, with a teacher signed in against the web-service stand-in:
// the service tells the code's target and its two texts for the title, and a
// click on the link asks under those texts and names that target; "Ano"
// hands the target (not the code's address) to the system's browser (a
// recording xdg-open first in PATH). The title's rows stay as they were.

#include "document/scrivofile.h"

#include "servicewindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QByteArray qrlinkprogramPrefix = "https://qr.test/l/";
const QColor qrlinkprogramIcon(0, 200, 220);
const QString qrlinkprogramQuestion = QStringLiteral("Spuštění www prohlížeče");
const QString qrlinkprogramTarget = QStringLiteral("https://kniha.test/ucebnice");

// The centre of the link's picture on the screen; null while it is not there.
QPoint qrlinkprogramIconAt(XClient &x)
{
    const QImage screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int px = 0; px < screen.width(); ++px) {
            const QColor c(line[px]);
            if (qAbs(c.red() - qrlinkprogramIcon.red()) < 10 && qAbs(c.green() - qrlinkprogramIcon.green()) < 10
                && qAbs(c.blue() - qrlinkprogramIcon.blue()) < 10) {
                sx += px;
                sy += y;
                ++n;
            }
        }
    }
    return n > 200 ? QPoint(int(sx / n), int(sy / n)) : QPoint();
}

QStringList qrlinkprogramLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestQrLinkProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;
    QList<QVariantMap> m_rowsBefore;

private slots:
    void initTestCase()
    {
        startService("qrLinkPrefix=" + qrlinkprogramPrefix + "\r\n");
        if (QTest::currentTestFailed())
            return;
        // Each code the program asks about: its target and the title's texts.
        standIn->setAnswer(QStringLiteral("qrToken2URLInfoList"), [](const zt::test::WebServiceStandIn::Call &call) {
            QList<QByteArray> infos;
            for (const QByteArray &code : zt::decodeFields(call.arguments.value(1), 5))
                infos.append(code == "AB12" ? QStringLiteral("\"%1\",\"Učebnice\",\"Kapitola 3\"")
                                                  .arg(qrlinkprogramTarget)
                                                  .toUtf8()
                                            : QByteArray("\"\",\"\",\"\""));
            return zt::encodeFields(infos, 5);
        });

        m_title = dataStore + QStringLiteral("/documents/odkazy/odkazy.zt");
        const QString folder = QFileInfo(m_title).absolutePath();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(qrlinkprogramIcon);
        QVERIFY(icon.save(folder + QStringLiteral("/images/odkaz.png")));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Odkazy");
            record.width = 1024;
            record.height = 700;
            zt::ScrivoFile document(m_title, record);
            QSqlDatabase db = document.connection();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, name, left, top, width, height, "
                                     "layer) values(?, 'link', ?, 'images/odkaz.png', ?, 320, 160, 80, 80, 60)"));
            q.addBindValue(document.pageIdAtOrd(1));
            q.addBindValue(QString::fromLatin1(qrlinkprogramPrefix + "AB12"));
            q.addBindValue(QStringLiteral("Jméno položky#Popis položky"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            q = QSqlQuery();
            QVERIFY(document.commit());
        }
        m_rowsBefore = zt::xtest::readItemRows(m_title);
        QCOMPARE(m_rowsBefore.size(), 1);
    }

    void theQuestionNamesTheServiceTarget()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString bin = TestEnv::freshDir(QStringLiteral("handler"));
        const QString handed = bin + QStringLiteral("/handed.txt");
        {
            QFile script(bin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + handed.toUtf8() + "'\n");
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + oldPath);
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, m_title, zt::test::fixture::teacher, described);
        qputenv("PATH", oldPath);
        QVERIFY(window);

        // The opening asked the service about the code.
        QElapsedTimer timer;
        timer.start();
        while (standIn->callsOf(QStringLiteral("qrToken2URLInfoList")).isEmpty() && timer.elapsed() < 20000)
            QThread::msleep(100);
        const QList<zt::test::WebServiceStandIn::Call> asked = standIn->callsOf(QStringLiteral("qrToken2URLInfoList"));
        QVERIFY2(!asked.isEmpty(), "the program did not ask about the link's code");
        QCOMPARE(zt::decodeFields(asked.first().arguments.value(1), 5), QList<QByteArray>{"AB12"});

        // A click on the link asks; until the service's answer has come the
        // question may still show the item's own name, and is asked again.
        QStringList front;
        timer.restart();
        while (timer.elapsed() < 30000) {
            const QPoint at = qrlinkprogramIconAt(x);
            QVERIFY2(!at.isNull(), "the link is not on the screen");
            QVERIFY(zt::xtest::clickOnScreen(x, at));
            const unsigned long question = zt::xtest::waitForDialog(x, qrlinkprogramQuestion);
            QVERIFY2(question, "no question before the browser");
            front = waitForDescribedFront(described, qrlinkprogramQuestion);
            if (front.join(QLatin1Char('|')).contains(QStringLiteral("Učebnice")))
                break;
            keys.press(question, XK_Escape);
            QVERIFY(zt::xtest::waitUntilGone(x, qrlinkprogramQuestion));
        }
        const QString shown = front.join(QLatin1Char('|'));
        QVERIFY2(shown.contains(QStringLiteral("Učebnice")) && shown.contains(QStringLiteral("Kapitola 3")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(qrlinkprogramTarget), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Jméno položky")) && !shown.contains(QStringLiteral("qr.test")),
                 qPrintable(shown));
        zt::xtest::saveScreenshot(x, QStringLiteral("qrlink-question.png"));

        // "Ano": the service's target goes to the browser.
        QVERIFY(zt::xtest::answerDialog(x, keys, qrlinkprogramQuestion, QString()));
        timer.restart();
        while (qrlinkprogramLines(handed).isEmpty() && timer.elapsed() < 15000)
            QThread::msleep(100);
        QCOMPARE(qrlinkprogramLines(handed), QStringList{qrlinkprogramTarget});
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readItemRows(m_title), m_rowsBefore);
    }
};

ZT_TEST_MAIN(TestQrLinkProgram)
#include "tst_qrlinkprogram.moc"
