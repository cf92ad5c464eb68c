// Every push button that a template's configurator or wizard shows answers a
// click: a button whose click reaches nothing is what a teacher meets as
// "this button does nothing".

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "dialogs/imagemap/imagemapcycledialog.h"
#include "games/car/game3dialog.h"
#include "games/caterpillar/game1dialog.h"
#include "games/caterpillar/game1dialogimages.h"
#include "games/caterpillar/game1dialogtext.h"
#include "games/reading/game4dialog.h"
#include "games/search/game2dialog.h"
#include "dialogs/imagemap/text2image.h"
#include "templates/animfill/tmpl17dialog.h"
#include "templates/animfill/tmpl17wizard.h"
#include "templates/blink/tmpl23dialog.h"
#include "templates/blink/tmpl23dialogedit.h"
#include "templates/containers/editboxes.h"
#include "templates/containers/itemsndchooser.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/containers/tmpl8wizard.h"
#include "templates/counting/tmpl21dialog.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/crossword/tmpl12wizard.h"
#include "templates/crossword/tmpl12lettersdialog.h"
#include "templates/gaps/tmpl2dialog.h"
#include "templates/gaps/tmpl2genmath.h"
#include "templates/gaps/tmpl2options.h"
#include "templates/gaps/tmpl2wizard.h"
#include "templates/hangman/tmpl19dialog.h"
#include "templates/hangman/tmpl19wizard.h"
#include "templates/numberline-examples/tmpl20dialog.h"
#include "templates/numberline/tmpl15dialog.h"
#include "templates/numberline/tmpl15wizard.h"
#include "templates/pairs/tmpl7card.h"
#include "templates/pairs/tmpl7dialog.h"
#include "templates/pairs/tmpl7wizard.h"
#include "templates/pathplan/tmpl22dialog.h"
#include "templates/quiz/tmpl11dialog.h"
#include "templates/quiz/tmpl11titpg.h"
#include "templates/quiz/tmpl11wizard.h"
#include "templates/scene/tmpl10dialog.h"
#include "templates/scene/tmpl10wizard.h"
#include "templates/secretquiz/tmpl14dialog.h"
#include "templates/secretquiz/tmpl14wizard.h"
#include "templates/uncover/tmpl13dialog.h"
#include "templates/uncover/tmpl13wizard.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWizard>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using zt::test::TestEnv;

namespace {

using ConfiguratorMaker = std::function<QDialog *(const QString &folder)>;

// Fits the dialogs and wizards whose constructor takes the flag, the exercise folder and the page
// name. The caller owns the returned dialog, which has no parent.
template <class D>
ConfiguratorMaker configuratorbuttonsMaker()
{
    return [](const QString &folder) -> QDialog * { return new D(false, folder, QStringLiteral("player.html")); };
}

// QObject::receivers is protected; a pointer to it taken through a subclass
// may be called on any object.
struct ConfiguratorbuttonsPeek : QObject {
    using QObject::receivers;
};

// Adds up the connections to the signals a press can raise, since a button may be wired to another
// one than clicked. The sum is no exact count of slots: the caller only asks whether it is above
// zero.
int configuratorbuttonsReceivers(QAbstractButton *button)
{
    auto receivers = &ConfiguratorbuttonsPeek::receivers;
    return (button->*receivers)(SIGNAL(clicked())) + (button->*receivers)(SIGNAL(clicked(bool)))
           + (button->*receivers)(SIGNAL(pressed())) + (button->*receivers)(SIGNAL(released()))
           + (button->*receivers)(SIGNAL(toggled(bool)));
}

// The buttons of the dialog, and of every page of a wizard, that take a
// click: check boxes and radio buttons are read when the file is written.
// "kept" names the buttons the configurator shows disabled for good.
QStringList configuratorbuttonsDead(QDialog *dialog, const QStringList &kept)
{
    // findChildren searches below a root but leaves out the root itself. Wizard pages are added as
    // roots of their own, so a dead button on a page is reported with the class of that page,
    // which tells where to look.
    QList<QWidget *> roots{dialog};
    if (auto *wizard = qobject_cast<QWizard *>(dialog)) {
        for (int id : wizard->pageIds())
            roots << wizard->page(id);
    }
    QStringList dead;
    for (QWidget *root : roots) {
        for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
            // isCheckable also drops push and tool buttons that toggle, as their state can be read
            // later without a connection.
            if (button->isCheckable() || button->inherits("QCheckBox") || button->inherits("QRadioButton"))
                continue;
            // A button directly inside a tab bar belongs to the tab widget's own machinery, not to
            // the configurator's form.
            if (button->parent() && button->parent()->inherits("QTabBar"))
                continue;
            if (configuratorbuttonsReceivers(button) > 0)
                continue;
            // Being listed is not enough: a kept button that has become enabled and still has no
            // receiver counts as dead, so the exemption ends once the button can be pressed.
            if (kept.contains(button->objectName()) && !button->isEnabled())
                continue;
            // An entry reads like saveButton (zt::SomeDialog). A button without an object name is
            // given by its caption in quotes instead, as otherwise nothing would identify it in
            // the failure message.
            QString where = button->objectName();
            if (where.isEmpty())
                where = QStringLiteral("\"%1\"").arg(button->text());
            dead << QStringLiteral("%1 (%2)").arg(where, QString::fromLatin1(root->metaObject()->className()));
        }
    }
    // Unnamed buttons with the same caption under the same root give the same text and shrink to
    // one entry. The same button met under a wizard and under its page stays listed twice, because
    // the class names differ.
    dead.removeDuplicates();
    return dead;
}

} // namespace

