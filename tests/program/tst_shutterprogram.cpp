// test-needs: xvfb
// The staged program on an empty page: "Clonu" set up with its start
// position, size, no drive, "zůstane zobrazena" and one move, then OK puts a
// script item on the page. Saved, and played as a pupil twice, the second
// time after the document was opened again: a click on the script item shows
// the play button at the page's bottom left, a press on it shows the shutter
// where it was set. Opened again, "Upravit Clonu..." of the script item shows
// the settings the script keeps.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QStyleHints>
#include <QThread>
#include <memory>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor shutterprogramBlue(40, 60, 220);
const QRect shutterprogramReference(900, 150, 40, 40);
// The shutter as the teacher sets it.
const QRect shutterprogramShutter(200, 100, 400, 300);

bool shutterprogramNear(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 10 && std::abs(qGreen(pixel) - colour.green()) <= 10
           && std::abs(qBlue(pixel) - colour.blue()) <= 10;
}

// Looks at the screen point until it shows the colour or (with not) any
// other; whether that came within 15 s.
bool shutterprogramWaitAt(XClient &x, const QPoint &at, const QColor &colour, bool isColour)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QImage screen = x.grabScreen();
        if (screen.rect().contains(at) && shutterprogramNear(screen.pixel(at), colour) == isColour)
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class TestShutterProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    QElapsedTimer m_sinceClick;

    // A pupil's click: a second press within the double-click time is a
    // double click, which runs no script.
    bool pupilClick(const QPoint &at)
    {
        zt::xtest::waitForStillScreen(x);
        while (m_sinceClick.isValid()
               && m_sinceClick.elapsed() < 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval())
            QThread::msleep(50);
        const bool clicked = zt::xtest::clickOnScreen(x, at);
        m_sinceClick.start();
        return clicked;
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void shutterMadeSavedPlayedAndReopened()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/clona.zt");
        int pageHeight = 0;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Clona");
            record.bgcol1 = QStringLiteral("#ffffffff");
            // Wide, so that the fitted view shows the whole height with the play button.
            record.width = 1600;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), shutterprogramReference,
                                           shutterprogramBlue.name(QColor::HexArgb),
                                           shutterprogramBlue.name(QColor::HexArgb), &error)
                         > 0,
                     qPrintable(error));
            pageHeight = document.actPageHeight();
            document.commit();
        }
        const QString title = QStringLiteral("Quorvane - clona.zt");
        const QString dialogTitle = QStringLiteral("Konfigurátor Clony");
        QVariantMap script;
        for (int round = 0; round < 3; ++round) {
            QProcess program;
            const unsigned long window =
                startOnDocument(x, program, path, title, describedPath, QString::number(round), true);
            QVERIFY2(window, "no window with the document's title");
            zt::xtest::waitForStillScreen(x);
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, shutterprogramBlue, shutterprogramReference);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            if (round == 0) {
                command("invoke on_actionInsShield_triggered");
                ++commandsSent;
                const unsigned long dialog = zt::xtest::waitForDialog(x, dialogTitle);
                QVERIFY2(dialog, "no shutter configurator");
                retypeSpin(dialog, QStringLiteral("spinBoxX"), QStringLiteral("200"));
                retypeSpin(dialog, QStringLiteral("spinBoxY"), QStringLiteral("100"));
                retypeSpin(dialog, QStringLiteral("spinBoxWidth"), QStringLiteral("400"));
                retypeSpin(dialog, QStringLiteral("spinBoxHeight"), QStringLiteral("300"));
                retypeSpin(dialog, QStringLiteral("spinBoxDX"), QStringLiteral("0"));
                QVERIFY(chooseInCombo(x, keys, describedPath, dialog, QStringLiteral("comboBoxDisappearType"), 2,
                                      QStringLiteral("zůstane zobrazena")));
                click(QStringLiteral("addWordButton"));
                zt::xtest::saveScreenshot(x, QStringLiteral("shutter-configurator.png"));
                click(QStringLiteral("saveButton"));
                QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
                saveNow();
                for (const QVariantMap &row : zt::xtest::readItemRows(path))
                    if (row.value(QStringLiteral("type")).toString() == QLatin1String("script"))
                        script = row;
                QVERIFY2(!script.isEmpty(), "no script item was saved");
                const QString source = script.value(QStringLiteral("src")).toString();
                QVERIFY2(source.startsWith(QStringLiteral("/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n"
                                                          "/*cfg$#000000$0$200$100$400$300$0$0$0$2$0$\n$")),
                         qPrintable(source.left(120)));
                QVERIFY(source.contains(QStringLiteral("q.showShield(200,100,400,300,\"#ff000000\");")));
            }
            const QPoint button = page.at(script.value(QStringLiteral("left")).toInt() + 16,
                                          script.value(QStringLiteral("top")).toInt() + 16);
            if (round == 2) {
                // "Upravit Clonu..." of the script item: the settings the script keeps.
                QVERIFY(chooseFromContextMenu(x, describedPath, button, QStringLiteral("Upravit Clonu...")));
                QVERIFY(zt::xtest::waitForDialog(x, dialogTitle));
                for (const QString &line : {QStringLiteral("spin:spinBoxX=200"), QStringLiteral("spin:spinBoxY=100"),
                                            QStringLiteral("spin:spinBoxWidth=400"), QStringLiteral("spin:spinBoxHeight=300"),
                                            QStringLiteral("spin:spinBoxDX=0"),
                                            QStringLiteral("combo:comboBoxDisappearType=zůstane zobrazena")})
                    expectDescribed(line);
                zt::xtest::saveScreenshot(x, QStringLiteral("shutter-reopened.png"));
            } else {
                // The pupil: the script item shows the play button, a press on it the shutter.
                const QPoint play = page.at(16 + 64, pageHeight - 144 + 64);
                const QPoint inShutter = page.at(shutterprogramShutter.center().x(), shutterprogramShutter.center().y());
                QVERIFY2(shutterprogramWaitAt(x, inShutter, Qt::white, true), "the shutter shows before the play");
                QVERIFY(pupilClick(button));
                QVERIFY2(shutterprogramWaitAt(x, play, Qt::white, false),
                         qPrintable(QStringLiteral("round %1: no play button").arg(round)));
                QVERIFY(pupilClick(play));
                QVERIFY2(shutterprogramWaitAt(x, inShutter, Qt::black, true),
                         qPrintable(QStringLiteral("round %1: no shutter").arg(round)));
                const QPoint outside = page.at(shutterprogramShutter.right() + 30, shutterprogramShutter.center().y());
                QVERIFY2(shutterprogramWaitAt(x, outside, Qt::white, true), "the shutter is larger than set");
                zt::xtest::saveScreenshot(x, QStringLiteral("shutter-played-%1.png").arg(round));
            }
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_n));
            QVERIFY2(program.waitForFinished(30000), "the program did not end");
        }
    }
};

ZT_TEST_MAIN(TestShutterProgram)
#include "tst_shutterprogram.moc"
