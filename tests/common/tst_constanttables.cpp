// The shared constant tables hold exactly the listed values.

#include "support/testenv.h"

#include "common/tables/constanttables.h"

#include <QCryptographicHash>

// The expected values are written out again here instead of being derived from the tables, so any
// change to a table must be made in both places.
class TestConstantTables : public QObject {
    Q_OBJECT
private slots:
    void toolIcons_data()
    {
        // The tool number is the index into the icon table, so the order of the entries matters as
        // much as their text.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("path");
        QTest::newRow("0 select") << 0 << ":/graphicstoolbox/resources/images/arrow.png";
        QTest::newRow("1 rectangle") << 1 << ":/graphicstoolbox/resources/images/rect.png";
        QTest::newRow("2 text") << 2 << ":/graphicstoolbox/resources/images/text.png";
        QTest::newRow("3 free hand") << 3 << ":/graphicstoolbox/resources/images/freehand.png";
        QTest::newRow("4 ellipse") << 4 << ":/graphicstoolbox/resources/images/ellipse.png";
        QTest::newRow("5 line") << 5 << ":/graphicstoolbox/resources/images/line.png";
        QTest::newRow("6 hand") << 6 << ":/graphicstoolbox/resources/images/hand.png";
        QTest::newRow("7 fill") << 7 << ":/editimage/resources/images/color_fill.png";
        QTest::newRow("8 dropper") << 8 << ":/graphicstoolbox/resources/images/dropper.png";
        QTest::newRow("9 eraser") << 9 << ":/editimage/resources/images/eraser.png";
        QTest::newRow("10 highlighter") << 10 << ":/graphicstoolbox/resources/images/highlighter.png";
        // Numbers without an icon keep an empty entry. Removing it would shift every later icon,
        // for example the polygon from 13 to 12.
        QTest::newRow("11 none") << 11 << "";
        QTest::newRow("12 none") << 12 << "";
        QTest::newRow("13 polygon") << 13 << ":/graphicstoolbox/resources/images/poly.png";
        QTest::newRow("14 point") << 14 << ":/graphicstoolbox/resources/images/point.png";
        QTest::newRow("15 none") << 15 << "";
        QTest::newRow("16 capture area") << 16 << ":/general/resources/images/image.png";
        QTest::newRow("17 curve") << 17 << ":/graphicstoolbox/resources/images/spline.png";
    }
    void toolIcons()
    {
        QFETCH(int, tool);
        QFETCH(QString, path);
        QCOMPARE(zt::toolIconPaths[tool], path);
        QCOMPARE(zt::toolIconPaths[tool].isEmpty(), path.isEmpty());
    }

    void toolIconTableSize()
    {
        // The element count comes from sizeof, which works because the table is a plain array. 18
        // entries are just enough for the highest index, ToolCurve = 17.
        QCOMPARE(int(sizeof(zt::toolIconPaths) / sizeof(zt::toolIconPaths[0])), 18);
        // The tool constants are used as indexes, so their numbers are fixed here along with the
        // table.
        QCOMPARE(int(zt::ToolCurve), 17);
        QCOMPARE(int(zt::ToolFill), 7);
        QCOMPARE(int(zt::ToolEraser), 9);
        QCOMPARE(int(zt::ToolCaptureImage), 16);
    }

