// test-needs: xvfb
// "Předvolby..." in the staged program, used as a user uses it: a rectangle
// that measures its sides shows its length labels; "Velikost popisku" set to
// 20 on the first page and OK make the labels larger at once, without a zoom
// or another page. The dialog writes the one value that changed, and the next
// start shows the larger labels too.

#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include "document/scrivofile.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::test::TestEnv;

namespace {

const QColor preferencesprogramGreen(0x30, 0xa0, 0x40);

// The height of the dark text in the strip above the rectangle's top side,
// where its length label stands; 0 when there is none.
int preferencesprogramLabelHeight(const QImage &screen, const QRect &side)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    int top = -1;
    int bottom = -1;
    for (int y = qMax(0, side.top() - 80); y < side.top() - 2 && y < image.height(); ++y) {
        for (int x = qMax(0, side.left()); x <= side.right() && x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class TestPreferencesProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void labelSizeRelabelsTheMeasuredItemsAtOnce()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("predvolby")) + QStringLiteral("/predvolby.zt");
        const QRect square(300, 260, 240, 120);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Předvolby");
            zt::ScrivoFile document(path, record);
            QString error;
            const int rect = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                                   preferencesprogramGreen.name(QColor::HexArgb),
                                                   preferencesprogramGreen.name(QColor::HexArgb), &error);
            QVERIFY2(rect > 0, qPrintable(error));
            QSqlQuery measure(QSqlDatabase::database());
            QVERIFY(measure.prepare(QStringLiteral("update items set measure = 1 where id = ?")));
            measure.addBindValue(rect);
            QVERIFY(measure.exec());
            document.commit();
        }
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        const QString title = QStringLiteral("Quorvane - predvolby.zt");

        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, title, describedPath, QStringLiteral("predvolby"), true);
        QVERIFY(window);
        zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, preferencesprogramGreen, square);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect top(page.at(square.left(), square.top()), page.at(square.right(), square.top()));
        const int before = preferencesprogramLabelHeight(zt::xtest::waitForStillScreen(x), top);
        QVERIFY2(before > 3, qPrintable(QStringLiteral("no length label above the rectangle (%1)").arg(before)));

        // What the start itself keeps ("lnkCor", "recentTitle") is not the dialog's.
        const QStringList keysBefore = QSettings(settingsPath, QSettings::IniFormat).allKeys()
                                       + QStringList{QStringLiteral("lnkCor"), QStringLiteral("recentTitle")};

        // "Předvolby...", "Velikost popisku" on its first page from 8 to 20, OK.
        command("invoke on_actionSetPref_triggered");
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Předvolby"));
        QVERIFY2(dialog, "no preferences dialog");
        QVERIFY(chooseInCombo(x, keys, describedPath, dialog, QStringLiteral("measureFontSize"), 12,
                              QStringLiteral("20")));
        click(QStringLiteral("butOK"));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The labels grow with nothing else done on the page.
        int after = 0;
        for (int waited = 0; waited < 10000 && after < before * 2; waited += 200) {
            after = preferencesprogramLabelHeight(zt::xtest::waitForStillScreen(x), top);
            if (after < before * 2)
                QThread::msleep(200);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("preferences-labels.png"));
        QVERIFY2(after >= before * 2, qPrintable(QStringLiteral("label %1 px high, before %2").arg(after).arg(before)));

        // The dialog wrote the label size and nothing else.
        QStringList written;
        for (int waited = 0; waited < 10000; waited += 100) {
            QSettings settings(settingsPath, QSettings::IniFormat);
            if (settings.value(QStringLiteral("measureFontSize")).toInt() == 20) {
                written = settings.allKeys();
                break;
            }
            QThread::msleep(100);
        }
        QVERIFY2(written.removeAll(QStringLiteral("measureFontSize")) == 1, "the label size was not written");
        for (const QString &key : keysBefore)
            written.removeAll(key);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(','))));
        QVERIFY(closeUnchanged(x, program, window));

        // The next start shows the larger labels at once.
        QProcess again;
        const unsigned long reopened =
            startOnDocument(x, again, path, title, describedPath, QStringLiteral("predvolby2"), true);
        QVERIFY(reopened);
        page = zt::xtest::findPageOnScreen(x, preferencesprogramGreen, square);
        QVERIFY(page.isValid());
        const QRect topAgain(page.at(square.left(), square.top()), page.at(square.right(), square.top()));
        const int reopenedHeight = preferencesprogramLabelHeight(zt::xtest::waitForStillScreen(x), topAgain);
        QVERIFY2(reopenedHeight >= before * 2, qPrintable(QString::number(reopenedHeight)));
        QVERIFY(closeUnchanged(x, again, reopened));
    }
};

ZT_TEST_MAIN(TestPreferencesProgram)
#include "tst_preferencesprogram.moc"
