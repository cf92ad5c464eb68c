// The containers exercise's configurator beyond its file: the defaults of new
// table rows, deleting (asked first) and moving containers with the items
// staying on their containers, a failed write that keeps the dialog open,
// "Napozicování" (rectangles and pictures, the arrow steps, "Zarovnat", the
// stage-sized background, Cancel) and "Výběr zvuků" (a sound inside the
// exercise folder, one from outside, Cancel, both cleared).

#include "support/testenv.h"
#include "tmpl8editboxesanswer.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "scene/selection/resizehandleset.h"
#include "templates/frame/configchooser.h"
#include "templates/containers/editboxes.h"
#include "templates/containers/itemsndchooser.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/containers/tmpl8model.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Path handed back by the next faked file choice. It sits at file scope because the chooser below
// is a plain function with nowhere else to keep state; itemSounds sets it right before each button
// click.
QString tmpl8dialogAnswer;

// Stands in for the file chooser: all four arguments are ignored and the prepared path comes back
// at once, so no real file window has to be answered.
QString tmpl8dialogChooser(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl8dialogAnswer;
}

// Writes a one-coloured picture and returns its path. The tests look only at its size, and the
// suffix of the name decides the image format, so the name must carry one.
QString tmpl8dialogPicture(const QString &folder, const QString &name, const QSize &size)
{
    const QString path = folder + QLatin1Char('/') + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

// Collects the shown text of every item's choice, not its index, so one comparison proves both
// which entry is selected and how the entries are numbered after a change.
QStringList tmpl8dialogChoices(const zt::Tmpl8Model *items)
{
    QStringList texts;
    for (const zt::Tmpl8Row *row : items->rowList())
        texts << row->containerChoice->currentText();
    return texts;
}

} // namespace

// Every test slot builds its own dialog over a folder that init() makes anew, so no rows or files
// pass from one test to the next.
class TestTmpl8Dialog : public QObject {
    Q_OBJECT

    QString m_document;
    QString m_folder;
    // The exercise folder relative to the document. Both m_folder and each dialog are built from
    // it, so the files a test looks for are in the folder the dialog works with.
    const QString m_rel = QStringLiteral("swf/user_swf/exc0001");

    // Three containers and an item on each, and one on none.
    void fill(zt::Tmpl8Dialog &dialog)
    {
        // Containers come before the items, because the choices made below need their entries to
        // exist. A new row is appended, so last() is the one just added; the UTF-8 conversion
        // keeps the "š" of "Souš" intact.
        for (const char *name : {"Voda", "Souš", "Vzduch"}) {
            dialog.findChild<QPushButton *>(QStringLiteral("addCont"))->click();
            dialog.containers()->rowList().last()->description->setText(QString::fromUtf8(name));
        }
        // With three containers, entries 0 to 2 are the containers and entry 3 is "Není", so items
        // 0, 1 and 2 land on "Voda", "Souš" and "Vzduch" and item 3 on none.
        for (int i = 0; i < 4; ++i) {
            dialog.findChild<QPushButton *>(QStringLiteral("addItem"))->click();
            dialog.items()->rowList().last()->containerChoice->setCurrentIndex(i);
        }
    }

private slots:
    // Installed once, before the first test runs; the replacement stays in force for the whole
    // class.
    void initTestCase() { zt::setConfigFileChooserForTest(tmpl8dialogChooser); }

