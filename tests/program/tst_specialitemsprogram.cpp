// test-needs: xvfb
// The staged program with a page holding a QR code, a formula and a 3D model
// (a red square made by the test, on a blue background): all three are shown,
// the model in the real viewer, fetched from the local server; the QR code's
// open button hands its address to the system handler (a recording xdg-open
// first in PATH); the save writes the model's preview, made after the viewer's
// first frame, and the file opened again holds it beside the unchanged rows.

#include "document/records/embeddedsource.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "support/tinyglb.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor specialprogramMarker(10, 200, 120);
const QColor specialprogramFormulaBack(255, 208, 224);
const QColor specialprogramModelBack(32, 160, 240);
const char specialprogramFormula[] =
    "<math><mfrac><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mn>2</mn></mfrac></math>";
const char specialprogramAddress[] = "https://example.cz/kviz?id=7";

bool specialprogramInsert(int pageId, const QString &type, const QString &src, const QRect &box,
                          const QString &brush, const QString &pen, const QString &prop)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, brush_color, "
                             "pen_color, prop) values(?, ?, ?, ?, ?, ?, ?, 60, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(pageId), QVariant(type), QVariant(src), QVariant(box.left()),
                              QVariant(box.top()), QVariant(box.width()), QVariant(box.height()), QVariant(brush),
                              QVariant(pen), QVariant(prop)})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return false;
    }
    return true;
}

// Pixels of the lit red square (red well above green and blue) in the area.
int specialprogramRedPixels(const QImage &screen, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) > 100 && qGreen(p) < 70 && qBlue(p) < 70)
                ++count;
        }
    }
    return count;
}

int specialprogramDarkPixels(const QImage &screen, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 90)
                ++count;
    return count;
}

} // namespace

class TestSpecialItemsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void qrFormulaAndModel()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("specialdoc"));
        const QString path = folder + QStringLiteral("/zvlastni.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        {
            QFile model(folder + QStringLiteral("/images/ctverec.glb"));
            QVERIFY(model.open(QIODevice::WriteOnly));
            model.write(zt::test::tinyGlb(Qt::red));
        }
        // The system's handler: a recording xdg-open before any other.
        const QString bin = TestEnv::freshDir(QStringLiteral("handler"));
        const QString handed = bin + QStringLiteral("/handed.txt");
        {
            QFile script(bin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + handed.toUtf8() + "'\n");
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
        const QRect marker(20, 20, 40, 40);
        const QRect qrBox(100, 100, 200, 240);
        const QRect formulaBox(420, 100, 200, 100);
        const QRect modelBox(100, 400, 300, 200);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Zvláštní");
            zt::ScrivoFile document(path, record);
            const int page = document.actPageId();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), page, marker, QStringLiteral("#ff0ac878"),
                                           QStringLiteral("#ff0ac878"), &error)
                         > 0,
                     qPrintable(error));
            QVERIFY(specialprogramInsert(page, QStringLiteral("qr"), QLatin1String(specialprogramAddress), qrBox,
                                         QStringLiteral("#ffffffff"), QStringLiteral("#ff000000"),
                                         QStringLiteral("NoSrcAbove")));
            QVERIFY(specialprogramInsert(page, QStringLiteral("mathml"), QLatin1String(specialprogramFormula),
                                         formulaBox, QStringLiteral("#ffffd0e0"), QStringLiteral("#ff000000"),
                                         QString()));
            QVERIFY(specialprogramInsert(page, QStringLiteral("model3d"), QStringLiteral("images/ctverec.glb"),
                                         modelBox, QStringLiteral("#ff20a0f0"), QString(), QString()));
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString title = QStringLiteral("Quorvane - zvlastni.zt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, specialprogramMarker, marker);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const auto onScreen = [&page](const QRect &box) {
            return QRect(page.at(box.left(), box.top()), page.at(box.right(), box.bottom()));
        };

        // The model: the red square on its background, in the real viewer.
        const QRect modelArea = onScreen(modelBox).adjusted(2, 2, -2, -2);
        QElapsedTimer waiting;
        waiting.start();
        QImage screen;
        int red = 0;
        while (waiting.elapsed() < 30000) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            red = specialprogramRedPixels(screen, modelArea);
            if (red > modelArea.width() * modelArea.height() / 10)
                break;
            QThread::msleep(100);
        }
        QVERIFY2(red > modelArea.width() * modelArea.height() / 10, "the model is not shown");
        const QRect modelBack = zt::xtest::findColour(screen, specialprogramModelBack, 12);
        QVERIFY2(!modelBack.isEmpty() && modelArea.intersects(modelBack), "no model background");

        // The formula: dark strokes on its own background.
        screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect formula = zt::xtest::findColour(screen, specialprogramFormulaBack, 6);
        QVERIFY2(!formula.isEmpty(), "the formula is not shown");
        // At the row's width, measured by the model's left edge 320 page units
        // to its left; its height follows the picture's proportions.
        const double scale = (formula.left() - modelBack.left()) / 320.0;
        QVERIFY2(scale > 0.2 && std::abs(formula.width() - 200 * scale) <= 3,
                 qPrintable(QStringLiteral("formula at %1 %2 wide, model at %3")
                                .arg(formula.left()).arg(formula.width()).arg(modelBack.left())));
        QVERIFY2(specialprogramDarkPixels(screen, formula) > 20, "the formula has no strokes");

        // The QR code: dark modules in its box.
        const QRect qrArea = onScreen(qrBox);
        QVERIFY2(specialprogramDarkPixels(screen, qrArea) > qrArea.width() * qrArea.height() / 8, "no QR code");
        zt::xtest::saveScreenshot(x, QStringLiteral("specialitems.png"));

        // The open button below the code: its page is 256 pixels wide (the code
        // and 8 pixels each side) and starts 8 pixels above the code; the
        // button row of 2em follows. Scaled into the box by 200/256.
        const double s = 200.0 / 256.0;
        const QPoint button = page.at(qrBox.left() + 128 * s, qrBox.top() + (8 + 240 + 16) * s);
        QVERIFY(x.movePointer(button.x(), button.y()) && x.pressButton(true) && x.pressButton(false));
        waiting.restart();
        QByteArray recorded;
        while (waiting.elapsed() < 15000) {
            QFile file(handed);
            if (file.open(QIODevice::ReadOnly))
                recorded = file.readAll();
            if (!recorded.isEmpty())
                break;
            QThread::msleep(100);
        }
        QCOMPARE(recorded, QByteArray(specialprogramAddress) + '\n');

        // The preview the viewer's first frame made is saved.
        waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        const QString preview = rows.value(QStringLiteral("model3d")).value(QStringLiteral("prev_img")).toString();
        QVERIFY2(preview.startsWith(QLatin1String(":/PNG:")), qPrintable(preview.left(20)));
        const QImage picture = zt::imageFromEmbeddedSource(preview);
        QCOMPARE(picture.size(), QSize(96, 64));
        const QColor middle(picture.pixel(48, 32));
        QVERIFY2(middle.red() > 100 && middle.green() < 70, qPrintable(middle.name()));
        QCOMPARE(rows.value(QStringLiteral("qr")).value(QStringLiteral("src")).toString(),
                 QLatin1String(specialprogramAddress));
        QCOMPARE(rows.value(QStringLiteral("mathml")).value(QStringLiteral("src")).toString(),
                 QLatin1String(specialprogramFormula));
    }
};

ZT_TEST_MAIN(TestSpecialItemsProgram)
#include "tst_specialitemsprogram.moc"
