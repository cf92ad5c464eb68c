// The shape, group, snap-mark and movement-limit dialogs run from page items
// of a real document: what each dialog shows for its item, that OK writes
// exactly the changed columns and Cancel nothing, that "Změnit značku..."
// merges the selection and writes only what was edited, and that another
// user's item keeps its row and its record.

#include "../scene/scenefixture.h"

#include "dialogs/shapes/arcprop.h"
#include "dialogs/shapes/itemrestr.h"
#include "dialogs/shapes/itemsnapmark.h"
#include "dialogs/shapes/lineprop.h"
#include "dialogs/shapes/pathprop.h"
#include "dialogs/shapes/pointprop.h"
#include "dialogs/shapes/rectprop.h"
#include "dialogs/shapes/shapeeditors.h"
#include "scene/itemdialogs.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/rectitem.h"
#include "support/recordingscenehost.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QSpinBox>
#include <climits>
#include <functional>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::RecordingSceneHost;

namespace {

// A test page that also acts as the host for the shape dialogs. The constructor and destructor
// switch the dialogs on and off through free functions rather than a member, so two of these
// should not overlap in time. Each test builds its own as a local, and the dialogs are gone again
// when it returns, even after a failed check.
struct EditorsPage : scenefixture::Page {
    RecordingSceneHost host;
    explicit EditorsPage(const QString &name) : Page(name)
    {
        installShapeDialogs();
        // The property values carry only an item id, so the live item is looked up in the scene by
        // that id. With no match, live stays null and is passed on as such.
        host.shapePropertyDialog = [this](ShapeProperties &values) {
            GraphicsFileItem *live = nullptr;
            for (QGraphicsItem *g : scene->items()) {
                // The scene may hold graphics items that are not stored ones; the cast gives null
                // for those and they are skipped.
                auto *stored = dynamic_cast<GraphicsFileItem *>(g);
                if (stored && stored->id == values.itemId)
                    live = stored;
            }
            return runRectProp(values, live);
        };
        host.moveRestrictionsDialog = [](MoveRestrictions &values) { return runItemRestr(values); };
    }
    ~EditorsPage() { setShapeDialogs(nullptr); }
    // Stores the columns as a new row, then has the factory build the item from that row, as
    // happens for a stored page. Returns null, with a warning, when the factory made nothing or
    // another kind, so callers check the pointer before use.
    template <typename T = GraphicsFileItem>
    T *item(QVariantMap columns)
    {
        // Ownership is decided by this column. A test that gives its own "created_by" keeps it,
        // which is how snapMarkForeignItem gets an item of "someone".
        if (!columns.contains(QStringLiteral("created_by")))
            columns.insert(QStringLiteral("created_by"), QStringLiteral("teacher"));
        const int id = scenefixture::insertRow(pageId, columns);
        // The record is read back by id instead of being filled from the map, so columns the test
        // left out hold what the database gave them.
        QGraphicsItem *made = createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        auto *typed = dynamic_cast<T *>(made);
        if (!typed)
            qWarning() << "row" << id << "made no item of the kind";
        return typed;
    }
};

// Reads the whole row as a map from column name to value, so that tests can compare two states
// without listing columns. The map is empty if the query fails or no row has this id.
QVariantMap editorsRow(int id)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select * from items where id = ?"));
    q.addBindValue(id);
    QVariantMap row;
    // A query stands before its first record after exec(), so next() is needed before any value
    // can be read.
    if (q.exec() && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i));
    return row;
}

