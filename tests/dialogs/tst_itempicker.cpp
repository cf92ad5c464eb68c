// The item picker "Výběr položky": the rows a page gives (pictures, texts,
// groups, cut-outs of a picture and the SVG text over it), the table with its
// separators and headers, the preselection from the caller's targets, sound
// mode, the choice by clicks, what OK writes, the type filter, the cycle label
// and the picture cells.

#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "../scene/scenefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/imagemap/picker/imagemapdialog2model.h"
#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "dialogs/imagemap/picker/imagemapdialog2sidpixmap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>

using scenefixture::insertRow;
using zt::ImageMapDialog2Dialog;
using zt::ImageMapDialog2Row;
using zt::RegionAction;

namespace {

using Targets = QList<RegionAction>;

// The columns of one page item with defaults for position, size and layer, so a test names just
// what matters to it. Without arguments two items lie exactly on top of each other.
QVariantMap cols(const QString &type, int left = 0, int top = 0, int w = 40, int h = 30, int layer = 1)
{
    return {{"type", type}, {"left", left}, {"top", top}, {"width", w}, {"height", h}, {"layer", layer}};
}

// Takes the map by value and returns the changed copy, so calls can be nested to add several
// columns. An existing key is replaced.
QVariantMap with(QVariantMap m, const QString &key, const QVariant &value)
{
    m.insert(key, value);
    return m;
}

QStringList rowTypes(const ImageMapDialog2Dialog &picker)
{
    QStringList out;
    for (const ImageMapDialog2Row *row : picker.rows())
        out << row->type;
    return out;
}

QList<bool> checkedRows(const ImageMapDialog2Dialog &picker)
{
    QList<bool> out;
    for (const ImageMapDialog2Row *row : picker.rows())
        out << row->checked;
    return out;
}

// The counter goes down only on rows of the right type, because && stops at the first false part.
// So nth = 1 finds the second such row, and -1 means there are too few.
int rowOf(const ImageMapDialog2Dialog &picker, const QString &type, int nth = 0)
{
    for (int k = 0; k < picker.rows().size(); ++k)
        if (picker.rows().at(k)->type == type && nth-- == 0)
            return k;
    return -1;
}

// The table has a separator between each two rows, so row k of the list is row 2 * k of the model.
void clickRow(ImageMapDialog2Dialog &picker, int k)
{
    picker.on_tableView_clicked(picker.tableView()->model()->index(2 * k, 0));
}

// Creates the SVGTEXT file beside a web item's index.html, which the cut-out tests need before the
// picker is built. A QVERIFY that fails here leaves this helper but not the calling test, which
// runs on and is still marked as failed.
void writeSymbols(const QString &folder)
{
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/SVGTEXT"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<svg/>");
}

// The window's insertions as the picker asks for them: a row made by the
// callback, or none.
class PickerInsertHost : public zt::test::RecordingSceneHost {
public:
    // Left empty it acts as a user who cancels the window, and the picker gets -1. A test that
    // sets it creates the item and returns its id.
    std::function<int(int)> inserter;
    int insertItemForPicker(int kind, QWidget *) override
    {
        log << QStringLiteral("insert %1").arg(kind);
        return inserter ? inserter(kind) : -1;
    }
    // Both overrides add their size here, in the order of the calls. detailTitles grows in step,
    // so equal positions belong to the same window.
    QList<QSize> details;
    QStringList detailTitles; // empty for a window left at its own title
    void showPixmapDetail(const QPixmap &pixmap, const QList<zt::SvgTextFragment> &,
                          const QTransform &) override
    {
        details << pixmap.size();
        detailTitles << QString();
    }
    void showTitledPixmapDetail(const QPixmap &pixmap, const QString &title) override
    {
        details << pixmap.size();
        detailTitles << title;
    }
};

} // namespace

// Tests the picker without showing it: each test writes item rows for a fresh page, builds the
// dialog from a target list, calls its slots directly and reads the rows, the table model or the
// target list. OK writes into the list whose address was given to the constructor, so that list
// has to outlive the dialog.
class TestItemPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;

