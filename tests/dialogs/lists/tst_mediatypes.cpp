// The Czech names of the item types and the type tables of the media-list
// modes: order by Czech name, shared numbers for shared names.

#include "support/testenv.h"

#include "dialogs/lists/mediatypes.h"

namespace {

QString mediatypesText(const QList<zt::TypeEntry> &entries)
{
    QStringList parts;
    for (const zt::TypeEntry &e : entries)
        parts << QStringLiteral("%1:%2:%3").arg(e.type, e.name).arg(e.order);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestMediaTypes : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("polyline") << "polyline" << "Lomená čára";
        QTest::newRow("model3d") << "model3d" << "3D model";
        QTest::newRow("note") << "note" << "Text";
        QTest::newRow("upper case") << "NOTE" << "";
        QTest::newRow("unknown") << "textfield" << "";
    }

    void names()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(zt::mediaTypeName(type), name);
    }

    void tables_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3") << 3 << "model3d:3D model:1";
        QTest::newRow("2") << 2 << "jump:Skok:1 video:Video:2";
        QTest::newRow("4") << 4 << "image:Obrázek:1";
        QTest::newRow("0") << 0
                           << "model3d:3D model:1 flash:Animace:2 audio:Audio:3 image:Obrázek:4 link:Odkaz:5 "
                              "jump:Skok:6 svg:SVG:7 note:Text:8 text:Text:8 video:Video:9 web:Web:10";
        // Czech order: "Čára" after "Bod" and before "Elipsa", "Hra" before "Lomená čára".
        QTest::newRow("1") << 1
                           << "model3d:3D model:1 flash:Animace:2 audio:Audio:3 point:Bod:4 line:Čára:5 "
                              "ellipse:Elipsa:6 game:Hra:7 polyline:Lomená čára:8 rect:Obdélník:9 "
                              "arc:Oblouk:10 image:Obrázek:11 link:Odkaz:12 poly:Polygon:13 jump:Skok:14 "
                              "script:Skript:15 svg:SVG:16 note:Text:17 text:Text:17 video:Video:18 web:Web:19";
    }

    void tables()
    {
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(mediatypesText(zt::mediaTypeEntries(mode)), expected);
    }

    void modeZeroCounts()
    {
        const QList<zt::TypeEntry> entries = zt::mediaTypeEntries(0);
        QCOMPARE(entries.size(), 11);
        QCOMPARE(entries.last().order, 10);
        QCOMPARE(zt::mediaTypeEntries(5).size(), 11);
        QCOMPARE(zt::mediaTypeEntries(6).size(), 12);
    }
};

ZT_TEST_MAIN(TestMediaTypes)
#include "tst_mediatypes.moc"
