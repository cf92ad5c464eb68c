// The paragraph style dialog: the classes offered from the style sheet, the
// refusal of the same class in another case, and the rewrite of the items'
// paragraphs that stores only what changed.

#include "dialogs/changestyle.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest/QtTest>
#include <memory>

using namespace zt;

namespace {

// Sets up the current user and a document with a style sheet, and takes both down again. Declare
// it before the dialog in a test: locals are destroyed in reverse order, so the dialog is gone
// before its document.
struct StyledDocument {
    std::unique_ptr<ScrivoFile> doc;
    explicit StyledDocument(const QString &name)
    {
        test::TestEnv::clearSettings();
        prefs().load();
        prefs().autoSavePeriod = 0;
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        DocumentRecord record;
        // The sheet mixes rules that offer a class with rules that do not. The result is nadpis,
        // text, Nadpis2, text at the indexes 0 to 3, and the tests below choose by these indexes,
        // so a new rule in the middle would shift them.
        record.styles = QStringLiteral(".nadpis { font-size: 20pt }\n.text {color: black}\n.Nadpis2 {}\n"
                                       "p.para { }\n.a, .b { }\n.text { color: blue }");
        doc.reset(new ScrivoFile(test::TestEnv::freshDir(name) + QStringLiteral("/s.zt"), record));
        // The rewrite test meets another user's item with no answerer waiting. An owner check that
        // opened a message box there would hold the test up.
        doc->silentOwnerChecks = true;
        setCurrentDocument(doc.get());
    }
    ~StyledDocument()
    {
        // The global pointer goes first, so that it never points to the deleted document.
        setCurrentDocument(nullptr);
        doc.reset();
        setCurrentUser(CurrentLogin());
    }
    // Adds an item to the current page and returns its id, or -1 when the insert fails. The owner
    // can be set, because items of other users must stay as they are.
    int item(const QString &type, const QString &src, const QString &owner = QStringLiteral("teacher"))
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, created_by, left, top, width, height, layer) "
                                 "values(?, ?, ?, ?, 0, 0, 100, 20, 65)"));
        q.addBindValue(doc->actPageId());
        q.addBindValue(type);
        q.addBindValue(src);
        q.addBindValue(owner);
        if (!q.exec())
            return -1;
        return q.lastInsertId().toInt();
    }
};

