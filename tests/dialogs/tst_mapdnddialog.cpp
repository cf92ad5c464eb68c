// The map exercise configurator on a fixture page: a picture whose image-map
// regions are cut out into detail items, answer pictures, field rectangles,
// marks and the evaluation and back items. The answer grid, the fields taken
// from the image map, the configuration kept in the picture's script, the
// generation run with its scripts run through the page script object, and the
// runs that fail or are taken back.

#include "dialogs/exercisepage.h"

#include "dialogs/exercises/mapdnddialog.h"
#include "dialogs/exercises/mapdndscripts.h"
#include "dialogs/exercises/mapdndwidgets.h"
#include "dialogs/widgets/droppers.h"
#include "document/regions/imagemapregion.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

using namespace zt;

namespace {

using MapPage = test::ExercisePage<>;

QString ref(int id)
{
    return QStringLiteral("q.itemId(%1)").arg(id);
}

bool mapdndtestPicture(const QString &path, const QSize &size, const QColor &fill,
                       const QRect &patch = QRect(), const QColor &patchColour = QColor())
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    if (patch.isValid()) {
        QPainter p(&image);
        p.fillRect(patch, patchColour);
    }
    return image.save(path);
}

int mapdndtestRegion(int imageId, int ord, const QString &region)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                             "values(?, ?, ?, '', 0, '')"));
    q.addBindValue(imageId);
    q.addBindValue(region);
    q.addBindValue(ord);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// The page of the exercise: a 200 x 100 picture at (100, 100) with two regions
// cut out into detail items and a third one that is not, two answer pictures,
// two field rectangles over the regions, the marks, evaluation and back.
struct MapFixture : MapPage {
    int picture = -1, map1 = -1, map2 = -1, map3 = -1, detail1 = -1, detail2 = -1;
    int answerA = -1, answerB = -1, field1 = -1, field2 = -1;
    int eval = -1, back = -1, correct = -1, wrong = -1;

    explicit MapFixture(const QString &name) : MapPage(name)
    {
        mapdndtestPicture(media + QStringLiteral("/images/map.png"), QSize(200, 100), Qt::white,
                          QRect(20, 20, 41, 31), QColor(10, 200, 30));
        mapdndtestPicture(media + QStringLiteral("/images/a.png"), QSize(40, 40), Qt::red);
        mapdndtestPicture(media + QStringLiteral("/images/b.png"), QSize(40, 40), Qt::blue);
        mapdndtestPicture(media + QStringLiteral("/images/d.png"), QSize(100, 100), Qt::gray);
        const auto image = [this](int l, int t, int w, int h, const QString &src, const QVariantMap &more) {
            QVariantMap columns = more;
            columns.insert(QStringLiteral("src"), src);
            return rect(l, t, w, h, QStringLiteral("image"), QString(), columns);
        };
        picture = image(100, 100, 200, 100, QStringLiteral("images/map.png"), {{QStringLiteral("layer"), 20}});
        map1 = mapdndtestRegion(picture, 1, QStringLiteral("0,0;100,0;100,100;0,100"));
        map2 = mapdndtestRegion(picture, 2, QStringLiteral("100,0;200,0;200,100;100,100"));
        map3 = mapdndtestRegion(picture, 3, QStringLiteral("150,0;200,0;200,50;150,50"));
        detail1 = image(100, 100, 100, 100, QStringLiteral("images/d.png"), {{QStringLiteral("im_id"), map1}});
        detail2 = image(200, 100, 100, 100, QStringLiteral("images/d.png"),
                        {{QStringLiteral("im_id"), QString::number(map2)}});
        answerA = image(100, 400, 40, 40, QStringLiteral("images/a.png"), {});
        answerB = image(200, 400, 40, 40, QStringLiteral("images/b.png"), {});
        field1 = rect(120, 120, 20, 20);
        field2 = rect(220, 120, 20, 20);
        eval = rect(700, 50, 40, 40);
        back = rect(760, 50, 40, 40, QStringLiteral("script"));
        correct = rect(700, 300, 10, 10);
        wrong = rect(750, 300, 10, 10);
    }
    // Picture, answers, each tab's field with its answers, and the four ids.
    void fill(DragAndDropDialog2 *d, bool withRegion3 = false)
    {
        select({picture});
        d->btnSelImageMap->click();
        if (!withRegion3)
            d->slot_tabClosed(2);
        // One by one: the scene lists a selection in no fixed order.
        for (int id : {answerA, answerB}) {
            select({id});
            d->btnSelAnswers->click();
        }
        for (int k = 0; k < 2; ++k) {
            d->twLevels->setCurrentIndex(k);
            select({k == 0 ? field1 : field2});
            d->slot_resultFieldSelect_clicked();
            d->answerList().at(k)->button->click();
        }
        d->sbEvalId->setValue(eval);
        d->sbBackId->setValue(back);
        d->sbCorrectId->setValue(correct);
        d->sbWrongId->setValue(wrong);
    }
    // Runs the script as the item would run it.
    void run(int id, const QString &script) { item(id)->runScript(script); }
};

// The tab texts of the dialog, in order.
QStringList tabTexts(const DragAndDropDialog2 &d)
{
    QStringList texts;
    for (int i = 0; i < d.twLevels->count(); ++i)
        texts << d.twLevels->tabText(i);
    return texts;
}

} // namespace

