// The options of the XML page import: the fill counts over the open
// document's visible master pages, which options rule out the filling, and
// the letter-coordinate check of a whole file with its report.

#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/transfer/importxmldialog.h"
#include "document/records/pagerow.h"
#include "document/scrivofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QtTest/QtTest>
#include <memory>

using zt::test::TestEnv;

namespace {

QString writeXml(const QString &name, const QByteArray &pages)
{
    const QString path = TestEnv::freshDir(QStringLiteral("xmldialog")) + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<document width=\"800\" height=\"600\">\n" + pages
               + "</document>\n");
    return path;
}

QByteArray searchPage(const QByteArray &letters, const QByteArray &coords)
{
    return "<page><object type=\"text\" left=\"1\" top=\"1\" width=\"9\" height=\"9\">x</object><search><letters>"
        + letters + "</letters><coords>" + coords + "</coords></search></page>\n";
}

} // namespace

class TestImportXmlDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;

    template <typename T> static T *child(const zt::ImportXMLDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("xmldialog-doc"), QStringLiteral("cil"));
        zt::setCurrentDocument(m_doc.get());
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_doc->insertPageAfter(i + 1) > 0);
    }
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // The form: 510 x 350, the file row and the options in "verticalLayout",
    // then a spacer that takes the spare height, then the button row, all in
    // "verticalLayout_2"; shown at its size, the buttons sit at the bottom.
    void form()
    {
        zt::ImportXMLDialog dialog;
        QCOMPARE(dialog.size(), QSize(510, 350));
        auto *top = qobject_cast<QVBoxLayout *>(dialog.layout());
        QVERIFY(top);
        QCOMPARE(top->objectName(), QStringLiteral("verticalLayout_2"));
        QCOMPARE(top->count(), 3);
        QCOMPARE(top->itemAt(0)->layout()->objectName(), QStringLiteral("verticalLayout"));
        QSpacerItem *spacer = top->itemAt(1)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(20, 40));
        QCOMPARE(spacer->expandingDirections(), Qt::Vertical);
        QCOMPARE(top->itemAt(2)->layout()->objectName(), QStringLiteral("horizontalLayout_2"));

        QLayout *options = top->itemAt(0)->layout();
        QStringList names;
        for (int i = 0; i < options->count(); ++i)
            names << (options->itemAt(i)->widget() ? options->itemAt(i)->widget()->objectName()
                                                    : options->itemAt(i)->layout()->objectName());
        QCOMPARE(names, (QStringList{"horizontalLayout", "cbJustFullPages", "cbAppend", "cbIncludePgBg",
                                     "cbIncludeLetterCoords", "verticalLayout_3"}));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *search = child<QPushButton>(dialog, "butSearchLetterCoordsErrors");
        QVERIFY(search->geometry().bottom() > dialog.height() - 30);
        QVERIFY(child<QCheckBox>(dialog, "cbIncludeLetterCoords")->geometry().bottom() < dialog.height() / 2);
    }

    void fillCounts()
    {
        zt::ImportXMLDialog dialog;
        auto *count = child<QLabel>(dialog, "cnt");
        auto *begin = child<QSpinBox>(dialog, "skipBegin");
        auto *end = child<QSpinBox>(dialog, "skipEnd");
        QCOMPARE(count->text(), QStringLiteral("5"));
        QCOMPARE(begin->maximum(), 4);
        QCOMPARE(end->maximum(), 4);
        begin->setValue(4);
        QCOMPARE(count->text(), QStringLiteral("1"));
        QCOMPARE(end->maximum(), 0);

        child<QCheckBox>(dialog, "cbIncludePgBg")->setChecked(false);
        auto *only = child<QCheckBox>(dialog, "cbOnlyLetterCoords");
        QVERIFY(only->isEnabled());
        only->setChecked(true);
        QVERIFY(begin->isEnabled());
        int first = -1, pages = -1, skip = -1;
        QVERIFY(dialog.onlyLetterCoords(first, pages, skip));
        QCOMPARE(first, 5);
        QCOMPARE(pages, 1);
        QCOMPARE(skip, 0);

        child<QCheckBox>(dialog, "cbAppend")->setChecked(true);
        QVERIFY(!only->isChecked());
        QVERIFY(!only->isEnabled());
        QVERIFY(!begin->isEnabled());
        QVERIFY(!child<QLabel>(dialog, "labelCnt")->isEnabled());
        QVERIFY(!dialog.onlyLetterCoords(first, pages, skip));
    }

    void noVisiblePage()
    {
        for (const zt::PageRow &row : zt::ScrivoFile::allPages())
            m_doc->setPageHidden(row.id, true);
        zt::ImportXMLDialog dialog;
        QCOMPARE(child<QLabel>(dialog, "cnt")->text(), QStringLiteral("0"));
        QCOMPARE(child<QSpinBox>(dialog, "skipBegin")->maximum(), 0);
    }

    void letterCoordsCheck_data()
    {
        QTest::addColumn<QByteArray>("pages");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("error");

        const QByteArray clean = searchPage("abc", "1,1;2,2;3,3;");
        QTest::newRow("clean") << clean << QString() << QString();
        QTest::newRow("page 3 short") << clean + clean + searchPage("ab cd", "1,1;2,2; 3,3;")
                                      << "3. stránka:\ncd 3,3;\n" << QString();
        QTest::newRow("two pages gathered")
            << searchPage("ab cd", "1,1;2,2;3,3; 4,4;") + clean + searchPage("ab", "1,1;")
            << "1. stránka (celkový počet souhlasí):\nab 1,1;2,2;3,3;\ncd 4,4;\n\n\n3. stránka:\nab 1,1;\n" << QString();
        QTest::newRow("two search elements")
            << QByteArray("<page><search><letters>a</letters><coords>1,1</coords></search><search/></page>")
            << QString() << "Stránka má víc tagů 'search'.";
        QTest::newRow("unreadable points") << searchPage("ab", "1;2") << QString()
                                           << "Nesrozumitelný obsah tagu 'coords': ";
    }

    void letterCoordsCheck()
    {
        QFETCH(QByteArray, pages);
        QFETCH(QString, report);
        QFETCH(QString, error);

        zt::ImportXMLDialog dialog;
        dialog.xmlPath = writeXml(QStringLiteral("check.xml"), pages);
        QString shown;
        int clean = 0;
        dialog.showReport = [&](const QString &text) {
            shown = text;
            return false;
        };
        dialog.showNoErrors = [&] { ++clean; };
        const QString result = dialog.searchLetterCoordsErrors();
        if (error.isEmpty()) {
            QCOMPARE(result, QString());
            QCOMPARE(shown, report);
            QCOMPARE(clean, report.isEmpty() ? 1 : 0);
        } else {
            QVERIFY2(result.contains(error) && result.startsWith(QStringLiteral("Nesprávné XML na ")),
                     qPrintable(result));
            QVERIFY(shown.isEmpty());
        }
    }

    void reportToTheClipboard()
    {
        zt::ImportXMLDialog dialog;
        dialog.xmlPath = writeXml(QStringLiteral("clip.xml"), searchPage("ab cd", "1,1;2,2; 3,3;"));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        dialog.showReport = [](const QString &) { return false; };
        QCOMPARE(dialog.searchLetterCoordsErrors(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        dialog.showReport = [](const QString &) { return true; };
        QCOMPARE(dialog.searchLetterCoordsErrors(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1. stránka:\ncd 3,3;\n"));
    }

    void fileProblems()
    {
        zt::ImportXMLDialog dialog;
        QCOMPARE(dialog.searchLetterCoordsErrors(), QStringLiteral("Není vybrán soubor."));
        dialog.xmlPath = TestEnv::freshDir(QStringLiteral("xmldialog-none")) + QStringLiteral("/none.xml");
        QCOMPARE(dialog.searchLetterCoordsErrors(), QStringLiteral("Soubor ") + dialog.xmlPath + QStringLiteral(" nelze otevřít."));
        // A stray "&" is offered for correction; cancelling ends the check quietly.
        dialog.xmlPath = writeXml(QStringLiteral("amp.xml"), "<page><object type=\"text\">A&B</object></page>");
        int reviewed = 0;
        dialog.prescanQuestions.reviewCorrections = [&](zt::ImportXMLCorrections &list) {
            reviewed = list.size();
            return false;
        };
        int clean = 0;
        dialog.showNoErrors = [&] { ++clean; };
        QCOMPARE(dialog.searchLetterCoordsErrors(), QString());
        QCOMPARE(reviewed, 1);
        QCOMPARE(clean, 0);
        dialog.prescanQuestions.reviewCorrections = [](zt::ImportXMLCorrections &) { return true; };
        QCOMPARE(dialog.searchLetterCoordsErrors(), QString());
        QCOMPARE(clean, 1);
    }
};

ZT_TEST_MAIN(TestImportXmlDialog)
#include "tst_importxmldialog.moc"
