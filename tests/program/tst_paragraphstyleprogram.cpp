// test-needs: xvfb
// "Změnit styl odstavců..." in the staged program on a page with two texts in
// the blue paragraph style, a picture and a green mark: with nothing selected
// it says "Nevybráno", on a rubber band that takes the picture too "Nesouhlasí
// typ", and on a band over the two texts its dialog gives both the red style.
// One undo ("Zpět") takes back the last text's change (every changed text is one
// step of the undo history); the saved file, read after the program ended,
// holds one text in each style and the picture as it was.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor paragraphstyleMark(32, 192, 64);
const QColor paragraphstyleBlue(0, 0, 200);
const QColor paragraphstyleRed(200, 0, 0);
const QRect paragraphstyleMarkPlace(600, 300, 60, 60);

} // namespace

class TestParagraphStyleProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // Marks a rubber band on the page from one page point to another with
    // the select tool; the selected count the window then reports.
    int band(XClient &x, const zt::xtest::PageOnScreen &page, const QPointF &from, const QPointF &to)
    {
        const QPoint start = page.at(from.x(), from.y());
        if (!x.drag(start, zt::xtest::handPath(start, page.at(to.x(), to.y()))))
            return -1;
        return stateNow().value(QStringLiteral("selectedItems")).toInt();
    }

    // The command from its menu entry's action; the message it shows is read
    // and closed with Return.
    QStringList refused(XClient &x, Keyboard &keys, const QString &described, const QString &title)
    {
        command("trigger actionChangeStyle");
        const QStringList front = waitForDescribedFront(described, title);
        zt::xtest::saveScreenshot(x, QStringLiteral("paragraphstyle-refused.png"));
        if (!zt::xtest::answerDialog(x, keys, title, QString()))
            return {QStringLiteral("the message did not close")};
        ++commandsSent;
        stateNow();
        return front;
    }

