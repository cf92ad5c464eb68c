// The background row of every wizard's optional page: "Vyber" takes the chosen
// picture into the exercise's folder and shows its name, and the colour button
// asks for the colour once.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/animfill/tmpl17wizard.h"
#include "templates/containers/tmpl8wizard.h"
#include "templates/crossword/tmpl12wizard.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/wizardpages.h"
#include "templates/gaps/tmpl2wizard.h"
#include "templates/hangman/tmpl19wizard.h"
#include "templates/numberline/tmpl15wizard.h"
#include "templates/pairs/tmpl7wizard.h"
#include "templates/quiz/tmpl11wizard.h"
#include "templates/scene/tmpl10wizard.h"
#include "templates/secretquiz/tmpl14wizard.h"
#include "templates/uncover/tmpl13wizard.h"

#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QWizard>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The path that the chooser below returns. It and the counter are file-wide because the chooser is
// a plain function and can carry no state of its own.
QString wizardbackgroundAnswer;
int wizardbackgroundAsked = 0;

// Installed in place of the file dialog: it returns at once, so no modal window opens during the
// click. The arguments are ignored, and the counter tells how often a wizard asked.
QString wizardbackgroundChooser(QWidget *, const QString &, const QString &, const QString &)
{
    ++wizardbackgroundAsked;
    return wizardbackgroundAnswer;
}

using WizardMaker = std::function<QWizard *(const QString &folder)>;

// Hides the wizard's class behind one function type, so that a single test body serves them all. W
// must derive from QWizard and have a constructor taking a bool and two strings.
template <class W>
WizardMaker wizardbackgroundMaker()
{
    // The wizard is created without a parent, so the caller must delete it.
    return [](const QString &folder) -> QWizard * { return new W(false, folder, QStringLiteral("player.html")); };
}

} // namespace

// QTest columns store their values as QVariant, which needs the type declared. The macro has to
// stand outside any namespace and before the first use of the column.
Q_DECLARE_METATYPE(WizardMaker)

class TestWizardBackground : public QObject {
    Q_OBJECT

    QString m_folder;

private slots:
    // Runs once for all rows. The picture lies outside every document folder, so it can turn up in
    // an exercise only by being copied there.
    void initTestCase()
    {
        zt::setConfigFileChooserForTest(wizardbackgroundChooser);
        const QString pictures = TestEnv::freshDir(QStringLiteral("pictures"));
        wizardbackgroundAnswer = pictures + QStringLiteral("/louka_za_vsi.png");
        QImage picture(64, 48, QImage::Format_RGB32);
        // One solid colour, so a single pixel is enough to recognise the picture later.
        picture.fill(QColor(30, 160, 60));
        QVERIFY(picture.save(wizardbackgroundAnswer));
    }

    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        // init() runs before each row, so the count checked in the test belongs to one wizard
        // alone.
        wizardbackgroundAsked = 0;
    }

    void chooseAndColour_data()
    {
        QTest::addColumn<WizardMaker>("make");
        QTest::newRow("gaps") << wizardbackgroundMaker<zt::Tmpl2Wizard>();
        QTest::newRow("pairs") << wizardbackgroundMaker<zt::Tmpl7Wizard>();
        QTest::newRow("containers") << wizardbackgroundMaker<zt::Tmpl8Wizard>();
        QTest::newRow("scene") << wizardbackgroundMaker<zt::Tmpl10Wizard>();
        QTest::newRow("quiz") << wizardbackgroundMaker<zt::Tmpl11Wizard>();
        QTest::newRow("crossword") << wizardbackgroundMaker<zt::Tmpl12Wizard>();
        QTest::newRow("uncover") << wizardbackgroundMaker<zt::Tmpl13Wizard>();
        QTest::newRow("secret quiz") << wizardbackgroundMaker<zt::Tmpl14Wizard>();
        QTest::newRow("number line") << wizardbackgroundMaker<zt::Tmpl15Wizard>();
        QTest::newRow("animated fill-in") << wizardbackgroundMaker<zt::Tmpl17Wizard>();
        QTest::newRow("hangman") << wizardbackgroundMaker<zt::Tmpl19Wizard>();
    }

    void chooseAndColour()
    {
        QFETCH(WizardMaker, make);
        // Relative to the document folder set in init(), where it names the same place as
        // m_folder.
        std::unique_ptr<QWizard> wizard(make(QStringLiteral("swf/user_swf/exc0001")));
        // Found by its type, because the page's number need not be the same in every wizard. The
        // loop below looks the number up.
        auto *page = wizard->findChild<zt::WizardPageOptional *>();
        QVERIFY(page);
        // Shown on its optional page, as the teacher meets it.
        for (int id : wizard->pageIds())
            if (wizard->page(id) == page)
                wizard->setStartId(id);
        // Showing the wizard enters the start page, so the start id has to be set before this.
        wizard->show();
        // The widths and positions checked below are meaningful once the window is laid out on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QCOMPARE(wizard->currentPage(), page);
        auto *edit = page->findChild<QLineEdit *>(QStringLiteral("background"));
        auto *choose = page->findChild<QPushButton *>(QStringLiteral("btnBgLoad"));
        auto *colour = page->findChild<QPushButton *>(QStringLiteral("btnBgCol"));
        QVERIFY(edit && choose && colour);
        QCOMPARE(choose->text(), QStringLiteral("Vyber"));

        QTest::mouseClick(choose, Qt::LeftButton);
        // A button connected twice would ask twice and give 2.
        QCOMPARE(wizardbackgroundAsked, 1);
        QVERIFY(!edit->text().isEmpty());
        QCOMPARE(edit->text(), page->background());
        // The field shows a name relative to the exercise's folder, and a file of that name must
        // be there.
        QVERIFY2(QFileInfo(m_folder + QLatin1Char('/') + edit->text()).isFile(), qPrintable(edit->text()));
        // The content is compared too, since a file of the right name could still hold another
        // picture. The point (10, 10) lies well within 64 x 48.
        QVERIFY(QImage(m_folder + QLatin1Char('/') + edit->text()).pixelColor(10, 10) == QColor(30, 160, 60));
        // The whole name shows beside the page's picture.
        QVERIFY(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()));
        // ... and the buttons of its row stand beside the field, not over it.
        const QRect field(edit->mapTo(page, QPoint(0, 0)), edit->size());
        // Both rectangles are mapped to the page, because widgets can be compared only in the same
        // coordinates.
        const QRect button(choose->mapTo(page, QPoint(0, 0)), choose->size());
        // right() is the last pixel inside the field: ending at 299 with the button starting at
        // 300 passes, while starting at 299 would be an overlap.
        QVERIFY2(field.right() < button.left(), qPrintable(QStringLiteral("field %1..%2, \"Vyber\" from %3")
                                                              .arg(field.left()).arg(field.right()).arg(button.left())));

        ModalAnswerer answerer([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            if (!dialog)
                return;
            // The colour is set before accept(), so that the dialog closes with it as the chosen
            // one.
            dialog->setCurrentColor(QColor(250, 240, 200));
            dialog->accept();
        });
        // A second dialog would be answered as well and raise the count. Without this it would
        // stay open and block the click.
        answerer.setRepeat(true);
        // Each connected slot runs its dialog inside the click.
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(page->backgroundColor(), QColor(250, 240, 200));
    }
};

QTEST_MAIN(TestWizardBackground)
#include "tst_wizardbackground.moc"
