// The shape, group and movement-limit dialogs on their own: the reference
// point stays in place while the size changes in the dialog (never through the
// setters), the group keeps its ratio, the line keeps points, length and angle
// in step in the page's unit, the arc hands back what it was given unless
// edited, the curve and point dialogs clamp and keep a colour's alpha, removed
// fields stay gone, and the limits dialog refuses what it cannot store.

#include "../scene/scenefixture.h"

#include "dialogs/shapes/arcprop.h"
#include "dialogs/shapes/groupprop.h"
#include "dialogs/shapes/itemrestr.h"
#include "dialogs/shapes/lineprop.h"
#include "dialogs/shapes/pathprop.h"
#include "dialogs/shapes/pointprop.h"
#include "dialogs/shapes/rectprop.h"
#include "dialogs/widgets/refpoint.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <climits>

using namespace zt;
using zt::test::ModalAnswerer;

namespace {

template <typename W>
W *shapedialogsField(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning() << "no field" << name;
    return w;
}

QSpinBox *shapedialogsSpin(QWidget *dialog, const char *name)
{
    return shapedialogsField<QSpinBox>(dialog, name);
}

// Chooses the point (row x 3 + column) on the dialog's selector.
void shapedialogsChoosePoint(QWidget *dialog, int point)
{
    RefPoint *selector = dialog->findChild<RefPoint *>();
    QVERIFY(selector);
    if (point == 9)
        return;
    selector->setPoint(5 + 20 * (point % 3), point / 3);
    QCOMPARE(selector->refPoint(), point);
}

// Types the text into the line edit as a user does (textEdited follows).
void shapedialogsType(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

bool shapedialogsRed(QLineEdit *field)
{
    return field->palette().color(QPalette::Active, QPalette::Text) == QColor(255, 0, 0);
}

// Answers the next colour dialog with the colour (invalid: cancels it).
void shapedialogsAnswerColour(ModalAnswerer *&answer, const QColor &colour)
{
    answer = new ModalAnswerer([colour](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zvol barvu"));
        QVERIFY(dialog->testOption(QColorDialog::ShowAlphaChannel));
        if (colour.isValid()) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

} // namespace

class TestShapeDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestEnv::clearSettings();
    }

    // A size change in the dialog moves X or Y so that the chosen point stays:
    // the far column or row by the whole difference, the middle one by the
    // difference of the truncated halves, the near one and none not at all.
    // The rectangle and the group dialog share the rule.
    void sizeChangeKeepsPoint_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("shift");
        for (bool group : {false, true}) {
            const char *kind = group ? "group " : "rect ";
            QTest::newRow(QByteArray(kind).append("right column").constData()) << group << false << 2 << 100 << 80 << 20;
            QTest::newRow(QByteArray(kind).append("middle column").constData()) << group << false << 4 << 101 << 80 << 10;
            QTest::newRow(QByteArray(kind).append("left column").constData()) << group << false << 6 << 100 << 80 << 0;
            QTest::newRow(QByteArray(kind).append("no point").constData()) << group << false << 9 << 100 << 80 << 0;
            QTest::newRow(QByteArray(kind).append("bottom row").constData()) << group << true << 7 << 50 << 90 << -40;
            QTest::newRow(QByteArray(kind).append("middle row").constData()) << group << true << 3 << 51 << 30 << 10;
            QTest::newRow(QByteArray(kind).append("top row").constData()) << group << true << 2 << 50 << 90 << 0;
        }
    }
    void sizeChangeKeepsPoint()
    {
        QFETCH(bool, group);
        QFETCH(bool, vertical);
        QFETCH(int, point);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, shift);
        std::unique_ptr<QDialog> dialog;
        if (group) {
            auto *g = new GroupProp;
            g->setLeft(300);
            g->setTop(200);
            g->setWidth(vertical ? 40 : before);
            g->setHeight(vertical ? before : 40);
            dialog.reset(g);
        } else {
            auto *r = new RectProp;
            r->setLeft(300);
            r->setTop(200);
            r->setWidth(vertical ? 40 : before);
            r->setHeight(vertical ? before : 40);
            dialog.reset(r);
        }
        shapedialogsChoosePoint(dialog.get(), point);
        shapedialogsSpin(dialog.get(), vertical ? "height" : "width")->setValue(after);
        QCOMPARE(shapedialogsSpin(dialog.get(), "left")->value(), vertical ? 300 : 300 + shift);
        QCOMPARE(shapedialogsSpin(dialog.get(), "top")->value(), vertical ? 200 + shift : 200);
    }

