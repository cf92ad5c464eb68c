// test-needs: xvfb keyring
// The open album follows who is signed in, in the staged program against the
// web-service stand-in: a title holds the album "Výlet" of one teacher; signed
// in as another teacher, the album opened in the album tab offers no
// "Přidat..."; signed out ("Odhlásit") and in again as its owner through
// "Jiný uživatel", the same open album offers it, without being opened again.

#include "support/testenv.h"
#include "support/webservicefixture.h"

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

#include <functional>

using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// From the probe's "albumButtons=" ("name enabled x y w h|..."): the button's
// enabled flag ("1" or "0") and its screen rectangle; empty flag when absent.
QString albumownerButton(const QString &line, const QString &name, QRect *rect = nullptr)
{
    for (const QString &entry : line.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() == 6 && parts[0] == name) {
            if (rect)
                *rect = QRect(parts[2].toInt(), parts[3].toInt(), parts[4].toInt(), parts[5].toInt());
            return parts[1];
        }
    }
    return QString();
}

// The first row's rectangle of "albumRows=" ("x y w h words...|...").
QRect albumownerFirstRow(const QString &line)
{
    const QStringList parts = line.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(' '));
    if (parts.size() < 4)
        return QRect();
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

} // namespace

class TestAlbumOwnerProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;

    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds)
    {
        QElapsedTimer timer;
        timer.start();
        QMap<QString, QString> last;
        do {
            command("invoke slot_unsavedChangeChanged");
            ++commandsSent;
            last = stateNow();
            if (holds(last))
                break;
        } while (timer.elapsed() < 20000);
        return last;
    }

    QString addButtonState(const QMap<QString, QString> &state)
    {
        return albumownerButton(state.value(QStringLiteral("albumButtons")), QStringLiteral("preview.butAdd"));
    }

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        m_title = dataStore + QStringLiteral("/documents/album/album.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Album");
            zt::ScrivoFile document(m_title, record);
            const int album = document.createPhotoAlbum({}, QStringLiteral("Výlet"));
            QVERIFY(album > 0);
            QSqlQuery q(document.connection());
            q.prepare(QStringLiteral("update photo_albums set created_by = ? where id = ?"));
            q.addBindValue(zt::test::fixture::teacher.login);
            q.addBindValue(album);
            QVERIFY(q.exec());
            QVERIFY(document.commit());
        }
        QVERIFY(QDir().mkpath(QFileInfo(m_title).absolutePath() + QStringLiteral("/images")));
    }

    void theOpenAlbumFollowsWhoIsSignedIn()
    {
        const zt::test::FixtureAccount &owner = zt::test::fixture::teacher;
        const zt::test::FixtureAccount &other = zt::test::fixture::secondTeacher;
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, m_title, other, described);
        QVERIFY(window);
        QVERIFY(x.fitToScreenAsAsked(window));

        // "Zobrazit alba", the album opened: another teacher's album.
        command("invoke on_actionShowAlbums_triggered");
        ++commandsSent;
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("albumRows")).contains(QStringLiteral("Výlet"));
        });
        const QRect row = albumownerFirstRow(state.value(QStringLiteral("albumRows")));
        QVERIFY2(!row.isEmpty(), qPrintable(state.value(QStringLiteral("albumRows"))));
        QVERIFY(zt::xtest::clickOnScreen(x, row.center()));
        state = stateWhen([this](const QMap<QString, QString> &s) { return !addButtonState(s).isEmpty(); });
        QCOMPARE(addButtonState(state), QStringLiteral("0"));
        zt::xtest::saveScreenshot(x, QStringLiteral("albumowner-other.png"));

        // Signed out and in again as the album's owner through "Jiný uživatel",
        // below the rows of "Anonymous" and of the account just remembered
        // (50 pixels each).
        command("invoke on_actionLogout_triggered");
        ++commandsSent;
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Odhlášení"));
        QVERIFY2(question, "no sign-out question");
        keys.press(question, XK_Return);
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser after signing out");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        // The chooser's list as it describes itself once it holds the text.
        const auto listedWith = [&](const QString &text) {
            QString listed;
            for (int i = 0; i < 100 && !listed.contains(text); ++i) {
                listed = waitForDescribedFront(described, QStringLiteral("focus=listWidget"), 0).join(QLatin1Char('\n'));
                if (!listed.contains(text))
                    QThread::msleep(100);
            }
            return listed;
        };
        QVERIFY(listedWith(QStringLiteral("Jiný uživatel")).contains(QStringLiteral("Jiný uživatel")));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 2 * 50 + 30)));
        // That row lists the fixture's three accounts (50 pixels each) below
        // "Zpět" and ends in its own "Jiný uživatel" (66 each), which opens
        // the form.
        const QString listed = listedWith(QStringLiteral("Zpět"));
        QVERIFY2(listed.contains(QStringLiteral("Zpět")) && listed.contains(owner.signIn), qPrintable(listed));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 66 + 3 * 50 + 33)));
        QVERIFY(signInWithForm(x, keys, chooser, described, owner.signIn, owner.password));
        state = waitForProbe(QStringLiteral("user"), owner.login);
        QCOMPARE(state.value(QStringLiteral("user")), owner.login);
        state = stateWhen([this](const QMap<QString, QString> &s) { return addButtonState(s) == QLatin1String("1"); });
        QRect add;
        QCOMPARE(albumownerButton(state.value(QStringLiteral("albumButtons")), QStringLiteral("preview.butAdd"), &add),
                 QStringLiteral("1"));
        QVERIFY(!add.isEmpty());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("albumowner-owner.png"));
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestAlbumOwnerProgram)
#include "tst_albumownerprogram.moc"
