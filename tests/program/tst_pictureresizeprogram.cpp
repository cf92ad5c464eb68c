// test-needs: xvfb
// A picture resized by its corner handle in the running program: dragged to
// the right alone, the bottom-right handle keeps the picture's proportions
// (it grows in both directions, its top-left corner stays); while the button
// is held the picture copies are neither scaled in the background nor
// smoothly, and after the release they are again. With Shift held, a drag
// straight down makes the picture taller only. The saved row holds both sizes.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>
#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor pictureresizeprogramFill(200, 40, 160);

QString pictureresizeprogramText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestPictureResizeProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;

    // The bottom-right handle of the shown picture pressed, moved by the
    // offset in steps and, with the button still down, the state read; then
    // released. The picture on the screen after the release, and the state
    // during the drag in *during.
    QRect dragCorner(const QRect &shown, const QPoint &by, QMap<QString, QString> *during)
    {
        const QPoint handle(shown.right() + 4, shown.bottom() + 4);
        if (!x.movePointer(handle.x(), handle.y()) || !x.pressButton(true))
            return QRect();
        for (const QPoint &p : zt::xtest::handPath(handle, handle + by, 12)) {
            x.movePointer(p.x(), p.y());
            QThread::msleep(15);
        }
        *during = stateNow();
        x.pressButton(false);
        return zt::xtest::waitForColourChange(x, pictureresizeprogramFill, shown, 10000);
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void cornerKeepsTheRatioUnlessShiftIsHeld()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/obrazek.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obrázek");
            record.width = 1024;
            record.height = 768;
            zt::ScrivoFile document(path, record);
            const QString images = QFileInfo(path).absolutePath() + QStringLiteral("/images");
            QVERIFY(QDir().mkpath(images));
            QImage picture(160, 80, QImage::Format_RGB32);
            picture.fill(pictureresizeprogramFill);
            QVERIFY(picture.save(images + QStringLiteral("/fialova.png")));
            QVERIFY(zt::xtest::addItemRow(QSqlDatabase::database(), document.actPageId(), QStringLiteral("image"),
                                          QStringLiteral("images/fialova.png"), QRect(300, 200, 160, 80), 65)
                    != -1);
            QVERIFY(document.commit());
        }
        QString described;
        QProcess program;
        const QString title = QStringLiteral("Quorvane - obrazek.zt");
        const unsigned long window = startOnDocument(x, program, path, title, described, QStringLiteral("resize"), true);
        QVERIFY(window);
        const QRect shown = zt::xtest::waitForColourChange(x, pictureresizeprogramFill, QRect(), 20000);
        QVERIFY2(!shown.isEmpty(), "the picture is not on the screen");
        const double scale = shown.width() / 160.0;
        QCOMPARE(stateNow().value(QStringLiteral("pictureScaling")), QStringLiteral("smooth,background"));

        // A click selects it and opens its detail window, which Escape closes.
        QVERIFY(zt::xtest::clickOnScreen(x, shown.center()));
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail položky"), 20000);
        QVERIFY2(detail, "the click opened no detail window");
        zt::xtest::Keyboard keys;
        keys.press(detail, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Detail položky")));
        QVERIFY(stateWhen([](const QMap<QString, QString> &s) {
                    return s.value(QStringLiteral("selectedItems")) == QLatin1String("1");
                }).value(QStringLiteral("selectedItems"))
                == QLatin1String("1"));
        zt::xtest::waitForStillScreen(x);

        // To the right alone: it keeps 2 : 1, its top-left corner stays, and
        // the copies are held back while the button is down.
        QMap<QString, QString> during;
        const QRect kept = dragCorner(shown, QPoint(80, 0), &during);
        QCOMPARE(during.value(QStringLiteral("pictureScaling")), QStringLiteral("smooth,held"));
        QVERIFY2(!kept.isEmpty() && kept.width() > shown.width() + 40, qPrintable(pictureresizeprogramText(kept)));
        QVERIFY2(std::abs(kept.width() - 2 * kept.height()) <= 3, qPrintable(pictureresizeprogramText(kept)));
        QVERIFY2(std::abs(kept.left() - shown.left()) <= 1 && std::abs(kept.top() - shown.top()) <= 1,
                 qPrintable(pictureresizeprogramText(shown) + QStringLiteral(" -> ") + pictureresizeprogramText(kept)));
        QCOMPARE(stateNow().value(QStringLiteral("pictureScaling")), QStringLiteral("smooth,background"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("picture-corner-kept.png"));

        // With Shift, straight down: only taller.
        QVERIFY(x.holdKey(XK_Shift_L, true));
        const QRect free = dragCorner(kept, QPoint(0, 60), &during);
        QVERIFY(x.holdKey(XK_Shift_L, false));
        QCOMPARE(during.value(QStringLiteral("pictureScaling")), QStringLiteral("smooth,held"));
        QVERIFY2(!free.isEmpty() && std::abs(free.width() - kept.width()) <= 1 && free.height() > kept.height() + 40,
                 qPrintable(pictureresizeprogramText(kept) + QStringLiteral(" -> ") + pictureresizeprogramText(free)));
        QVERIFY(std::abs(free.left() - kept.left()) <= 1 && std::abs(free.top() - kept.top()) <= 1);
        QCOMPARE(stateNow().value(QStringLiteral("pictureScaling")), QStringLiteral("smooth,background"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("picture-corner-shift.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(closeUnchanged(x, program, window));
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("image"));
        const int width = row.value(QStringLiteral("width")).toInt();
        const int height = row.value(QStringLiteral("height")).toInt();
        const QString text = QStringLiteral("%1x%2 at %3,%4")
                                 .arg(width)
                                 .arg(height)
                                 .arg(row.value(QStringLiteral("left")).toInt())
                                 .arg(row.value(QStringLiteral("top")).toInt());
        // The width of the first drag, in page units, and the height of both.
        QVERIFY2(std::abs(width - kept.width() / scale) <= 2 / scale + 1, qPrintable(text));
        QVERIFY2(std::abs(height - free.height() / scale) <= 2 / scale + 1, qPrintable(text));
        QVERIFY2(height > width / 2 + 20, qPrintable(text));
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 300);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 200);
    }
};

ZT_TEST_MAIN(TestPictureResizeProgram)
#include "tst_pictureresizeprogram.moc"