    // Filling the size through the setters never moves X or Y, also a size
    // the field clamps.
    void settersMoveNothing()
    {
        RectProp rect;
        GroupProp group;
        for (QDialog *dialog : {static_cast<QDialog *>(&rect), static_cast<QDialog *>(&group)}) {
            shapedialogsSpin(dialog, "left")->setValue(100);
            shapedialogsSpin(dialog, "top")->setValue(100);
            shapedialogsChoosePoint(dialog, 8);
        }
        rect.setWidth(300);
        rect.setHeight(12000);
        group.setWidth(300);
        group.setHeight(12000);
        QCOMPARE(QPoint(rect.getLeft(), rect.getTop()), QPoint(100, 100));
        QCOMPARE(QPoint(group.getLeft(), group.getTop()), QPoint(100, 100));
        QCOMPARE(rect.getHeight(), 9999);
        // The next change is measured from what the field shows.
        rect.findChild<QSpinBox *>(QStringLiteral("height"))->setValue(9989);
        QCOMPARE(rect.getTop(), 110);
    }

    // The group keeps its ratio while the box is ticked, and both X and Y
    // follow the chosen point.
    void groupKeepsRatio()
    {
        GroupProp dialog;
        dialog.setLeft(500);
        dialog.setTop(400);
        dialog.setWidth(200);
        dialog.setHeight(100);
        shapedialogsChoosePoint(&dialog, 8);
        auto *keep = shapedialogsField<QCheckBox>(&dialog, "cbKeepAspectRatio");
        keep->setChecked(true);
        shapedialogsSpin(&dialog, "width")->setValue(300);
        QCOMPARE(dialog.getHeight(), 150);
        QCOMPARE(QPoint(dialog.getLeft(), dialog.getTop()), QPoint(400, 350));
        shapedialogsSpin(&dialog, "height")->setValue(50);
        QCOMPARE(dialog.getWidth(), 100);

        // Unticked, each size changes alone; ticked again, the ratio of that
        // moment counts.
        keep->setChecked(false);
        shapedialogsSpin(&dialog, "width")->setValue(150);
        QCOMPARE(dialog.getHeight(), 50);
        keep->setChecked(true);
        shapedialogsSpin(&dialog, "width")->setValue(300);
        QCOMPARE(dialog.getHeight(), 100);

        // A width of 0 gives no ratio.
        GroupProp flat;
        flat.setWidth(0);
        flat.setHeight(80);
        shapedialogsField<QCheckBox>(&flat, "cbKeepAspectRatio")->setChecked(true);
        shapedialogsSpin(&flat, "width")->setValue(40);
        QCOMPARE(flat.getHeight(), 80);

        // A fixed ratio wins over the size of the moment.
        GroupProp fixed;
        fixed.setWidth(100);
        fixed.setHeight(100);
        fixed.setAspectRatio(4, 1, true);
        shapedialogsField<QCheckBox>(&fixed, "cbKeepAspectRatio")->setChecked(true);
        shapedialogsSpin(&fixed, "width")->setValue(200);
        QCOMPARE(fixed.getHeight(), 50);
    }