class TestMapDndDialog : public QObject {
    Q_OBJECT

private slots:
    void scriptTexts()
    {
        using namespace mapdndscript;
        QCOMPARE(real(0.5), QStringLiteral("0.5"));
        QCOMPARE(real(4.0 / 3), QStringLiteral("1.33333"));
        QCOMPARE(real(2), QStringLiteral("2"));
        QCOMPARE(fieldList({5, 6}), QStringLiteral("q.itemId(5),q.itemId(6)"));

        // Marks 2 and 3 separated by a comma; a last entry has no comma.
        QCOMPARE(evaluationEntry(7, 8, 9, {2, 3}, false),
                 QStringLiteral("  {\n    id: q.itemId(7),\n    correctId: q.itemId(8),\n    wrongId: q.itemId(9),\n"
                                "    snapMarks: [2,3]\n  },\n"));
        QVERIFY(evaluationEntry(7, 8, 9, {}, true).endsWith(QStringLiteral("snapMarks: []\n  }\n")));
        QCOMPARE(fieldDropScript(3, 4, 5),
                 QStringLiteral("q.set('dnd_show_detail', q.itemId(3));\nq.set('dnd_field_id', q.itemId(4));\n"
                                "q.set('dnd_answer_id', q.getLastDropId())\n;q.set('dnd_action', 'drag');\n"
                                "q.action(q.itemId(5));\n"));
        QCOMPARE(answerClickScript(11, 12, 13), QStringLiteral("q.set('dnd_answer_id', q.itemId(11));\n"
                                                               "q.action(q.itemId(12));\nq.action(q.itemId(13));"));

        // Shrink 0.5 while dragging, growth 2 at the drop; without them when
        // sizes are kept.
        const QString drag = dragScript(20, fieldList({5}), 21, false, 0.5);
        QVERIFY(drag.startsWith(QStringLiteral("var did = q.getLastDragId();\nvar sm = q.getSnapMark(did);\n"
                                               "if (sm < 2)\n  exit;\nq.set('dnd_answer_id', did);\n"
                                               "q.action(q.itemId(20));\nq.setLayer(q.id(), 100);\n"
                                               "q.switchLayer(q.id(), did);\nvar fields = [q.itemId(5)];\n")));
        QVERIFY(drag.endsWith(QStringLiteral("    q.action(21);\n    exit;\n  }\n}\nvar scale = 0.5;\n"
                                             "q.scale(did, scale);\n")));
        QVERIFY(dropScript(22, fieldList({5}), false, 2)
                    .endsWith(QStringLiteral("    exit;\n}\nvar scale = 2;\nq.scale(did, scale);\nvar ds = 1 - scale;\n"
                                             "var dx = (q.getCursorX() - q.getX(did)) * ds;\n"
                                             "var dy = (q.getCursorY() - q.getY(did)) * ds;\nq.move(did, dx, dy);\n")));
        QVERIFY(dragScript(20, fieldList({5}), 21, true, 0.5).endsWith(QStringLiteral("q.switchLayer(q.id(), did);\n")));
        QCOMPARE(dropScript(22, QString(), true, 2),
                 QStringLiteral("var did = q.getLastDragId();\nif (q.getSnapMark(did) < 2)\n  exit;\n"
                                "q.switchLayer(did, q.itemId(22));\n"));
        QVERIFY(clickScript(fieldList({5}), 21, true).contains(QStringLiteral("\nq.pos(answer_id, nx, ny);\n")));
        QVERIFY(clickScript(fieldList({5}), 21, false)
                    .endsWith(QStringLiteral("q.hide(answer_id);\nq.showAt(answer_id, q.getX(field_id), q.getY(field_id),"
                                             "\n  q.getWidth(field_id), q.getHeight(field_id));\n"
                                             "q.set('dnd_field_'+field_id, answer_id);\nq.action(21);\n")));

        // No answers: the decks object is empty and the reload script starts
        // with the reset; no fields: no first example.
        QVERIFY(decksScript({}).contains(QStringLiteral("  var items = {\n\n  }\n  var list = items[sm];")));
        QVERIFY(decksScript({{2, QStringLiteral("q.itemId(4),q.itemId(5)")}, {3, QStringLiteral("q.itemId(6)")}})
                    .contains(QStringLiteral("  var items = {\n    '2': [q.itemId(4),q.itemId(5)],\n"
                                             "    '3': [q.itemId(6)]\n  }\n")));
        const QString reload = reloadScript({}, QString(), false, -1);
        QVERIFY(reload.startsWith(QStringLiteral("// reset promennych\nvar fields = [];\n")));
        QVERIFY(reload.endsWith(QStringLiteral("q.set('dnd_show_detail', -1);\n\n")));
        QVERIFY(reloadScript({9}, fieldList({5}), true, 30)
                    .startsWith(QStringLiteral("q.set('dnd_card_2', q.itemId(9));\n// reset promennych\n")));
        QVERIFY(reloadScript({9}, fieldList({5}), true, 30)
                    .endsWith(QStringLiteral("\n\n// oznacit prvni priklad\nq.action(q.itemId(30));\n")));

        // Without details the entries carry only the region; two entries are
        // separated by one comma.
        mapdndscript::DetailEntry a, b;
        a.detailId = 1, a.fieldId = 2, a.left = 10, a.top = 11, a.width = 12, a.height = 13;
        b.detailId = 3, b.fieldId = 4;
        const QString plain = detailScript(40, 41, {a, b}, {{50}}, false, false);
        QVERIFY(plain.startsWith(QStringLiteral(
            "var det_id = q.get('dnd_show_detail');\nvar field_id = q.get('dnd_field_id');\nif (det_id == '') exit;\n"
            "var rect = q.itemId(40);\nvar fieldRect = q.itemId(41);\nvar items = [\n  {\n    detail: q.itemId(1),\n"
            "    field: q.itemId(2),\n    left: 10,\n    top: 11,\n    width: 12,\n    height: 13,\n  },  {\n")));
        QVERIFY(!plain.contains(QStringLiteral("answers")));
        QVERIFY(plain.contains(QStringLiteral("\n];\n\n// zobrazit detail\n")));
        QVERIFY(plain.endsWith(QStringLiteral("  }\n}\nif (fieldRect > 0)\n"
                                              "  q.showAt(fieldRect, q.getX(field_id), q.getY(field_id),\n"
                                              "           q.getWidth(field_id), q.getHeight(field_id));\n")));
        a.rscale = 1.5;
        const QString details = detailScript(40, 41, {a}, {{50, 51}, {}}, true, true);
        QVERIFY(details.contains(QStringLiteral("    rscale: 1.5,\n    left: 10,")));
        QVERIFY(details.contains(QStringLiteral("var answers = [\n  {\n    details: [q.itemId(50), q.itemId(51)],\n"
                                                "    snapMark: 2\n  },  {\n    details: [],\n    snapMark: 3\n  }\n];")));
        QVERIFY(details.contains(QStringLiteral("var rid = dnd_find_answer(answer);\n    if (rid > 0) {\n"
                                                "var scale = items[i].rscale;\n")));
        QVERIFY(details.contains(QStringLiteral("  } else {\n    q.hide(items[i].detail);\n  }\n}\n")));
    }