private slots:
    void styleOfTwoTextsChangedAndOneUndone()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/styly.zt");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath() + QStringLiteral("/images")));
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(QColor(230, 200, 120));
        QVERIFY(picture.save(QFileInfo(path).absolutePath() + QStringLiteral("/images/obr.png"), "PNG"));
        QList<int> texts;
        int pictureId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Styly");
            record.styles = QStringLiteral(".modry { font-size: 30pt; font-weight: bold; color: #0000c8 }\n"
                                           ".cerveny { font-size: 30pt; font-weight: bold; color: #c80000 }");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = document.connection();
            const int pageId = document.pageIdAtOrd(1);
            const auto insert = [&](const QString &type, const QRect &place, const QString &src) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                         "values(?, ?, ?, ?, ?, ?, 65, ?)"));
                for (const QVariant &value : QVariantList{pageId, type, place.left(), place.top(), place.width(),
                                                          place.height(), src})
                    q.addBindValue(value);
                if (!q.exec()) {
                    qWarning() << q.lastError().text();
                    return -1;
                }
                return q.lastInsertId().toInt();
            };
            texts << insert(QStringLiteral("text"), QRect(60, 30, 420, 60),
                            QStringLiteral("<div class=\"modry\">První řádek</div>"))
                  << insert(QStringLiteral("text"), QRect(60, 120, 420, 60),
                            QStringLiteral("<div class=\"modry\">Druhý řádek</div>"));
            pictureId = insert(QStringLiteral("image"), QRect(60, 300, 120, 90), QStringLiteral("images/obr.png"));
            QString failure;
            QVERIFY2(zt::xtest::addRectRow(db, pageId, paragraphstyleMarkPlace, QStringLiteral("#ff20c040"),
                                           QStringLiteral("#ff20c040"), &failure)
                         > 0,
                     qPrintable(failure));
            QVERIFY(texts.value(0) > 0 && texts.value(1) > 0 && pictureId > 0);
            QVERIFY(document.commit());
        }
        const QList<QVariantMap> pictureBefore =
            zt::xtest::readRows(path, QStringLiteral("select * from items where id = %1").arg(pictureId));

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - styly.zt"),
                                                     described, QStringLiteral("-styly"), true);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, paragraphstyleMark, paragraphstyleMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::waitForColourPresence(x, paragraphstyleBlue, true));

        // Nothing selected.
        QCOMPARE(stateNow().value(QStringLiteral("selectedItems")), QStringLiteral("0"));
        QStringList front = refused(x, keys, described, QStringLiteral("Nevybráno"));
        QVERIFY2(front.contains(QStringLiteral("Nebyly vybrány položky.")), qPrintable(front.join(QLatin1Char('|'))));

        // The two texts and the picture.
        QCOMPARE(band(x, page, QPointF(40, 10), QPointF(520, 420)), 3);
        front = refused(x, keys, described, QStringLiteral("Nesouhlasí typ"));
        QVERIFY2(front.contains(QStringLiteral("Nebyly vybrány jen textové položky.")),
                 qPrintable(front.join(QLatin1Char('|'))));

        // The two texts alone: blue becomes red in both.
        QCOMPARE(band(x, page, QPointF(40, 10), QPointF(520, 200)), 2);
        command("trigger actionChangeStyle");
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Změna stylu odstavců"));
        QVERIFY2(dialog, "no style dialog");
        QVERIFY(tabToField(keys, dialog, described, QStringLiteral("Změna stylu odstavců"), QStringLiteral("cbNew")));
        keys.press(dialog, XK_Down);
        front = waitForDescribedFront(described, QStringLiteral("combo:cbNew=cerveny"));
        QVERIFY2(front.contains(QStringLiteral("combo:cbOld=modry")) && front.contains(QStringLiteral("combo:cbNew=cerveny")),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("paragraphstyle-dialog.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Změna stylu odstavců")));
        ++commandsSent;
        stateNow();
        QVERIFY2(zt::xtest::waitForColourPresence(x, paragraphstyleBlue, false), "a text is still blue");
        QVERIFY(zt::xtest::waitForColourPresence(x, paragraphstyleRed, true));
        zt::xtest::saveScreenshot(x, QStringLiteral("paragraphstyle-red.png"));

        // One undo ("Zpět", Ctrl+Z): one text is blue again, the other stays red.
        command("trigger actionUndo");
        ++commandsSent;
        stateNow();
        QVERIFY2(zt::xtest::waitForColourPresence(x, paragraphstyleBlue, true), "the undo brought no blue back");
        QVERIFY(zt::xtest::waitForColourPresence(x, paragraphstyleRed, true));
        zt::xtest::saveScreenshot(x, QStringLiteral("paragraphstyle-undone.png"));
        const QMap<QString, QString> saved = saveNow();
        QCOMPARE(saved.value(QStringLiteral("title")), QStringLiteral("Quorvane - styly.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        QStringList styles;
        for (const QVariantMap &row : zt::xtest::readRows(
                 path, QStringLiteral("select src from items where type = 'text' order by id"))) {
            const QString src = row.value(QStringLiteral("src")).toString();
            if (src.contains(QLatin1String("class=\"cerveny\"")) && !src.contains(QLatin1String("modry")))
                styles << QStringLiteral("cerveny");
            else if (src == QStringLiteral("<div class=\"modry\">První řádek</div>")
                     || src == QStringLiteral("<div class=\"modry\">Druhý řádek</div>"))
                styles << QStringLiteral("modry");
            else
                styles << src;
        }
        styles.sort();
        QCOMPARE(styles, (QStringList{QStringLiteral("cerveny"), QStringLiteral("modry")}));
        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select * from items where id = %1").arg(pictureId)),
                 pictureBefore);
    }
};

ZT_TEST_MAIN(TestParagraphStyleProgram)
#include "tst_paragraphstyleprogram.moc"