private slots:
    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("picker")));
        // The media folder is a global setting and starts empty, so a picture named in a row has
        // no file unless the test saves one. cleanup() resets it before the page is dropped.
        zt::setCurrentDocumentDir(zt::test::TestEnv::freshDir(QStringLiteral("pickermedia")), 0);
    }
    void cleanup()
    {
        zt::setCurrentDocumentDir(QString(), 0);
        m_page.reset();
    }

    void pageRowsAndTable()
    {
        const int p = m_page->pageId;
        const int image = insertRow(p, with(cols("image"), "src", "images/a.png"));
        insertRow(p, cols("rect"));
        const int text = insertRow(p, with(cols("text"), "src", "<html><body><p>Dobrý den</p></body></html>"));
        // A grouped item is treated by its type: the image gets a row of its own and also counts
        // as a member of the group's row, while a rect appears through the group alone. The rect
        // without a group gives no row at all.
        const int g1 = insertRow(p, with(cols("rect", 50), "group_id", 7));
        const int g2 = insertRow(p, with(cols("image", 90), "group_id", 7));
        Targets targets;
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, false, true, -1);
        QCOMPARE(rowTypes(picker), (QStringList{"image", "text", "image", "group"}));
        QCOMPARE(picker.rows().at(0)->id, image);
        QCOMPARE(picker.rows().at(1)->id, text);
        QCOMPARE(picker.rows().at(1)->text, QStringLiteral("Dobrý den"));
        // A group row carries the group's id and not an item's, so the items behind it have to be
        // taken from memberIds.
        QCOMPARE(picker.rows().at(3)->id, 7);
        QCOMPARE(picker.rows().at(3)->memberIds, (QList<int>{g1, g2}));

        QAbstractItemModel *model = picker.tableView()->model();
        // Four rows with three separators between them make 2 * 4 - 1 = 7. Even model rows are
        // items and odd ones are separators, which all the indexes below rely on.
        QCOMPARE(model->rowCount(), 7);
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(picker.tableView()->rowHeight(0), 32);
        QCOMPARE(picker.tableView()->rowHeight(1), 10);
        QCOMPARE(picker.tableView()->rowHeight(6), 32);
        QStringList headers;
        for (int c = 0; c < 6; ++c)
            headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{"", "Id", "Typ", "Náhled", "Cesta", ""}));
        // Model row 2 is the second item, the text, whose preview column shows its words. Model
        // row 6 is the group.
        QCOMPARE(model->data(model->index(2, 3), Qt::DisplayRole).toString(), QStringLiteral("Dobrý den"));
        QCOMPARE(model->data(model->index(6, 2), Qt::DisplayRole).toString(), QStringLiteral("Skupina"));
        QCOMPARE(model->data(model->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("images/a.png"));
        // Separators answer only the alignment.
        QVERIFY(!model->data(model->index(1, 3), Qt::DisplayRole).isValid());
        QVERIFY(model->data(model->index(1, 1), Qt::TextAlignmentRole).isValid());
        // A row of -1 gives an invalid index, for which the model must return nothing even for the
        // role that separators answer.
        QVERIFY(!model->data(model->index(-1, 1), Qt::TextAlignmentRole).isValid());
        // One picture per row in each delegate; the group's members drawn together.
        QCOMPARE(picker.delegate(3)->pixmaps.size(), 4);
        QCOMPARE(picker.delegate(3)->pixmaps.at(3).height(), 32);
        // The text row has no preview picture because its column shows the text itself. The entry
        // is still there, since pixmaps are looked up by row number.
        QVERIFY(picker.delegate(3)->pixmaps.at(1).isNull());
        QCOMPARE(picker.delegate(2)->pixmaps.at(0).height(), 32);

        // "Skupina" keeps only the group row; the separator above a hidden row hides with it.
        auto *type = picker.findChild<QComboBox *>(QStringLiteral("cbType"));
        QVERIFY(type);
        type->setCurrentIndex(type->findData(QStringLiteral("group")));
        QList<bool> hidden;
        for (int r = 0; r < 7; ++r)
            hidden << picker.tableView()->isRowHidden(r);
        // Model row 6 is the group and row 5 the separator above it. Hiding each hidden item
        // together with the separator above it leaves exactly these two.
        QCOMPARE(hidden, (QList<bool>{true, true, true, true, true, false, false}));
        type->setCurrentIndex(0);
        QVERIFY(!picker.tableView()->isRowHidden(0));

        // The preview column opens the enlarged picture: the group's two members
        // side by side (from x 50 to 130, 30 high) brought to 2000 wide.
        {
            // Kept in a block of its own so that it records just these three clicks and is gone
            // before the test goes on.
            PickerInsertHost host;
            picker.on_tableView_clicked(model->index(6, 3));
            picker.on_tableView_clicked(model->index(5, 3));
            picker.on_tableView_clicked(model->index(2, 3));
            // One entry for three clicks: the separator and the text row open nothing. The group
            // is 80 by 30, and 2000 / 80 = 25 gives 2000 by 750.
            QCOMPARE(host.details, (QList<QSize>{QSize(2000, 750)}));
        }

        QSet<int> shown;
        ImageMapDialog2Dialog::collectShownItemIds(shown);
        // The group contributes its members' ids and not its own 7. The grouped image is reached
        // by two rows and counted once in the set.
        QCOMPARE(shown, (QSet<int>{image, text, g1, g2}));
    }

    void preselection()
    {
        const int p = m_page->pageId;
        const int a = insertRow(p, cols("image"));
        const int b = insertRow(p, cols("image", 100));
        // An item of another page, so the picker has no row for it.
        const int elsewhere = insertRow(p + 1000, cols("image"));
        // Thirty more rows of the same type, none of which may be taken for the target.
        for (int i = 0; i < 30; ++i)
            insertRow(p, cols("image", 200 + i));
        Targets mine{{b, 0}};
        ImageMapDialog2Dialog picker(&mine, {}, 0, false, false, true, -1);
        QCOMPARE(checkedRows(picker).count(true), 1);
        QVERIFY(picker.rows().at(1)->checked);
        Q_UNUSED(a);
        Targets other{{elsewhere, 0}};
        ImageMapDialog2Dialog none(&other, {}, 0, false, false, true, -1);
        QCOMPARE(checkedRows(none).count(true), 0);
        // With no row checked, OK empties the caller's list. The target that could not be found is
        // not kept.
        none.on_butOK_clicked();
        QVERIFY(other.isEmpty());
    }

    void soundMode()
    {
        const int p = m_page->pageId;
        insertRow(p, cols("image"));
        const int sound = insertRow(p, with(with(cols("audio"), "src", "audio/a.mp3"), "name", ""));
        // The target is an image, which has no row in sound mode. The picker then checks its first
        // row, the one with an empty type that stands for no sound.
        Targets targets{{insertRow(p, cols("image", 50)), 0}};
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, true, false, -1);
        QCOMPARE(rowTypes(picker), (QStringList{"", "audio"}));
        // The empty name is replaced by a general word in the row's text.
        QCOMPARE(picker.rows().at(1)->text, QStringLiteral("Zvuk"));
        QCOMPARE(picker.rows().at(1)->id, sound);
        QCOMPARE(checkedRows(picker), (QList<bool>{true, false}));
        QVERIFY(picker.tableView()->isColumnHidden(3));
        picker.on_butOK_clicked();
        // Accepting the empty row clears the list, which is how a sound is taken away.
        QVERIFY(targets.isEmpty());

        Targets chosen{{sound, 0}};
        ImageMapDialog2Dialog again(&chosen, {}, 0, false, true, false, -1);
        QCOMPARE(checkedRows(again), (QList<bool>{false, true}));
    }

    void cutOutsAndClicks()
    {
        const int p = m_page->pageId;
        const QString base = zt::currentDocumentDir();
        // The symbols are written both under the media folder and under its home title path, so
        // the web items' text is found whichever of the two is read.
        writeSymbols(base + QStringLiteral("/swf/a"));
        writeSymbols(zt::homeTitlePath(base) + QStringLiteral("/swf/a"));
        // Two pictures under the web item on equal layers: the greater id pairs.
        insertRow(p, cols("image", 0, 0, 200, 100, 3));
        const int under = insertRow(p, cols("image", 0, 0, 200, 100, 3));
        const int web = insertRow(p, with(cols("web", 0, 0, 200, 100, 6), "src", "swf/a/index.html"));
        // A second pair further right, one layer apart instead of three. It shows that the web
        // item has to lie above the picture but not at a fixed distance.
        const int image2 = insertRow(p, cols("image", 300, 0, 200, 100, 3));
        const int web2 = insertRow(p, with(cols("web", 300, 0, 200, 100, 4), "src", "swf/a/index.html"));
        const int sound = insertRow(p, with(cols("audio"), "src", "a.mp3"));

        // The edited web item is never paired.
        Targets none;
        // The last argument is the id of the item being edited. Without that item the second pair
        // is the one cut-out left.
        ImageMapDialog2Dialog excluded(&none, {}, 0, false, false, true, web);
        QCOMPARE(rowTypes(excluded).count(QStringLiteral("cut")), 1);

        // The first two targets name one cut-out by its picture and its web item. The third has
        // the value 2 in its second field, which marks it as the sound that goes with them and not
        // as a part of the cut-out.
        Targets targets{{under, 0}, {web, 0}, {sound, 2}};
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, false, true, -1);
        QCOMPARE(rowTypes(picker).count(QStringLiteral("cut")), 2);
        const int first = rowOf(picker, QStringLiteral("cut"));
        const int second = rowOf(picker, QStringLiteral("cut"), 1);
        QCOMPARE(picker.rows().at(first)->memberIds, (QList<int>{under, web}));
        QCOMPARE(picker.rows().at(second)->memberIds, (QList<int>{image2, web2}));
        QVERIFY(picker.rows().at(first)->checked);
        QCOMPARE(picker.rows().at(first)->soundId, sound);
        // The picture also has a row of its own, but that stays unchecked: targets that together
        // match a cut-out check the cut-out alone.
        QCOMPARE(checkedRows(picker).count(true), 1);
        QCOMPARE(picker.delegate(5)->pixmaps.at(first).height(), 16);
        QAbstractItemModel *model = picker.tableView()->model();
        QCOMPARE(model->data(model->index(2 * first, 5), Qt::ToolTipRole).toString(),
                 QStringLiteral("%1 - a.mp3").arg(sound));
        // Cut-outs are chosen together; the last one stays.
        clickRow(picker, second);
        QVERIFY(picker.rows().at(first)->checked && picker.rows().at(second)->checked);
        clickRow(picker, first);
        QVERIFY(!picker.rows().at(first)->checked && picker.rows().at(second)->checked);
        // The second cut-out is now the last one checked, so this click has no effect. A choice
        // therefore cannot become empty by clicking.
        clickRow(picker, second);
        QVERIFY(picker.rows().at(second)->checked);
        clickRow(picker, first);
        picker.on_butOK_clicked();
        // The result follows the order of the rows and not of the clicks, although the first
        // cut-out was checked last. The sound comes straight after the cut-out it belongs to.
        QCOMPARE(targets, (Targets{{under, 0}, {web, 0}, {sound, 2}, {image2, 0}, {web2, 0}}));
        // An item row leaves only itself.
        clickRow(picker, 0);
        QCOMPARE(checkedRows(picker).count(true), 1);
        QVERIFY(picker.rows().at(0)->checked);

        // A list of three of which two are a pair: one more preselected cut-out of all three.
        Targets three{{under, 0}, {web, 0}, {image2, 0}};
        ImageMapDialog2Dialog all(&three, {}, 0, false, false, true, -1);
        QCOMPARE(rowTypes(all).count(QStringLiteral("cut")), 3);
        QCOMPARE(all.rows().last()->memberIds, (QList<int>{under, web, image2}));
        QCOMPARE(checkedRows(all).count(true), 2);
        all.on_butOK_clicked();
        // The checked pair lies wholly inside the checked row of three, and still each item is
        // written once.
        QCOMPARE(three, (Targets{{under, 0}, {web, 0}, {image2, 0}}));
    }

    void searchGameSetup()
    {
        // The page-object search game's configurator picks one page item:
        // an empty list, one cycle, no cut-outs.
        const int p = m_page->pageId;
        const QString base = zt::currentDocumentDir();
        writeSymbols(base + QStringLiteral("/swf/a"));
        const int image = insertRow(p, cols("image", 0, 0, 200, 100, 3));
        // A web item of SVG text exactly over the first picture: no cut-out here.
        insertRow(p, with(cols("web", 0, 0, 200, 100, 6), "src", "swf/a/index.html"));
        const int other = insertRow(p, cols("image", 300, 0, 80, 60, 3));
        Targets targets;
        ImageMapDialog2Dialog picker(&targets, {}, 1, false, false, false, -1);
        QCOMPARE(rowTypes(picker), (QStringList{"image", "image"}));
        QCOMPARE(picker.rows().at(0)->id, image);
        QCOMPARE(checkedRows(picker), (QList<bool>{false, false}));
        QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Oblast sestává z 1 cyklu."));
        // The dialog is not shown here, so isVisible() would be false for every widget.
        // isVisibleTo() tells whether the box would appear together with the dialog.
        QVERIFY(!picker.findChild<QCheckBox *>(QStringLiteral("cbMakeIndependent"))->isVisibleTo(&picker));
        QVERIFY(!picker.findChild<QComboBox *>(QStringLiteral("cbType"))->isHidden());
        clickRow(picker, 1);
        QCOMPARE(checkedRows(picker), (QList<bool>{false, true}));
        picker.on_butOK_clicked();
        QCOMPARE(targets, (Targets{{other, 0}}));
    }

    void presetMode()
    {
        const int p = m_page->pageId;
        const int a = insertRow(p, cols("image"));
        const int b = insertRow(p, cols("image", 50));
        const int c = insertRow(p, cols("image", 90));
        Targets result{{a, 0}};
        // The second argument lists ready-made choices, each of them a target list. One with a
        // single target takes the type of its item and one with several becomes a cut-out. The
        // page's items get no rows of their own.
        ImageMapDialog2Dialog picker(&result, {{{a, 0}}, {{b, 0}, {c, 0}}}, 0, false, false, true, -1);
        QCOMPARE(rowTypes(picker), (QStringList{"image", "cut"}));
        QCOMPARE(checkedRows(picker), (QList<bool>{true, false}));
        // Radio buttons here, since exactly one of the choices holds at a time.
        QVERIFY(picker.tableView()->indexWidget(picker.tableView()->model()->index(2, 0))->findChild<QRadioButton *>());
        clickRow(picker, 1);
        QCOMPARE(checkedRows(picker), (QList<bool>{false, true}));
        picker.on_butOK_clicked();
        // The list is replaced as a whole: the earlier target is gone and both targets of the new
        // choice are in it.
        QCOMPARE(result, (Targets{{b, 0}, {c, 0}}));
    }

    void insertMenu()
    {
        const int p = m_page->pageId;
        const int a = insertRow(p, cols("image"));
        PickerInsertHost host;
        Targets targets{{a, 0}};
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, false, true, -1);
        QVERIFY(picker.insertMenu());
        QStringList entries;
        for (QAction *action : picker.insertMenu()->actions())
            entries << action->text();
        QCOMPARE(entries, (QStringList{"Vložit a vybrat obrázek", "Vložit a vybrat zvuk", "Vložit a vybrat video",
                                       "Vložit a vybrat matematický výraz"}));
        // Cancelled in the window: nothing changes.
        picker.insertMenu()->actions().at(0)->trigger();
        QCOMPARE(host.log, QStringList{"insert 0"});
        QCOMPARE(picker.rows().size(), 1);
        QVERIFY(picker.rows().first()->checked);

        int made = -1;
        // The item is inserted while the picker waits for the answer, so the rows read at its
        // start do not contain it and it has to be added afterwards.
        host.inserter = [&](int) {
            made = insertRow(p, with(cols("audio", 300), "src", "audio/b.mp3"));
            return made;
        };
        picker.insertMenu()->actions().at(1)->trigger();
        QCOMPARE(rowTypes(picker), (QStringList{"image", "audio"}));
        QCOMPARE(picker.rows().last()->id, made);
        // The new row becomes the only choice, and the image chosen before loses its mark.
        QCOMPARE(checkedRows(picker), (QList<bool>{false, true}));
        // The new item is hidden in two places: on the scene through the host, and in the
        // database, where the query below reads the column.
        QVERIFY(host.log.contains(QStringLiteral("scriptHide %1").arg(made)));
        QSqlQuery q(QStringLiteral("select hidden from items where id = %1").arg(made));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Row heights and the widget in the first column belong to the view and not to the model,
        // so they have to be set again for the added row and for its separator.
        QCOMPARE(picker.tableView()->rowHeight(2), 32);
        QCOMPARE(picker.tableView()->rowHeight(1), 10);
        QVERIFY(picker.tableView()->indexWidget(picker.tableView()->model()->index(2, 0)));
        picker.on_butOK_clicked();
        QCOMPARE(targets, (Targets{{made, 0}}));

        Targets none;
        ImageMapDialog2Dialog sounds(&none, {}, 0, false, true, false, -1);
        // In sound mode the menu has a single entry, and with ready-made choices there is no menu
        // at all.
        QCOMPARE(sounds.insertMenu()->actions().size(), 1);
        ImageMapDialog2Dialog preset(&none, {{{a, 0}}}, 0, false, false, true, -1);
        QVERIFY(!preset.insertMenu());
    }

    void largeGroupPicture_data()
    {
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<QSize>("size");
        // The longer side is brought up to 2000, so 400 grows by 5 and the width follows from 100
        // to 500.
        QTest::newRow("tall, brought to 2000") << QSizeF(100, 400) << QSize(500, 2000);
        // The longer side is brought down to 5000, so both sides are halved. Sizes between the two
        // limits stay as they are.
        QTest::newRow("wide, brought to 5000") << QSizeF(10000, 100) << QSize(5000, 50);
        QTest::newRow("in between") << QSizeF(3000, 1000) << QSize(3000, 1000);
        // The factor 5000 / 9000 would leave a height of 0.06, which is raised to one pixel so
        // that the picture can exist.
        QTest::newRow("thin keeps a pixel") << QSizeF(9000, 0.1) << QSize(5000, 1);
        // A side of zero gives an invalid size and not 0 by 0, and no division by it takes place.
        QTest::newRow("empty") << QSizeF(0, 10) << QSize();
    }
    void largeGroupPicture()
    {
        QFETCH(QSizeF, bounds);
        QFETCH(QSize, size);
        QCOMPARE(ImageMapDialog2Dialog::largeGroupSize(bounds.width(), bounds.height()), size);
    }

    void cycleLabel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Oblast sestává z 1 cyklu.";
        // The Czech preposition and the noun both change with the number: "ze" before 3 and 4, "z"
        // before 1 and 5, and "cyklu" for one alone.
        QTest::newRow("3") << 3 << "Oblast sestává ze 3 cyklů.";
        QTest::newRow("4") << 4 << "Oblast sestává ze 4 cyklů.";
        QTest::newRow("5") << 5 << "Oblast sestává z 5 cyklů.";
    }
    void cycleLabel()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(ImageMapDialog2Dialog::cycleCountText(count), text);
    }

    void jumpAndQrCells()
    {
        const int p = m_page->pageId;
        // A source of -1 means the previous page, while 3 is shown as a page number. A name, if
        // there is one, is put before the description.
        insertRow(p, with(cols("jump"), "src", "-1"));
        insertRow(p, with(with(cols("jump"), "src", "3"), "name", "Dál"));
        insertRow(p, with(cols("qr"), "src", "https://example.org"));
        Targets targets;
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, false, false, -1);
        QCOMPARE(picker.rows().at(0)->text, QStringLiteral("Skok na předchozí stranu"));
        QCOMPARE(picker.rows().at(1)->text, QStringLiteral("Dál - Skok na stranu 3"));
        QAbstractItemModel *model = picker.tableView()->model();
        // Model row 4 is the third item. Its type column shows letters in a large font instead of
        // an icon, which is why the type delegate has no picture for it further down.
        QCOMPARE(model->data(model->index(4, 2), Qt::DisplayRole).toString(), QStringLiteral("QR"));
        const QFont font = model->data(model->index(4, 2), Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSize(), 24);
        QVERIFY(font.bold());
        QCOMPARE(model->data(model->index(4, 4), Qt::DisplayRole).toString(), QStringLiteral("https://example.org"));
        // The code itself is the preview: dark modules on white, 32 high.
        const QImage code = picker.delegate(3)->pixmaps.at(2).toImage();
        QCOMPARE(code.height(), 32);
        // The width is left within a range, because the preview's exact proportions are not the
        // point here. The count of pixels below shows whether a code was drawn.
        QVERIFY(code.width() >= 16 && code.width() <= 64);
        int dark = 0;
        int light = 0;
        for (int y = 0; y < code.height(); ++y)
            for (int x = 0; x < code.width(); ++x) {
                const int grey = qGray(code.pixel(x, y));
                // Scaling to 32 pixels blurs the edges of the modules, so greys from 100 to 200
                // count as neither dark nor light.
                dark += grey < 100;
                light += grey > 200;
            }
        QVERIFY2(dark > 50 && light > 50, qPrintable(QStringLiteral("%1 %2").arg(dark).arg(light)));
        QVERIFY(picker.delegate(2)->pixmaps.at(2).isNull());
    }

    void notePicture()
    {
        const int p = m_page->pageId;
        QDir().mkpath(zt::currentDocumentDir() + QStringLiteral("/images"));
        QImage picture(60, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // PNG keeps the colours exactly, so the preview's pixel can be compared with the one
        // painted here.
        QVERIFY(picture.save(zt::currentDocumentDir() + QStringLiteral("/images/note.png")));
        insertRow(p, with(cols("note"), "prev_img", "images/note.png"));
        insertRow(p, with(cols("note"), "prev_img", "images/missing.png"));
        Targets targets;
        PickerInsertHost host;
        ImageMapDialog2Dialog picker(&targets, {}, 0, false, false, false, -1);
        QCOMPARE(rowTypes(picker), (QStringList{"note", "note"}));
        // The note's own picture, 32 high; none for a missing file.
        const QPixmap shown = picker.delegate(3)->pixmaps.at(0);
        // 60 by 120 brought to a height of 32 gives a width of 16.
        QCOMPARE(shown.size(), QSize(16, 32));
        QCOMPARE(shown.toImage().pixelColor(8, 16), QColor(Qt::darkGreen));
        QVERIFY(picker.delegate(3)->pixmaps.at(1).isNull());
        QCOMPARE(picker.delegate(2)->pixmaps.at(0).height(), 32);
        // Its detail is the picture at its own size, in a window titled "Detail".
        picker.on_tableView_clicked(picker.tableView()->model()->index(0, 3));
        // The detail has the file's own 60 by 120 and is not enlarged as a group's picture is.
        QCOMPARE(host.details, QList<QSize>{QSize(60, 120)});
        QCOMPARE(host.detailTitles, QStringList{QStringLiteral("Detail")});
    }

    void delegatePaintsLeftCentredCut()
    {
        QList<ImageMapDialog2Row *> rows{new ImageMapDialog2Row(), new ImageMapDialog2Row()};
        zt::ImageMapDialog2Model model(&rows);
        // The delegate is used without a view: it gets its pictures, a cell rectangle and an index
        // by hand and paints onto an image.
        zt::ImageMapDialog2SIDPixmap delegate;
        QPixmap red(40, 20);
        red.fill(Qt::red);
        delegate.pixmaps = {red, QPixmap()};
        QImage canvas(100, 100, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&canvas);
            QStyleOptionViewItem option;
            option.rect = QRect(10, 10, 30, 31);
            delegate.paint(&painter, option, model.index(0, 3));
            // A separator paints nothing; a row past the list is the default cell.
            option.rect = QRect(60, 60, 30, 31);
            delegate.paint(&painter, option, model.index(1, 3));
            delegate.paint(&painter, option, model.index(8, 3));
        }
        // The picture is 20 high in a cell of 31, so (31 - 20) / 2 = 5 puts it at y 15 to 34. It
        // starts at the cell's left edge, and its 40 pixels are cut to the cell's 30, so x runs
        // from 10 to 39.
        QCOMPARE(canvas.pixelColor(10, 15), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(39, 34), QColor(Qt::red));
        // The first column right of the cell, and then the rows just above and just below the
        // picture, have to stay white.
        QCOMPARE(canvas.pixelColor(40, 20), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(10, 14), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(10, 35), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(70, 70), QColor(Qt::white));
        QCOMPARE(model.rowCount(), 3);
        // The model holds a pointer to the test's list and did not create the rows, so they are
        // deleted here.
        qDeleteAll(rows);
        rows.clear();
        // An empty list must give 0 rows, where 2 * n - 1 would give -1.
        QCOMPARE(model.rowCount(), 0);
    }
};

ZT_TEST_MAIN(TestItemPicker)
#include "tst_itempicker.moc"