// QtTest stores column values as QVariant, so the function type needs a metatype. The macro has to
// stand outside the namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(ConfiguratorMaker)

class TestConfiguratorButtons : public QObject {
    Q_OBJECT

private slots:
    // Each row holds a maker, not a dialog. This function runs once, before the first row is
    // tested, so a dialog built here would come into being before its document folder exists. A
    // new configurator with the usual three-argument constructor needs one line here; others need
    // a lambda.
    void everyButtonAnswers_data()
    {
        QTest::addColumn<ConfiguratorMaker>("make");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("gaps") << configuratorbuttonsMaker<zt::Tmpl2Dialog>() << QStringList();
        QTest::newRow("gaps wizard") << configuratorbuttonsMaker<zt::Tmpl2Wizard>() << QStringList();
        // The one row with an exemption: selFixedCol may go without a receiver as long as it is
        // disabled.
        QTest::newRow("pairs") << configuratorbuttonsMaker<zt::Tmpl7Dialog>()
                               << QStringList{QStringLiteral("selFixedCol")};
        QTest::newRow("pairs wizard") << configuratorbuttonsMaker<zt::Tmpl7Wizard>() << QStringList();
        QTest::newRow("containers") << configuratorbuttonsMaker<zt::Tmpl8Dialog>() << QStringList();
        QTest::newRow("containers wizard") << configuratorbuttonsMaker<zt::Tmpl8Wizard>() << QStringList();
        QTest::newRow("scene") << configuratorbuttonsMaker<zt::Tmpl10Dialog>() << QStringList();
        QTest::newRow("scene wizard") << configuratorbuttonsMaker<zt::Tmpl10Wizard>() << QStringList();
        QTest::newRow("quiz") << configuratorbuttonsMaker<zt::Tmpl11Dialog>() << QStringList();
        QTest::newRow("quiz wizard") << configuratorbuttonsMaker<zt::Tmpl11Wizard>() << QStringList();
        QTest::newRow("crossword") << configuratorbuttonsMaker<zt::Tmpl12Dialog>() << QStringList();
        QTest::newRow("crossword wizard") << configuratorbuttonsMaker<zt::Tmpl12Wizard>() << QStringList();
        QTest::newRow("uncover") << configuratorbuttonsMaker<zt::Tmpl13Dialog>() << QStringList();
        QTest::newRow("uncover wizard") << configuratorbuttonsMaker<zt::Tmpl13Wizard>() << QStringList();
        QTest::newRow("secret quiz") << configuratorbuttonsMaker<zt::Tmpl14Dialog>() << QStringList();
        QTest::newRow("secret quiz wizard") << configuratorbuttonsMaker<zt::Tmpl14Wizard>() << QStringList();
        QTest::newRow("number line") << configuratorbuttonsMaker<zt::Tmpl15Dialog>() << QStringList();
        QTest::newRow("number line wizard") << configuratorbuttonsMaker<zt::Tmpl15Wizard>() << QStringList();
        QTest::newRow("animated fill-in") << configuratorbuttonsMaker<zt::Tmpl17Dialog>() << QStringList();
        QTest::newRow("animated fill-in wizard") << configuratorbuttonsMaker<zt::Tmpl17Wizard>() << QStringList();
        QTest::newRow("hangman") << configuratorbuttonsMaker<zt::Tmpl19Dialog>() << QStringList();
        QTest::newRow("hangman wizard") << configuratorbuttonsMaker<zt::Tmpl19Wizard>() << QStringList();
        QTest::newRow("number line with examples") << configuratorbuttonsMaker<zt::Tmpl20Dialog>() << QStringList();
        QTest::newRow("counting") << configuratorbuttonsMaker<zt::Tmpl21Dialog>() << QStringList();
        QTest::newRow("path planning") << configuratorbuttonsMaker<zt::Tmpl22Dialog>() << QStringList();
        QTest::newRow("blinking text") << configuratorbuttonsMaker<zt::Tmpl23Dialog>() << QStringList();

        // Turns the relative exercise folder into a QDir for the dialogs that want one. It is
        // called inside the makers, so mediaBaseDir is asked only after the test has set the
        // current document. The makers capture it by value because they outlive this function.
        const auto folder = [](const QString &relative) { return QDir(zt::mediaBaseDir(false) + relative); };
        QTest::newRow("box placement") << ConfiguratorMaker([](const QString &) -> QDialog * {
            // Static because the dialog is given a pointer to the list and is used after the maker
            // has returned; a local list would be gone by then.
            static const QList<zt::EditBoxesRecord> boxes{zt::EditBoxesRecord{10, 10, 60, 40, QString(), Qt::red, Qt::red}};
            return new zt::EditBoxes(&boxes, QString());
        }) << QStringList();
        QTest::newRow("item sounds") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::ItemSndChooser(folder(relative));
        }) << QStringList();
        QTest::newRow("gap options") << ConfiguratorMaker([](const QString &) -> QDialog * {
            // Static for the same reason as the box list above: the options dialog receives its
            // address.
            static zt::GapChoiceList choices;
            return new zt::Tmpl2Options(&choices, nullptr, false);
        }) << QStringList();
        QTest::newRow("arithmetic examples")
            << ConfiguratorMaker([](const QString &) -> QDialog * { return new zt::Tmpl2GenMath; }) << QStringList();
        QTest::newRow("pair card") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Tmpl7Card(folder(relative), nullptr);
        }) << QStringList();
        QTest::newRow("quiz title page") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Tmpl11TitPg({}, QString(), Qt::black, QStringLiteral("Zvol obrázek"),
                                       QStringLiteral("Obrázky (*.png)"), folder(relative));
        }) << QStringList();
        // This dialog works on a word rather than a folder, so the maker ignores its argument and
        // passes a short word to build from.
        QTest::newRow("crossword letters") << ConfiguratorMaker([](const QString &) -> QDialog * {
            return new zt::Tmpl12LettersDialog(QStringLiteral("kolo"));
        }) << QStringList();
        QTest::newRow("blinking level") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Tmpl23DialogEdit(zt::Tmpl23Level(), 3, true, folder(relative));
        }) << QStringList();
        QTest::newRow("region size") << ConfiguratorMaker([](const QString &) -> QDialog * {
            return new zt::ImageMapCycleDialog(QRect(10, 20, 100, 50), 400, 300, nullptr);
        }) << QStringList();
        QTest::newRow("answer images") << ConfiguratorMaker([](const QString &) -> QDialog * {
            // Passed by address, so it must outlive the maker call. Being static, it is also
            // shared by later calls of this maker.
            static int size = 20;
            return new zt::Text2Image(&size, {}, 200, 100, nullptr);
        }) << QStringList();

        // The game configurators take a QDir instead of the flag, folder and page name, so
        // configuratorbuttonsMaker does not fit them and each has its own lambda.
        QTest::newRow("caterpillar") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Game1Dialog(folder(relative));
        }) << QStringList();
        QTest::newRow("caterpillar images") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Game1DialogImages(zt::Game1Choice(), folder(relative));
        }) << QStringList();
        QTest::newRow("caterpillar text")
            << ConfiguratorMaker([](const QString &) -> QDialog * { return new zt::Game1DialogText; }) << QStringList();
        QTest::newRow("search game") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Game2Dialog(folder(relative), nullptr);
        }) << QStringList();
        QTest::newRow("car game") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Game3Dialog(folder(relative));
        }) << QStringList();
        QTest::newRow("reading game") << ConfiguratorMaker([folder](const QString &relative) -> QDialog * {
            return new zt::Game4Dialog(folder(relative));
        }) << QStringList();
    }

    // Nothing is clicked here. The check counts connections only, so no modal dialog opens and no
    // answerer is needed; what a connected slot then does is left to other tests.
    void everyButtonAnswers()
    {
        QFETCH(ConfiguratorMaker, make);
        QFETCH(QStringList, kept);
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // Comes before the maker runs, as the folder helper resolves its path against the current
        // document. Each row starts from a fresh directory, so files left by one configurator do
        // not affect the next.
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        // Takes ownership of what the maker allocated, so the dialog is destroyed at the end of
        // the row even when the check below fails.
        std::unique_ptr<QDialog> dialog(make(QStringLiteral("swf/user_swf/exc0001")));
        // Shown before the search, so that buttons created or connected during showing are taken
        // into account.
        dialog->show();
        const QStringList dead = configuratorbuttonsDead(dialog.get(), kept);
        // Reports the dead buttons of the row together, which spares a rerun after each one is
        // connected.
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral(", "))));
    }
};

// Supplies the QApplication that widgets need before they can be constructed.
QTEST_MAIN(TestConfiguratorButtons)
#include "tst_configuratorbuttons.moc"
