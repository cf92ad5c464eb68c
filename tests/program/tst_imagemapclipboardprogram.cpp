// test-needs: xvfb
// Regions of a picture in the running program, driven like a user. The
// picture holds two click regions, one inside the other, both with the page's
// green square as their target. With "Zvýrazňovat aktivní oblasti" on, the
// pointer over the inner region outlines the inner one alone, over the outer
// region's rim the outer one. "Obrázková mapa..." opens the editor: a text
// that another program put on the clipboard, with a final line feed, is
// refused by Ctrl+V; the same text without it is pasted. The window's close
// button asks "Uložit změny?", "Zrušit" keeps the editor open, Escape asks
// again and "Ano" saves and closes. Opened again, a pasted copy and "Storno"
// close the editor without a question and keep nothing. Saved and read again:
// the two stored regions with their target and the one pasted triangle.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <QtTest/QtTest>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;

namespace {

const QColor imagemapclipboardGreen(0x20, 0xc0, 0x40);
const QColor imagemapclipboardMagenta(200, 30, 200);
// The colour in which the page outlines the region under the pointer.
const QColor imagemapclipboardOutline(255, 255, 0);
const QRect imagemapclipboardMark(10, 10, 40, 40);
// The picture lies on the page at its own size, so picture pixels are page units
// moved by the place's corner.
const QRect imagemapclipboardPlace(40, 40, 400, 300);
const QRect imagemapclipboardOuter(20, 20, 360, 260);
const QRect imagemapclipboardInner(150, 100, 100, 100);
const QString imagemapclipboardTriangle = QStringLiteral("300,200;390,200;390,290");

QString imagemapclipboardRing(const QRect &r)
{
    return QStringLiteral("%1,%2;%3,%2;%3,%4;%1,%4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height());
}

// The region texts and targets of the picture's image_maps rows, in id order.
QStringList imagemapclipboardRows(const QString &path, int imageId)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clipboardrows"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select region, action_id from image_maps where image_id = ? order by id"));
            q.addBindValue(imageId);
            q.exec();
            while (q.next())
                rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clipboardrows"));
    return rows;
}

} // namespace

class TestImageMapClipboardProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    QString path;
    QString title;
    int image = -1;
    int target = -1;
    zt::xtest::PageOnScreen page;

    // The program on the document, its window fitted to the screen and the
    // page still, and where the page lies.
    void start()
    {
        QProcess *program = new QProcess(this);
        program->setObjectName(QStringLiteral("program"));
        QVERIFY(startOnDocument(x, *program, path, title, describedPath, QString(), true));
        page = zt::xtest::findPageOnScreen(x, imagemapclipboardGreen, QRect(40, 400, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
    }

    // The screen point of a picture pixel on the page.
    QPoint onPage(int px, int py) const
    {
        return page.at(imagemapclipboardPlace.left() + px, imagemapclipboardPlace.top() + py);
    }

    // The outline the page draws once the pointer rests at the picture pixel:
    // the screen rectangle of its colour (empty when none came).
    QRect outlineUnder(int px, int py)
    {
        const QPoint at = onPage(px, py);
        const QRect area(onPage(0, 0), onPage(imagemapclipboardPlace.width(), imagemapclipboardPlace.height()));
        QElapsedTimer timer;
        timer.start();
        QRect last;
        while (timer.elapsed() < 15000) {
            // The pointer moves a little over the point, as a hand does, so
            // that the picture sees it move there.
            x.movePointer(at.x() - 2, at.y() - 2);
            x.movePointer(at.x(), at.y());
            const QRect found = zt::xtest::findColour(x.grabScreen().copy(area.adjusted(-4, -4, 4, 4)),
                                                      imagemapclipboardOutline, 8);
            // The same outline on two looks in a row: it is drawn whole.
            if (!found.isEmpty() && found == last)
                return found.translated(area.topLeft() - QPoint(4, 4));
            last = found;
            QThread::msleep(100);
        }
        return QRect();
    }

    // The outline lies along the region's box on the screen (the pen is two
    // pixels wide, the page scaled).
    bool outlines(const QRect &outline, const QRect &region) const
    {
        const QRect expected(onPage(region.left(), region.top()), onPage(region.right() + 1, region.bottom() + 1));
        const int slack = 4;
        const bool near = qAbs(outline.left() - expected.left()) <= slack
                          && qAbs(outline.top() - expected.top()) <= slack
                          && qAbs(outline.right() - expected.right()) <= slack
                          && qAbs(outline.bottom() - expected.bottom()) <= slack;
        if (!near)
            qWarning() << "outline" << outline << "region on the screen" << expected;
        return near;
    }

    // The text put on the clipboard by another program, which keeps offering it.
    void putOnClipboard(const QString &text)
    {
        QProcess xclip;
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.setStandardErrorFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-i")});
        QVERIFY2(xclip.waitForStarted(10000), "xclip did not start");
        xclip.write(text.toUtf8());
        xclip.closeWriteChannel();
        QVERIFY2(xclip.waitForFinished(10000), "xclip did not hand the text over");
        QElapsedTimer timer;
        timer.start();
        while (x.clipboardText() != text && timer.elapsed() < 10000)
            QThread::msleep(50);
        QCOMPARE(x.clipboardText(), text);
    }

    // The picture's mark as the editor's view shows it (empty when not seen).
    QRect markInEditor()
    {
        const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
        return view.isEmpty() ? QRect()
                              : zt::xtest::findColour(x.grabScreen().copy(view), imagemapclipboardMagenta, 8);
    }

    // Waits until the mark in the editor is shown as wanted; whether it came.
    bool waitForMark(const std::function<bool(const QRect &)> &wanted)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            if (wanted(markInEditor()))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Keys reach the editor in the order they were typed: once a zoom in and
    // out typed after them has shown, every key before has been handled (a
    // paste has read the clipboard).
    void waitForKeysHandled(unsigned long editor)
    {
        const QRect before = markInEditor();
        QVERIFY2(!before.isEmpty(), "the picture's mark is not in the editor");
        keys.press(editor, XK_plus);
        QVERIFY2(waitForMark([before](const QRect &r) { return !r.isEmpty() && r.size() != before.size(); }),
                 "the editor did not zoom in");
        keys.press(editor, XK_minus);
        QVERIFY2(waitForMark([before](const QRect &r) { return r == before; }), "the editor did not zoom back");
    }

    // "Obrázková mapa..." of the picture's menu, at a point outside its regions
    // (inside them the menu is the targets'): the editor's window.
    unsigned long openEditor()
    {
        if (!chooseFromContextMenu(x, describedPath, onPage(392, 292), QStringLiteral("Obrázková mapa...")))
            return 0;
        const unsigned long editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        if (editor)
            zt::xtest::waitForStillScreen(x);
        return editor;
    }

    void saveAndQuit()
    {
        auto *program = findChild<QProcess *>(QStringLiteral("program"));
        QVERIFY(program);
        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("title"), title);
        command("invoke on_actionQuit_triggered");
        QVERIFY2(program->waitForFinished(30000), "the program did not end");
        QCOMPARE(program->exitCode(), 0);
        delete program;
    }

private slots:
    void cleanup()
    {
        if (auto *program = findChild<QProcess *>(QStringLiteral("program"))) {
            program->kill();
            program->waitForFinished(10000);
            delete program;
        }
    }

    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString folder = TestEnv::freshDir(QStringLiteral("oblasti"));
        path = folder + QStringLiteral("/oblasti.zt");
        title = QStringLiteral("Quorvane - oblasti.zt");
        QDir().mkpath(folder + QStringLiteral("/images"));
        QImage picture(imagemapclipboardPlace.size(), QImage::Format_RGB32);
        picture.fill(QColor(250, 245, 225));
        QPainter painter(&picture);
        painter.fillRect(imagemapclipboardMark, imagemapclipboardMagenta);
        painter.end();
        QVERIFY(picture.save(folder + QStringLiteral("/images/oblasti.png"), "PNG"));
        zt::DocumentRecord record;
        record.name = QStringLiteral("Oblasti");
        zt::ScrivoFile document(path, record);
        QSqlDatabase db = QSqlDatabase::database();
        QString error;
        target = zt::xtest::addRectRow(db, document.actPageId(), QRect(40, 400, 60, 60),
                                       QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error);
        QVERIFY2(target > 0, qPrintable(error));
        image = zt::xtest::addItemRow(db, document.actPageId(), QStringLiteral("image"),
                                      QStringLiteral("images/oblasti.png"), imagemapclipboardPlace, 65);
        QVERIFY(image > 0);
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                         "action_group, ord) values(?, ?, ?, 0, '0', 0)")));
        // The outer region first: the inner one is found although the outer
        // one lies further back in the list.
        for (const QRect &r : {imagemapclipboardOuter, imagemapclipboardInner}) {
            q.addBindValue(image);
            q.addBindValue(imagemapclipboardRing(r));
            q.addBindValue(QString::number(target));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        document.commit();
    }

    void regionsOnPageAndClipboard()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        command("trigger actionShowOverstrike");
        ++commandsSent;
        stateNow();

        // The smallest region under the pointer is the one outlined.
        const QRect inner = outlineUnder(200, 150);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-inner-outlined.png"));
        QVERIFY2(outlines(inner, imagemapclipboardInner), "the inner region is not the one outlined");
        const QRect outer = outlineUnder(40, 260);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-outer-outlined.png"));
        QVERIFY2(outlines(outer, imagemapclipboardOuter), "the outer region is not the one outlined");

        unsigned long editor = openEditor();
        QVERIFY2(editor, "no image map editor");
        // A final line feed leaves an empty last line, which refuses the text.
        const QString text = QStringLiteral("Quorvane ImageMap 1.0\n") + imagemapclipboardTriangle;
        putOnClipboard(text + QLatin1Char('\n'));
        keys.press(editor, XK_v, ControlMask);
        waitForKeysHandled(editor);
        putOnClipboard(text);
        if (QTest::currentTestFailed())
            return;
        keys.press(editor, XK_v, ControlMask);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-pasted.png"));

        // The frame's close button with changes: the question, whose "Zrušit"
        // keeps the editor with its changes.
        QVERIFY(x.requestClose(editor));
        unsigned long question = describedWindow(x, describedPath, QStringLiteral("Uložení"));
        QVERIFY2(question, "no question whether to save");
        const QStringList asked = waitForDescribedFront(describedPath, QStringLiteral("Uložit změny?"));
        QVERIFY2(asked.contains(QStringLiteral("Uložit změny?")), qPrintable(asked.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("imagemap-save-question.png"));
        keys.press(question, XK_Escape);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Uložení")), "the question stayed");
        editor = describedWindow(x, describedPath, QStringLiteral("Obrázková mapa"));
        QVERIFY2(editor, "the editor did not stay after \"Zrušit\"");
        // Escape asks again; "Ano" saves and closes.
        keys.press(editor, XK_Escape);
        question = describedWindow(x, describedPath, QStringLiteral("Uložení"));
        QVERIFY2(question, "no question after Escape");
        keys.press(question, XK_a);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "the editor stayed after \"Ano\"");

        // Opened again: a pasted copy given up with "Storno", which asks nothing.
        editor = openEditor();
        QVERIFY2(editor, "no image map editor the second time");
        keys.press(editor, XK_v, ControlMask);
        zt::xtest::waitForStillScreen(x);
        click(QStringLiteral("butCancel"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Obrázková mapa")), "\"Storno\" did not close the editor");
        saveAndQuit();

        const QString stored = QStringLiteral("/%1").arg(target);
        QCOMPARE(imagemapclipboardRows(path, image),
                 (QStringList{imagemapclipboardRing(imagemapclipboardOuter) + stored,
                              imagemapclipboardRing(imagemapclipboardInner) + stored,
                              imagemapclipboardTriangle + QLatin1Char('/')}));
    }
};

ZT_TEST_MAIN(TestImageMapClipboardProgram)
#include "tst_imagemapclipboardprogram.moc"
