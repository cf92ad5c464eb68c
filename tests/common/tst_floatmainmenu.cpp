// The menu bar as a touch list: what is listed, entering and leaving
// sub-menus, running a command, and the icons of the rows.

#include "common/widgets/floatmainmenu.h"
#include "support/testenv.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using zt::FloatMainMenu;
using zt::FloatMainMenuModel;

// The menus and actions are built once and shared by the tests. Each test makes its own
// FloatMainMenu, and so starts at the top level.
class TestFloatMainMenu : public QObject {
    Q_OBJECT

    // "Soubor" > "Import" > "XML", a separator, an invisible and a disabled
    // command, and a plain top-level command.
    QMenu file{QStringLiteral("Soubor")};
    QMenu import{QStringLiteral("Import")};
    QAction *xml = nullptr;
    QAction *save = nullptr;
    QAction *hidden = nullptr;
    QAction *disabled = nullptr;
    QAction *about = nullptr;

    // menuAction() is the action that stands for a sub-menu in its parent; the list recognises
    // "Soubor" as a level to enter through it.
    QList<QAction *> topLevel() const { return {file.menuAction(), about}; }

    QStringList rows(const FloatMainMenuModel *model) const
    {
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->data(model->index(r)).toString();
        return texts;
    }

private slots:
    // The order of adding fixes the rows the tests click. In "Soubor" the back row comes first,
    // and the separator and the invisible command get no row: "Import" is row 1, "Uložit" row 2,
    // "Tisk" row 3.
    void initTestCase()
    {
        xml = import.addAction(QStringLiteral("XML"));
        file.addMenu(&import);
        file.addSeparator();
        save = file.addAction(QIcon(QStringLiteral(":/panel/resources/images/colpal.png")), QStringLiteral("Uložit"));
        hidden = file.addAction(QStringLiteral("Skrytý"));
        hidden->setVisible(false);
        disabled = file.addAction(QStringLiteral("Tisk"));
        disabled->setEnabled(false);
        // No menu holds this action, so the test object is its parent and deletes it.
        about = new QAction(QStringLiteral("O aplikaci"), this);
    }

    void levelsAndBack()
    {
        FloatMainMenu menu(topLevel());
        FloatMainMenuModel *model = menu.menuModel();
        QCOMPARE(rows(model), (QStringList{QStringLiteral("Soubor"), QStringLiteral("O aplikaci")}));
        model->on_itemClicked(model->index(0));
        QCOMPARE(rows(model),
                 (QStringList{QStringLiteral("Zpět"), QStringLiteral("Import"), QStringLiteral("Uložit"),
                              QStringLiteral("Tisk")}));
        // A disabled command stays listed and only its flag tells; an invisible one is left out.
        QVERIFY(!(model->flags(model->index(3)) & Qt::ItemIsEnabled));
        QVERIFY(model->flags(model->index(2)) & Qt::ItemIsEnabled);
        QVERIFY(!(model->flags(model->index(2)) & Qt::ItemIsSelectable));
        model->on_itemClicked(model->index(1));
        QCOMPARE(rows(model), (QStringList{QStringLiteral("Zpět"), QStringLiteral("XML")}));
        // The top, "Soubor" and "Import". Each click on "Zpět" takes off one level, so two clicks
        // lead back to 1.
        QCOMPARE(model->levelCount(), 3);
        model->on_itemClicked(model->index(0));
        model->on_itemClicked(model->index(0));
        QCOMPARE(rows(model), (QStringList{QStringLiteral("Soubor"), QStringLiteral("O aplikaci")}));
        QCOMPARE(model->levelCount(), 1);
    }

    void icons()
    {
        FloatMainMenu menu(topLevel());
        FloatMainMenuModel *model = menu.menuModel();
        QVERIFY(!model->data(model->index(0), Qt::DecorationRole).isNull()); // a sub-menu
        QVERIFY(model->data(model->index(1), Qt::DecorationRole).isNull());
        model->on_itemClicked(model->index(0));
        QVERIFY(!model->data(model->index(0), Qt::DecorationRole).isNull()); // "Zpět"
        // "Uložit" was given an icon when it was added, so the null here is the model's decision.
        QVERIFY(model->data(model->index(2), Qt::DecorationRole).isNull());  // own icon not shown
        QVERIFY(model->headerData(0, Qt::Horizontal).isNull());
        QCOMPARE(model->columnCount(), 1);
    }

    // A command runs and the menu hides and announces its end; a disabled one
    // does nothing; displayMenu starts at the top again.
    void commandRunsAndCloses()
    {
        FloatMainMenu menu(topLevel());
        FloatMainMenuModel *model = menu.menuModel();
        menu.show();
        QSignalSpy ran(save, &QAction::triggered);
        QSignalSpy printed(disabled, &QAction::triggered);
        // The menu announces its end by this signal while the object itself lives on: it is
        // counted once and the menu is shown again below.
        QSignalSpy closed(&menu, &QObject::destroyed);
        model->on_itemClicked(model->index(0));
        // The disabled row neither triggers its action nor closes the menu.
        model->on_itemClicked(model->index(3));
        QCOMPARE(printed.count(), 0);
        QCOMPARE(closed.count(), 0);
        model->on_itemClicked(model->index(2));
        QCOMPARE(ran.count(), 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!menu.isVisible());
        // The menu was closed inside "Soubor"; showing it again drops that level, so the two top
        // rows are back.
        menu.displayMenu();
        QVERIFY(menu.isVisible());
        QCOMPARE(model->levelCount(), 1);
        QCOMPARE(model->rowCount(), 2);
    }
};

ZT_TEST_MAIN(TestFloatMainMenu)
#include "tst_floatmainmenu.moc"