// The columns whose values differ between two readings of a row (the
// time stamps aside).
QStringList editorsChanged(const QVariantMap &before, const QVariantMap &after)
{
    QStringList changed;
    // Walks the later reading; a column that is absent from the earlier one is compared with an
    // invalid QVariant.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (!it.key().startsWith(QLatin1String("updated")) && before.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

// Finds a child at any depth by object name and type. It returns null if either does not fit, and
// the callers dereference the result at once, so the names in the tests must match the object
// names in the dialogs.
template <typename W>
W *editorsField(QWidget *dialog, const char *name)
{
    return dialog->findChild<W *>(QLatin1String(name));
}

// Runs open() with the dialog of type D answered by fill and then OK (or
// Cancel, or Escape); message boxes are accepted and their texts returned.
enum class EditorsEnd { Ok, Cancel, Escape };
// D cannot be deduced from a lambda, so callers name it, as in editorsRun<RectProp>(...). The
// optional opened flag tells whether a dialog of type D really appeared; without it, checks placed
// in fill could be skipped unnoticed.
template <typename D>
QStringList editorsRun(const std::function<void()> &open, const std::function<void(D *)> &fill,
                       EditorsEnd end = EditorsEnd::Ok, bool *opened = nullptr)
{
    QStringList messages;
    bool seen = false;
    // The locals are captured by reference and are declared before the answerer, so they outlive
    // it.
    ModalAnswerer answer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The text is taken before the box is accepted, and the early return keeps message
            // boxes away from fill.
            messages << box->text();
            box->accept();
            return;
        }
        auto *dialog = qobject_cast<D *>(modal);
        if (!dialog) {
            // The store's own message box (with its check box).
            for (QLabel *label : modal->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    messages << label->text();
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->accept();
            return;
        }
        // Set before fill runs. A failing QVERIFY or QCOMPARE inside fill leaves only that lambda,
        // so the dialog is still closed below and the test does not hang.
        seen = true;
        fill(dialog);
        // Escape goes to the dialog as a real key press and needs no button, so this path ends
        // before the button search.
        if (end == EditorsEnd::Escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        QPushButton *button = nullptr;
        // Some dialogs have a standard button box, others have plain buttons named "butOK" and
        // "butCancel"; both kinds are served here. The "template" keyword is required because the
        // type of dialog depends on D.
        if (auto *box = dialog->template findChild<QDialogButtonBox *>())
            button = box->button(end == EditorsEnd::Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        else
            button = dialog->template findChild<QPushButton *>(end == EditorsEnd::Ok ? QStringLiteral("butOK")
                                                                                     : QStringLiteral("butCancel"));
        // Clicked from the event loop, so that the store's messages while the
        // dialog writes are answered too.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    });
    // One run can bring up several modal windows, such as the dialog and then a message for a
    // refused write, so the answerer has to stay active after the first.
    answer.setRepeat(true);
    // Must block until the dialog is closed: the callers read the rows and the live items straight
    // after this function returns.
    open();
    if (opened)
        *opened = seen;
    return messages;
}

// Replaces the text by key presses instead of setText(), because setText() neither emits
// textEdited nor is held back by a validator. An empty text simply leaves the field cleared, which
// moveLimitsStored uses to remove a limit.
void editorsType(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Compared in full with the collected messages, so a change in the wording of the message has to
// be repeated here.
const QString editorsForeign = QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.");

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Most tests follow one pattern: make an item, read its row, run the dialog through
// editorsRun, then compare both the row and the live item, since the two are updated separately
// and can drift apart.
class TestShapeDialogsEditors : public QObject {
    Q_OBJECT

private slots:
    // What the shape dialog offers for each of the four area shapes.
    void rectPropPerShape_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("region");
        // "missing" names widgets that must not exist in the dialog at all, while "disabled" names
        // those of width and height that exist but cannot be edited.
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<bool>("snapRows");
        QTest::newRow("rectangle") << "rect" << QString() << QStringList() << QStringList() << true;
        QTest::newRow("ellipse") << "ellipse" << QString() << QStringList{"cbMeasure"} << QStringList() << true;
        // All three points have y = 50, so the shape has no vertical extent to scale, and the
        // height field is disabled. The x values run from 10 to 90, so the width stays editable.
        QTest::newRow("flat polygon") << "poly" << "10,50;90,50;40,50" << QStringList() << QStringList{"height"}
                                      << true;
        // Here both points have x = 10, so it is the width that is disabled. The open line also
        // has no brush widgets, and its snap rows are hidden rather than missing.
        QTest::newRow("polyline") << "polyline" << "10,10;10,90"
                                  << QStringList{"exposeLayer", "labExposeLayer", "selBrushColor",
                                                 "selBrushColorDropper", "labBrushColor"}
                                  << QStringList{"width"} << false;
    }
    void rectPropPerShape()
    {
        QFETCH(QString, type);
        QFETCH(QString, region);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, disabled);
        QFETCH(bool, snapRows);
        EditorsPage page(QStringLiteral("pershape"));
        QVariantMap columns{{"type", type}, {"left", 10}, {"top", 10}, {"width", 80}, {"height", 40},
                            {"snap_mark", 4}, {"brush_color", "#ff00ff00"}};
        // Only the polygon and the polyline have points; for the other two the column is left out
        // instead of being stored empty.
        if (!region.isEmpty())
            columns.insert(QStringLiteral("region"), region);
        auto *item = page.item(columns);
        QVERIFY(item);
        const QVariantMap before = editorsRow(item->id);
        bool opened = false;
        editorsRun<RectProp>(
            [&] { QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"); },
            [&](RectProp *d) {
                for (const QString &name : missing)
                    QVERIFY2(!d->findChild<QWidget *>(name), qPrintable(name));
                for (const char *name : {"width", "height"})
                    QCOMPARE(editorsField<QSpinBox>(d, name)->isEnabled(), !disabled.contains(QLatin1String(name)));
                // isVisibleTo() asks whether the widget would show if the dialog did, so the
                // result does not depend on the dialog being on screen already.
                QCOMPARE(editorsField<QSpinBox>(d, "snapMark")->isVisibleTo(d), snapRows);
                QCOMPARE(editorsField<QComboBox>(d, "snapAccept")->isVisibleTo(d), snapRows);
            },
            EditorsEnd::Ok, &opened);
        QVERIFY(opened);
        // OK without a change changes nothing.
        const QStringList changed = editorsChanged(before, editorsRow(item->id));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
    }

    // After OK the rectangle writes the changed columns, the snap columns and
    // "NoFill"; Cancel and Escape change nothing.
    void rectangleWritesChanges()
    {
        EditorsPage page(QStringLiteral("rect"));
        auto *rect = page.item<RectItem>({{"type", "rect"}, {"left", 100}, {"top", 100}, {"width", 80},
                                          {"height", 40}, {"layer", 65}, {"brush_color", "#ff00ff00"}});
        QVERIFY(rect);
        const QVariantMap before = editorsRow(rect->id);
        // Both ways of leaving the dialog get an edited layer, 80 instead of 65, so an edit that
        // leaked through would show up in the row.
        for (EditorsEnd end : {EditorsEnd::Cancel, EditorsEnd::Escape})
            editorsRun<RectProp>([&] { rect->editProp(); },
                                 [](RectProp *d) { editorsField<QSpinBox>(d, "layer")->setValue(80); }, end);
        QCOMPARE(editorsChanged(before, editorsRow(rect->id)), QStringList());

        editorsRun<RectProp>([&] { rect->editProp(); }, [](RectProp *d) {
            editorsField<QSpinBox>(d, "left")->setValue(120);
            editorsField<QSpinBox>(d, "layer")->setValue(70);
            editorsField<QSpinBox>(d, "snapMark")->setValue(3);
            // The list index is one less than the stored action: index 2 with script id 17 is
            // stored as "3:17".
            editorsField<QComboBox>(d, "snapAccept")->setCurrentIndex(2);
            editorsField<QLineEdit>(d, "snapAcceptScriptId")->setText(QStringLiteral("17"));
            editorsField<QCheckBox>(d, "cbNoFill")->setChecked(true);
        });
        const QVariantMap after = editorsRow(rect->id);
        QStringList changed = editorsChanged(before, after);
        changed.sort();
        // The exact list also proves that top, width, height and the colours were not rewritten
        // with different values.
        QCOMPARE(changed, (QStringList{"layer", "left", "prop", "snap_accept", "snap_mark"}));
        QCOMPARE(after.value("left").toInt(), 120);
        QCOMPARE(after.value("snap_accept").toString(), QStringLiteral("3:17"));
        QVERIFY(after.value("prop").toString().contains(QLatin1String("NoFill")));
        // The live item must follow its row without a reload; the layer 70 becomes its z value.
        QCOMPARE(rect->snapMark, 3);
        QCOMPARE(rect->snapAccept, QStringLiteral("3:17"));
        QCOMPARE(rect->zValue(), 70.0);
    }

    // The line dialog's length moves the end point; the row keeps the start
    // and the vector, the colour with its alpha.
    void lineWritesVector()
    {
        EditorsPage page(QStringLiteral("line"));
        auto *line = page.item<LineItem>({{"type", "line"}, {"left", 10}, {"top", 20}, {"width", 100},
                                          {"height", 0}, {"pen_color", "#80ff0000"}, {"pen_width", 2}});
        QVERIFY(line);
        const QVariantMap before = editorsRow(line->id);
        editorsRun<LineProp>([&] { line->editProp(); }, [](LineProp *d) {
            // The stored colour has its alpha first: #80 is 128, followed by full red.
            QCOMPARE(d->color(), QColor(255, 0, 0, 128));
            // The row stores a vector, the dialog an end point: left 10 plus width 100 gives 110.
            QCOMPARE(editorsField<QSpinBox>(d, "x2")->value(), 110);
            // The new document's scale is 1:1, ten pixels to the unit.
            QCOMPARE(editorsField<QDoubleSpinBox>(d, "length")->value(), 10.0);
            // Four units at ten pixels each make a vector of 40 pixels. The line is horizontal, so
            // only the width changes, from 100 to 40, and the height stays 0.
            editorsField<QDoubleSpinBox>(d, "length")->setValue(4);
        });
        const QVariantMap after = editorsRow(line->id);
        QCOMPARE(editorsChanged(before, after), QStringList{"width"});
        QCOMPARE(after.value("width").toInt(), 40);
        QCOMPARE(line->width, 40);
        // An angle of -90 would turn the line upright and give it a height, so a height of 0
        // afterwards shows that Escape dropped the edit.
        editorsRun<LineProp>([&] { line->editProp(); },
                             [](LineProp *d) { editorsField<QSpinBox>(d, "angle")->setValue(-90); },
                             EditorsEnd::Escape);
        QCOMPARE(editorsRow(line->id).value("height").toInt(), 0);
    }

    // The arc writes back exactly what it had unless its fields were edited,
    // and the two angles as a pair after an edit.
    void arcKeepsGivenValues()
    {
        EditorsPage page(QStringLiteral("arc"));
        // The region holds radius, start angle and span. The start has four decimals, more than
        // survive an edit of the angles, so a needless rewrite would alter the text.
        auto *arc = page.item<ArcItem>({{"type", "arc"}, {"left", 200}, {"top", 100},
                                        {"region", "33.3333;10.1234;80.5"}, {"pen_color", "#ff0000ff"},
                                        {"pen_width", 2}});
        QVERIFY(arc);
        const QVariantMap before = editorsRow(arc->id);
        editorsRun<ArcProp>([&] { arc->editProp(); }, [](ArcProp *) {});
        QCOMPARE(editorsChanged(before, editorsRow(arc->id)), QStringList());
        editorsRun<ArcProp>([&] { arc->editProp(); },
                            [](ArcProp *d) { editorsField<QDoubleSpinBox>(d, "sweepLength")->setValue(120); });
        // Editing the span rewrites both angles from the fields, so the start 10.1234 comes back
        // as 10.123. The radius was not touched and keeps all its decimals.
        QCOMPARE(editorsRow(arc->id).value("region").toString(), ArcItem::arcText(33.3333, 10.123, 120));
        double start = 0, span = 0;
        arc->angles(start, span);
        QCOMPARE(span, 120.0);
        QCOMPARE(arc->radius(), 33.3333);
    }

    // An arc marked to ignore moves keeps its centre, on the page and in its
    // row, but takes its new radius and span on the page as in the row.
    void arcMarkedToIgnoreMovesTakesItsNewRadius()
    {
        EditorsPage page(QStringLiteral("arcfixed"));
        auto *arc = page.item<ArcItem>({{"type", "arc"}, {"left", 200}, {"top", 100}, {"region", "50;0;90"},
                                        {"pen_color", "#ff0000ff"}, {"pen_width", 2}, {"ignore_move", 1}});
        QVERIFY(arc);
        QVERIFY(arc->ignoreMove);
        editorsRun<ArcProp>([&] { arc->editProp(); }, [](ArcProp *d) {
            // This edit is expected to be dropped: left stays 200 because the item ignores moves.
            // The radius and span set next must still be taken.
            editorsField<QSpinBox>(d, "centerX")->setValue(260);
            editorsField<QDoubleSpinBox>(d, "radius")->setValue(80);
            // From start 0, a span of 180 ends the arc opposite its start, at x = 200 - 80 = 120.
            // The last check of this test relies on that.
            editorsField<QDoubleSpinBox>(d, "sweepLength")->setValue(180);
        });
        const QVariantMap row = editorsRow(arc->id);
        QCOMPARE(row.value("left").toInt(), 200);
        QCOMPARE(row.value("region").toString(), ArcItem::arcText(80, 0, 180));
        QCOMPARE(arc->pos(), QPointF(200, 100));
        QCOMPARE(arc->radius(), 80.0);
        double start = 0, span = 0;
        arc->angles(start, span);
        QCOMPARE(span, 180.0);
        // The text kept in the live record must equal the stored one, not merely describe the same
        // arc.
        QCOMPARE(arc->region, row.value("region").toString());
        // The drawn arc reaches the new radius: its left end is 80 units away.
        QCOMPARE(arc->mapToScene(arc->path().currentPosition()).toPoint(), QPoint(120, 100));
    }

    // The curve writes its position, its three points and the layer; the
    // point its position and its colour with the alpha.
    void curveAndPointWrite()
    {
        EditorsPage page(QStringLiteral("curve"));
        // The type is "polyline" as for an ordinary polyline; this row differs by its script with
        // the "##PATH##" prefix and three points. If the factory made anything other than a
        // PathItem, item() would return null.
        auto *path = page.item<PathItem>({{"type", "polyline"}, {"left", 50}, {"top", 60}, {"layer", 65},
                                          {"script", "##PATH##10,0#20,10#30,0#"}, {"pen_width", 2},
                                          {"pen_color", "#ff0000ff"}});
        QVERIFY(path);
        editorsRun<PathProp>([&] { path->editProp(); }, [](PathProp *d) {
            QCOMPARE(d->getEndPoint(), QPointF(30, 0));
            // A fractional and a negative coordinate check that neither is lost on the way into
            // the script.
            d->setEndPoint(QPointF(40.5, -5));
            d->setPosition(QPoint(55, 60));
        });
        const QVariantMap curve = editorsRow(path->id);
        QCOMPARE(curve.value("script").toString(),
                 PathItem::makePathText(QPointF(10, 0), QPointF(20, 10), QPointF(40.5, -5)));
        QCOMPARE(curve.value("left").toInt(), 55);
        QCOMPARE(path->endPoint(), QPointF(40.5, -5));

        auto *point = page.item<PointItem>({{"type", "point"}, {"left", 300}, {"top", 200},
                                            {"pen_color", "#ff000000"}});
        QVERIFY(point);
        const QVariantMap before = editorsRow(point->id);
        editorsRun<PointProp>([&] { point->editProp(); }, [](PointProp *d) {
            // An alpha of 100 is 64 in hexadecimal, hence "#640000ff" in the row.
            d->setColor(QColor(0, 0, 255, 100));
            editorsField<QSpinBox>(d, "top")->setValue(210);
        });
        const QVariantMap after = editorsRow(point->id);
        QStringList changed = editorsChanged(before, after);
        changed.sort();
        QCOMPARE(changed, (QStringList{"pen_color", "top"}));
        QCOMPARE(after.value("pen_color").toString(), QStringLiteral("#640000ff"));
    }

    // The merged values the snap mark dialog shows for a selection.
    void snapMarkMerges_data()
    {
        // The first three columns are parallel lists with one entry per item; the others are what
        // the dialog must show for the whole selection.
        QTest::addColumn<QVariantList>("marks");
        QTest::addColumn<QStringList>("accepts");
        QTest::addColumn<QStringList>("revokes");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("acceptIndex");
        QTest::addColumn<QString>("acceptId");
        QTest::addColumn<int>("revokeIndex");
        QTest::addColumn<QString>("revokeId");
        // Action 3 appears as index 2 and its id 125 in the field beside it; "1" has no id, so
        // index 0 and an empty field. A single item shows its rules even though its mark is 0.
        QTest::newRow("one item") << QVariantList{0} << QStringList{"3:125"} << QStringList{"1"} << 0 << 2
                                  << "125" << 0 << "";
        // The actions agree and are shown (2 as index 1, 4 as index 3), but the ids 10 and 11
        // differ, so the id field stays empty.
        QTest::newRow("differing ids") << QVariantList{2, 2} << QStringList{"2:10", "2:11"}
                                       << QStringList{"4", "4"} << 2 << 1 << "" << 3 << "";
        // The item with mark 0 does not count in the merge, so the other two agree on 3 rather
        // than clashing with it.
        QTest::newRow("unmarked item skipped") << QVariantList{0, 3, 3} << QStringList{"2", "2", "2"}
                                               << QStringList{"1", "1", "1"} << 3 << 1 << "" << 0 << "";
        // Differing marks show as 0. The differing actions show index 1 for accept and 0 for
        // revoke, the same as for the unreadable rules in the next row.
        QTest::newRow("marks differ") << QVariantList{3, 5} << QStringList{"2", "3"} << QStringList{"1", "4"} << 0
                                      << 1 << "" << 0 << "";
        QTest::newRow("unreadable rules") << QVariantList{1} << QStringList{"x"} << QStringList{""} << 1 << 1 << ""
                                          << 0 << "";
    }
    void snapMarkMerges()
    {
        QFETCH(QVariantList, marks);
        QFETCH(QStringList, accepts);
        QFETCH(QStringList, revokes);
        EditorsPage page(QStringLiteral("merge"));
        QList<FileItem *> records;
        for (int i = 0; i < marks.size(); ++i)
            records << page.item({{"type", "rect"}, {"width", 20}, {"height", 20}, {"snap_mark", marks.at(i)},
                                  {"snap_accept", accepts.at(i)}, {"snap_revoke", revokes.at(i)}});
        // The dialog is only constructed, never run: the merging is complete once the constructor
        // returns.
        ItemSnapMark dialog(records);
        QTEST(editorsField<QSpinBox>(&dialog, "snapMark")->value(), "mark");
        QTEST(editorsField<QComboBox>(&dialog, "snapAccept")->currentIndex(), "acceptIndex");
        QTEST(editorsField<QLineEdit>(&dialog, "snapAcceptScriptId")->text(), "acceptId");
        QTEST(editorsField<QComboBox>(&dialog, "snapRevoke")->currentIndex(), "revokeIndex");
        QTEST(editorsField<QLineEdit>(&dialog, "snapRevokeScriptId")->text(), "revokeId");
    }

    // OK writes only the edited fields to every item: the mark typed here, the
    // ids and actions each item had (also mixed ones, a mark beyond 99 and an
    // action beyond 4); an unusable id leaves the action alone. Cancel writes
    // nothing.
    void snapMarkWritesEdits()
    {
        EditorsPage page(QStringLiteral("snapwrite"));
        // The two items differ in mark, accept id and revoke action, and this one has values
        // outside the ranges of the fields. Writing back what the dialog merely displays would
        // therefore damage at least one of them.
        auto *a = page.item({{"type", "rect"}, {"width", 20}, {"height", 20}, {"snap_mark", 120},
                             {"snap_accept", "2:10"}, {"snap_revoke", "7"}});
        auto *b = page.item({{"type", "ellipse"}, {"width", 20}, {"height", 20}, {"snap_mark", 4},
                             {"snap_accept", "2:11"}, {"snap_revoke", "1"}});
        QVERIFY(a && b);
        const QList<FileItem *> records{a, b};
        const QVariantMap beforeA = editorsRow(a->id), beforeB = editorsRow(b->id);
        // Every run works on the same two items and the edits add up, so the order of the steps
        // matters: the mark 120 must survive until the run that types a new one.
        auto run = [&](const std::function<void(ItemSnapMark *)> &fill, EditorsEnd end) {
            return editorsRun<ItemSnapMark>([&] { runItemSnapMark(records); }, fill, end);
        };
        run([](ItemSnapMark *d) { editorsField<QSpinBox>(d, "snapMark")->setValue(9); }, EditorsEnd::Cancel);
        QCOMPARE(editorsChanged(beforeA, editorsRow(a->id)), QStringList());
        QCOMPARE(a->snapMark, 120);

        // Untouched, nothing is written at all.
        run([](ItemSnapMark *) {}, EditorsEnd::Ok);
        QCOMPARE(editorsChanged(beforeA, editorsRow(a->id)), QStringList());
        QCOMPARE(editorsChanged(beforeB, editorsRow(b->id)), QStringList());

        // The target chosen: each item keeps its own mark and rules.
        run([](ItemSnapMark *d) {
                auto *target = editorsField<QComboBox>(d, "snapTarget");
                target->setCurrentIndex(2);
                // Setting the index from code does not emit activated(), which a combo box sends
                // only for a choice by the user, so the signal is emitted by hand.
                emit target->activated(2);
            },
            EditorsEnd::Ok);
        QCOMPARE(editorsRow(a->id).value("snap_target").toInt(), 2);
        // Choosing a target must not drag the merged mark or rules into the rows.
        QCOMPARE(editorsRow(a->id).value("snap_mark").toInt(), 120);
        QCOMPARE(editorsRow(a->id).value("snap_accept").toString(), QStringLiteral("2:10"));
        QCOMPARE(editorsRow(a->id).value("snap_revoke").toString(), QStringLiteral("7"));
        QCOMPARE(editorsRow(b->id).value("snap_accept").toString(), QStringLiteral("2:11"));
        QCOMPARE(b->snapTarget, 2);

        // A typed mark and an id for equal marks; letters in the other id.
        run([](ItemSnapMark *d) {
                editorsField<QSpinBox>(d, "snapMark")->setValue(5);
                // Both items have accept action 2, so the new id turns "2:10" and "2:11" alike
                // into "2:30".
                editorsType(editorsField<QLineEdit>(d, "snapAcceptScriptId"), QStringLiteral("30"));
                // Letters are no usable id, so the revoke rules must stay "7" and "1".
                editorsType(editorsField<QLineEdit>(d, "snapRevokeScriptId"), QStringLiteral("ab"));
            },
            EditorsEnd::Ok);
        for (FileItem *item : records) {
            const QVariantMap row = editorsRow(item->id);
            QCOMPARE(row.value("snap_mark").toInt(), 5);
            QCOMPARE(row.value("snap_accept").toString(), QStringLiteral("2:30"));
            QCOMPARE(item->snapAccept, QStringLiteral("2:30"));
        }
        QCOMPARE(editorsRow(a->id).value("snap_revoke").toString(), QStringLiteral("7"));
        QCOMPARE(editorsRow(b->id).value("snap_revoke").toString(), QStringLiteral("1"));
    }

    // Another user's item: the store's message, its row and record keep their
    // values, and the other items are still written.
    void snapMarkForeignItem()
    {
        EditorsPage page(QStringLiteral("snapforeign"));
        auto *own = page.item({{"type", "rect"}, {"width", 20}, {"height", 20}, {"snap_mark", 1}});
        // Placed between two own items, so that the check on the last one shows the loop goes on
        // after a refused write.
        auto *foreign = page.item({{"type", "rect"}, {"width", 20}, {"height", 20}, {"snap_mark", 1},
                                   {"created_by", "someone"}});
        auto *last = page.item({{"type", "rect"}, {"width", 20}, {"height", 20}, {"snap_mark", 1}});
        QVERIFY(own && foreign && last);
        const QStringList messages = editorsRun<ItemSnapMark>(
            [&] { runItemSnapMark({own, foreign, last}); },
            [](ItemSnapMark *d) { editorsField<QSpinBox>(d, "snapMark")->setValue(6); });
        // Exactly one message is expected: one for the foreign item and none for the two that were
        // written.
        QCOMPARE(messages, QStringList{editorsForeign});
        QCOMPARE(editorsRow(own->id).value("snap_mark").toInt(), 6);
        QCOMPARE(editorsRow(last->id).value("snap_mark").toInt(), 6);
        QCOMPARE(editorsRow(foreign->id).value("snap_mark").toInt(), 1);
        // The live record must not take the new mark either, or the page would show a value that
        // was never stored.
        QCOMPARE(foreign->snapMark, 1);
        QCOMPARE(own->snapMark, 6);
    }

    // "Omezení přesunu..." stores the limits (a side without one as NULL) and
    // the item moves inside its new limits.
    void moveLimitsStored()
    {
        EditorsPage page(QStringLiteral("limits"));
        // Only the right side starts with a limit, so the test covers a limit added, one removed
        // and one that was never there.
        auto *rect = page.item<RectItem>({{"type", "rect"}, {"left", 100}, {"top", 100}, {"width", 50},
                                          {"height", 50}, {"right_limit", 900}});
        QVERIFY(rect);
        editorsRun<ItemRestr>([&] { rect->editItemRestrSlot(); }, [](ItemRestr *d) {
            QCOMPARE(editorsField<QLineEdit>(d, "limitRight")->text(), QStringLiteral("900"));
            editorsType(editorsField<QLineEdit>(d, "limitLeft"), QStringLiteral("200"));
            // Clearing the field removes the limit; the row must then hold NULL, not 0, which
            // would be a real limit.
            editorsType(editorsField<QLineEdit>(d, "limitRight"), QString());
            editorsField<QRadioButton>(d, "ortogHorizontal")->setChecked(true);
        });
        const QVariantMap row = editorsRow(rect->id);
        QCOMPARE(row.value("left_limit").toInt(), 200);
        QVERIFY(row.value("right_limit").isNull());
        QVERIFY(row.value("top_limit").isNull());
        // Only the two lowest bits are compared, where horizontal movement is 2; the rest of the
        // column is left open.
        QCOMPARE(row.value("ortog_move").toInt() & 3, 2);
        // The item stood at 100, left of its new limit of 200, so it is pushed to 200 both in the
        // row and on the page.
        QCOMPARE(row.value("left").toInt(), 200);
        QCOMPARE(rect->pos().x(), 200.0);
        // In the live item a missing right limit is INT_MAX, so NULL in the row has to be
        // translated.
        QCOMPARE(rect->rightLimit, INT_MAX);
    }
};

ZT_TEST_MAIN(TestShapeDialogsEditors)
#include "tst_shapedialogseditors.moc"