// Keeps order and duplicates, both of which matter to the expected list.
QStringList comboTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestChangeStyle : public QObject {
    Q_OBJECT
private slots:
    // A class is offered when its rule starts a line with the dot and names that class alone.
    // "p.para" starts with an element and ".a, .b" is a list, so neither counts. A class with two
    // rules, such as text, is offered twice.
    void classesComeFromRulesThatStartALine()
    {
        StyledDocument d(QStringLiteral("classes"));
        ChangeStyle dialog({});
        const QStringList expected{QStringLiteral("nadpis"), QStringLiteral("text"), QStringLiteral("Nadpis2"),
                                   QStringLiteral("text")};
        QCOMPARE(comboTexts(dialog.form()->cbOld), expected);
        QCOMPARE(comboTexts(dialog.form()->cbNew), expected);
        QVERIFY(dialog.form()->butOK->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Změna stylu odstavců"));
        // styleClasses() is also called without a dialog. Leaving out the blank after the comma
        // makes no difference: the list of selectors still gives nothing.
        QVERIFY(ChangeStyle::styleClasses(QStringLiteral("p.x {}\n.a,.b{}")).isEmpty());
    }

    void sameClassInAnotherCaseIsRefused()
    {
        StyledDocument d(QStringLiteral("same"));
        const QString src = QStringLiteral("<div class=\"nadpis\">a</div>");
        const int id = d.item(QStringLiteral("text"), src);
        ChangeStyle dialog({id});
        dialog.form()->cbOld->setCurrentText(QStringLiteral("nadpis"));
        // The style sheet offers no "NADPIS", and in a combo box that is not editable
        // setCurrentText() can only pick an entry that exists. It is therefore added first.
        dialog.form()->cbNew->addItem(QStringLiteral("NADPIS"));
        dialog.form()->cbNew->setCurrentText(QStringLiteral("NADPIS"));
        // Accepts whatever message box appears. The title checked below tells that it was the
        // refusal.
        test::ModalAnswerer answer([](QWidget *w) {
            if (auto *box = qobject_cast<QDialog *>(w))
                box->accept();
        });
        dialog.form()->butOK->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Styly jsou stejné")});
        // The result is still 0 because OK did not accept the dialog.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(ScrivoFile::selectItemsById(id).src, src);
    }

    void paragraphsOfTheOldClassGetTheNewOne()
    {
        // Each item below stands for one reason to rewrite or to skip: a match in another case, a
        // different class, a type without paragraphs, another owner, and an id that has no row.
        StyledDocument d(QStringLiteral("rewrite"));
        // A paragraph without class first: it must not stop the rewrite.
        const int mixed = d.item(QStringLiteral("text"),
                                 QStringLiteral("<div>plain</div><div class=\"NADPIS\">a</div><div class=\"text\">b</div>"));
        // The note's only paragraph has the class text while nadpis is replaced, so its source
        // must come back character for character.
        const QString untouched = QStringLiteral("<div class=\"text\">c</div>");
        const int other = d.item(QStringLiteral("note"), untouched);
        const int image = d.item(QStringLiteral("image"), QStringLiteral("<div class=\"nadpis\">d</div>"));
        const int foreign = d.item(QStringLiteral("text"), QStringLiteral("<div class=\"nadpis\">e</div>"),
                                   QStringLiteral("someone"));
        d.doc->commit();
        // 9999 belongs to no item. It comes last in the list and must neither fail the run nor
        // keep the dialog from being accepted.
        ChangeStyle dialog({mixed, other, image, foreign, 9999});
        // Index 0 is nadpis and index 2 below is Nadpis2. The paragraph written as "NADPIS" has to
        // match as well, since classes are compared without regard to case.
        dialog.form()->cbOld->setCurrentIndex(0);
        dialog.form()->cbNew->setCurrentIndex(2);
        dialog.form()->butOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString rewritten = ScrivoFile::selectItemsById(mixed).src;
        // The checks look for single paragraphs and not for the whole source, since a rewritten
        // text need not come back in exactly the same form.
        QVERIFY(rewritten.contains(QLatin1String("<div class=\"Nadpis2\">a</div>")));
        QVERIFY(rewritten.contains(QLatin1String("<div class=\"text\">b</div>")));
        QVERIFY(rewritten.contains(QLatin1String("<div>plain</div>")));
        QCOMPARE(ScrivoFile::selectItemsById(other).src, untouched);
        QCOMPARE(ScrivoFile::selectItemsById(image).src, QStringLiteral("<div class=\"nadpis\">d</div>"));
        // The owner differs from the current user, so the paragraph keeps its class although it
        // matches.
        QCOMPARE(ScrivoFile::selectItemsById(foreign).src, QStringLiteral("<div class=\"nadpis\">e</div>"));
    }

    void allStylesRewritesEveryClassedParagraph()
    {
        StyledDocument d(QStringLiteral("all"));
        const int id = d.item(QStringLiteral("text"),
                              QStringLiteral("<div>plain</div><div class=\"text\">a</div><div class=\"nadpis\">b</div>"));
        ChangeStyle dialog({id});
        dialog.form()->cbAll->setChecked(true);
        // With all styles chosen the old class no longer matters, so its combo box is closed.
        QVERIFY(!dialog.form()->cbOld->isEnabled());
        dialog.form()->cbNew->setCurrentIndex(1);
        dialog.form()->butOK->click();
        const QString rewritten = ScrivoFile::selectItemsById(id).src;
        // The target is index 1, text. Paragraph a already had it and b changes from nadpis, which
        // makes two. The paragraph without a class gets none, otherwise the count would be three.
        QCOMPARE(rewritten.count(QStringLiteral("class=\"text\"")), 2);
        QVERIFY(rewritten.contains(QLatin1String("<div>plain</div>")));
    }

    void noMatchWritesNothing()
    {
        StyledDocument d(QStringLiteral("nomatch"));
        const int id = d.item(QStringLiteral("text"), QStringLiteral("<div class=\"text\">a</div>"));
        // The insert itself leaves unsaved changes. Committing here means that hasUnsavedChanges()
        // reports only what the dialog does.
        d.doc->commit();
        ChangeStyle dialog({id});
        dialog.form()->cbOld->setCurrentIndex(0);
        dialog.form()->cbNew->setCurrentIndex(2);
        dialog.form()->butOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog is accepted even though nothing matched, but it must not write the same text
        // back, which would make the document look changed.
        QVERIFY(!d.doc->hasUnsavedChanges());
        QCOMPARE(ScrivoFile::selectItemsById(id).src, QStringLiteral("<div class=\"text\">a</div>"));
    }

    void withoutClassesOkIsDisabled()
    {
        test::TestEnv::clearSettings();
        // No document means no style sheet, so both lists are empty. The settings are cleared here
        // because this test does without StyledDocument.
        setCurrentDocument(nullptr);
        ChangeStyle dialog({});
        QCOMPARE(dialog.form()->cbOld->count(), 0);
        QVERIFY(!dialog.form()->butOK->isEnabled());
    }
};

QTEST_MAIN(TestChangeStyle)
#include "tst_changestyle.moc"