    void answerGridAndChoices()
    {
        MapFixture f(QStringLiteral("answers"));
        DragAndDropDialog2 d;
        d.show();
        // An answer added twice stays one answer.
        f.select({f.answerA});
        d.btnSelAnswers->click();
        f.select({f.answerB});
        d.btnSelAnswers->click();
        f.select({f.answerA, f.answerB});
        d.btnSelAnswers->click();
        QCOMPARE(d.answerList().size(), 2);
        QCOMPARE(d.answerList().at(0)->button->size(), QSize(64, 64));
        QVERIFY(!d.answerList().at(0)->pixmap.isNull());

        // As many columns as the width allows: 200 gives two, 150 one.
        const auto place = [&d](int i) {
            int row = -1, column = -1, rs = 0, cs = 0;
            d.layoutAnswers->getItemPosition(d.layoutAnswers->indexOf(d.answerList().at(i)->button), &row, &column,
                                             &rs, &cs);
            return QPoint(column, row);
        };
        f.select({f.field1});
        d.btnSelAnswers->click();
        d.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        d.setMinimumSize(0, 0);
        d.resize(200, 500);
        QCOMPARE(d.answerColumnCount(), 2);
        QCOMPARE(place(1), QPoint(1, 0));
        QCOMPARE(place(2), QPoint(0, 1));
        d.resize(150, 500);
        QCOMPARE(d.answerColumnCount(), 1);
        QCOMPARE(place(1), QPoint(0, 1));

        // A click toggles the answer for the current tab's field only.
        f.select({f.picture});
        d.btnSelImageMap->click();
        QCOMPARE(d.fieldList().size(), 3);
        QPushButton *buttonA = d.answerList().at(0)->button;
        QPushButton *buttonB = d.answerList().at(1)->button;
        d.twLevels->setCurrentIndex(0);
        buttonA->click();
        QCOMPARE(buttonA->styleSheet(), QStringLiteral("border: 3px solid blue;"));
        d.twLevels->setCurrentIndex(1);
        QCOMPARE(buttonA->styleSheet(), QString());
        buttonB->click();
        buttonA->click();
        buttonA->click();
        QCOMPARE(d.fieldList().at(1)->answerIds, QList<int>{f.answerB});
        d.twLevels->setCurrentIndex(0);
        QCOMPARE(d.fieldList().at(0)->answerIds, QList<int>{f.answerA});
        QCOMPARE(buttonA->styleSheet(), QStringLiteral("border: 3px solid blue;"));
        QCOMPARE(buttonB->styleSheet(), QString());

        // "Smazat" of the button's menu takes the answer out of every field;
        // the button goes only after its menu has returned.
        d.fieldList().at(1)->answerIds << f.answerA;
        QPointer<QPushButton> gone(buttonA);
        bool aliveWhileMenu = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->actions().first()->trigger();
            aliveWhileMenu = !gone.isNull();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), buttonA->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(buttonA, &event);
        QVERIFY(aliveWhileMenu);
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(d.answerList().size(), 2);
        QVERIFY(d.fieldList().at(0)->answerIds.isEmpty());
        QCOMPARE(d.fieldList().at(1)->answerIds, QList<int>{f.answerB});
        // The dialog goes on working.
        d.answerList().at(1)->button->click();
        QCOMPARE(d.fieldList().at(0)->answerIds, QList<int>{f.field1});
    }

    // A row's picture is read only below the document's media folder: a path
    // that climbs out, or a link that leads out, gives an empty answer icon, no
    // field preview and no fields by colour; a path written on Windows is found.
    void picturesComeOnlyFromTheMediaFolder_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("loads");
        QTest::newRow("inside") << QStringLiteral("images/map.png") << true;
        QTest::newRow("windows spelling") << QStringLiteral("images\\MAP.png") << true;
        QTest::newRow("climbing out") << QStringLiteral("../outside.png") << false;
        QTest::newRow("absolute") << QStringLiteral("%1/outside.png") << false;
        QTest::newRow("link leading out") << QStringLiteral("images/link.png") << false;
    }
    void picturesComeOnlyFromTheMediaFolder()
    {
        QFETCH(QString, src);
        QFETCH(bool, loads);
        MapFixture f(QStringLiteral("confined"));
        const QString outside = QFileInfo(f.media).absolutePath();
        QFile::remove(outside + QStringLiteral("/outside.png"));
        QVERIFY(mapdndtestPicture(outside + QStringLiteral("/outside.png"), QSize(200, 100), QColor(10, 200, 30)));
        QFile::link(outside + QStringLiteral("/outside.png"), f.media + QStringLiteral("/images/link.png"));
        if (src.contains(QLatin1String("%1")))
            src = src.arg(outside);
        QSqlQuery q;
        q.prepare(QStringLiteral("update items set src = ? where id in (?, ?)"));
        q.addBindValue(src);
        q.addBindValue(f.picture);
        q.addBindValue(f.detail1);
        QVERIFY(q.exec());
        f.item(f.picture)->src = src;

        DragAndDropDialog2 d;
        d.show();
        f.select({f.picture});
        d.btnSelAnswers->click();
        QCOMPARE(d.answerList().at(0)->pixmap.isNull(), !loads);
        QCOMPARE(d.answerList().at(0)->button->icon().isNull(), !loads);
        d.btnSelImageMap->click();
        const QLabel *preview = d.twLevels->widget(0)->findChild<QLabel *>(QStringLiteral("lbPreview"));
        QCOMPARE(!preview->pixmap(Qt::ReturnByValue).isNull(), loads);

        // Fields by colour: the whole picture is the colour when it loads.
        d.slot_tabClosed(2);
        d.slot_tabClosed(1);
        d.sbEvalId->setValue(f.eval);
        d.sbBackId->setValue(f.back);
        d.cbAutoMakeFields->setChecked(true);
        d.slot_fieldColorSelect(QColor(10, 200, 30));
        if (!loads)
            QTest::ignoreMessage(QtDebugMsg, "Failed to load the image.");
        d.btnOk->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.fieldList().at(0)->answerFieldSpin->value() > f.wrong, loads);
    }

    void positionDialogAndShowField()
    {
        MapFixture f(QStringLiteral("position"));
        DragAndDropDialog2 d;
        d.show();
        DragAndDropDialogPosition *position = d.positionDialog();
        position->setRect(QRect(QPoint(-5, 7), QPoint(94, 56)));
        QCOMPARE(position->rect(), QRect(-5, 7, 100, 50));
        auto *fromItem = position->findChild<QPushButton *>(QStringLiteral("btnFromItem"));
        f.scene->clearSelection();
        fromItem->click();
        QCOMPARE(position->rect(), QRect(-5, 7, 100, 50));
        f.select({f.answerB});
        fromItem->click();
        QCOMPARE(position->rect(), QRect(200, 400, 40, 40));

        // "Nastavit Pozici" shows the area; Ok there makes it the new one.
        d.btnDetailPosSet->click();
        QVERIFY(position->isVisible());
        QCOMPARE(position->rect().size(), QSize(0, 0));
        fromItem->click();
        position->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        QCOMPARE(d.detailRect(), QRect(200, 400, 40, 40));

        // "Zobrazit" brings the field item up; another tab puts it back.
        f.select({f.picture});
        d.btnSelImageMap->click();
        d.twLevels->setCurrentIndex(0);
        d.fieldList().at(0)->answerFieldSpin->setValue(f.field1);
        d.twLevels->widget(0)->findChild<QPushButton *>(QStringLiteral("btnShowField"))->click();
        QCOMPARE(d.highlightedId(), f.field1);
        QCOMPARE(f.item(f.field1)->graphicsItem()->zValue(), 1000.0);
        d.twLevels->setCurrentIndex(1);
        QCOMPARE(d.highlightedId(), -1);
        QCOMPARE(f.item(f.field1)->graphicsItem()->zValue(), 60.0);
    }

    void fieldsFromTheImageMap()
    {
        MapFixture f(QStringLiteral("fields"));
        DragAndDropDialog2 d;
        d.show();
        // Nothing selected: nothing happens.
        f.scene->clearSelection();
        d.btnSelImageMap->click();
        QCOMPARE(d.twLevels->count(), 0);

        f.select({f.picture});
        d.btnSelImageMap->click();
        QCOMPARE(tabTexts(d), QStringList({"1", "2", "3"}));
        QCOMPARE(d.imageId(), f.picture);
        QCOMPARE(d.layerBase(), 20);
        QCOMPARE(d.fieldList().at(0)->sourceId, f.detail1);
        QCOMPARE(d.fieldList().at(1)->sourceId, f.detail2);
        QCOMPARE(d.fieldList().at(1)->highlight, QRect(200, 100, 100, 100));
        QVERIFY(d.twLevels->widget(0)->findChild<QLabel *>(QStringLiteral("lbPreview"))->pixmap());
        // The third region was not cut out.
        QCOMPARE(d.fieldList().at(2)->sourceId, -1);
        QVERIFY(d.fieldList().at(2)->highlight.isNull());
        QCOMPARE(d.twLevels->widget(2)->findChild<QLabel *>(QStringLiteral("lbPreview"))->text(),
                 QStringLiteral("Náhled nenalezen."));

        // "Přidat pole" puts a copy right after its field; copying the copy
        // extends the group.
        d.twLevels->setCurrentIndex(1);
        d.fieldList().at(1)->answerIds << f.answerA;
        d.twLevels->widget(1)->findChild<QPushButton *>(QStringLiteral("btnCloneField"))->click();
        QCOMPARE(tabTexts(d), QStringList({"1", "2a", "2b", "3"}));
        QCOMPARE(d.fieldList().at(2)->sourceId, f.detail2);
        QVERIFY(d.fieldList().at(2)->answerIds.isEmpty());
        QCOMPARE(d.fieldList().at(2)->answerFieldSpin->value(), 0);
        d.twLevels->setCurrentIndex(2);
        d.slot_cloneTab();
        QCOMPARE(tabTexts(d), QStringList({"1", "2a", "2b", "2c", "3"}));

        // "Vysekat pole podle barvy" disables the field spin boxes and buttons.
        d.cbAutoMakeFields->setChecked(true);
        QVERIFY(!d.fieldList().at(0)->answerFieldSpin->isEnabled());
        QVERIFY(!d.twLevels->widget(0)->findChild<QPushButton *>(QStringLiteral("btnFieldSelect"))->isEnabled());
        d.cbAutoMakeFields->setChecked(false);
        QVERIFY(d.fieldList().at(4)->answerFieldSpin->isEnabled());
    }

    void configurationRoundTrip()
    {
        MapFixture f(QStringLiteral("config"));
        auto *d = new DragAndDropDialog2;
        QPointer<DragAndDropDialog2> alive(d);
        d->show();
        f.fill(d);
        d->cbKeepSizes->setChecked(true);
        d->cbShowDetails->setChecked(true);
        d->positionDialog()->setRect(QRect(500, 500, 200, 100));
        d->slot_detailPos_accepted();
        d->btnOk->click();
        QVERIFY(d->result() == QDialog::Accepted);
        const QList<int> shared = d->sharedIds();
        QList<QList<int>> fieldIds;
        for (const DragAndDropMapField *field : d->fieldList())
            fieldIds << QList<int>{field->sourceId,     field->answerFieldSpin->value(), field->correctId,
                                   field->wrongId,      field->detailScriptId,           field->dropScriptId};
        QList<QList<int>> answerIds;
        for (const DragAndDropMapAnswer *answer : d->answerList())
            answerIds << (QList<int>{answer->id} + answer->copies + answer->details);
        delete d;

        // Ok stored the configuration in the picture's script, keys in order
        // and references bare.
        const QString script = MapPage::row(f.picture).script;
        QVERIFY2(script.startsWith(QStringLiteral("var cfg = {\"answers\":[{\"copies\":[") + ref(answerIds[0][1])),
                 qPrintable(script));
        QVERIFY(script.contains(QStringLiteral("\"back\":%1,\"correct\":%2,\"detail_area\":{\"height\":100,\"left\":500,"
                                               "\"top\":500,\"width\":200},\"eval\":%3,")
                                    .arg(ref(f.back), ref(f.correct), ref(f.eval))));
        QVERIFY(script.endsWith(QStringLiteral("\"wrong\":%1}").arg(ref(f.wrong))));
        QVERIFY(!script.contains(QStringLiteral("\"q.itemId")));

        // A new dialog on the picture shows the same exercise.
        DragAndDropDialog2 again;
        again.show();
        f.select({f.picture});
        again.btnSelImageMap->click();
        QCOMPARE(tabTexts(again), QStringList({"1", "2"}));
        QCOMPARE(again.sharedIds().mid(0, 8), shared.mid(0, 8));
        QCOMPARE(again.sharedIds().at(8), -1); // the field frame is not kept
        for (int k = 0; k < 2; ++k) {
            const DragAndDropMapField *field = again.fieldList().at(k);
            QCOMPARE((QList<int>{field->sourceId, field->answerFieldSpin->value(), field->correctId, field->wrongId,
                                 field->detailScriptId, field->dropScriptId}),
                     fieldIds.at(k));
            QCOMPARE(field->answerIds, QList<int>{k == 0 ? f.answerA : f.answerB});
        }
        QCOMPARE(again.fieldList().at(1)->highlight, QRect(200, 100, 100, 100));
        for (int i = 0; i < 2; ++i) {
            const DragAndDropMapAnswer *answer = again.answerList().at(i);
            QCOMPARE(QList<int>{answer->id} + answer->copies + answer->details, answerIds.at(i));
        }
        QVERIFY(again.cbKeepSizes->isChecked() && again.cbShowDetails->isChecked() &&
                !again.cbKeepLayers->isChecked());
        QCOMPARE(again.detailRect(), QRect(500, 500, 200, 100));
        QCOMPARE(again.sbEvalId->value(), f.eval);
        QCOMPARE(again.sbWrongId->value(), f.wrong);
        QCOMPARE(again.answerList().at(0)->button->styleSheet(), QStringLiteral("border: 3px solid blue;"));
    }

    void configurationReadsEveryForm_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("references") << "q.itemId(%1)";
        QTest::newRow("strings") << "\"q.itemId(%1)\"";
        QTest::newRow("plain integers") << "%1";
    }
    void configurationReadsEveryForm()
    {
        QFETCH(QString, pattern);
        MapFixture f(QStringLiteral("forms"));
        const auto r = [&pattern](int id) { return pattern.arg(id); };
        // The regions come out in their order, whatever the order stored.
        const QString text =
            QStringLiteral("var cfg = {\"answers\":[{\"copies\":[%1],\"detail\":%2,\"id\":%3}],\"eval\":%4,"
                           "\"fields\":[{\"detail\":%5,\"id\":%6,\"selected\":[%3]},{\"detail\":%7,\"id\":%8}],"
                           "\"image_map\":%9,\"keep_layers\":true};")
                .arg(r(f.answerB), r(f.field1), r(f.answerA), r(f.eval), r(f.detail2), r(f.field2), r(f.detail1),
                     r(f.field1), r(f.picture));
        DragAndDropDialog2 d;
        QVERIFY(d.readConfiguration(text));
        QCOMPARE(d.imageId(), f.picture);
        QCOMPARE(d.sbEvalId->value(), f.eval);
        QCOMPARE(d.sbBackId->value(), 0);
        QVERIFY(d.cbKeepLayers->isChecked());
        QCOMPARE(d.fieldList().size(), 2);
        QCOMPARE(d.fieldList().at(0)->sourceId, f.detail1);
        QCOMPARE(d.fieldList().at(0)->answerFieldSpin->value(), f.field1);
        QCOMPARE(d.fieldList().at(1)->answerIds, QList<int>{f.answerA});
        QCOMPARE(d.fieldList().at(1)->answerFieldSpin->value(), f.field2);
        QCOMPARE(tabTexts(d), QStringList({"1", "2"}));
        QCOMPARE(d.answerList().size(), 1);
        QCOMPARE(d.answerList().at(0)->copies, QList<int>{f.answerB});
        QCOMPARE(d.answerList().at(0)->details, QList<int>{f.field1});
    }

    void badConfigurations()
    {
        MapFixture f(QStringLiteral("bad"));
        // Not a configuration: the dialog builds the fields from the image map.
        {
            DragAndDropDialog2 d;
            QVERIFY(!d.readConfiguration(QStringLiteral("var x = {}")));
            QVERIFY(!d.readConfiguration(QStringLiteral("var cfg = ")));
            // A text that does not parse is an empty exercise.
            QVERIFY(d.readConfiguration(QStringLiteral("var cfg = {\"fields\":[{]}")));
            QCOMPARE(d.fieldList().size(), 0);
            QCOMPARE(d.imageId(), -1);
            QCOMPARE(d.layerBase(), 110);
            // No digits read as none.
            QVERIFY(d.readConfiguration(QStringLiteral("var cfg = {\"eval\":q.itemId()}")));
            QCOMPARE(d.sbEvalId->value(), 0);
        }
        // Script ids that name no item, another type or another page are
        // reported and forgotten.
        const int otherPage = f.doc->insertPageAfter(1);
        QVERIFY(otherPage > 0);
        const int elsewhere = scenefixture::insertRow(otherPage, {{QStringLiteral("type"), QStringLiteral("script")}});
        const int script = scenefixture::insertRow(f.pageId, {{QStringLiteral("type"), QStringLiteral("script")}});
        DragAndDropDialog2 d;
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        QVERIFY(d.readConfiguration(QStringLiteral("var cfg = {\"scr_click\":%1,\"scr_decks\":%2,\"scr_drag\":%3,"
                                                   "\"scr_drop\":%4}")
                                        .arg(ref(99999), ref(f.field1), ref(elsewhere), ref(script))));
        QCOMPARE(answer.answered(), 3);
        QCOMPARE(answer.titles(), QStringList({"Chyba konfigurace", "Chyba konfigurace", "Chyba konfigurace"}));
        QCOMPARE(answer.texts(),
                 QStringList({QStringLiteral("Nepodařilo se načíst položku, id: 99999"),
                              QStringLiteral("Položka se nachází na jiné straně, id: %1, str.: %2")
                                  .arg(elsewhere)
                                  .arg(otherPage),
                              QStringLiteral("Neodpovídá typ položky, id: %1, str.: %2").arg(f.field1).arg(f.pageId)}));
        QCOMPARE(d.sharedIds().mid(2, 4), QList<int>({-1, -1, script, -1}));
    }

    void generationBuildsAWorkingExercise()
    {
        MapFixture f(QStringLiteral("generate"));
        DragAndDropDialog2 d;
        d.show();
        f.fill(&d, true);
        // The third field was never generated: closing it deletes nothing.
        const int before = MapPage::rowCount();
        d.slot_tabClosed(2);
        QCOMPARE(MapPage::rowCount(), before);
        d.btnOk->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QList<DragAndDropMapField *> &fields = d.fieldList();
        const QList<DragAndDropMapAnswer *> &answers = d.answerList();

        // Every answer has its own mark from 2 up and a card for every field
        // plus one lying on it.
        for (int i = 0; i < 2; ++i) {
            const DragAndDropMapAnswer *answer = answers.at(i);
            QCOMPARE(answer->copies.size(), 3);
            QCOMPARE(MapPage::sameSpot(answer->id), QList<int>{answer->id} + answer->copies);
            for (int card : QList<int>{answer->id} + answer->copies) {
                const FileItem r = MapPage::row(card);
                QCOMPARE(r.snapMark, i + 2);
                QCOMPARE(r.snapTarget, 3);
                QCOMPARE(r.snapAccept, QStringLiteral("1"));
                QCOMPARE(r.snapRevoke, QStringLiteral("1"));
                QVERIFY(r.ignoreMove);
                QCOMPARE(r.layer, 23);
                QVERIFY(f.item(card));
            }
        }
        // Fields take mark 1, are locked and revoke to their drop script.
        for (int k = 0; k < 2; ++k) {
            const DragAndDropMapField *field = fields.at(k);
            const FileItem r = MapPage::row(field->answerFieldSpin->value());
            QCOMPARE(r.snapMark, 1);
            QVERIFY(r.locked);
            QCOMPARE(r.layer, 21);
            QCOMPARE(r.snapRevoke, QStringLiteral("1:%1").arg(field->dropScriptId));
            QCOMPARE(r.script, MapPage::row(field->detailScriptId).src);
            QCOMPARE(QPoint(MapPage::row(field->detailScriptId).left, MapPage::row(field->detailScriptId).top),
                     QPoint(32 * k, 0));
            QCOMPARE(MapPage::row(field->dropScriptId).top, 32);
        }
        // The first field uses the chosen marks, the second copies; centred,
        // hidden and locked.
        QCOMPARE(fields.at(0)->correctId, f.correct);
        QCOMPARE(fields.at(0)->wrongId, f.wrong);
        QVERIFY(fields.at(1)->correctId > f.wrong && fields.at(1)->wrongId > f.wrong);
        for (int mark : {fields.at(0)->correctId, fields.at(1)->wrongId}) {
            const FileItem r = MapPage::row(mark);
            QVERIFY(!r.visible && r.locked);
            QCOMPARE(r.layer, 23);
        }
        QCOMPARE(QPoint(MapPage::row(f.correct).left, MapPage::row(f.correct).top), QPoint(125, 125));
        QCOMPARE(MapPage::row(fields.at(1)->wrongId).left, 225);
        QVERIFY(!MapPage::row(f.back).visible);

        // The shared script items stand on their places with their names.
        const QList<int> shared = d.sharedIds();
        const struct {
            int id;
            QPoint place;
            const char *name;
        } scripts[] = {{shared.at(0), {0, 64}, ""},         {shared.at(2), {64, 64}, ""},
                       {shared.at(5), {96, 96}, "showCard"}, {shared.at(3), {0, 96}, "onDrag"},
                       {shared.at(4), {32, 96}, "onDrop"},   {shared.at(6), {64, 96}, "onPageReload"}};
        for (const auto &s : scripts) {
            const FileItem r = MapPage::row(s.id);
            QCOMPARE(r.type, QStringLiteral("script"));
            QCOMPARE(QPoint(r.left, r.top), s.place);
            QCOMPARE(r.name, QString::fromLatin1(s.name));
            QCOMPARE(r.layer, 112);
            QVERIFY(!r.visible);
        }
        QCOMPARE(MapPage::row(fields.at(0)->detailScriptId).name, QString());
        // The reload script names the first field's real detail-show script.
        const QString reload = MapPage::row(shared.at(6)).src;
        QVERIFY2(reload.endsWith(QStringLiteral("q.action(%1);\n").arg(ref(fields.at(0)->detailScriptId))),
                 qPrintable(reload));
        // Each region runs its field's detail-show script.
        const QList<Region> regions = ScrivoFile::imageMapsOfImage(f.picture);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(regions.at(k).actions.size(), 1);
            QCOMPARE(regions.at(k).actions.first().targetId, fields.at(k)->detailScriptId);
            QCOMPARE(regions.at(k).actions.first().group, 0);
        }
        QVERIFY(regions.at(2).actions.isEmpty());
        const QString evalScript = MapPage::row(f.eval).script;
        QVERIFY(evalScript.contains(QStringLiteral("    snapMarks: [2]\n  },\n  {\n")));
        QVERIFY(evalScript.contains(QStringLiteral("    snapMarks: [3]\n  }\n]\n\n// vyhodnoceni")));

        // A second run with nothing changed makes nothing new.
        const int rows = MapPage::rowCount();
        d.btnOk->click();
        QCOMPARE(MapPage::rowCount(), rows);
        QCOMPARE(d.sharedIds(), shared);

        // The pupil: the page starts with the first field chosen; a click on
        // A puts it into that field and shows A's next card.
        const int a = f.answerA;
        f.run(f.picture, reload);
        f.run(a, MapPage::row(a).script);
        QTRY_COMPARE(f.item(a)->graphicsItem()->pos(), QPointF(120, 120));
        QTRY_VERIFY(f.shown(answers.at(0)->copies.first()));
        // A second click sends it back.
        f.run(a, MapPage::row(a).script);
        QTRY_COMPARE(f.item(a)->graphicsItem()->pos(), QPointF(100, 400));
        // Into the field again; the evaluation shows the first field right and
        // the second, which is empty, wrong; back hides the marks.
        f.run(a, MapPage::row(a).script);
        QTRY_COMPARE(f.item(a)->graphicsItem()->pos(), QPointF(120, 120));
        f.run(f.eval, evalScript);
        QTRY_VERIFY(f.shown(f.correct));
        QTRY_VERIFY(f.shown(fields.at(1)->wrongId));
        QVERIFY(!f.shown(f.wrong));
        QVERIFY(!f.shown(fields.at(1)->correctId));
        f.run(f.back, MapPage::row(f.back).src);
        QTRY_VERIFY(!f.shown(f.correct));
        QTRY_VERIFY(!f.shown(fields.at(1)->wrongId));

        // Closing the first tab deletes its scripts and spares the chosen
        // marks; the second tab's copies of the marks go with it.
        const QList<int> first = {fields.at(0)->detailScriptId, fields.at(0)->dropScriptId};
        const QList<int> second = {fields.at(1)->detailScriptId, fields.at(1)->dropScriptId, fields.at(1)->correctId,
                                   fields.at(1)->wrongId};
        d.slot_tabClosed(0);
        for (int id : first)
            QCOMPARE(MapPage::row(id).id, -1);
        QCOMPARE(MapPage::row(f.correct).id, f.correct);
        QCOMPARE(MapPage::row(f.wrong).id, f.wrong);
        d.slot_tabClosed(0);
        for (int id : second)
            QCOMPARE(MapPage::row(id).id, -1);
        QCOMPARE(d.twLevels->count(), 0);
    }

    void detailsAreFittedIntoTheArea()
    {
        MapFixture f(QStringLiteral("details"));
        DragAndDropDialog2 d;
        d.show();
        f.fill(&d);
        d.cbShowDetails->setChecked(true);
        d.cbKeepLayers->setChecked(true);
        d.positionDialog()->setRect(QRect(500, 500, 300, 200));
        d.slot_detailPos_accepted();
        d.btnOk->click();
        // 100 x 100 into 300 x 200: doubled, centred.
        const FileItem detail = MapPage::row(f.detail1);
        QCOMPARE(QRect(detail.left, detail.top, detail.width, detail.height), QRect(550, 500, 200, 200));
        QVERIFY(detail.locked && detail.deactivated);
        // Layers stay as they were.
        QCOMPARE(detail.layer, 60);
        QCOMPARE(MapPage::row(f.answerA).layer, 60);
        // One detail copy per answer, hidden at the area.
        const QList<int> copies = d.answerList().at(0)->details;
        QCOMPARE(copies.size(), 1);
        QCOMPARE(QPoint(MapPage::row(copies.first()).left, MapPage::row(copies.first()).top), QPoint(500, 500));
        QVERIFY(!MapPage::row(copies.first()).visible);
        const QString script = MapPage::row(d.sharedIds().at(0)).src;
        QVERIFY2(script.contains(QStringLiteral("    rleft: 590,\n    rtop: 540,\n    rwidth: 40,\n    rheight: 40,\n"
                                                "    rscale: 2,\n    left: 100,")),
                 qPrintable(script));
    }

    void zeroSizesGiveTheFactorOne()
    {
        MapFixture f(QStringLiteral("zero"));
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("update items set width = 0 where id = %1").arg(f.answerA)));
        DragAndDropDialog2 d;
        d.show();
        f.fill(&d);
        d.cbShowDetails->setChecked(true);
        d.positionDialog()->setRect(QRect(500, 500, 0, 0));
        d.slot_detailPos_accepted();
        d.btnOk->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QList<int> shared = d.sharedIds();
        QVERIFY(MapPage::row(shared.at(3)).src.endsWith(QStringLiteral("var scale = 1;\nq.scale(did, scale);\n")));
        QVERIFY(MapPage::row(shared.at(4)).src.contains(QStringLiteral("var scale = 1;\n")));
        // The detail keeps its size in an area of no size.
        QCOMPARE(MapPage::row(f.detail1).width, 100);
        QVERIFY(MapPage::row(shared.at(0)).src.contains(QStringLiteral("    rscale: 1,\n")));
        QVERIFY(!MapPage::row(shared.at(0)).src.contains(QStringLiteral("inf")));
    }

    void refusedMissingAndTakenBack()
    {
        MapFixture f(QStringLiteral("fail"));
        const int rows = MapPage::rowCount();
        // No evaluation item: the message, nothing changed, the dialog open.
        {
            DragAndDropDialog2 d;
            d.show();
            f.fill(&d);
            d.sbEvalId->setValue(0);
            test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
            d.btnOk->click();
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Generování skriptů")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nepodařilo se vygenerovat všechny skripty.")});
            QVERIFY(d.isVisible());
            QCOMPARE(MapPage::rowCount(), rows);
            QCOMPARE(MapPage::row(f.answerA).snapMark, 0);
        }
        // A field of another user refuses the write: the run is taken back
        // whole and the dialog keeps its fields and answers.
        const int foreign = f.rect(220, 150, 20, 20, QStringLiteral("rect"), QStringLiteral("jiny"));
        const int rowsNow = MapPage::rowCount();
        DragAndDropDialog2 d;
        d.show();
        f.fill(&d);
        d.fieldList().at(1)->answerFieldSpin->setValue(foreign);
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        d.btnOk->click();
        QCOMPARE(answer.answered(), 1);
        QVERIFY(d.isVisible());
        QCOMPARE(MapPage::rowCount(), rowsNow);
        QCOMPARE(MapPage::row(f.answerA).snapMark, 0);
        QCOMPARE(MapPage::row(f.field1).snapMark, 0);
        QVERIFY(MapPage::row(f.back).visible);
        QVERIFY(MapPage::row(f.picture).script.isEmpty());
        QVERIFY(ScrivoFile::imageMapsOfImage(f.picture).at(0).actions.isEmpty());
        QCOMPARE(f.exercise.pageShows, 1);
        QCOMPARE(d.fieldList().size(), 2);
        QCOMPARE(d.answerList().size(), 2);
        QVERIFY(d.answerList().at(0)->copies.isEmpty());
        QCOMPARE(d.fieldList().at(0)->answerIds, QList<int>{f.answerA});
        QCOMPARE(d.fieldList().at(0)->detailScriptId, -1);
        for (int id : d.sharedIds())
            QCOMPARE(id, -1);
    }

    void fieldsByColour()
    {
        MapFixture f(QStringLiteral("colour"));
        DragAndDropDialog2 d;
        d.show();
        f.fill(&d);
        d.cbAutoMakeFields->setChecked(true);
        // The dropper's colour shows on the button.
        emit d.btnFieldColorDropper->colorDropped(QColor(10, 200, 30));
        QCOMPARE(d.btnFieldColor->styleSheet(), QStringLiteral("background-color: #0ac81e"));
        d.slot_fieldColorSelect(QColor());
        QCOMPARE(d.colour(), QColor(10, 200, 30));
        const int rows = MapPage::rowCount();
        QTest::ignoreMessage(QtDebugMsg, "No pixels found (top left).");
        d.btnOk->click();
        // The patch at (20, 20) of 41 x 31 pixels: a field one less each way.
        const int made = d.fieldList().at(0)->answerFieldSpin->value();
        QVERIFY(made > f.wrong);
        const FileItem r = MapPage::row(made);
        QCOMPARE(QRect(r.left, r.top, r.width, r.height), QRect(120, 120, 40, 30));
        QCOMPARE(r.brushColor, QStringLiteral("#FF0ac81e"));
        QCOMPARE(r.penColor, QStringLiteral("#00000000"));
        QVERIFY(r.visible && r.locked);
        QCOMPARE(r.layer, 21);
        QVERIFY(f.shown(made));
        QCOMPARE(d.fieldList().at(1)->answerFieldSpin->value(), f.field2);
        QVERIFY(MapPage::rowCount() > rows);

        // A picture that does not load makes no field.
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("update items set src = 'images/none.png', script = '' where id = %1")
                           .arg(f.picture)));
        DragAndDropDialog2 other;
        other.show();
        f.fill(&other);
        other.cbAutoMakeFields->setChecked(true);
        QTest::ignoreMessage(QtDebugMsg, "Failed to load the image.");
        other.btnOk->click();
        QCOMPARE(other.fieldList().at(0)->answerFieldSpin->value(), f.field1);
    }
};

ZT_TEST_MAIN(TestMapDndDialog)
#include "tst_mapdnddialog.moc"