    // The snap rows show only with a mark above 0; the rule texts go in as
    // action and id and come back as numbers.
    void rectSnapRows_data()
    {
        QTest::addColumn<QString>("accept");
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("scriptId");
        QTest::newRow("action and id") << QStringLiteral("2:15") << 1 << 2 << 15;
        QTest::newRow("action alone") << QStringLiteral("3") << 2 << 3 << -1;
        QTest::newRow("empty") << QString() << -1 << 0 << -1;
        QTest::newRow("not a number") << QStringLiteral("x:4") << -1 << 0 << 4;
    }
    void rectSnapRows()
    {
        QFETCH(QString, accept);
        QFETCH(int, comboIndex);
        QFETCH(int, kind);
        QFETCH(int, scriptId);
        RectProp dialog;
        auto *mark = shapedialogsSpin(&dialog, "snapMark");
        auto *acceptBox = shapedialogsField<QComboBox>(&dialog, "snapAccept");
        QVERIFY(!mark->isVisibleTo(&dialog));
        dialog.setSnapProps(0, 2, accept, QStringLiteral("4"));
        QVERIFY(mark->isVisibleTo(&dialog));
        QVERIFY(!shapedialogsField<QComboBox>(&dialog, "snapTarget")->isVisibleTo(&dialog));
        QVERIFY(!acceptBox->isVisibleTo(&dialog));
        mark->setValue(1);
        for (const char *name : {"snapTarget", "snapAccept", "snapAcceptScriptId", "snapRevoke", "snapRevokeScriptId",
                                 "snapRevokeScriptIdLabel"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&dialog), name);
        QCOMPARE(acceptBox->currentIndex(), comboIndex);
        int m, target, acceptKind, revokeKind, acceptScript, revokeScript;
        dialog.getSnapProps(&m, &target, &acceptKind, &revokeKind, &acceptScript, &revokeScript);
        QCOMPARE(m, 1);
        QCOMPARE(target, 2);
        QCOMPARE(acceptKind, kind);
        QCOMPARE(acceptScript, scriptId);
        QCOMPARE(revokeKind, 4);
        QCOMPARE(revokeScript, -1);
        mark->setValue(0);
        QVERIFY(!acceptBox->isVisibleTo(&dialog));
        // A mark above the field's range is shown and handed back as 99.
        dialog.setSnapProps(120, 0, accept, QString());
        dialog.getSnapProps(&m, &target, &acceptKind, &revokeKind, &acceptScript, &revokeScript);
        QCOMPARE(m, 99);
    }

    // Removed fields are gone, and their setters and getters touch nothing.
    void rectRemovedFields()
    {
        RectProp dialog;
        dialog.removeExposeLayer();
        dialog.removeBrushColor();
        dialog.removeMeasure();
        for (const char *name : {"labExposeLayer", "exposeLayer", "labBrushColor", "selBrushColor",
                                 "selBrushColorDropper", "cbMeasure"})
            QVERIFY2(!dialog.findChild<QWidget *>(QLatin1String(name)), name);
        dialog.setExposeLayer(5);
        dialog.setMeasure(true);
        dialog.setBrushColor(Qt::red);
        QCOMPARE(dialog.getExposeLayer(), 0);
        QVERIFY(!dialog.isMeasure());
        dialog.disableHeight();
        QVERIFY(!shapedialogsSpin(&dialog, "height")->isEnabled());
        QVERIFY(shapedialogsSpin(&dialog, "width")->isEnabled());
        QVERIFY(shapedialogsSpin(&dialog, "id")->isReadOnly());
    }

    // The colour dialog's answer keeps its alpha; the button shows the colour
    // without it; a cancelled colour dialog changes nothing. The same for the
    // rectangle's fill, the line's, the arc's and the point's colour.
    void coloursKeepAlpha()
    {
        RectProp rect;
        LineProp line(-1);
        ArcProp arc(0, 0, 10, 0, 90, 0, 0, QColor(Qt::black), false, 1);
        PointProp point;
        rect.setBrushColor(Qt::black);
        line.setColor(Qt::black);
        point.setColor(Qt::black);
        const QList<std::pair<QDialog *, const char *>> buttons = {
            {&rect, "selBrushColor"}, {&line, "selColor"}, {&arc, "selColor"}, {&point, "selColor"}};
        auto colourOf = [&](QDialog *d) {
            if (d == &rect)
                return rect.brushColor();
            if (d == &line)
                return line.color();
            if (d == &arc)
                return arc.color();
            return point.color();
        };
        const QColor translucent(10, 200, 30, 128);
        for (const auto &[dialog, name] : buttons) {
            auto *button = shapedialogsField<QPushButton>(dialog, name);
            ModalAnswerer *answer = nullptr;
            shapedialogsAnswerColour(answer, translucent);
            button->click();
            delete answer;
            QCOMPARE(colourOf(dialog), translucent);
            QCOMPARE(button->styleSheet(), QStringLiteral("background: #0ac81e"));
            shapedialogsAnswerColour(answer, QColor());
            button->click();
            delete answer;
            QCOMPARE(colourOf(dialog), translucent);
        }
    }