    // Runs before every test. The document folder has to be set before a dialog is built, since
    // the dialogs get only the relative path; mkpath also creates the levels between.
    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QLatin1Char('/') + m_rel;
        QVERIFY(QDir().mkpath(m_folder));
    }

    void newRows()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor cvičení s kontejnery"));
        // With no containers there is nothing to set a font on, so the button starts disabled; it
        // is checked again once rows exist.
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("selAllContFont"))->isEnabled());
        QStringList colours;
        // The first three containers get their own colours, and the fourth and fifth share one
        // grey, so five rows are needed to see that the grey repeats.
        for (int i = 0; i < 5; ++i) {
            dialog.findChild<QPushButton *>(QStringLiteral("addCont"))->click();
            colours << dialog.containers()->rowList().last()->colour.name();
        }
        QCOMPARE(colours, (QStringList{QStringLiteral("#ffff00"), QStringLiteral("#00ffff"), QStringLiteral("#ff00ff"),
                                       QStringLiteral("#777777"), QStringLiteral("#777777")}));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("selAllContFont"))->isEnabled());
        // Thirteen items go past the end of the item colours: the last one has the same red that
        // the other tests find on the first item.
        for (int i = 0; i < 13; ++i)
            dialog.findChild<QPushButton *>(QStringLiteral("addItem"))->click();
        const zt::Tmpl8Row *thirteenth = dialog.items()->rowList().last();
        QCOMPARE(thirteenth->colour.name(), QStringLiteral("#ff0000"));
        // Five containers plus "Není" make six entries. "Není" comes last and is what a new item
        // starts with; index 4 is therefore the fifth container.
        QCOMPARE(thirteenth->containerChoice->count(), 6);
        QCOMPARE(thirteenth->containerChoice->currentText(), QStringLiteral("Není"));
        QCOMPARE(thirteenth->containerChoice->itemText(4), QStringLiteral("Kontejner 5"));
        // An entry is the container's number, whatever label is typed for it.
        dialog.containers()->rowList().at(4)->description->setText(QStringLiteral("Les"));
        QCOMPARE(dialog.items()->rowList().first()->containerChoice->itemText(4), QStringLiteral("Kontejner 5"));
        QVERIFY(zt::isUnplacedBox(thirteenth->box().rect));
        // Row numbers are padded to two characters, so 1 gets an extra space and 10 does not, and
        // the numbers line up under each other.
        QCOMPARE(dialog.items()->data(dialog.items()->index(0, 0)).toString(), QStringLiteral("\u00d7  1"));
        QCOMPARE(dialog.items()->data(dialog.items()->index(9, 0)).toString(), QStringLiteral("\u00d7 10"));
    }

    void deletingAContainer()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        fill(dialog);
        {
            // The answerer must exist before the click, because the question is modal and the
            // click returns only after it is answered. The block ends it before the next answerer
            // is set up.
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            // Column 0 is the deleting cell; row 1 is "Souš". Answering No must leave all three
            // rows.
            dialog.containers()->clickCell(1, 0);
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Smazání")});
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        QCOMPARE(dialog.containers()->rowCount(), 3);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            dialog.containers()->clickCell(1, 0);
        }
        QCOMPARE(dialog.containers()->rowCount(), 2);
        QCOMPARE(dialog.containers()->rowList().at(1)->description->text(), QStringLiteral("Vzduch"));
        // "Souš"'s item belongs nowhere now; "Vzduch"'s follows it to place 2.
        QCOMPARE(tmpl8dialogChoices(dialog.items()),
                 (QStringList{QStringLiteral("Kontejner 1"), QStringLiteral("Není"), QStringLiteral("Kontejner 2"),
                              QStringLiteral("Není")}));
        // Each item's list has to shrink with the table: two containers plus "Není", which moves
        // from index 3 to index 2.
        for (const zt::Tmpl8Row *row : dialog.items()->rowList()) {
            QCOMPARE(row->containerChoice->count(), 3);
            QCOMPARE(row->containerChoice->itemText(2), QStringLiteral("Není"));
        }
        // Types are written counting from 1: the item on "Vzduch", now at index 1, gives type 2.
        // "Není" now has index 2, so the missing type 3 also shows that an item on none is not
        // written as index plus one.
        const QString text = dialog.buildConfig();
        QVERIFY(text.contains(QStringLiteral("<item type=\"2\"")));
        QVERIFY(!text.contains(QStringLiteral("<item type=\"3\"")));
    }

    void movingContainers()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        fill(dialog);
        // In the container table column 5 moves a row up and column 6 moves it down. "Souš" and
        // "Voda" swap, so the items on them swap numbers while "Vzduch" keeps 3.
        dialog.containers()->clickCell(1, 5); // "Souš" up
        QCOMPARE(dialog.containers()->rowList().at(0)->description->text(), QStringLiteral("Souš"));
        QCOMPARE(tmpl8dialogChoices(dialog.items()),
                 (QStringList{QStringLiteral("Kontejner 2"), QStringLiteral("Kontejner 1"), QStringLiteral("Kontejner 3"),
                              QStringLiteral("Není")}));
        // The two clicks at the edges must change nothing, or "Voda" would not be in row 1 for the
        // third click. The final order is "Souš", "Vzduch", "Voda", which puts the first item's
        // choice at index 2.
        dialog.containers()->clickCell(0, 5); // first row: nothing
        dialog.containers()->clickCell(2, 6); // last row: nothing
        dialog.containers()->clickCell(1, 6); // "Voda" down
        QCOMPARE(dialog.containers()->rowList().at(2)->description->text(), QStringLiteral("Voda"));
        QCOMPARE(dialog.items()->rowList().at(0)->containerChoice->currentIndex(), 2);
        // Items move too, with everything they show.
        dialog.items()->rowList().at(0)->description->setText(QStringLiteral("Ryba"));
        // The item table has its down cell in column 7. Only the row's place changes: the text,
        // the container choice and the colour are all found again in row 1.
        dialog.items()->clickCell(0, 7);
        QCOMPARE(dialog.items()->rowList().at(1)->description->text(), QStringLiteral("Ryba"));
        QCOMPARE(dialog.items()->rowList().at(1)->containerChoice->currentIndex(), 2);
        QCOMPARE(dialog.items()->rowList().at(1)->colour.name(), QStringLiteral("#ff0000"));
    }

    // A fully transparent colour for all containers clears every one's colour.
    void colourForAll()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        fill(dialog);
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->button(QMessageBox::Yes)->click();
            } else if (auto *colours = qobject_cast<QColorDialog *>(modal)) {
                // Only the alpha is zero; the other parts are not, so it is the transparency that
                // clears the colour and not a black value.
                colours->setCurrentColor(QColor(10, 20, 30, 0));
                colours->accept();
            }
        });
        // One click brings up two modal windows, first the question and then the colour dialog, so
        // the answerer has to stay active after the first.
        answer.setRepeat(true);
        dialog.findChild<QPushButton *>(QStringLiteral("selAllContCol"))->click();
        QCOMPARE(answer.texts().value(0), QStringLiteral("Nastavit pozadí všech kontejnerů?"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("selAllContCol"))->text(), QStringLiteral("X"));
        for (const zt::Tmpl8Row *row : dialog.containers()->rowList()) {
            // A cleared colour is an invalid QColor in the row, an "X" on the button and an empty
            // attribute in the written configuration.
            QVERIFY(!row->colour.isValid());
            QCOMPARE(row->colourButton->text(), QStringLiteral("X"));
        }
        QVERIFY(dialog.buildConfig().contains(QStringLiteral("color=\"\">Voda</container>")));
        // The items keep theirs.
        QCOMPARE(dialog.items()->rowList().at(0)->colour.name(), QStringLiteral("#ff0000"));
    }

    void failedWriteKeepsTheDialogOpen()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        // The dialog has to be shown first, otherwise the visibility check at the end would say
        // nothing about whether saving closed it.
        dialog.show();
        // Starts as NoIcon, so the later comparison fails if no message box ever came up.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalAnswerer answer([&icon](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                icon = box->icon();
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        {
            // The limit is too small for the configuration, which makes the write fail. The block
            // confines it to the save click.
            zt::test::FileSizeLimit limit(16);
            dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        }
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        // The containers' own text and box, not the frame's.
        QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ") + dialog.configPath()
                                                    + QStringLiteral(":\n")),
                 qPrintable(answer.texts().value(0)));
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result a QDialog starts with, so this shows that the failed save
        // did not accept the dialog. No partly written file may remain either.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/sample.xml")));
    }

    void placementEditor()
    {
        const QString pictures = TestEnv::freshDir(QStringLiteral("pictures"));
        QList<zt::EditBoxesRecord> boxes;
        zt::EditBoxesRecord rect;
        // Right and bottom are inclusive, as in QRect: 20 to 283 is 264 wide and 50 to 449 is 400
        // high.
        rect.left = 20, rect.top = 50, rect.right = 283, rect.bottom = 449;
        rect.colour = Qt::yellow;
        rect.handleColour = Qt::red;
        zt::EditBoxesRecord picture = rect;
        // The place is 200 by 200 but the picture is 100 by 50. Keeping its 2:1 shape at full
        // width gives 200 by 100, so the bottom edge expected below is 599 and not 699.
        picture.left = 300, picture.top = 500, picture.right = 499, picture.bottom = 699;
        picture.imagePath = tmpl8dialogPicture(pictures, QStringLiteral("wide.png"), QSize(100, 50));
        zt::EditBoxesRecord third = rect;
        third.left = 600, third.right = 699;
        boxes << rect << picture << third;
        const QString background = tmpl8dialogPicture(pictures, QStringLiteral("stage.png"), QSize(1124, 768));

        zt::EditBoxes editor(&boxes, background, nullptr);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Napozicování"));
        QCOMPARE(editor.boxRects(), (QList<QRect>{QRect(QPoint(20, 50), QPoint(283, 449)),
                                                  QRect(QPoint(300, 500), QPoint(499, 599)),
                                                  QRect(QPoint(600, 50), QPoint(699, 449))}));
        // The stage-sized background lies at (0, 0), unscaled.
        bool found = false;
        // Size, position and the missing movable flag together tell the background from the
        // pictures that are boxes.
        for (QGraphicsItem *item : editor.graphicsScene()->items())
            if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item))
                if (pixmap->pixmap().size() == QSize(1124, 768) && pixmap->pos() == QPointF(0, 0)
                    && !(pixmap->flags() & QGraphicsItem::ItemIsMovable))
                    found = true;
        QVERIFY(found);

        // With nothing selected there is nothing to move, and the call reports that by returning
        // false.
        QVERIFY(!editor.moveSelection(Qt::Key_Right, Qt::NoModifier));
        for (QGraphicsItem *item : editor.graphicsScene()->items())
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        QVERIFY(editor.findChild<QPushButton *>(QStringLiteral("butAlign"))->isEnabled());
        editor.show();
        auto *view = editor.findChild<QGraphicsView *>(QStringLiteral("view"));
        // A box with room for them has its handles inside its edges: the
        // top-left one covers the box's own top-left corner.
        const auto cornerHandleInside = [&] {
            for (QGraphicsItem *item : editor.graphicsScene()->items())
                if (auto *rack = dynamic_cast<zt::Rack *>(item))
                    if (rack->number() == 0
                        && (rack->sceneBoundingRect().topLeft() - QPointF(20, 50)).manhattanLength() < 1)
                        return true;
            return false;
        };
        // Retried while events are processed, since the handles need not be in place right after
        // show().
        QTRY_VERIFY(cornerHandleInside());
        // The steps are 20 with Ctrl+Shift, 10 with Ctrl, 5 with Shift and 1 with no modifier.
        // Together they move each box by 20 - 5 = 15 across and 10 - 1 = 9 down, so (300, 500)
        // becomes (315, 509) with its size unchanged.
        QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Up);
        const QList<QRect> moved = editor.boxRects();
        QCOMPARE(moved.at(0).topLeft(), QPoint(20 + 20 - 5, 50 + 10 - 1));
        QCOMPARE(moved.at(1).topLeft(), QPoint(300 + 15, 500 + 9));
        QCOMPARE(moved.at(1).size(), QSize(200, 100));
        QCOMPARE(moved.at(2).size(), QSize(100, 400));

        ModalAnswerer align(zt::test::clickButton(QMessageBox::Cancel));
        editor.findChild<QPushButton *>(QStringLiteral("butAlign"))->click();
        QCOMPARE(align.titles(), QStringList{QStringLiteral("Zarovnat")});
    }

    void cancelledPlacementKeepsTheRows()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        fill(dialog);
        zt::Tmpl8Row *first = dialog.containers()->rowList().at(0);
        // Only this row gets a place, 100 by 100; the others stay unplaced so that the test can
        // see them being given one.
        first->left = 7, first->top = 8, first->right = 106, first->bottom = 107;
        QList<QRect> shown;
        const auto moveAndClose = [&shown](bool accept) {
            return tmpl8MoveEveryBox(shown, Qt::Key_Right, Qt::ControlModifier, accept);
        };
        {
            ModalAnswerer cancel(moveAndClose(false));
            dialog.findChild<QPushButton *>(QStringLiteral("placeBoxes"))->click();
            QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Napozicování")});
        }
        // Three containers and then four items, in that order, so the last item is at index 6. The
        // rectangles are those from before the key press.
        QCOMPARE(shown.size(), 7);
        QCOMPARE(shown.at(0), QRect(QPoint(7, 8), QPoint(106, 107)));
        QCOMPARE(first->left, 7);
        // Rows without a place kept the place given before the editor opened.
        QCOMPARE(dialog.containers()->rowList().at(2)->left, shown.at(2).left());
        QVERIFY(!zt::isUnplacedBox(dialog.items()->rowList().at(3)->box().rect));
        {
            ModalAnswerer ok(moveAndClose(true));
            dialog.findChild<QPushButton *>(QStringLiteral("placeBoxes"))->click();
        }
        // Accepting writes the Ctrl step of 10 back to the rows: 7 becomes 17, and the last item
        // moves from its given place by the same amount.
        QCOMPARE(first->left, 17);
        QCOMPARE(dialog.items()->rowList().at(3)->left, shown.at(6).left() + 10);
    }

    void itemSounds()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        dialog.findChild<QPushButton *>(QStringLiteral("addItem"))->click();
        zt::Tmpl8Row *row = dialog.items()->rowList().at(0);
        row->okSound = QStringLiteral("stary.mp3");
        row->errSound = QStringLiteral("chyba.mp3");
        const QString inside = m_folder + QStringLiteral("/zvuky/jo.mp3");
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/zvuky")));
        QFile(inside).open(QIODevice::WriteOnly);
        const QString outside = TestEnv::freshDir(QStringLiteral("sounds")) + QStringLiteral("/ne.mp3");
        {
            // The block closes the file, so its content is on disk before the dialog has to deal
            // with it.
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ID3");
        }
        const auto choose = [&](bool accept) {
            // accept is captured by value because it is a parameter of the outer lambda and is
            // gone when the returned one runs; the rest are locals of the test and outlive it.
            return [&, accept](QWidget *modal) {
                auto *chooser = qobject_cast<zt::ItemSndChooser *>(modal);
                if (!chooser)
                    return;
                // The chooser opens with the row's present sound. This holds in the second run
                // too, because Cancel left the row alone.
                QCOMPARE(chooser->okSound(), row->okSound);
                tmpl8dialogAnswer = inside;
                chooser->findChild<QPushButton *>(QStringLiteral("selOkSnd"))->click();
                tmpl8dialogAnswer = outside;
                chooser->findChild<QPushButton *>(QStringLiteral("selErrSnd"))->click();
                accept ? chooser->accept() : chooser->reject();
            };
        };
        {
            ModalAnswerer cancel(choose(false));
            row->firstButton->click();
            QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Výběr zvuků")});
        }
        QCOMPARE(row->okSound, QStringLiteral("stary.mp3"));
        QCOMPARE(row->errSound, QStringLiteral("chyba.mp3"));
        {
            ModalAnswerer ok(choose(true));
            row->firstButton->click();
        }
        // A sound already inside the exercise folder is kept as a path relative to it. For the one
        // from outside, only the end of the name is fixed, but the stored path must lead to an
        // existing file when resolved from the exercise folder.
        QCOMPARE(row->okSound, QStringLiteral("zvuky/jo.mp3"));
        QVERIFY(row->errSound.endsWith(QStringLiteral("ne.mp3")));
        QVERIFY(QFile::exists(QDir(m_folder).filePath(row->errSound)));
        // The outside sound was chosen last, so its folder is the one remembered.
        QCOMPARE(zt::lastAudioFolder(), QFileInfo(outside).absolutePath());
        // Both cleared and confirmed: the item has no sounds, and the files stay.
        {
            ModalAnswerer clear([](QWidget *modal) {
                for (const char *name : {"clearOkSnd", "clearErrSnd"})
                    modal->findChild<QPushButton *>(QLatin1String(name))->click();
                qobject_cast<QDialog *>(modal)->accept();
            });
            row->firstButton->click();
        }
        QCOMPARE(row->okSound, QString());
        QCOMPARE(row->errSound, QString());
        QVERIFY(QFile::exists(inside));
    }
};

ZT_TEST_MAIN(TestTmpl8Dialog)
#include "tst_tmpl8dialog.moc"
