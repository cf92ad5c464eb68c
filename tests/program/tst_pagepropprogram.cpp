// test-needs: xvfb
// Page properties, jump icons, a linked document's page and a 3D model in the
// staged program, used as a user uses them: the page gets a new name, lines as
// its grid and, through "Nastavit" with a line's id and real length, its scale
// and a unit; the page dialog is left once with "Storno"; "Skok na stránku..."
// puts a jump to the second page, whose "Vlastnosti..." turn it into a jump to
// the previous page; the linked-document icon gets another page of the linked
// document and, without an icon picture of its own, a square size; and a
// ".GLB" model comes in with an author. The saved file, opened again, holds
// exactly those changes, the author sealed in the model's prop.

#include "common/parsing/packedtext.h"
#include "dialogs/icons/model3dprop.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor pagepropprogramMagenta(230, 30, 200);

int pagepropprogramInsert(QSqlDatabase &db, int page, const QString &type, const QRect &place, const QString &src,
                          const QString &region = QString())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, region, "
                             "brush_color, pen_color, pen_width) values(?, ?, ?, ?, ?, ?, 65, ?, ?, ?, ?, ?)"));
    const bool rect = type == QLatin1String("rect");
    for (const QVariant &v :
         {QVariant(page), QVariant(type), QVariant(place.x()), QVariant(place.y()), QVariant(place.width()),
          QVariant(place.height()), QVariant(src), QVariant(region),
          QVariant(rect ? QStringLiteral("#ffe61ec8") : QString()),
          QVariant(rect ? QStringLiteral("#ffe61ec8") : QStringLiteral("#ff000000")), QVariant(rect ? 0 : 2)})
        q.addBindValue(v);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

} // namespace

class TestPagePropProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;
    XClient *m_x = nullptr;
    Keyboard *m_keys = nullptr;
    zt::xtest::PageOnScreen m_page;

    QStringList waitForFront(const QString &text, int timeoutMs = 20000)
    {
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

    // The newest window with that title, once the window says it is in front.
    unsigned long frontWindow(const QString &title)
    {
        return describedWindow(*m_x, m_described, title);
    }

    // Tab until the field of the dialog titled title has the keyboard.
    bool focusField(unsigned long dialog, const QString &title, const QString &name)
    {
        return tabToField(*m_keys, dialog, m_described, title, name);
    }

    // "Vlastnosti..." from the menu of the item at that page point.
    unsigned long openItemProperties(const QPointF &pagePoint)
    {
        if (!chooseFromContextMenu(*m_x, m_described, m_page.at(pagePoint.x(), pagePoint.y()),
                                   QStringLiteral("Vlastnosti...")))
            return 0;
        const unsigned long window = frontWindow(QStringLiteral("Vlastnosti položky"));
        if (!window)
            qWarning() << "in front" << waitForFront(QStringLiteral("Vlastnosti položky"), 100);
        return window;
    }

    // Starts the staged program on the document with a state, command and
    // front-window file of this run, and waits until its start is done.
    void startOn(QProcess &program, const QString &path, const QString &executable = QStringLiteral("zt3/zt3"))
    {
        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, executable));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
    }

    void waitForNoDialog()
    {
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});
    }

    void save()
    {
        const int before = zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1))
                     .value(QStringLiteral("commandsRun")),
                 QString::number(before + 1));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void pagesJumpsLinksAndModels()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("stranka"));
        const QString path = folder + QStringLiteral("/stranka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Stránka"), QSize(800, 600), 2);
        // The linked document lies in the data store of a program tree of this
        // test's own: the staged tree is never written.
        QString dataRoot;
        const QString executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!executable.isEmpty());
        const QString linkedFolder = QStringLiteral("stranka");
        const QString linkedDir = dataRoot + QStringLiteral("/documents/") + linkedFolder;
        QVERIFY(QDir().mkpath(linkedDir));
        zt::test::writeEmptyDocument(linkedDir + QStringLiteral("/druhy.zt"), QStringLiteral("Druhý"), QSize(), 3);
        const QList<QVariantMap> linkedPages =
            zt::xtest::readRows(linkedDir + QStringLiteral("/druhy.zt"), QStringLiteral("select sync_id from pages order by ord"));
        QCOMPARE(linkedPages.size(), 3);
        const QString linkSource = QStringLiteral("documents/") + linkedFolder + QStringLiteral("/druhy.zt");

        const QString models = TestEnv::freshDir(QStringLiteral("modely"));
        {
            QFile model(models + QStringLiteral("/tvar.GLB"));
            QVERIFY(model.open(QIODevice::WriteOnly));
            model.write("glTF\x02\x00\x00\x00", 8);
        }

        int rectId = -1, lineId = -1, linkId = -1, firstPage = -1, secondPage = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            firstPage = q.value(0).toInt();
            QVERIFY(q.next());
            secondPage = q.value(0).toInt();
            q.finish();
            rectId = pagepropprogramInsert(db, firstPage, QStringLiteral("rect"), QRect(100, 100, 200, 100), QString());
            lineId = pagepropprogramInsert(db, firstPage, QStringLiteral("line"), QRect(100, 300, 300, 400), QString());
            linkId = pagepropprogramInsert(db, firstPage, QStringLiteral("zt"), QRect(600, 100, 64, 32), linkSource,
                                           QStringLiteral("OpenReplace:1"));
            QVERIFY(rectId > 0 && lineId > 0 && linkId > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        const QString pagesSql = QStringLiteral("select * from pages order by ord");
        const QList<QVariantMap> pagesBefore = zt::xtest::readRows(path, pagesSql);
        QMap<int, QVariantMap> itemsBefore;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            itemsBefore.insert(row.value(QStringLiteral("id")).toInt(), row);

        QProcess program;
        startOn(program, path, executable);
        if (QTest::currentTestFailed())
            return;
        XClient x;
        Keyboard keys;
        m_x = &x;
        m_keys = &keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        m_page = zt::xtest::findPageOnScreen(x, pagepropprogramMagenta, QRect(100, 100, 200, 100));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // The page: a name, lines, and the scale from the line (500 pixels
        // long, 5 units: 10:1) with a unit.
        const QString pageTitle = QStringLiteral("Vlastnosti stránky 1");
        command("invoke on_actionPageProp_triggered");
        unsigned long dialog = frontWindow(pageTitle);
        QVERIFY2(dialog, "no page dialog");
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("name")));
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Uvod"));
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("cbGrid")));
        keys.press(dialog, XK_Down);
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("butSetScale")));
        keys.press(dialog, XK_space);
        const QString scaleTitle = QStringLiteral("Nastavení měřítka");
        const unsigned long scale = frontWindow(scaleTitle);
        QVERIFY2(scale, "no scale dialog");
        QVERIFY(focusField(scale, scaleTitle, QStringLiteral("id")));
        keys.type(scale, QString::number(lineId));
        QVERIFY(focusField(scale, scaleTitle, QStringLiteral("length")));
        keys.type(scale, QStringLiteral("5"));
        keys.press(scale, XK_Return);
        QVERIFY(waitForFront(pageTitle).contains(pageTitle));
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("unit")));
        keys.type(dialog, QStringLiteral("m"));
        zt::xtest::saveScreenshot(x, QStringLiteral("pageprop-page.png"));
        keys.press(dialog, XK_Return);
        waitForNoDialog();

        // Opened again and left with "Storno": nothing changes.
        command("invoke on_actionPageProp_triggered");
        dialog = frontWindow(pageTitle);
        QVERIFY2(dialog, "no page dialog the second time");
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("name")));
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Jinak"));
        QVERIFY(focusField(dialog, pageTitle, QStringLiteral("butCancel")));
        keys.press(dialog, XK_space);
        waitForNoDialog();

        // A jump to the second page, at the view centre.
        command("invoke on_actionInsJump_triggered");
        const QString jumpTitle = QStringLiteral("Quorvane - Skok");
        dialog = frontWindow(jumpTitle);
        QVERIFY2(dialog, "no jump dialog");
        QVERIFY(focusField(dialog, jumpTitle, QStringLiteral("comboBoxPgOrd")));
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Return);
        waitForNoDialog();
        save();
        QVariantMap jump;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            if (row.value(QStringLiteral("type")) == QLatin1String("jump"))
                jump = row;
        QCOMPARE(jump.value(QStringLiteral("src")).toString(), QStringLiteral("2"));

        // Its properties: the previous page instead.
        // The jump's arrow fills only part of its square, and a press beside
        // it reaches the page: the arrow's blue is looked for in the square.
        const QRect square(m_page.at(jump.value(QStringLiteral("left")).toInt(), jump.value(QStringLiteral("top")).toInt()),
                           m_page.at(jump.value(QStringLiteral("left")).toInt() + 32,
                                     jump.value(QStringLiteral("top")).toInt() + 32));
        QPointF jumpCentre;
        const QImage screen = zt::xtest::waitForStillScreen(x);
        for (int yy = square.top(); yy < square.bottom() && jumpCentre.isNull(); ++yy)
            for (int xx = square.left(); xx < square.right() && jumpCentre.isNull(); ++xx) {
                const QColor c = screen.pixelColor(xx, yy);
                if (c.red() < 100 && c.blue() > 150)
                    jumpCentre = (QPointF(xx, yy) - m_page.origin) / m_page.scale;
            }
        QVERIFY2(!jumpCentre.isNull(), "the jump is not on the screen");
        dialog = openItemProperties(jumpCentre);
        QVERIFY2(dialog, "no property dialog for the jump");
        // Tab reaches the first choice; the arrow moves on to the next one.
        QVERIFY(focusField(dialog, QStringLiteral("Vlastnosti položky"), QStringLiteral("rbJmpHistPg")));
        keys.press(dialog, XK_Right);
        QVERIFY(waitForFront(QStringLiteral("focus=rbJmpPrevPg")).contains(QStringLiteral("focus=rbJmpPrevPg")));
        keys.press(dialog, XK_space);
        keys.press(dialog, XK_Return);
        waitForNoDialog();

        // The linked document's second page.
        dialog = openItemProperties(QPointF(616, 116));
        QVERIFY2(dialog, "no property dialog for the linked document");
        QVERIFY(focusField(dialog, QStringLiteral("Vlastnosti položky"), QStringLiteral("cbPage")));
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Down);
        // It has no icon picture of its own, which counts as square: a width
        // of 48 makes it 48 high, though it was twice as wide as high.
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, QStringLiteral("Vlastnosti položky"),
                                 QStringLiteral("width"), QStringLiteral("48")));
        QVERIFY(waitForFront(QStringLiteral("spin:height=48")).contains(QStringLiteral("spin:height=48")));
        zt::xtest::saveScreenshot(x, QStringLiteral("pageprop-link.png"));
        QVERIFY(focusField(dialog, QStringLiteral("Vlastnosti položky"), QStringLiteral("name")));
        keys.press(dialog, XK_Return);
        waitForNoDialog();

        // A 3D model with an author.
        command("invoke on_actionInsModel3D_triggered");
        const unsigned long files = frontWindow(QStringLiteral("Zvol 3D model"));
        QVERIFY2(files, "no model chooser");
        keys.press(files, XK_a, ControlMask);
        keys.type(files, models + QStringLiteral("/tvar.GLB"));
        keys.press(files, XK_Return);
        dialog = frontWindow(QStringLiteral("Vlastnosti položky"));
        QVERIFY2(dialog, "no model dialog");
        QVERIFY(focusField(dialog, QStringLiteral("Vlastnosti položky"), QStringLiteral("plainTextEditAuthor")));
        keys.type(dialog, QStringLiteral("JanNovak"));
        QVERIFY(focusField(dialog, QStringLiteral("Vlastnosti položky"), QStringLiteral("lineEditName")));
        keys.type(dialog, QStringLiteral("Kostka"));
        zt::xtest::saveScreenshot(x, QStringLiteral("pageprop-model.png"));
        keys.press(dialog, XK_Return);
        waitForNoDialog();

        save();
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // The pages: the first as set, the second as it was.
        QList<QVariantMap> pagesExpected = pagesBefore;
        pagesExpected[0].insert(QStringLiteral("name"), QStringLiteral("Uvod"));
        pagesExpected[0].insert(QStringLiteral("grid_type"), 1 + 256 * 40);
        pagesExpected[0].insert(QStringLiteral("scale"), QStringLiteral("10:1"));
        pagesExpected[0].insert(QStringLiteral("unit"), QStringLiteral("m"));
        const QList<QVariantMap> pagesAfter = zt::xtest::readRows(path, pagesSql);
        QCOMPARE(pagesAfter.size(), pagesExpected.size());
        for (int i = 0; i < pagesAfter.size(); ++i) {
            for (auto it = pagesAfter[i].constBegin(); it != pagesAfter[i].constEnd(); ++it) {
                // The page's preview and stamps follow the save.
                if (it.key() == QLatin1String("updated_on") || it.key() == QLatin1String("preview")
                    || it.key() == QLatin1String("preview_state"))
                    continue;
                QVERIFY2(it.value().toString() == pagesExpected[i].value(it.key()).toString(),
                         qPrintable(QStringLiteral("page %1 %2: %3 instead of %4")
                                        .arg(i + 1)
                                        .arg(it.key(), it.value().toString(),
                                             pagesExpected[i].value(it.key()).toString())));
            }
        }

        // The items: the link's page, a jump to the previous page and the model.
        QMap<int, QVariantMap> expected = itemsBefore;
        const QByteArray sync = linkedPages.at(1).value(QStringLiteral("sync_id")).toByteArray();
        expected[linkId].insert(QStringLiteral("src"), linkSource + QStringLiteral("#2"));
        expected[linkId].insert(QStringLiteral("width"), 48);
        expected[linkId].insert(QStringLiteral("height"), 48);
        expected[linkId].insert(QStringLiteral("region"),
                                sync.isEmpty() ? QStringLiteral("OpenReplace:1")
                                               : QStringLiteral("OpenReplace:1|OpenPageSyncId:")
                                                     + QString::fromLatin1(zt::packText6(sync)));
        QVariantMap model;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            const int id = row.value(QStringLiteral("id")).toInt();
            const QString type = row.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("jump")) {
                QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("-1"));
                QCOMPARE(row.value(QStringLiteral("pg_id")).toInt(), firstPage);
                QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
                QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
                QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
                QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QString());
                continue;
            }
            if (type == QLatin1String("model3d")) {
                model = row;
                continue;
            }
            QVERIFY2(expected.contains(id), qPrintable(type));
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                if (it.key() == QLatin1String("updated_on"))
                    continue;
                QVERIFY2(it.value().toString() == expected[id].value(it.key()).toString(),
                         qPrintable(QStringLiteral("item %1 %2: %3 instead of %4")
                                        .arg(id)
                                        .arg(it.key(), it.value().toString(), expected[id].value(it.key()).toString())));
            }
        }
        QVERIFY2(!model.isEmpty(), "no model row");
        QCOMPARE(model.value(QStringLiteral("pg_id")).toInt(), firstPage);
        QCOMPARE(model.value(QStringLiteral("name")).toString(), QStringLiteral("Kostka"));
        QCOMPARE(model.value(QStringLiteral("layer")).toInt(), 112);
        QCOMPARE(model.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(model.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(model.value(QStringLiteral("width")).toInt(), 800);
        QCOMPARE(model.value(QStringLiteral("height")).toInt(), 600);
        QVERIFY(!model.value(QStringLiteral("locked_by")).toString().isEmpty());
        const QString src = model.value(QStringLiteral("src")).toString();
        QVERIFY2(src.startsWith(QLatin1String("images/")) && src.endsWith(QLatin1String(".GLB")), qPrintable(src));
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + src));
        QCOMPARE(zt::Model3DProp::metadataText(model.value(QStringLiteral("prop")).toString()),
                 QStringLiteral("Author:JanNovak"));
        Q_UNUSED(secondPage);
    }

    // Sizes a page cannot have (a height of 1, a width of 5, a fit height
    // taller than the page, which fits the page into a dot) are refused with a
    // message and the dialog stays open; 0 keeps the document's size, and
    // "Přizpůsobit oknu" then shows the page as large as at the start.
    void sizesThePageCannotHave()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("velikost"));
        const QString path = folder + QStringLiteral("/velikost.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Velikost"), QSize(800, 600), 1);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages")) && q.next());
            const int page = q.value(0).toInt();
            q.finish();
            QVERIFY(pagepropprogramInsert(db, page, QStringLiteral("rect"), QRect(100, 100, 200, 100), QString()) > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        const QString pagesSql = QStringLiteral("select width, height, fit_height from pages");

        QProcess program;
        startOn(program, path);
        if (QTest::currentTestFailed())
            return;
        XClient x;
        Keyboard keys;
        m_x = &x;
        m_keys = &keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const zt::xtest::PageOnScreen start =
            zt::xtest::findPageOnScreen(x, pagepropprogramMagenta, QRect(100, 100, 200, 100));
        QVERIFY2(start.isValid(), "the page is not on the screen");

        const QString pageTitle = QStringLiteral("Vlastnosti stránky 1");
        command("invoke on_actionPageProp_triggered");
        const unsigned long dialog = frontWindow(pageTitle);
        QVERIFY2(dialog, "no page dialog");
        const QList<QPair<QString, QString>> refused{{QStringLiteral("height"), QStringLiteral("1")},
                                                     {QStringLiteral("width"), QStringLiteral("5")},
                                                     {QStringLiteral("fitHeight"), QStringLiteral("9999")}};
        for (const auto &field : refused) {
            QVERIFY(focusField(dialog, pageTitle, field.first));
            keys.press(dialog, XK_a, ControlMask);
            keys.type(dialog, field.second);
            keys.press(dialog, XK_Return);
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString(),
                                             QStringLiteral("pageprop-size-%1.png").arg(field.first)),
                     qPrintable(QStringLiteral("%1 %2 was not refused").arg(field.first, field.second)));
            QVERIFY(waitForFront(pageTitle).contains(pageTitle));
            // Back to a size the page can have: 0, the document's.
            QVERIFY(focusField(dialog, pageTitle, field.first));
            keys.press(dialog, XK_a, ControlMask);
            keys.type(dialog, QStringLiteral("0"));
        }
        keys.press(dialog, XK_Return);
        waitForNoDialog();

        const int before = zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
        command("invoke on_actionFitToView_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1))
                     .value(QStringLiteral("commandsRun")),
                 QString::number(before + 1));
        const zt::xtest::PageOnScreen fitted =
            zt::xtest::findPageOnScreen(x, pagepropprogramMagenta, QRect(100, 100, 200, 100));
        zt::xtest::saveScreenshot(x, QStringLiteral("pageprop-size-fit.png"));
        QVERIFY2(fitted.isValid(), "the page is not on the screen after the fit");
        QVERIFY2(qAbs(fitted.scale - start.scale) < 0.02 * start.scale,
                 qPrintable(QStringLiteral("scale %1 after the fit, %2 at the start").arg(fitted.scale).arg(start.scale)));

        save();
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        const QList<QVariantMap> pages = zt::xtest::readRows(path, pagesSql);
        QCOMPARE(pages.size(), 1);
        for (const char *column : {"width", "height", "fit_height"})
            QVERIFY2(pages.first().value(QLatin1String(column)).toInt() <= 0,
                     qPrintable(QStringLiteral("%1 stored as %2").arg(QLatin1String(column),
                                                                     pages.first().value(QLatin1String(column)).toString())));
    }
};

ZT_TEST_MAIN(TestPagePropProgram)
#include "tst_pagepropprogram.moc"