    // The shown angle is counter-clockwise on the screen from the right.
    void lineAngles_data()
    {
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<int>("angle");
        QTest::newRow("right") << QPoint(100, 0) << 0;
        QTest::newRow("up") << QPoint(0, -100) << 90;
        QTest::newRow("down") << QPoint(0, 100) << -90;
        QTest::newRow("left") << QPoint(-100, 0) << 180;
    }
    void lineAngles()
    {
        QFETCH(QPoint, end);
        QFETCH(int, angle);
        LineProp dialog(-1);
        dialog.setX2(end.x());
        dialog.setY2(end.y());
        QCOMPARE(shapedialogsSpin(&dialog, "angle")->value(), angle);
        QCOMPARE(shapedialogsField<QDoubleSpinBox>(&dialog, "length")->value(), 100.0);
    }

    // The angle and the length move only the end point; a point change
    // recomputes both without feeding back.
    void lineLengthAndAngle()
    {
        LineProp dialog(-1);
        auto *length = shapedialogsField<QDoubleSpinBox>(&dialog, "length");
        auto *angle = shapedialogsSpin(&dialog, "angle");
        QVERIFY(!length->isEnabled());
        QVERIFY(!angle->isEnabled());
        QCOMPARE(length->value(), 0.0);
        dialog.setX1(10);
        dialog.setY1(10);
        dialog.setX2(110);
        dialog.setY2(10);
        QVERIFY(length->isEnabled());
        QVERIFY(angle->isEnabled());
        angle->setValue(90);
        QCOMPARE(QPoint(dialog.getX1() + dialog.getDx(), dialog.getY1() + dialog.getDy()), QPoint(10, -90));
        angle->setValue(45);
        QCOMPARE(QPoint(dialog.getX1() + dialog.getDx(), dialog.getY1() + dialog.getDy()), QPoint(81, -61));
        QCOMPARE(length->value(), 100.0);
        length->setValue(50);
        QCOMPARE(QPoint(dialog.getDx(), dialog.getDy()), QPoint(35, -35));
        QCOMPARE(angle->value(), 45);
        QCOMPARE(QPoint(dialog.getX1(), dialog.getY1()), QPoint(10, 10));
        // Back to one point: both fields disabled again.
        dialog.setX2(10);
        dialog.setY2(10);
        QVERIFY(!length->isEnabled());
        QVERIFY(!angle->isEnabled());
    }

    // A length never reaches beyond the coordinate range: the field's maximum
    // is the distance to the border along the line, and the angle is enabled
    // only while the line turned about its start stays inside.
    void lineRange()
    {
        LineProp dialog(-1);
        auto *length = shapedialogsField<QDoubleSpinBox>(&dialog, "length");
        dialog.setX2(10);
        QCOMPARE(length->maximum(), 9999.0);
        length->setValue(20000);
        QCOMPARE(dialog.getDx(), 9999);
        dialog.setX1(9990);
        dialog.setX2(9999);
        QVERIFY(shapedialogsSpin(&dialog, "angle")->isEnabled());
        dialog.setX2(9970);
        QVERIFY(!shapedialogsSpin(&dialog, "angle")->isEnabled());
    }

