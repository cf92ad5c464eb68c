// The title page dialog of the quiz: the categories collected from its rows,
// the font sizes it refuses, duplicate and missing names, and the rows filled
// from the configurator's categories.

#include "support/testenv.h"

#include "templates/quiz/tmpl11titpg.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The dialog is built but not shown, so a test that checks visibility must call show() itself. By
// default the category list is empty and every row starts blank.
struct Tmpl11TitPgFixture {
    explicit Tmpl11TitPgFixture(const QList<zt::Tmpl11Category> &categories = {})
        : dialog(categories, QStringLiteral("images/karta.png"), Qt::blue, QStringLiteral("Zvol obrázek"),
                 QStringLiteral("*.png"), QDir(TestEnv::freshDir(QStringLiteral("t11t"))))
    {
    }
    // findChild returns null for an unknown name and the callers use the result at once, so the
    // name must match a line edit of the dialog.
    QLineEdit *edit(const QString &name) const { return dialog.findChild<QLineEdit *>(name); }
    // Both edits of the row are written, so leaving out the size also clears it. Row numbers count
    // from 0: setRow(2, ...) fills cat2 and fontSize2.
    void setRow(int row, const QString &name, const QString &size = QString())
    {
        edit(QStringLiteral("cat%1").arg(row))->setText(name);
        edit(QStringLiteral("fontSize%1").arg(row))->setText(size);
    }
    zt::Tmpl11TitPg dialog;
};

} // namespace

class TestTmpl11TitPg : public QObject {
    Q_OBJECT

private slots:
    void rowsOneAndThreeGiveTwoCategories()
    {
        Tmpl11TitPgFixture f;
        f.setRow(0, QStringLiteral("Fyzika"), QStringLiteral(" 18 "));
        f.setRow(1, QString(), QStringLiteral("abc")); // no name: the size is never checked
        f.setRow(2, QStringLiteral("Chemie"));
        // A name of blanks only counts as no name.
        f.setRow(3, QStringLiteral("   "));
        // Set up before the entries are collected, so an unexpected message box would be closed
        // and counted instead of waiting for a user.
        ModalAnswerer none([](QWidget *modal) { modal->close(); });
        const QList<zt::Tmpl11Category> categories = f.dialog.collectCategories();
        QCOMPARE(none.answered(), 0);
        // Rows 0 and 2 have names, rows 1 and 3 don't. The list is packed, so index 1 holds row 2.
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories[0].name, QStringLiteral("Fyzika"));
        // The size comes back trimmed: " 18 " gives "18".
        QCOMPARE(categories[0].fontSize, QStringLiteral("18"));
        QCOMPARE(categories[1].name, QStringLiteral("Chemie"));
        QCOMPARE(categories[1].fontSize, QString());
        QCOMPARE(f.dialog.cardBgPath(), QStringLiteral("images/karta.png"));
        QCOMPARE(f.dialog.cardTextColor(), QColor(Qt::blue));
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QStringList>("rows"); // name|size
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A leading zero is refused although the text would convert to 18.
        QTest::newRow("018") << QStringList{"A|018", "B|"} << "Neplatná velikost písma"
                             << "Velikost písma \"018\" není platné číslo.";
        QTest::newRow("-5") << QStringList{"A|-5", "B|"} << "Neplatná velikost písma"
                            << "Velikost písma \"-5\" není platné číslo.";
        QTest::newRow("1.5") << QStringList{"A|", "B|1.5"} << "Neplatná velikost písma"
                             << "Velikost písma \"1.5\" není platné číslo.";
        // The message quotes the trimmed text, so the blanks typed around 12px are missing from
        // it.
        QTest::newRow("12px") << QStringList{"A| 12px ", "B|"} << "Neplatná velikost písma"
                              << "Velikost písma \"12px\" není platné číslo.";
        QTest::newRow("Fyzika twice") << QStringList{"Fyzika|", "Fyzika|"} << "Duplicitní kategorie"
                                      << "Stejná kategorie nemůže být ve více řádcích.";
        // The second name is blank, which leaves one category, below the minimum of 2.
        QTest::newRow("one only") << QStringList{"Fyzika|", " |"} << "Málo kategorií"
                                  << "Zadejte prosím nejméně 2 kategorie.";
    }
    void refusedEntries()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Tmpl11TitPgFixture f;
        for (int row = 0; row < rows.size(); ++row) {
            // split keeps empty parts, so "B|" gives "B" and "" and parts[1] exists. Each data
            // entry therefore needs its bar even without a size.
            const QStringList parts = rows[row].split(QLatin1Char('|'));
            f.setRow(row, parts[0], parts[1]);
        }
        f.dialog.show();
        // Must exist before the click, because the message box opens while click() is still
        // running.
        ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
        f.dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        // Comparing with a list of one also proves that a single box was shown.
        QCOMPARE(ok.titles(), QStringList{title});
        QCOMPARE(ok.texts(), QStringList{text});
        QVERIFY(f.dialog.isVisible());
        // 0 is the result of a fresh dialog and of a rejected one alike, so the visibility check
        // above is what shows that it stayed open.
        QCOMPARE(f.dialog.result(), 0);
    }

    void differentCaseIsAnotherCategoryAndOkAccepts()
    {
        Tmpl11TitPgFixture f;
        f.setRow(0, QStringLiteral("Fyzika"));
        // Names are compared with regard to case, and the empty rows between 0 and 4 don't matter.
        f.setRow(4, QStringLiteral("fyzika"));
        f.dialog.show();
        f.dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    }

    void rowsFilledFromTheCategories()
    {
        Tmpl11TitPgFixture f({zt::Tmpl11Category{QStringLiteral("A"), QStringLiteral("20"), QStringLiteral("images/a.png")},
                              zt::Tmpl11Category{QStringLiteral("B"), QString(), QString()}});
        QCOMPARE(f.edit(QStringLiteral("cat0"))->text(), QStringLiteral("A"));
        QCOMPARE(f.edit(QStringLiteral("fontSize0"))->text(), QStringLiteral("20"));
        QCOMPARE(f.edit(QStringLiteral("cat1"))->text(), QStringLiteral("B"));
        QVERIFY(f.edit(QStringLiteral("cat2"))->text().isEmpty());
        const QList<zt::Tmpl11Category> categories = f.dialog.collectCategories();
        QCOMPARE(categories.size(), 2);
        // The card picture given to the constructor comes back with its category, though no name
        // or size edit holds it.
        QCOMPARE(categories[0].cardBg, QStringLiteral("images/a.png"));
        // A bad size turns red while typed.
        QLineEdit *size = f.edit(QStringLiteral("fontSize1"));
        // setText emits textChanged but not textEdited, so the colour has to follow changes made
        // by code too.
        size->setText(QStringLiteral("018"));
        QCOMPARE(size->palette().color(QPalette::Text), QColor(Qt::red));
        size->setText(QStringLiteral("18"));
        // Only "not red" is checked, because the normal text colour depends on the palette in use.
        QVERIFY(size->palette().color(QPalette::Text) != QColor(Qt::red));
    }
};

ZT_TEST_MAIN(TestTmpl11TitPg)
#include "tst_tmpl11titpg.moc"
