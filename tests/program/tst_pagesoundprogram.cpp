// test-needs: xvfb
// A sound a page script plays in the staged program stops when another page is
// shown: a click on a rectangle whose script plays a long sound starts it (the
// player delivers sound and "Přehrávač zvuku" shows), the next page releases
// the player and its window goes.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Builds a two-page document whose first page has a scripted rectangle, then drives the real
// program over X: click, wait for sound, turn the page, wait for silence. The WAV writer and the
// document block must both finish before the program starts, because it reads their files from
// disk. After that the test sees the program only through its reported state and its windows. This
// colour equals the #20c040 of the two corner marks, which is how the page is found in a
// screenshot.
const QColor pagesoundprogramMark(32, 192, 64);

// A quiet tone of the given length as an 8 kHz, 8-bit mono WAV file.
bool pagesoundprogramWriteWav(const QString &path, int seconds)
{
    const quint32 samples = 8000u * quint32(seconds);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36. For 40 seconds that is 320000 samples and a file of 320044 bytes.
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples);
    QByteArray data(int(samples), char(128));
    // Unsigned 8-bit silence is 128, so the wave swings between 120 and 136. It flips every 10
    // samples, a period of 20, which at 8000 Hz gives 400 Hz.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(128 + ((i / 10) % 2 ? 8 : -8));
    out.writeRawData(data.constData(), data.size());
    return file.flush();
}

} // namespace

class TestPageSoundProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    QMap<QString, QString> run(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
        return stateNow();
    }

private slots:
    void soundStopsOnTheNextPage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/zvuk.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/audio")));
        // The sound must outlast the steps up to the page turn; if it ran out by itself, zero
        // buffers would not show that the turn stopped it.
        QVERIFY(pagesoundprogramWriteWav(folder + QStringLiteral("/audio/dlouhy.wav"), 40));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Zvuk");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            // The marks' outer edges span x 40 to 1160 and y 40 to 880, the same rectangle
            // findPageOnScreen() gets below; move one and the other must follow.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            const int button = zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(400, 300, 300, 200),
                                                     QStringLiteral("#ff2040c0"), QStringLiteral("#ff000000"), &error);
            QVERIFY2(button != -1, qPrintable(error));
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("update items set script = ? where id = ?"));
            // The path is relative and matches the audio folder made beside the document. Values
            // bind in order: script first, then id.
            q.addBindValue(QStringLiteral("q.playAudioFile('audio/dlouhy.wav', true);"));
            q.addBindValue(button);
            QVERIFY(q.exec());
            // Without a second page the next-page command would have nowhere to go. The commit
            // comes last so that it covers the rows added above.
            file.insertPageAfter(1);
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - zvuk.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, pagesoundprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The click plays the sound; its player shows.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(550, 400)));
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("audioBuffers")).toInt() > 0;
        });
        QVERIFY2(state.value(QStringLiteral("audioBuffers")).toInt() > 0, "no sound plays");
        QVERIFY2(x.waitForWindow(QStringLiteral("Přehrávač zvuku - dlouhy.wav"), 15000), "no player window");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/page-sound-playing.png"));

        // The next page: the sound's player is released and its window goes.
        run("invoke on_actionNextPage_triggered");
        // Compared as text, a missing audioBuffers entry is empty and not "0", so it can't pass
        // for a released player.
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageOrd")) == QLatin1String("2")
                   && s.value(QStringLiteral("audioBuffers")) == QLatin1String("0");
        });
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QCOMPARE(state.value(QStringLiteral("audioBuffers")), QStringLiteral("0"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Přehrávač zvuku - dlouhy.wav")),
                 "the player window stayed");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/page-sound-next-page.png"));
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestPageSoundProgram)
#include "tst_pagesoundprogram.moc"
