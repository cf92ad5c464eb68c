// test-needs: xvfb
// "Rozměry" of a region's menu in the image map editor, in the running
// program: a picture of 400 x 300 with one rectangular region from (250, 50)
// to (350, 120). The dialog shows the region's box (X 250, Y 50, width 100,
// height 70, right 350, bottom 120). A width of 160 puts the right edge at
// 410, past the picture: "Vpravo" turns red and OK does nothing; a width of
// 150 (right 400, the picture's edge) is taken with Return. Saved and read
// again, the region reaches the picture's right edge.
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest/QtTest>

#include <X11/keysym.h>

using zt::test::TestEnv;

namespace {

const QColor regionsizeprogramMark(200, 30, 200);
const QRect regionsizeprogramMarkPlace(10, 10, 40, 40);

} // namespace

class TestRegionSizeProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // Whether some pixel of the named widget of the dialog in front is red.
    bool showsRed(const QString &name)
    {
        const QRect place = locateOnScreen(name);
        if (place.isEmpty())
            return false;
        const QImage shot = x.grabScreen().copy(place);
        for (int j = 0; j < shot.height(); ++j)
            for (int i = 0; i < shot.width(); ++i) {
                const QColor c = shot.pixelColor(i, j);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    }

private slots:
    void widthTypedIntoDimensions()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString folder = TestEnv::freshDir(QStringLiteral("rozmery"));
        const QString path = folder + QStringLiteral("/rozmery.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        {
            QImage image(400, 300, QImage::Format_RGB32);
            image.fill(QColor(250, 245, 225));
            QPainter(&image).fillRect(regionsizeprogramMarkPlace, regionsizeprogramMark);
            QVERIFY(image.save(folder + QStringLiteral("/images/mapa.png")));
        }
        int picture = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Rozmery");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = QSqlDatabase::database();
            picture = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                            QStringLiteral("images/mapa.png"), QRect(40, 40, 400, 300), 65);
            QVERIFY(picture > 0);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                             "action_group, ord) values(?, '250,50;350,50;350,120;250,120', '', 0, "
                                             "'', 0)")));
            q.addBindValue(picture);
            QVERIFY(q.exec());
            document.commit();
        }

        QProcess program;
        const QString title = QStringLiteral("Quorvane - rozmery.zt");
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), false);
        QVERIFY(window);
        // The mark lies at (50, 50) of the page.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, regionsizeprogramMark, QRect(50, 50, 40, 40));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // The picture's menu, away from the region.
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(100, 300), QStringLiteral("Obrázková mapa...")));
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "no image map editor");
        // The mark within the editor's view gives picture pixel (0, 0); the
        // editor opens at zoom 1.
        const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
        QVERIFY(!view.isEmpty());
        QRect mark;
        for (int i = 0; i < 150 && mark.size() != regionsizeprogramMarkPlace.size(); ++i) {
            mark = zt::xtest::findColour(x.grabScreen().copy(view), regionsizeprogramMark, 8);
            if (mark.size() != regionsizeprogramMarkPlace.size())
                QThread::msleep(100);
        }
        QCOMPARE(mark.size(), regionsizeprogramMarkPlace.size());
        const QPoint origin = view.topLeft() + mark.topLeft() - regionsizeprogramMarkPlace.topLeft();

        QVERIFY(chooseFromContextMenu(x, describedPath, origin + QPoint(300, 85), QStringLiteral("Rozměry")));
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Rozměry"));
        QVERIFY2(dialog, "no \"Rozměry\"");
        const QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("spin:spinBoxB=120"));
        for (const QString &line : {QStringLiteral("X:"), QStringLiteral("Šířka:"), QStringLiteral("Vpravo:"),
                                    QStringLiteral("Storno"), QStringLiteral("spin:spinBoxX=250"),
                                    QStringLiteral("spin:spinBoxY=50"), QStringLiteral("spin:spinBoxW=100"),
                                    QStringLiteral("spin:spinBoxH=70"), QStringLiteral("spin:spinBoxR=350"),
                                    QStringLiteral("spin:spinBoxB=120")})
            QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral(" not in: ") + shown.join('|')));
        QVERIFY(!showsRed(QStringLiteral("spinBoxR")));

        // Past the picture's right edge: red, and OK does nothing.
        retypeSpin(dialog, QStringLiteral("spinBoxW"), QStringLiteral("160"));
        expectDescribed(QStringLiteral("spin:spinBoxR=410"));
        QVERIFY(QTest::qWaitFor([this] { return showsRed(QStringLiteral("spinBoxR")); }, 10000));
        QVERIFY(!showsRed(QStringLiteral("spinBoxB")));
        click(QStringLiteral("butOK"));
        expectDescribed(QStringLiteral("spin:spinBoxW=160"));
        QCOMPARE(describedWindow(x, describedPath, QStringLiteral("Rozměry")), dialog);

        // At the edge: taken with Return.
        retypeSpin(dialog, QStringLiteral("spinBoxW"), QStringLiteral("150"));
        expectDescribed(QStringLiteral("spin:spinBoxR=400"));
        QVERIFY(QTest::qWaitFor([this] { return !showsRed(QStringLiteral("spinBoxR")); }, 10000));
        keys.press(dialog, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Rozměry")), "the dialog stayed");
        QVERIFY(describedWindow(x, describedPath, QStringLiteral("Obrázková mapa")));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed");
        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("title"), title);
        command("invoke on_actionQuit_triggered");
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select region from image_maps where image_id = %1").arg(picture));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("region")).toString(),
                 QStringLiteral("250,50;400,50;400,120;250,120"));
    }
};

ZT_TEST_MAIN(TestRegionSizeProgram)
#include "tst_regionsizeprogram.moc"