    void fixedTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaultFontFamily") << zt::defaultFontFamily << "Arial";
        QTest::newRow("mirrorInfoFileName") << zt::mirrorInfoFileName << ".source_files_size_modified";
        // This value is a byte array, so it is converted to fit the text column.
        // mirrorHeaderIsBytes() compares it unconverted.
        QTest::newRow("mirrorInfoHeader") << QString::fromLatin1(zt::mirrorInfoHeader)
                                          << "This file describes the source files of this mirror.";
        QTest::newRow("mirrorDateFormat") << zt::mirrorDateFormat << "yyyyMMddhhmmss";
        QTest::newRow("anonymousLogin") << zt::anonymousLogin << "Anonymous";
        QTest::newRow("emptyPasswordDigest") << zt::emptyPasswordDigest << "d47674ac2c7e54972b55dccb0338e717";
        QTest::newRow("mtextPlaceholder") << zt::mtextPlaceholder << "Quorvane_ThereMustBeSomeMTEXT";
        QTest::newRow("updateTempPrefix") << zt::updateTempPrefix << "tmp_update_";
        QTest::newRow("photoIndexerPath") << zt::photoIndexerPath << "/indexer/";
        // The list is one string with a colon before and after each name, the first and last
        // included.
        QTest::newRow("templatePageList")
            << zt::templatePageList
            << ":tmpl8.html:tmpl2.html:tmpl7.html:tmpl10.html:tmpl11.html:tmpl12.html:tmpl13.html:tmpl14.html:"
               "tmpl15.html:tmpl17.html:tmpl19.html:tmpl20.html:tmpl21.html:tmpl22.html:tmpl23.html:tmpl24.html:";
    }
    void fixedTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(value, expected);
    }

    void mirrorHeaderIsBytes()
    {
        // QCOMPARE needs the same type on both sides, so this also fixes the constant as a
        // QByteArray.
        QCOMPARE(zt::mirrorInfoHeader, QByteArray("This file describes the source files of this mirror."));
    }

    void templatePages_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("listed");
        // These 16 numbers and the 8 unlisted ones below cover 1 to 24 without a gap.
        for (int n : {2, 7, 8, 10, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 24})
            QTest::newRow(qPrintable(QStringLiteral("tmpl%1").arg(n))) << n << true;
        for (int n : {1, 3, 4, 5, 6, 9, 16, 18})
            QTest::newRow(qPrintable(QStringLiteral("tmpl%1").arg(n))) << n << false;
    }
    void templatePages()
    {
        QFETCH(int, number);
        QFETCH(bool, listed);
        // The colons around the name make only a whole entry match. For 24 the text is
        // :tmpl24.html:, which is found because the list ends with a colon.
        QCOMPARE(zt::templatePageList.contains(QStringLiteral(":tmpl%1.html:").arg(number)), listed);
        // The pages are not in numeric order, and the first one is fixed separately.
        QVERIFY(zt::templatePageList.startsWith(QLatin1String(":tmpl8.html:")));
    }

    void resourcePrefixes()
    {
        const QStringList expected = {
            "/panel", "/general", "/exc", "/htmledit", "/graphicstoolbox", "/editimage", "/web", "/prev",
            "/html5/anim", "/html5/exc", "/panel/refpoint", "/test", "/html5/clock", "/games/game1",
            "/games/game3", "/qml", "/games/game8", "/games/game9", "/wizard/tmpl12", "/wizard/tmpl10",
            "/wizard/tmpl11", "/wizard/tmpl13", "/wizard/tmpl14", "/wizard/tmpl15", "/wizard/tmpl17",
            "/wizard/tmpl19", "/wizard/tmpl20", "/wizard/tmpl2", "/wizard/tmpl7", "/wizard/tmpl8", "/script",
            "/html5/mapcr", "/configurator/tmpl22", "/games/game4", "/games", "/games/game5"};
        // Comparing string lists also compares their order, so moving a prefix fails as well.
        QCOMPARE(zt::resourcePrefixes, expected);
        QCOMPARE(zt::resourcePrefixes.size(), 36);
        // contains() on a string list matches whole entries, so /games must be listed itself and
        // is not covered by /games/game1. The second argument names the missing prefix in the
        // failure message.
        for (const char *game : {"/games", "/games/game1", "/games/game3", "/games/game4", "/games/game5",
                                 "/games/game8", "/games/game9"})
            QVERIFY2(zt::resourcePrefixes.contains(QLatin1String(game)), game);
    }

    void guideLineColors_data()
    {
        // The index is the position in the table, so reordering the colours fails even if the set
        // stays the same.
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0 dark red") << 0 << QColor(128, 0, 0);
        QTest::newRow("1 dark magenta") << 1 << QColor(128, 0, 128);
        QTest::newRow("2 orange") << 2 << QColor(255, 128, 0);
        QTest::newRow("3 pink") << 3 << QColor(255, 192, 192);
        QTest::newRow("4 magenta") << 4 << QColor(255, 0, 255);
        QTest::newRow("5 cyan") << 5 << QColor(0, 255, 255);
        QTest::newRow("6 blue") << 6 << QColor(0, 0, 255);
        QTest::newRow("7 yellow") << 7 << QColor(255, 255, 0);
        QTest::newRow("8 red") << 8 << QColor(255, 0, 0);
        QTest::newRow("9 green") << 9 << QColor(0, 255, 0);
    }
    void guideLineColors()
    {
        QFETCH(int, index);
        QFETCH(QColor, colour);
        // rgba() packs the four channels into one number, so the comparison does not depend on how
        // the QColor was specified.
        QCOMPARE(zt::guideLineColors[index].rgba(), colour.rgba());
        QCOMPARE(zt::guideLineColors[index].alpha(), 255);
    }

    void colours()
    {
        QCOMPARE(zt::imageCheckerDark.rgba(), qRgb(102, 102, 102));
        QCOMPARE(zt::imageCheckerLight.rgba(), qRgb(153, 153, 153));
        // Each channel is the mean of the two greys, (102 + 153) / 2 = 127.5, cut down to 127 or
        // 0x7F.
        QCOMPARE(zt::imageCheckerMean, 0x7F7F7F);
        // Added over three channels the greys give 306 and 459. Half of their sum, 765, is 382.5,
        // cut down to 382.
        QCOMPARE(zt::imageCheckerHalfSum, 382);
        QCOMPARE(zt::scriptDialogMarkColor.rgba(), qRgb(0, 255, 0));
        QCOMPARE(zt::scriptDialogGrey.rgba(), qRgba(204, 204, 204, 255));
        // A font with no property of its own: it takes over the font it is given to.
        QCOMPARE(zt::scriptDialogFont.resolve(), uint(0));
    }

    void numericComparison_data()
    {
        QTest::addColumn<QString>("text");
        // The position is where the match begins, or -1 for no match. The number and operator
        // columns are then left empty and not compared.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("op");
        QTest::newRow("at start") << "12=" << 0 << "12" << "=";
        // The match begins with the first blank, at index 3, although the captured number holds
        // only the digit.
        QTest::newRow("after blanks") << "abc  7<" << 3 << "7" << "<";
        QTest::newRow("greater") << "40>" << 0 << "40" << ">";
        // The operator must be captured whole; stopping after < would lose the equals sign.
        QTest::newRow("less or equal") << "5<=" << 0 << "5" << "<=";
        QTest::newRow("greater or equal") << "x 17>=" << 1 << "17" << ">=";
        // A number cannot start with 0, and the 5 cannot match alone either, because it directly
        // follows another character.
        QTest::newRow("leading zero") << "05=" << -1 << "" << "";
        // Here a letter stands directly before the digit, unlike the blank in "x 17>=".
        QTest::newRow("glued to a word") << "x5=" << -1 << "" << "";
        QTest::newRow("zero") << "0=" << -1 << "" << "";
        QTest::newRow("no operator") << "15" << -1 << "" << "";
    }
    void numericComparison()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, number);
        QFETCH(QString, op);
        // indexIn() keeps the captured texts in the object for cap(), so matching runs on a local
        // copy and not on the shared constant.
        QRegExp rx = zt::numericComparisonPattern;
        QCOMPARE(rx.indexIn(text), position);
        // After a failed search there are no captures to compare.
        if (position >= 0) {
            QCOMPARE(rx.cap(1), number);
            QCOMPARE(rx.cap(2), op);
        }
        QCOMPARE(rx.caseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(rx.patternSyntax(), QRegExp::RegExp);
    }

    void startValues()
    {
        // The start time was taken before this test runs, so it cannot be later than now. Equality
        // is allowed, since both may fall in the same millisecond.
        QVERIFY(zt::programStartMs > 0);
        QVERIFY(zt::programStartMs <= QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(zt::startFolder.path(), QStringLiteral("."));
        // Linux file systems tell the letter cases apart.
        QVERIFY(zt::pathsAreCaseSensitive());
        // The constant must agree with what the function reports.
        QCOMPARE(zt::caseSensitiveFileNames, zt::pathsAreCaseSensitive());
    }
};

ZT_TEST_MAIN(TestConstantTables)
#include "tst_constanttables.moc"
