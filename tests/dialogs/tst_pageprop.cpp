// "Vlastnosti stránky" and "Nastavení měřítka" on a real document: the scale
// derived from a line and the messages after which the scale dialog stays
// open; the page dialog's fields as the page row fills them (exercise type
// split off the name, grid kinds and sizes, scale, default size, title), the
// scale check, the columns OK writes (only changed ones, in the order name,
// grid, scale, size; nothing for an untouched dialog or "Storno"), another
// user's page left as it was, a page missing from the cache, the exercise type
// chooser and the 64 x 64 page icon.

#include "../scene/scenefixture.h"

#include "common/dialogs/helppagehook.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/pages/pageprop.h"
#include "dialogs/pages/pageprophost.h"
#include "dialogs/pages/pagepropsetscale.h"
#include "dialogs/pages/showexclistseltype.h"
#include "document/records/pagecacherecord.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <memory>

using namespace zt;
using scenefixture::Page;
using zt::test::ModalAnswerer;

namespace {

// The window's side: a grid menu as the window's, and how often the page was
// shown again.
struct PagePropRecorder : PagePropHost {
    // The recorder owns these actions: they are made without a parent, so the destructor has to
    // delete them.
    QList<QAction *> actions;
    int shown = 0;
    PagePropRecorder()
    {
        // The object names tell the entries apart, the texts are what the dialog can show. The
        // texts are UTF-8 and need fromUtf8, the names are plain ASCII.
        const char *names[][2] = {{"actionGridNone", "Čistý"},         {"actionGridLines", "Linky"},
                                  {"actionGridSquares", "Čtverečky"},  {"actionGridBgCol1", "Barva 1"},
                                  {"actionGridBgCol2", "Barva 2"},     {"actionGridBgCol3", "Barva 3"},
                                  {"actionGridBgCol4", "Barva 4"}};
        for (auto &n : names) {
            auto *a = new QAction(QString::fromUtf8(n[1]));
            a->setObjectName(QLatin1String(n[0]));
            actions << a;
        }
        // Registered once the actions exist, so a dialog that asks for the grid menu finds it
        // filled.
        setPagePropHost(this);
    }
    ~PagePropRecorder() override { qDeleteAll(actions); }
    QList<QAction *> gridMenuActions() override { return actions; }
    void showCurrentPage() override { ++shown; }
};

// A document with "teacher" signed in whose writes to pages are listed, one
// entry per update by the first column group it changed.
struct PagePropDoc : Page {
    // A member, so it is built after the Page base has opened the document and goes before the
    // document does.
    PagePropRecorder host;
    explicit PagePropDoc(const QString &name) : Page(name)
    {
        QSqlQuery q(doc->connection());
        // A temp table belongs to this connection and leaves the document's own schema alone. The
        // trigger that fills it is temporary as well and sees the updates made through this same
        // connection.
        QVERIFY(q.exec(QStringLiteral("create temp table pagewrites(what text)")));
        // "is not" compares nulls too: a name going from null to 'Nová' counts, where "<>" would
        // give null and miss it. The first matching branch wins, so one update that changed name
        // and grid together would be listed as 'name' alone; four entries therefore mean four
        // separate updates. A change of the unit counts as 'scale'. An update of other columns
        // leaves a null row, which writes() skips.
        QVERIFY(q.exec(QStringLiteral(
            "create temp trigger pagewrites_trig after update on pages begin insert into pagewrites values("
            "case when old.name is not new.name then 'name' when old.grid_type is not new.grid_type then 'grid' "
            "when old.scale is not new.scale or old.unit is not new.unit then 'scale' "
            "when old.width is not new.width or old.height is not new.height or old.fit_height is not "
            "new.fit_height then 'size' else null end) ; end")));
    }
    // Brings a page into the state a test starts from; the assignments go into the statement as
    // they are, so texts need their own SQL quotes. An id below 0 means the document's first page,
    // pageId.
    void setPage(const QString &assignments, int id = -1)
    {
        QSqlQuery q(doc->connection());
        QVERIFY2(q.exec(QStringLiteral("update pages set %1 where id = %2").arg(assignments).arg(id < 0 ? pageId : id)),
                 qPrintable(assignments));
        // The preparation itself fired the trigger. Emptying the list leaves writes() with what
        // the dialog does afterwards.
        q.exec(QStringLiteral("delete from pagewrites"));
        // The update went past the document's page cache, from which the dialog looks up its page;
        // without the reload it would see the old values.
        doc->reloadPageCache();
    }
    // A sub-page is a row whose master_id names its master and whose sub holds its own name.
    // Returns the new id, or -1 when the insert fails. The cache is reloaded because a page
    // missing from it gives a dialog with everything but "Storno" turned off.
    int addSubPage(const QString &sub)
    {
        QSqlQuery q(doc->connection());
        q.prepare(QStringLiteral("insert into pages(doc_id, ord, master_id, sub) values(1, 1, ?, ?)"));
        q.addBindValue(pageId);
        q.addBindValue(sub);
        if (!q.exec())
            return -1;
        const int id = q.lastInsertId().toInt();
        doc->reloadPageCache();
        return id;
    }
    // The rowid grows with each insert, so the list comes in the order of the updates.
    QStringList writes()
    {
        QStringList list;
        QSqlQuery q(doc->connection());
        q.exec(QStringLiteral("select what from pagewrites where what is not null order by rowid"));
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
    // Reads the row itself and not the cache, so a test sees what was really stored. Without such
    // a row the variant is invalid, which toInt() turns into 0 and toString() into an empty text.
    QVariant column(const char *name, int id = -1)
    {
        QSqlQuery q(doc->connection());
        q.exec(QStringLiteral("select %1 from pages where id = %2").arg(QLatin1String(name)).arg(id < 0 ? pageId : id));
        return q.next() ? q.value(0) : QVariant();
    }
};

// Empty texts are kept in the list, so an entry without a name shows up in a comparison.
QStringList pagepropEntries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// The tests share no state through members: a test that needs a document makes one under a name of
// its own, so the tests can run alone or in another order.
class TestPageProp : public QObject {
    Q_OBJECT

private slots:
    // "Nastavit" needs a whole id above 0 and a length above 0. The length is read with a decimal
    // point whatever the language of the window: "2,5" is no number here, "2.5" and "1e-3" are.
    void setScaleEnabling_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no id") << "" << "5" << false;
        QTest::newRow("id 0") << "0" << "5" << false;
        QTest::newRow("negative id") << "-3" << "5" << false;
        QTest::newRow("id with letters") << "12a" << "5" << false;
        QTest::newRow("length 0") << "7" << "0" << false;
        QTest::newRow("no length") << "7" << "" << false;
        QTest::newRow("decimal comma") << "7" << "2,5" << false;
        QTest::newRow("decimal point") << "7" << "2.5" << true;
        QTest::newRow("exponent") << "7" << "1e-3" << true;
    }
    void setScaleEnabling()
    {
        QFETCH(QString, id);
        QFETCH(QString, length);
        QFETCH(bool, enabled);
        PagePropSetScale dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení měřítka"));
        // Both fields are still empty here, so the button has to start disabled and not wait for
        // the first edit.
        QVERIFY(!dialog.butSet->isEnabled());
        dialog.id->setText(id);
        dialog.length->setText(length);
        QCOMPARE(dialog.butSet->isEnabled(), enabled);
    }

