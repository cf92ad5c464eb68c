// test-needs: xvfb
// Inserting a picture too large for the program, driven like a user: a PGM file
// whose header declares 20000 x 30000 pixels, chosen in the picture's file
// dialog, is refused with the size warning (its reader's declared size, without
// decoding it); the page gets no item and the document stays unchanged.
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::answerDialog;
using zt::xtest::saveScreenshot;
using zt::xtest::waitForDialog;
using zt::xtest::XClient;

class TestLargePictureProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void tooLargePictureIsRefusedWithTheSizeWarning()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("velky"));
        const QString path = folder + QStringLiteral("/velky.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Velký obrázek");
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/obrovsky.pgm");
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("P5\n20000 30000\n255\n") + QByteArray(64, char(0x80)));
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - velky.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        Keyboard keys;

        command("invoke on_actionInsImg_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picture), "no image file dialog");
        const unsigned long warning = waitForDialog(x, QStringLiteral("Příliš velký obrázek"));
        QVERIFY2(warning, "no size warning");
        saveScreenshot(x, QStringLiteral("largepicture.png"));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Příliš velký obrázek"), QString()), "the warning stayed open");

        // Nothing was inserted: the title shows no change, the window closes
        // without a question, the file holds no item and no copy went into the
        // media folder.
        probe = stateNow();
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - velky.zt"));
        QVERIFY2(closeUnchanged(x, program, window), "the window did not close unchanged");
        QVERIFY(zt::xtest::readItemRows(path).isEmpty());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/user_images")));
    }
};

ZT_TEST_MAIN(TestLargePictureProgram)
#include "tst_largepictureprogram.moc"
