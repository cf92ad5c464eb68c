// "Quorvane - Skok" on a real document: the list holds the visible pages in
// reading order (sub-pages right after their master), each choice gives its
// jump target, the list follows the "číslo" choice, a document without
// visible pages gives -1 (also after OK with "číslo"), and F1 opens the
// dialog's help page.

#include "common/dialogs/helppagehook.h"
#include "dialogs/jumpdialog.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using zt::JumpDialog;
using zt::ScrivoFile;
using zt::test::TestEnv;

class TestJumpDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Page id by a name of the test's own ("1", "2", "1a", ...).
    QMap<QString, int> m_pages;

    int addPage(int ord, bool hidden, int masterId = 0, const QString &sub = QString())
    {
        QSqlQuery q(m_doc->connection());
        q.prepare(QStringLiteral("insert into pages(doc_id, ord, hidden, master_id, sub) values(1, ?, ?, ?, ?)"));
        q.addBindValue(ord);
        q.addBindValue(hidden ? 1 : 0);
        q.addBindValue(masterId > 0 ? QVariant(masterId) : QVariant());
        q.addBindValue(sub.isEmpty() ? QVariant() : QVariant(sub));
        if (!q.exec()) {
            qWarning() << q.lastError().text();
            return -1;
        }
        return q.lastInsertId().toInt();
    }

    // Pages 1 to 4 with page 2 hidden; sub-page "a" of page 1 is added last, so
    // only the reading order puts it after page 1. With firstHidden page 1 and
    // its sub-page are hidden too.
    void openDocument(bool firstHidden = false, bool allHidden = false)
    {
        m_doc.reset();
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("jump")) + QStringLiteral("/skok.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        QSqlQuery q(m_doc->connection());
        QVERIFY(q.exec(QStringLiteral("update pages set hidden = %1").arg(firstHidden || allHidden ? 1 : 0)));
        QVERIFY(q.exec(QStringLiteral("select id from pages")));
        QVERIFY(q.next());
        m_pages.clear();
        m_pages.insert(QStringLiteral("1"), q.value(0).toInt());
        m_pages.insert(QStringLiteral("2"), addPage(2, true));
        m_pages.insert(QStringLiteral("3"), addPage(3, allHidden));
        m_pages.insert(QStringLiteral("4"), addPage(4, allHidden));
        m_pages.insert(QStringLiteral("1a"), addPage(1, firstHidden || allHidden, m_pages.value("1"), "a"));
        m_doc->reloadPageCache();
    }

    static QStringList entries(const JumpDialog &dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.form()->comboBoxPgOrd->count(); ++i)
            texts << dialog.form()->comboBoxPgOrd->itemText(i);
        return texts;
    }

private slots:
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    void listsTheVisiblePagesInReadingOrder()
    {
        openDocument();
        JumpDialog dialog;
        QCOMPARE(entries(dialog), (QStringList{"1", "1-a", "3", "4"}));
        QCOMPARE(dialog.pageIds(), (QList<int>{m_pages.value("1"), m_pages.value("1a"), m_pages.value("3"),
                                                m_pages.value("4")}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvane - Skok"));
    }

    // Each choice and list entry gives its target; the list is only offered
    // with "číslo" and keeps its entry while another choice is made.
    void targetsOfTheChoices()
    {
        openDocument();
        JumpDialog dialog;
        auto *form = dialog.form();
        QVERIFY(form->rbJmpPgOrd->isChecked());
        QVERIFY(form->comboBoxPgOrd->isEnabled());
        QCOMPARE(form->comboBoxPgOrd->currentIndex(), 0);
        QCOMPARE(dialog.jumpTarget(), 1);
        form->comboBoxPgOrd->setCurrentIndex(2);
        QCOMPARE(dialog.jumpTarget(), 3);
        // The sub-page stands at its master's place.
        form->comboBoxPgOrd->setCurrentIndex(1);
        QCOMPARE(dialog.jumpTarget(), 1);
        form->comboBoxPgOrd->setCurrentIndex(3);

        form->rbJmpHistPg->click();
        QVERIFY(!form->comboBoxPgOrd->isEnabled());
        QCOMPARE(dialog.jumpTarget(), -999);
        form->rbJmpPrevPg->click();
        QVERIFY(!form->comboBoxPgOrd->isEnabled());
        QCOMPARE(dialog.jumpTarget(), -1);
        form->rbJmpPgOrd->click();
        QVERIFY(form->comboBoxPgOrd->isEnabled());
        QCOMPARE(form->comboBoxPgOrd->currentIndex(), 3);
        QCOMPARE(dialog.jumpTarget(), 4);
    }

    void firstEntryIsTheFirstVisiblePage()
    {
        openDocument(true);
        JumpDialog dialog;
        QCOMPARE(entries(dialog), (QStringList{"3", "4"}));
        QCOMPARE(dialog.jumpTarget(), 3);
    }

    void noVisiblePagesGiveMinusOne()
    {
        openDocument(false, true);
        JumpDialog dialog;
        QCOMPARE(dialog.form()->comboBoxPgOrd->count(), 0);
        QVERIFY(dialog.form()->rbJmpPgOrd->isChecked());
        QCOMPARE(dialog.jumpTarget(), -1);
        dialog.form()->rbJmpHistPg->click();
        QCOMPARE(dialog.jumpTarget(), -999);
    }

    // With no visible page OK still takes "číslo", and the answer is -1.
    void okWithNumberAndNoPagesAnswersMinusOne()
    {
        openDocument(false, true);
        JumpDialog dialog;
        dialog.show();
        QPushButton *ok = dialog.form()->buttonBox->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.jumpTarget(), -1);
    }

    // The target is read from the widgets after the dialog has closed; a page
    // deleted meanwhile names no ord any more.
    void okAndCancelCloseTheDialog()
    {
        openDocument();
        JumpDialog dialog;
        dialog.show();
        dialog.form()->comboBoxPgOrd->setCurrentIndex(3);
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.jumpTarget(), 4);
        dialog.show();
        dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QSqlQuery q(m_doc->connection());
        QVERIFY(q.exec(QStringLiteral("delete from pages where id = %1").arg(m_pages.value("4"))));
        m_doc->reloadPageCache();
        QCOMPARE(dialog.jumpTarget(), -1);
    }

    void f1OpensTheHelpPage()
    {
        openDocument();
        QStringList asked;
        zt::setHelpPageHandler([&asked](const QString &page) { asked << page; });
        JumpDialog dialog;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &press);
        zt::setHelpPageHandler(nullptr);
        QCOMPARE(asked, QStringList{QStringLiteral("pages/insjump.html")});
    }
};

ZT_TEST_MAIN(TestJumpDialog)
#include "tst_jumpdialog.moc"