    // The line's extent in pixels, a tenth of it against the real length,
    // both made whole by doubling and reduced.
    void derivedScale_data()
    {
        // For 300 x 400 the line is 500 pixels long, a tenth is 50, and 50:5 reduces to 10:1. For
        // 100 x 0 and 2.5 it is 10:2.5, doubled once to 20:5, reduced to 4:1. The last two rows
        // cannot be made whole within the range of a double: 1e-300 takes nearly a thousand
        // doublings to come near 1, and 1e308 overflows at the first one, which the 0.3 on the
        // other side would need.
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("error");
        QTest::newRow("300 x 400, 5") << 300.0 << 400.0 << 5.0 << "10:1" << "";
        QTest::newRow("100 x 0, 2.5") << 100.0 << 0.0 << 2.5 << "4:1" << "";
        QTest::newRow("zero length") << 0.0 << 0.0 << 5.0 << "" << "Čára 7 má nulovou délku.";
        QTest::newRow("tiny length") << 300.0 << 400.0 << 1e-300 << "" << "Zadaná délka je příliš malá.";
        QTest::newRow("huge length") << 3.0 << 0.0 << 1e308 << "" << "Zadaná délka je příliš velká.";
    }
    void derivedScale()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, length);
        QFETCH(QString, scale);
        QFETCH(QString, error);
        QString made;
        QString message;
        // The result is true exactly when no message is expected. Both texts start empty, so the
        // next two comparisons also show that a failure leaves no scale behind and a success no
        // message.
        QCOMPARE(PagePropSetScale::deriveScale(7, width, height, length, &made, &message), error.isEmpty());
        QCOMPARE(made, scale);
        QCOMPARE(message, error);
        if (error.isEmpty())
            QCOMPARE(made.split(QLatin1Char(':')).size(), 2);
    }

    // "Nastavit" on rows of the document: anything but a line is refused, a
    // zero line too, and the dialog stays open with its fields after each
    // message; a line gives the scale and closes.
    void setScaleOnRows()
    {
        Page page(QStringLiteral("setscale"));
        // The same extent as the good line below, so it is the type of the row that gets it
        // refused, not its size.
        const int text = scenefixture::insertRow(page.pageId, {{"type", "text"}, {"width", 300}, {"height", 400}});
        const int zero = scenefixture::insertRow(page.pageId, {{"type", "line"}, {"width", 0}, {"height", 0}});
        const int line = scenefixture::insertRow(page.pageId, {{"type", "line"}, {"width", 300}, {"height", 400}});
        const struct {
            int id;
            QString message;
        } refused[] = {{text, QStringLiteral("Čára %1 neexistuje.").arg(text)},
                       {9999, QStringLiteral("Čára 9999 neexistuje.")},
                       {zero, QStringLiteral("Čára %1 má nulovou délku.").arg(zero)}};
        // One dialog goes through all the refusals and the final success, which shows that a
        // message leaves it usable.
        PagePropSetScale dialog;
        for (const auto &c : refused) {
            dialog.id->setText(QString::number(c.id));
            dialog.length->setText(QStringLiteral("5"));
            // Has to exist before the click, since the message box runs its own event loop and
            // click() returns after the box is closed. Made anew in each round, so its titles and
            // texts hold the one message of that round.
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
            dialog.butSet->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answer.texts(), QStringList{c.message});
            // Rejected is also the result of a dialog that was never closed: it shows that
            // "Nastavit" has not accepted it.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(dialog.id->text(), QString::number(c.id));
            QCOMPARE(dialog.length->text(), QStringLiteral("5"));
            QVERIFY(dialog.scaleText().isEmpty());
        }
        // The length is still the "5" of the last refused round: 50:5 gives 10:1.
        dialog.id->setText(QString::number(line));
        dialog.butSet->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.scaleText(), QStringLiteral("10:1"));
    }

    // An exercise page: the type after the first "#" goes to its field; "#"
    // typed into the name goes at once; OK without a change writes nothing, and
    // with the type cleared stores the name alone.
    void exercisePageName()
    {
        // Stored is "name#type" in one column. The three parts go through reading it apart,
        // writing it without a type, and a page that is no exercise.
        PagePropDoc page(QStringLiteral("exercise"));
        page.setPage(QStringLiteral("name = 'Pokus#Slova', exc = 1, hidden = 1"));
        {
            PageProp dialog(page.pageId);
            QCOMPARE(dialog.form()->name->text(), QStringLiteral("Pokus"));
            QCOMPARE(dialog.form()->excType->text(), QStringLiteral("Slova"));
            QVERIFY(dialog.form()->excType->isEnabled());
            QVERIFY(dialog.form()->butExcType->isEnabled());
            QVERIFY(dialog.form()->exc->isChecked() && !dialog.form()->exc->isEnabled());
            QVERIFY(dialog.form()->hidden->isChecked());
            dialog.form()->butOK->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(page.writes(), QStringList());
        // The page is shown again after a write; an OK that stored nothing leaves the window
        // alone.
        QCOMPARE(page.host.shown, 0);
        {
            PageProp dialog(page.pageId);
            // Typed key by key at the end of "Pokus": the "#" would otherwise be read as the start
            // of the type the next time, so of "#x" only the "x" remains.
            QTest::keyClicks(dialog.form()->name, QStringLiteral("#x"));
            QCOMPARE(dialog.form()->name->text(), QStringLiteral("Pokusx"));
            // With an empty type the name is stored without a closing "#": "Pokusx", not
            // "Pokusx#".
            dialog.form()->excType->clear();
            dialog.form()->butOK->click();
        }
        QCOMPARE(page.column("name").toString(), QStringLiteral("Pokusx"));
        QCOMPARE(page.host.shown, 1);

        // Without exc the "#" has no meaning: the whole "a#b" is the name, and the type cannot be
        // edited.
        page.setPage(QStringLiteral("name = 'a#b', exc = 0"));
        PageProp plain(page.pageId);
        QCOMPARE(plain.form()->name->text(), QStringLiteral("a#b"));
        QVERIFY(!plain.form()->excType->isEnabled());
        QVERIFY(!plain.form()->butExcType->isEnabled());
    }

    // change: "" none, "size N" a new size, "kind N" another grid entry.
    void grid_data()
    {
        // The low byte of grid_type is the kind, the rest the size times 256. 3842 is 2 + 256 *
        // 15, squares of 15; lines set to 41 give 1 + 256 * 41 = 10497. A plain 1 carries no size:
        // the box shows 40, yet OK must leave the 1 as it is and not write the 40 into it.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("sizeEnabled");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("written");
        QTest::newRow("lines") << 1 << false << 1 << 40 << true << "" << 1;
        QTest::newRow("lines 41") << 1 << false << 1 << 40 << true << "size 41" << 10497;
        QTest::newRow("squares 15") << 3842 << false << 2 << 15 << true << "" << 3842;
        QTest::newRow("lines to squares") << 1 << false << 1 << 40 << true << "kind 2" << 2 + 256 * 10;
        QTest::newRow("lines to plain") << 1 << false << 1 << 40 << true << "kind 0" << 0;
        // Kind 4 is a background, for which the size is turned off. On a master it gets a fourth
        // entry and survives OK.
        QTest::newRow("background of a master") << 4 << false << 3 << 5 << false << "" << 4;
        // A sub-page has no background entry, so the box falls back to the first one, and OK
        // stores 0 although nobody touched the dialog.
        QTest::newRow("background of a sub-page") << 4 << true << 0 << 5 << false << "" << 0;
    }
    void grid()
    {
        QFETCH(int, stored);
        QFETCH(bool, subPage);
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(bool, sizeEnabled);
        QFETCH(QString, change);
        QFETCH(int, written);
        PagePropDoc page(QStringLiteral("grid"));
        const int id = subPage ? page.addSubPage(QStringLiteral("a")) : page.pageId;
        // Done after the sub-page is made, because it also empties the list of writes and reloads
        // the cache with the grid in it.
        page.setPage(QStringLiteral("grid_type = %1").arg(stored), id);
        PageProp dialog(id);
        QComboBox *box = dialog.form()->cbGrid;
        QStringList names{"Čistý", "Linky", "Čtverečky"};
        // The entry of a background has an empty text and is there just for a page that has one;
        // the others see three entries.
        if (index == 3)
            names << QString();
        QCOMPARE(pagepropEntries(box), names);
        QCOMPARE(box->currentIndex(), index);
        QCOMPARE(dialog.form()->sbGrid->value(), size);
        QCOMPARE(dialog.form()->sbGrid->isEnabled(), sizeEnabled);
        // The number starts at the fifth character, after "size " or "kind ".
        if (change.startsWith(QLatin1String("size")))
            dialog.form()->sbGrid->setValue(change.mid(5).toInt());
        if (change.startsWith(QLatin1String("kind"))) {
            box->setCurrentIndex(change.mid(5).toInt());
            QCOMPARE(dialog.form()->sbGrid->isEnabled(), box->currentIndex() != 0);
            // Going over to squares puts their own size, 10, in place of the 40 of the lines; that
            // gives the 2 + 256 * 10 of the data row.
            if (box->currentIndex() == 2)
                QCOMPARE(dialog.form()->sbGrid->value(), 10);
        }
        dialog.form()->butOK->click();
        QCOMPARE(page.column("grid_type", id).toInt(), written);
        // One entry when the value differs from the stored one, none otherwise. The background of
        // a sub-page belongs to the first case, 4 becoming 0.
        QCOMPARE(page.writes(), written == stored ? QStringList() : QStringList{QStringLiteral("grid")});
    }

    // A scale is two whole numbers above 0, without leading zeros, joined by a colon. An empty
    // field is valid and means no scale; blanks are let pass at the ends but not inside, and the
    // unit has its own field.
    void scaleCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1:100") << "1:100" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks around") << " 1:100 " << true;
        QTest::newRow("zero") << "1:0" << false;
        QTest::newRow("leading zero") << "01:5" << false;
        QTest::newRow("blanks inside") << "1 : 100" << false;
        QTest::newRow("with a unit") << "1:100 m" << false;
    }
    // The field turns red and OK waits; a valid text is written as typed.
    void scaleCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        PagePropDoc page(QStringLiteral("scale"));
        PageProp dialog(page.pageId);
        // Taken before the first key, as the colour the field has to return to when the text is
        // valid.
        const QColor normal = dialog.form()->scale->palette().color(QPalette::Text);
        // The selection makes the typed text replace what is there. For the empty row keyClicks
        // sends no key at all, so Delete has to remove the selection.
        dialog.form()->scale->selectAll();
        QTest::keyClicks(dialog.form()->scale, text);
        if (text.isEmpty())
            QTest::keyClick(dialog.form()->scale, Qt::Key_Delete);
        QCOMPARE(dialog.form()->butOK->isEnabled(), valid);
        QCOMPARE(dialog.form()->scale->palette().color(QPalette::Text) == QColor(Qt::red), !valid);
        if (valid) {
            QCOMPARE(dialog.form()->scale->palette().color(QPalette::Text), normal);
            dialog.form()->butOK->click();
            // Compared with the typed text, blanks included: " 1:100 " is stored with its blanks
            // and not trimmed.
            QCOMPARE(page.column("scale").toString(), text);
        }
    }

    // Decimals other than 1 follow the ratio after "#"; a new unit alone
    // rewrites scale and unit; every changed group is one write, in the order
    // name, grid, scale, size.
    void scaleDecimalsUnitAndOrder()
    {
        PagePropDoc page(QStringLiteral("decimals"));
        page.setPage(QStringLiteral("scale = '1:100', unit = 'm'"));
        {
            PageProp dialog(page.pageId);
            QCOMPARE(dialog.form()->scale->text(), QStringLiteral("1:100"));
            // A scale without "#" stands for one decimal, so 1 is the value that is not written
            // out; 2 makes it "1:100#2".
            QCOMPARE(dialog.form()->prec->value(), 1);
            dialog.form()->prec->setValue(2);
            dialog.form()->butOK->click();
        }
        QCOMPARE(page.column("scale").toString(), QStringLiteral("1:100#2"));
        // Takes the scale back and empties the list, so that the unit alone is responsible for the
        // next write.
        page.setPage(QStringLiteral("scale = '1:100', unit = 'm'"));
        {
            PageProp dialog(page.pageId);
            dialog.form()->unit->setText(QStringLiteral("km"));
            dialog.form()->butOK->click();
        }
        QCOMPARE(page.column("scale").toString(), QStringLiteral("1:100"));
        QCOMPARE(page.column("unit").toString(), QStringLiteral("km"));
        // Scale and unit go in one update: the list has a single entry though the two columns
        // belong together.
        QCOMPARE(page.writes(), QStringList{QStringLiteral("scale")});

        page.setPage(QStringLiteral("scale = '', unit = '', grid_type = 0, width = 0, height = 0"));
        {
            PageProp dialog(page.pageId);
            // Filled in from the last group to the first, so the order found in the list is the
            // one OK writes in and not the order of the edits.
            dialog.form()->height->setValue(700);
            dialog.form()->scale->setText(QStringLiteral("1:2"));
            dialog.form()->cbGrid->setCurrentIndex(1);
            dialog.form()->name->setText(QStringLiteral("Nová"));
            dialog.form()->butOK->click();
        }
        QCOMPARE(page.writes(), (QStringList{"name", "grid", "scale", "size"}));
        // Once for each of the three dialogs that changed something.
        QCOMPARE(page.host.shown, 3);
    }

    // A page without a size of its own shows the document's, and OK keeps it
    // without one; a new width is its own.
    void defaultSize()
    {
        PagePropDoc page(QStringLiteral("size"));
        // A 0 in width or height means that the page has no such size of its own.
        page.setPage(QStringLiteral("width = 0, height = 0, fit_height = 0"));
        {
            PageProp dialog(page.pageId);
            QCOMPARE(dialog.form()->width->value(), page.doc->actPageWidth());
            QCOMPARE(dialog.form()->height->value(), page.doc->actPageHeight());
            // Guards the two comparisons above: they would also hold if page and document both
            // gave 0.
            QVERIFY(dialog.form()->width->value() > 0);
            dialog.form()->butOK->click();
        }
        // The sizes shown were the document's. Had OK stored them, the page would stop following
        // the document's size.
        QCOMPARE(page.writes(), QStringList());
        {
            PageProp dialog(page.pageId);
            dialog.form()->width->setValue(640);
            dialog.form()->butOK->click();
        }
        QCOMPARE(page.column("width").toInt(), 640);
        // Width and height are kept apart: 640 becomes the page's own, while the untouched height
        // stays 0 and goes on coming from the document.
        QCOMPARE(page.column("height").toInt(), 0);
    }

    // Two groups are edited, name and size, so that a write of either would show in the list.
    void cancelWritesNothing()
    {
        PagePropDoc page(QStringLiteral("cancel"));
        PageProp dialog(page.pageId);
        dialog.form()->name->setText(QStringLiteral("Jiná"));
        dialog.form()->width->setValue(321);
        dialog.form()->butCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(page.writes(), QStringList());
        QCOMPARE(page.host.shown, 0);
    }

    // Another user's page: the store says so and the row stays as it was.
    void anotherUsersPage()
    {
        PagePropDoc page(QStringLiteral("owner"));
        // The owner is changed directly in the row, while "teacher" stays signed in.
        page.setPage(QStringLiteral("created_by = 'jiny', name = 'Jeho'"));
        PageProp dialog(page.pageId);
        dialog.form()->name->setText(QStringLiteral("Moje"));
        dialog.form()->unit->setText(QStringLiteral("cm"));
        ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
        // Name and unit belong to two groups written separately, so the message may come more than
        // once; an unanswered box would hold the test in its event loop.
        answer.setRepeat(true);
        dialog.form()->butOK->click();
        // Needed before the loop, which would pass on an empty list without checking anything.
        QVERIFY(!answer.texts().isEmpty());
        for (const QString &text : answer.texts())
            QCOMPARE(text, QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy."));
        QCOMPARE(page.column("name").toString(), QStringLiteral("Jeho"));
        QCOMPARE(page.column("unit").toString(), QString());
        QCOMPARE(page.writes(), QStringList());
        // The refusal concerns the store alone: the dialog still closes as after any OK.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A dialog for an unknown id can still be opened and left: its id becomes -1, the fields and
    // OK are disabled so nothing can be written, and the title goes without a page number.
    void pageMissingFromTheCache()
    {
        PagePropDoc page(QStringLiteral("missing"));
        PageProp dialog(99999);
        QCOMPARE(dialog.pageId(), -1);
        const auto *f = dialog.form();
        // The type is spelled out because the fields are of different classes, from which the list
        // could not be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{f->name, f->cbGrid, f->scale, f->unit, f->prec, f->width,
                                                          f->height, f->fitHeight, f->butOK})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->butCancel->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti stránky"));
    }

    // The title names the page; a sub-page its master's number and its name,
    // without category and flags.
    void titleAndSubPage()
    {
        PagePropDoc page(QStringLiteral("title"));
        {
            PageProp dialog(page.pageId);
            QCOMPARE(dialog.windowTitle(),
                     QStringLiteral("Vlastnosti stránky ") + page.doc->pageNumberText(page.doc->pageOrd(page.pageId)));
            QCOMPARE(dialog.form()->pgId->text(), QString::number(page.pageId));
            // The dialog is never shown, so isVisible() would be false for every child;
            // isVisibleTo() tells whether the field would appear along with the dialog.
            QVERIFY(!dialog.form()->dblPage->isVisibleTo(&dialog));
            QCOMPARE(pagepropEntries(dialog.form()->cbCat), ScrivoFile::categoryNames());
        }
        const int sub = page.addSubPage(QStringLiteral("b"));
        PageProp dialog(sub);
        // The number is that of the master, looked up by the master's id, followed by a blank and
        // the sub-page's name.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti stránky ")
                                           + page.doc->pageNumberText(page.doc->pageOrd(page.pageId))
                                           + QStringLiteral(" b"));
        QVERIFY(!dialog.form()->cbCat->isVisibleTo(&dialog));
        QVERIFY(!dialog.form()->exc->isVisibleTo(&dialog));
        QVERIFY(!dialog.form()->hidden->isVisibleTo(&dialog));
    }

    // "Nastavit" puts the derived scale into the field, where it passes the check.
    void setScaleFromThePageDialog()
    {
        PagePropDoc page(QStringLiteral("fromline"));
        const int line = scenefixture::insertRow(page.pageId, {{"type", "line"}, {"width", 100}, {"height", 0}});
        PageProp dialog(page.pageId);
        // An invalid scale turns OK off first, so that OK being enabled at the end proves the
        // derived scale went through the check again. The slot is called directly to run that
        // check here.
        dialog.form()->scale->setText(QStringLiteral("x"));
        dialog.slot_enabButOK();
        QVERIFY(!dialog.form()->butOK->isEnabled());
        // Runs while the click below is still waiting in the scale dialog: it fills in the line
        // and presses "Nastavit", which closes the dialog. The line is 100 pixels long, so 10:2.5
        // gives 4:1.
        ModalAnswerer answer([line](QWidget *modal) {
            auto *scale = qobject_cast<PagePropSetScale *>(modal);
            QVERIFY(scale);
            scale->id->setText(QString::number(line));
            scale->length->setText(QStringLiteral("2.5"));
            scale->butSet->click();
        });
        dialog.form()->butSetScale->click();
        QCOMPARE(dialog.form()->scale->text(), QStringLiteral("4:1"));
        QVERIFY(dialog.form()->butOK->isEnabled());
    }

    // The types of the exercise pages, once each and sorted; the empty entry
    // keeps what was typed; "Upravit" puts the chosen type into the field.
    void exerciseTypes()
    {
        PagePropDoc page(QStringLiteral("types"));
        QSqlQuery q(page.doc->connection());
        // Two pages share "Slova". "D" is no exercise and "E#" has an empty type, so neither may
        // add a type.
        for (const char *row : {"2, 'A#Slova', 1", "3, 'B#Slova', 1", "4, 'C#Doplň', 1", "5, 'D#Skrytý', 0",
                                "6, 'E#', 1"})
            QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord, name, exc) values(1, %1)").arg(QString::fromUtf8(row))));
        // The document's first page gives the third type, "Nové". Coming after the inserts, the
        // call also reloads the cache with the new rows in it.
        page.setPage(QStringLiteral("name = 'Moje#Nové', exc = 1"));
        const QMultiMap<QString, int> types = ShowExcList::exercisePageTypes(*page.doc);
        QCOMPARE(types.uniqueKeys(), (QStringList{"Doplň", "Nové", "Slova"}));
        // The map keeps an entry for each page, here "A" and "B", while uniqueKeys() gives each
        // type once and in order.
        QCOMPARE(types.values(QStringLiteral("Slova")).size(), 2);
        {
            ShowExcListSelType chooser(QStringLiteral("vlastní"), types);
            QCOMPARE(chooser.windowTitle(), QStringLiteral("Typ stránkového cvičení"));
            QCOMPARE(pagepropEntries(chooser.cbPageType), (QStringList{"", "Doplň", "Nové", "Slova"}));
            // "vlastní" is not among the types, so the box stands on its empty entry and the text
            // given at the start is kept.
            QCOMPARE(chooser.pageType(), QStringLiteral("vlastní"));
            chooser.cbPageType->setCurrentIndex(3);
            QCOMPARE(chooser.pageType(), QStringLiteral("Slova"));
            // Back on the empty entry the last chosen type stays, not the "vlastní" from the
            // beginning.
            chooser.cbPageType->setCurrentIndex(0);
            QCOMPARE(chooser.pageType(), QStringLiteral("Slova"));
        }
        // Without types there is not even the empty entry.
        ShowExcListSelType none(QStringLiteral("x"), {});
        QCOMPARE(none.cbPageType->count(), 0);

        PageProp dialog(page.pageId);
        ModalAnswerer answer([](QWidget *modal) {
            auto *chooser = qobject_cast<ShowExcListSelType *>(modal);
            QVERIFY(chooser);
            // Entry 0 is the empty one, so 1 is the first type in order, "Doplň".
            chooser->cbPageType->setCurrentIndex(1);
            chooser->butOK->click();
        });
        dialog.form()->butExcType->click();
        QCOMPARE(dialog.form()->excType->text(), QStringLiteral("Doplň"));
        dialog.form()->butOK->click();
        // OK joins the two fields again with "#", so the name part "Moje" comes through unchanged.
        QCOMPARE(page.column("name").toString(), QStringLiteral("Moje#Doplň"));
    }

    // F1 asks for a help page by way of a global handler, which here just notes the page. The
    // events are sent directly, so neither dialog has to be shown or have the focus, and the pages
    // come in the order of the two widgets.
    void helpPages()
    {
        PagePropDoc page(QStringLiteral("help"));
        QStringList asked;
        setHelpPageHandler([&asked](const QString &p) { asked << p; });
        PageProp dialog(page.pageId);
        ShowExcListSelType chooser(QString(), {});
        for (QWidget *w : std::initializer_list<QWidget *>{&dialog, &chooser}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &press);
        }
        // The handler holds a reference to the local list and must be gone before the list is.
        setHelpPageHandler(nullptr);
        QCOMPARE(asked, (QStringList{"pages/prop.html#pageprop", "pages/inspgexc.html"}));
    }

    // 128 x 64 is scaled to 64 x 32 with its proportions kept and centred, so (64 - 32) / 2 = 16
    // rows stay transparent above and below. Red covers rows 16 to 47; rows 15 and 48 are the
    // first ones outside. A null pixmap still gives a full 64 x 64 icon, transparent throughout.
    void icon64()
    {
        QPixmap wide(128, 64);
        wide.fill(Qt::red);
        const QImage icon = iconPixmap64(wide).toImage();
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(icon.pixelColor(32, 16), QColor(Qt::red));
        QCOMPARE(icon.pixelColor(32, 47), QColor(Qt::red));
        QCOMPARE(icon.pixelColor(32, 15).alpha(), 0);
        QCOMPARE(icon.pixelColor(32, 48).alpha(), 0);
        const QImage empty = iconPixmap64(QPixmap()).toImage();
        QCOMPARE(empty.size(), QSize(64, 64));
        QCOMPARE(empty.pixelColor(10, 10).alpha(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, below.
ZT_TEST_MAIN(TestPageProp)
#include "tst_pageprop.moc"