    // The length in the page's unit and decimals; a page missing from the
    // page cache shows pixels with one decimal and no unit.
    void lineUnits()
    {
        scenefixture::Page page(QStringLiteral("units"));
        page.doc->setPageScale(page.pageId, QStringLiteral("1:2#2"), QStringLiteral("cm"));
        LineProp scaled(page.pageId);
        scaled.setX2(100);
        auto *length = shapedialogsField<QDoubleSpinBox>(&scaled, "length");
        QCOMPARE(length->decimals(), 2);
        QCOMPARE(length->suffix(), QStringLiteral(" cm"));
        QCOMPARE(length->value(), 20.0);
        QCOMPARE(length->maximum(), 9999.0 / 5);
        length->setValue(10);
        QCOMPARE(scaled.getDx(), 50);

        page.doc->setPageScale(page.pageId, QStringLiteral("1:2"), QString());
        LineProp plain(page.pageId);
        QCOMPARE(shapedialogsField<QDoubleSpinBox>(&plain, "length")->decimals(), 1);

        LineProp missing(page.pageId + 1000);
        missing.setX2(100);
        auto *pixels = shapedialogsField<QDoubleSpinBox>(&missing, "length");
        QCOMPARE(pixels->decimals(), 1);
        QVERIFY(pixels->suffix().isEmpty());
        QCOMPARE(pixels->value(), 100.0);
    }

    // The arc hands back the given values exactly unless edited; after an
    // edit of either angle both shown angles, after a radius edit the shown
    // radius.
    void arcGivenValues()
    {
        auto arcOf = [](ArcProp &d) {
            double r, s, w;
            d.getArc(&r, &s, &w);
            return QList<double>{r, s, w};
        };
        ArcProp untouched(10, 20, 0.05, 400, 12.345678, 30, 7, QColor(Qt::red), true, 5);
        QCOMPARE(arcOf(untouched), (QList<double>{0.05, 400, 12.345678}));
        QCOMPARE(shapedialogsField<QDoubleSpinBox>(&untouched, "radius")->value(), 0.1);
        QCOMPARE(untouched.getCenter(), QPoint(10, 20));
        QVERIFY(untouched.isMeasure());

        ArcProp sweep(0, 0, 0.05, 400, 12.345678, 0, 0, QColor(), false, 1);
        shapedialogsField<QDoubleSpinBox>(&sweep, "sweepLength")->setValue(90);
        QCOMPARE(arcOf(sweep), (QList<double>{0.05, 359.999, 90}));

        ArcProp radius(0, 0, 33.33333, 45.123456, 10, 0, 0, QColor(), false, 1);
        auto *radiusField = shapedialogsField<QDoubleSpinBox>(&radius, "radius");
        radiusField->setValue(50);
        radiusField->setValue(33.333);
        QCOMPARE(arcOf(radius), (QList<double>{33.333, 45.123456, 10}));
    }

