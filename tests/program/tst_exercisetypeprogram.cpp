// test-needs: xvfb
// The type of a page exercise in the staged program, chosen as a user chooses
// it: page 2 "Sčítání#Matematika" (with a 64 x 64 red icon), page 3
// "Slova#Čeština" and page 4 "Odčítání#Matematika" are exercise pages that
// page 1 jumps to. "Vlastnosti..." of page 2 and its "Upravit" open "Typ
// stránkového cvičení" with "Matematika" in its field and the types in use
// offered once each: "Čeština" taken from the list fills the field, the empty
// entry leaves it so, and OK puts it into the page dialog. Opened again, a
// typed "Fyzika" left with Escape changes nothing. Saved, the page is named
// "Sčítání#Čeština"; "Cvičení" shows the type beside the page's icon, drawn
// as high as the row, and shows it again after the document was opened anew.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor exercisetypeprogramRed(200, 30, 30);

// The rows of "Cvičení" as its state line gives them (name/type/page/shown).
QStringList exercisetypeprogramRows(const QMap<QString, QString> &state)
{
    return state.value(QStringLiteral("excListRows")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

class TestExerciseTypeProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // "Cvičení" on the navigation panel, once the list shows a row starting
    // with rowStart; the list's state.
    static bool hasRow(const QMap<QString, QString> &state, const QString &rowStart)
    {
        for (const QString &row : exercisetypeprogramRows(state))
            if (row.startsWith(rowStart))
                return true;
        return false;
    }

    QMap<QString, QString> openExerciseList(XClient &x, const QString &rowStart)
    {
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("excListBtn"));
        });
        if (!zt::xtest::clickCentre(x, zt::xtest::navigationButtons(state).value(QStringLiteral("excListBtn"))))
            return {};
        return stateWhen([&](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("excList")) == QLatin1String("1") && hasRow(s, rowStart);
        });
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void typeChosenFromTheTypesInUse()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("typ"));
        const QString path = folder + QStringLiteral("/typ.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Typ"), QSize(800, 600), 4);
        QImage icon(64, 64, QImage::Format_RGB32);
        icon.fill(exercisetypeprogramRed);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(icon.save(&buffer, "PNG"));
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select id from pages order by ord"));
        QCOMPARE(pages.size(), 4);
        const auto id = [&pages](int ord) { return pages.at(ord - 1).value(QStringLiteral("id")).toString(); };
        QVERIFY(zt::xtest::execStatements(
            path, {QStringLiteral("update pages set exc = 1, name = 'Sčítání#Matematika', icon = '%1' where id = %2")
                       .arg(QString::fromLatin1(png.toBase64()), id(2)),
                   QStringLiteral("update pages set exc = 1, name = 'Slova#Čeština' where id = %1").arg(id(3)),
                   QStringLiteral("update pages set exc = 1, name = 'Odčítání#Matematika' where id = %1").arg(id(4)),
                   QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                  "values(%1, 'jump', '2', 100, 100, 32, 32, 3)")
                       .arg(id(1)),
                   QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                  "values(%1, 'jump', '3', 200, 100, 32, 32, 3)")
                       .arg(id(1)),
                   QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                  "values(%1, 'jump', '4', 300, 100, 32, 32, 3)")
                       .arg(id(1))}));
        const QString pagesSql = QStringLiteral("select id, name, exc from pages order by ord");
        const QList<QVariantMap> before = zt::xtest::readRows(path, pagesSql);

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QVERIFY(keys.bindLetters(QStringLiteral("Fyzika")));
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - typ.zt"), m_described, QStringLiteral("1"), true);
        QVERIFY(window);

        // Page 2, its properties, "Upravit" beside the exercise type.
        keys.press(window, XK_Next);
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        const QString pageTitle = QStringLiteral("Vlastnosti stránky 2");
        command("invoke on_actionPageProp_triggered");
        ++commandsSent; // counted by the window once run, as stateNow counts
        const unsigned long pageDialog = describedWindow(x, m_described, pageTitle);
        QVERIFY2(pageDialog, "no page dialog");
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("edit:excType=Matematika"))
                    .contains(QStringLiteral("edit:excType=Matematika")));
        const QString typeTitle = QStringLiteral("Typ stránkového cvičení");
        QVERIFY(clickNamed(x, QStringLiteral("butExcType")));
        unsigned long typeDialog = describedWindow(x, m_described, typeTitle);
        QVERIFY2(typeDialog, "no exercise type dialog");
        QStringList front = waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Matematika"));
        QVERIFY2(front.contains(QStringLiteral("edit:pageType=Matematika")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(front.contains(QStringLiteral(" Vybrat z existujících typů")));
        QVERIFY(front.contains(QStringLiteral("combo:cbPageType=")));
        zt::xtest::saveScreenshot(x, QStringLiteral("exercisetype-dialog.png"));

        // The list offers the empty entry, "Matematika" once, then "Čeština":
        // two steps down reach it and fill the field.
        QVERIFY(chooseInCombo(x, keys, m_described, typeDialog, QStringLiteral("cbPageType"), 2,
                              QStringLiteral("Čeština")));
        front = waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Čeština"));
        QVERIFY2(front.contains(QStringLiteral("edit:pageType=Čeština")), qPrintable(front.join(QLatin1Char('|'))));
        // One entry before it, "Matematika", none after it; the empty entry
        // leaves the field as it is.
        QVERIFY(chooseInCombo(x, keys, m_described, typeDialog, QStringLiteral("cbPageType"), -1,
                              QStringLiteral("Matematika")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Matematika"))
                    .contains(QStringLiteral("edit:pageType=Matematika")));
        QVERIFY(chooseInCombo(x, keys, m_described, typeDialog, QStringLiteral("cbPageType"), 2,
                              QStringLiteral("Čeština")));
        QVERIFY(chooseInCombo(x, keys, m_described, typeDialog, QStringLiteral("cbPageType"), -2, QString()));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Čeština"))
                    .contains(QStringLiteral("edit:pageType=Čeština")));
        keys.press(typeDialog, XK_Return);
        front = waitForDescribedFront(m_described, QStringLiteral("edit:excType=Čeština"));
        QVERIFY2(front.value(0) == pageTitle && front.contains(QStringLiteral("edit:excType=Čeština")),
                 qPrintable(front.join(QLatin1Char('|'))));

        // A type typed by hand and left with Escape changes nothing.
        QVERIFY(clickNamed(x, QStringLiteral("butExcType")));
        typeDialog = describedWindow(x, m_described, typeTitle);
        QVERIFY2(typeDialog, "no exercise type dialog the second time");
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Čeština"))
                    .contains(QStringLiteral("edit:pageType=Čeština")));
        QVERIFY(retypeIntoNamed(x, keys, m_described, typeDialog, QStringLiteral("pageType"), QStringLiteral("Fyzika")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("edit:pageType=Fyzika"))
                    .contains(QStringLiteral("edit:pageType=Fyzika")));
        keys.press(typeDialog, XK_Escape);
        front = waitForDescribedFront(m_described, pageTitle);
        QVERIFY2(front.value(0) == pageTitle && front.contains(QStringLiteral("edit:excType=Čeština")),
                 qPrintable(front.join(QLatin1Char('|'))));
        keys.press(pageDialog, XK_Return);
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        saveNow();

        // The saved page carries the chosen type; nothing else changed.
        QList<QVariantMap> expected = before;
        expected[1][QStringLiteral("name")] = QStringLiteral("Sčítání#Čeština");
        QCOMPARE(zt::xtest::readRows(path, pagesSql), expected);

        // "Cvičení": the type beside the page's icon, the icon as high as its row.
        QMap<QString, QString> state = openExerciseList(x, QStringLiteral("Sčítání/Čeština/"));
        const QString rows = state.value(QStringLiteral("excListRows"));
        QVERIFY2(hasRow(state, QStringLiteral("Sčítání/Čeština/")), qPrintable(rows));
        QVERIFY2(hasRow(state, QStringLiteral("Slova/Čeština/")), qPrintable(rows));
        QVERIFY2(hasRow(state, QStringLiteral("Odčítání/Matematika/")), qPrintable(rows));
        zt::xtest::saveScreenshot(x, QStringLiteral("exercisetype-list.png"));
        // Looked for in the list's window only: the main window behind it may show
        // the icon as well.
        const unsigned long list = x.waitForWindow(QStringLiteral("Cvičení"), 10000);
        QVERIFY(list);
        const QRect listArea(x.windowPosition(list), x.windowSize(list));
        const QRect drawnIcon =
            zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(listArea), exercisetypeprogramRed);
        QVERIFY2(!drawnIcon.isEmpty(), "the page's icon is not in the list");
        QCOMPARE(drawnIcon.width(), drawnIcon.height());
        QVERIFY2(drawnIcon.height() > 10 && drawnIcon.height() < 40, qPrintable(QString::number(drawnIcon.height())));
        QVERIFY(closeUnchanged(x, program, window));

        // Opened anew, the list shows the chosen type again.
        QProcess again;
        const unsigned long reopened =
            startOnDocument(x, again, path, QStringLiteral("Quorvane - typ.zt"), m_described, QStringLiteral("2"), true);
        QVERIFY(reopened);
        state = openExerciseList(x, QStringLiteral("Sčítání/Čeština/"));
        QVERIFY2(hasRow(state, QStringLiteral("Sčítání/Čeština/")), qPrintable(state.value(QStringLiteral("excListRows"))));
        QVERIFY(closeUnchanged(x, again, reopened));
    }
};

ZT_TEST_MAIN(TestExerciseTypeProgram)
#include "tst_exercisetypeprogram.moc"
