#include "scene/scenefixture.h"

#include "dialogs/utilities/progressdialogitemsrc2.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QSqlQuery>

using zt::ProgressDialogItemSrc2;
using zt::test::ModalAnswerer;

namespace {

QString columnOf(int id, const char *column)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select %1 from items where id = :id").arg(QLatin1String(column)));
    q.bindValue(QStringLiteral(":id"), id);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Rows of the items table written since the log was made, each once.
QStringList writtenRows()
{
    QStringList rows;
    QSqlQuery q(QStringLiteral("select id from temp.item_writes order by rowid"));
    while (q.next())
        rows << q.value(0).toString();
    rows.removeDuplicates();
    return rows;
}

struct Run {
    QStringList titles;
    QStringList labels;
    QStringList shown;
};

// Runs the dialog modally as the main window's slot does; the store's message
// boxes are closed; the titles of every window shown are noted.
Run runDialog(int pageId, bool all)
{
    Run run;
    ModalAnswerer answerer([](QWidget *modal) {
        if (!qobject_cast<QProgressDialog *>(modal))
            zt::test::clickButton(QMessageBox::Ok)(modal);
    }, 20000);
    answerer.setRepeat(true);
    {
        ProgressDialogItemSrc2 dialog(pageId, all, nullptr);
        QProgressBar *bar = dialog.findChild<QProgressBar *>();
        QObject::connect(bar, &QProgressBar::valueChanged, &dialog,
                         [&](int) { run.labels << dialog.labelText(); });
        run.titles << dialog.windowTitle();
        dialog.exec();
    }
    run.shown = answerer.titles();
    return run;
}

} // namespace

class TestProgressDialogItemSrc2 : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> page;

    int row(const char *type, const char *src, const char *src2, const char *owner)
    {
        return scenefixture::insertRow(page->pageId, {{"type", QLatin1String(type)},
                                                      {"src", QString::fromUtf8(src)},
                                                      {"src2", QString::fromUtf8(src2)},
                                                      {"created_by", QLatin1String(owner)},
                                                      {"width", 300}, {"height", 50}});
    }

private slots:
    void init()
    {
        page.reset(new scenefixture::Page(QStringLiteral("itemsrc2")));
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("create temp table item_writes(id integer)")));
        QVERIFY(q.exec(QStringLiteral("create temp trigger item_written after update on main.items "
                                      "begin insert into item_writes values(new.id); end")));
    }
    void cleanup()
    {
        QSqlQuery q;
        q.exec(QStringLiteral("drop trigger temp.item_written"));
        q.exec(QStringLiteral("drop table temp.item_writes"));
        page.reset();
    }

    // Without texts or notes the dialog closes right after its start.
    void nothingToPosition()
    {
        const int image = row("image", "images/a.png", "", "teacher");
        const Run run = runDialog(page->pageId, true);
        QCOMPARE(run.titles, QStringList{QStringLiteral("Pozicuji slova - vše")});
        QCOMPARE(run.labels, QStringList());
        QCOMPARE(writtenRows(), QStringList());
        QCOMPARE(columnOf(image, "src"), QStringLiteral("images/a.png"));
    }

    // Mode "all": every text and note of the page, one at a time; another
    // user's text is refused by the store and the next one follows; other
    // types are not touched; positions already current cause no write.
    void allItems()
    {
        const int text = row("text", "<p>jedna dva</p>", "", "teacher");
        const int image = row("image", "images/a.png", "", "teacher");
        const int foreign = row("text", "<p>cizí text</p>", "", "other");
        const int note = row("note", "<p>poznámka</p>", "stale", "teacher");
        const Run run = runDialog(page->pageId, true);
        QCOMPARE(run.labels, (QStringList{QStringLiteral("Pozicuje se 1. položka z 3."),
                                          QStringLiteral("Pozicuje se 2. položka z 3."),
                                          QStringLiteral("Pozicuje se 3. položka z 3.")}));
        // The store's refusal of the foreign text, once.
        QCOMPARE(run.shown.count(QStringLiteral("Chyba")), 1);
        const QString positioned = page->doc->htmlWithWordPositions(300, QStringLiteral("<p>jedna dva</p>"));
        QVERIFY(positioned.contains(QLatin1String("jedna")) && positioned != QLatin1String("<p>jedna dva</p>"));
        QCOMPARE(columnOf(text, "src2"), positioned);
        QCOMPARE(columnOf(note, "src2"), page->doc->htmlWithWordPositions(300, QString::fromUtf8("<p>poznámka</p>")));
        QCOMPARE(columnOf(foreign, "src2"), QString());
        QCOMPARE(writtenRows(), (QStringList{QString::number(text), QString::number(note)}));
        QCOMPARE(columnOf(image, "src2"), QString());

        // Run again: nothing has changed, nothing is written.
        QSqlQuery(QStringLiteral("delete from temp.item_writes"));
        page->doc->silentOwnerChecks = true;
        runDialog(page->pageId, true);
        QCOMPARE(writtenRows(), QStringList());
    }

    // The other mode skips items that have positions, even stale ones.
    void onlyUnpositioned()
    {
        const int stale = row("text", "<p>nový text</p>", "<span>starý</span>", "teacher");
        const int fresh = row("note", "<p>bez pozic</p>", "", "teacher");
        const Run run = runDialog(page->pageId, false);
        QCOMPARE(run.titles, QStringList{QStringLiteral("Pozicuji slova - jen zatím nenapozicovaná")});
        QCOMPARE(run.labels, QStringList{QStringLiteral("Pozicuje se 1. položka z 1.")});
        QCOMPARE(columnOf(stale, "src2"), QStringLiteral("<span>starý</span>"));
        QCOMPARE(writtenRows(), QStringList{QString::number(fresh)});
    }
};

ZT_TEST_MAIN(TestProgressDialogItemSrc2)
#include "tst_progressdialogitemsrc2.moc"