    // "Zrušit" and the window's close button reject the dialogs that have
    // their own buttons.
    void ownButtonsReject()
    {
        ArcProp arc(0, 0, 10, 0, 90, 0, 0, QColor(), false, 1);
        PointProp point;
        ItemRestr restr(0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        for (QDialog *dialog : {static_cast<QDialog *>(&arc), static_cast<QDialog *>(&point),
                                static_cast<QDialog *>(&restr)}) {
            for (bool button : {true, false}) {
                dialog->setResult(-1);
                QTimer::singleShot(0, dialog, [dialog, button] {
                    if (button)
                        dialog->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
                    else
                        dialog->close();
                });
                QCOMPARE(dialog->exec(), int(QDialog::Rejected));
            }
            QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click(); });
            QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        }
    }

    // The curve and the point clamp to their ranges; the curve's start point is
    // fixed at 0, 0 and its id only shown.
    void curveAndPointRanges()
    {
        PathProp path;
        path.setPosition(QPoint(20000, -20000));
        path.setControlPoint1(QPointF(12000, -12000));
        path.setControlPoint2(QPointF(1.25, -3.5));
        path.setEndPoint(QPointF(9999.999, 0.004));
        path.setLayer(9999);
        QCOMPARE(path.getPosition(), QPoint(10000, -10000));
        QCOMPARE(path.getControlPoint1(), QPointF(9999.99, -9999.00));
        QCOMPARE(path.getControlPoint2(), QPointF(1.25, -3.5));
        QCOMPARE(path.getEndPoint(), QPointF(9999.99, 0));
        QCOMPARE(path.getLayer(), 9999);
        QVERIFY(shapedialogsSpin(&path, "spinBoxID")->isReadOnly());
        for (const char *name : {"spinBox_4", "spinBox_5"}) {
            QVERIFY(!shapedialogsSpin(&path, name)->isEnabled());
            QCOMPARE(shapedialogsSpin(&path, name)->value(), 0);
        }
        PointProp point;
        point.setLeft(-12000);
        point.setTop(12000);
        point.setLayer(-3);
        QCOMPARE(QPoint(point.getLeft(), point.getTop()), QPoint(-9999, 9999));
        QCOMPARE(point.getLayer(), 0);
    }

    // Empty fields are no limit, when shown and when handed back; mode 3 is
    // free.
    void restrEmptyIsNoLimit()
    {
        ItemRestr dialog(3, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        for (const char *name : {"limitLeft", "limitRight", "limitTop", "limitBottom"})
            QVERIFY(shapedialogsField<QLineEdit>(&dialog, name)->text().isEmpty());
        QVERIFY(shapedialogsField<QRadioButton>(&dialog, "ortogFree")->isChecked());
        QCOMPARE(dialog.ortogMove(), 0);
        QCOMPARE(QList<int>({dialog.leftLimit(), dialog.rightLimit(), dialog.topLimit(), dialog.bottomLimit()}),
                 QList<int>({INT_MIN, INT_MAX, INT_MIN, INT_MAX}));

        ItemRestr set(2, -5, 300, 0, 400);
        QCOMPARE(shapedialogsField<QLineEdit>(&set, "limitLeft")->text(), QStringLiteral("-5"));
        QCOMPARE(shapedialogsField<QLineEdit>(&set, "limitTop")->text(), QStringLiteral("0"));
        QCOMPARE(set.ortogMove(), 2);
        shapedialogsType(shapedialogsField<QLineEdit>(&set, "limitRight"), QString());
        QCOMPARE(set.rightLimit(), INT_MAX);
        QCOMPARE(set.topLimit(), 0);
    }

    // A field that is no whole number of 32 bits turns red and disables OK.
    void restrValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digits and a letter") << QStringLiteral("12a") << false;
        QTest::newRow("minus five") << QStringLiteral("-5") << true;
        QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648") << false;
        QTest::newRow("largest") << QStringLiteral("2147483647") << true;
        QTest::newRow("fraction") << QStringLiteral("1.5") << false;
        QTest::newRow("empty") << QString() << true;
    }
    void restrValidity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        ItemRestr dialog(0, INT_MIN, INT_MAX, 10, INT_MAX);
        auto *right = shapedialogsField<QLineEdit>(&dialog, "limitRight");
        auto *ok = shapedialogsField<QPushButton>(&dialog, "butOK");
        shapedialogsType(right, text);
        QCOMPARE(shapedialogsRed(right), !valid);
        QCOMPARE(ok->isEnabled(), valid);
        QVERIFY(!shapedialogsRed(shapedialogsField<QLineEdit>(&dialog, "limitTop")));
        shapedialogsType(right, QStringLiteral("500"));
        QVERIFY(!shapedialogsRed(right));
        QVERIFY(ok->isEnabled());
    }

    // The limits are not compared with each other: a left limit above the
    // right one (and a top one below the bottom one) is taken as entered.
    void restrCrossedLimits()
    {
        ItemRestr dialog(0, INT_MIN, INT_MAX, 200, INT_MAX);
        auto *left = shapedialogsField<QLineEdit>(&dialog, "limitLeft");
        auto *right = shapedialogsField<QLineEdit>(&dialog, "limitRight");
        auto *bottom = shapedialogsField<QLineEdit>(&dialog, "limitBottom");
        auto *ok = shapedialogsField<QPushButton>(&dialog, "butOK");
        shapedialogsType(left, QStringLiteral("100"));
        shapedialogsType(right, QStringLiteral("50"));
        shapedialogsType(bottom, QStringLiteral("199"));
        for (QLineEdit *field : {left, right, bottom, shapedialogsField<QLineEdit>(&dialog, "limitTop")})
            QVERIFY2(!shapedialogsRed(field), qPrintable(field->objectName()));
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QList<int>({dialog.leftLimit(), dialog.rightLimit(), dialog.topLimit(), dialog.bottomLimit()}),
                 QList<int>({100, 50, 200, 199}));
    }
};

ZT_TEST_MAIN(TestShapeDialogs)
#include "tst_shapedialogs.moc"
