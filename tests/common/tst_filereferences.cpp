#include "support/testenv.h"

#include "common/parsing/filereferences.h"

#include <QFile>

using zt::FileReference;
using zt::test::TestEnv;

namespace {

using Range = QPair<int, int>;

// "path" or "path@start+length,start+length" per reference, in list order.
QStringList describe(const QList<FileReference> &refs)
{
    QStringList out;
    for (const FileReference &ref : refs) {
        QStringList ranges;
        for (const Range &r : ref.ranges)
            ranges << QStringLiteral("%1+%2").arg(r.first).arg(r.second);
        out << (ranges.isEmpty() ? ref.path : ref.path + QLatin1Char('@') + ranges.join(QLatin1Char(',')));
    }
    return out;
}

// The range of the n-th occurrence of the value's bytes in the text.
QString rangeOf(const QByteArray &text, const QByteArray &value, int occurrence = 0)
{
    int at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = text.indexOf(value, at + 1);
    return QStringLiteral("%1+%2").arg(at).arg(value.size());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

class TestFileReferences : public QObject {
    Q_OBJECT

private slots:
    void referenceComments_data()
    {
        QTest::addColumn<int>("maxUpFile");
        QTest::addColumn<bool>("fileTaken");
        QTest::newRow("one level allowed") << 1 << true;
        QTest::newRow("none allowed") << 0 << false;
    }

    void referenceComments()
    {
        QFETCH(int, maxUpFile);
        QFETCH(bool, fileTaken);
        const QByteArray html("<html><head><!-- Quorvane: file=\"../img/a.png\" xml_ref_file=\"cfg.xml\" -->"
                              "</head><body>x</body></html>");
        QList<FileReference> files;
        QStringList xml{QStringLiteral("left over")};
        zt::findRefFileComments(files, xml, html, maxUpFile, 0);
        QCOMPARE(xml, QStringList{QStringLiteral("cfg.xml")});
        const QStringList expected = fileTaken ? QStringList{"../img/a.png@" + rangeOf(html, "../img/a.png")}
                                               : QStringList{};
        QCOMPARE(describe(files), expected);
    }

    void referenceCommentsCollect()
    {
        const QByteArray html("<!--Quorvane: file='a.png' --><p/>"
                              "<!-- not ours: file='b.png' -->"
                              "<!--\n\tQuorvane: FILE=a.png xml_ref_file=c.xml file -->"
                              "<!-- Quorvane: xml_ref_file=c.xml file=\"obr\xC3\xA1zky/k\xC5\xAF\xC5\x88.png\" -->"
                              "<!-- Quorvane: file='never.png'");
        QList<FileReference> files{FileReference{QStringLiteral("earlier.png"), {}}};
        QStringList xml;
        zt::findRefFileComments(files, xml, html, 0, 0);
        // The earlier entry stays; the same file named twice is one reference with
        // two ranges; the Czech name's range counts bytes; the unclosed comment
        // ends the scan.
        const QStringList expected{
            QStringLiteral("earlier.png"),
            "a.png@" + rangeOf(html, "a.png") + QLatin1Char(',') + rangeOf(html, "a.png", 1),
            QString::fromUtf8("obr\xC3\xA1zky/k\xC5\xAF\xC5\x88.png@")
                + rangeOf(html, "obr\xC3\xA1zky/k\xC5\xAF\xC5\x88.png"),
        };
        QCOMPARE(describe(files), expected);
        QCOMPARE(files.at(2).ranges.at(0).second, 18);
        QCOMPARE(xml, QStringList{QStringLiteral("c.xml")});

        // Reading the same text again adds no second copy of a range.
        zt::findRefFileComments(files, xml, html, 0, 0);
        QCOMPARE(describe(files), expected);
    }

    void referenceCommentsConfined_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one level") << QByteArray("../a.png") << true;
        QTest::newRow("one level, backslashes") << QByteArray("..\\img\\a.png") << true;
        QTest::newRow("two levels") << QByteArray("../../a.png") << false;
        QTest::newRow("climbs after cleaning") << QByteArray("img/../../../a.png") << false;
        QTest::newRow("absolute") << QByteArray("/etc/passwd") << false;
        QTest::newRow("drive letter") << QByteArray("C:\\Windows\\a.png") << false;
        QTest::newRow("unc") << QByteArray("\\\\server\\share\\a.png") << false;
        QTest::newRow("web address") << QByteArray("https://example.test/a.png") << false;
        QTest::newRow("place in the page") << QByteArray("#top") << false;
    }

    void referenceCommentsConfined()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, taken);
        const QByteArray html = "<!-- Quorvane: file=\"" + value + "\" xml_ref_file=\"" + value + "\" -->";
        QList<FileReference> files;
        QStringList xml;
        zt::findRefFileComments(files, xml, html, 1, 1);
        QCOMPARE(files.size(), taken ? 1 : 0);
        QCOMPARE(xml.size(), taken ? 1 : 0);
    }

    void markupReferences_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxUp");
        QTest::addColumn<QStringList>("expected");

        const QByteArray climbing("<a href=\"../x.png\"/>");
        QTest::newRow("climbing value") << climbing << 1 << QStringList{"../x.png@9+8"};
        const QByteArray czech("<img src=\"obr\xC3\xA1zek.png\"/>");
        QTest::newRow("czech name counts bytes") << czech << 0
                                                 << QStringList{QString::fromUtf8("obr\xC3\xA1zek.png@10+12")};
        const QByteArray both("<p><img alt=\" \xC5\xBEirafa\" src=\"../zv\xC3\xAD\xC5\x99" "ata/\xC5\xBEirafa.png\"/>"
                              "<a href=\"../zv\xC3\xAD\xC5\x99" "ata/\xC5\xBEirafa.png\">x</a></p>");
        QTest::newRow("climbing czech value twice") << both << 1
            << QStringList{QString::fromUtf8("../zv\xC3\xAD\xC5\x99" "ata/\xC5\xBEirafa.png@")
                               + rangeOf(both, "../zv\xC3\xAD\xC5\x99" "ata/\xC5\xBEirafa.png") + QLatin1Char(',')
                               + rangeOf(both, "../zv\xC3\xAD\xC5\x99" "ata/\xC5\xBEirafa.png", 1),
                           QString::fromUtf8("\xC5\xBEirafa@") + rangeOf(both, "\xC5\xBEirafa")};
        QTest::newRow("plain path has no ranges") << QByteArray("<img src=\"img/a.png\"/>") << 0
                                                  << QStringList{"img/a.png"};
        QTest::newRow("every relative value, sorted")
            << QByteArray("<r x=\"ok\" y=\" left \"><s z=\"img/b.png\"/></r>") << -1
            << QStringList{"img/b.png", "left", "ok"};
        QTest::newRow("beyond the allowed depth") << QByteArray("<a href=\"../../x.png\" src=\"../y.png\"/>") << 1
                                                  << QStringList{"../y.png@27+8"};
        QTest::newRow("absolute forms")
            << QByteArray("<r a=\"/etc/passwd\" b=\"C:\\w\\x.png\" c=\"\\\\srv\\s\\x.png\" d=\"a/../../../x\"/>") << 1
            << QStringList{};
        QTest::newRow("addresses, places and styles are no files")
            << QByteArray("<p style=\"color: red; width: 10px\"><a href=\"http://example.test/x.png\"/>"
                          "<a href=\"https://example.test/\"/><a href=\"mailto:ucitel@example.test\"/>"
                          "<a href=\"#kapitola2\"/><img src=\"data:image/png;base64,iVBORw0\"/>"
                          "<a href=\"javascript:void(0)\"/><img src=\"img/a.png\"/></p>")
            << -1 << QStringList{"img/a.png"};
        QTest::newRow("source text of other files") << QByteArray("<g><source>\\image pics/a.png</source></g>")
                                                    << -1 << QStringList{};
    }

    void markupReferences()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, maxUp);
        QFETCH(QStringList, expected);
        QList<FileReference> refs{FileReference{QStringLiteral("stale"), {}}};
        QVERIFY(zt::scanMarkupReferences(refs, QDir(TestEnv::freshDir("scan")), text, QStringLiteral("page.html"),
                                         false, maxUp));
        QCOMPARE(describe(refs), expected);
    }

    void markupNotWellFormed()
    {
        QList<FileReference> refs{FileReference{QStringLiteral("stale"), {}}};
        QVERIFY(!zt::scanMarkupReferences(refs, QDir(TestEnv::freshDir("bad")),
                                          QByteArray("<a href=\"x.png\"><b></a>"), QStringLiteral("p.html"), false,
                                          -1));
        QVERIFY(refs.isEmpty());
        QVERIFY(!zt::scanMarkupReferences(refs, QDir(TestEnv::freshDir("bad")), QByteArray("<a href=\"x.png\">"),
                                          QStringLiteral("p.html"), false, -1));
        QVERIFY(refs.isEmpty());
    }

    void gameImageTokens()
    {
        const QByteArray text("<game><source>\n  \\image pics/a.png  text\n\\image  pics/\xC4\x8D.png \\image"
                              "</source><x y=\"img/c.png\"/></game>");
        QList<FileReference> refs;
        QVERIFY(zt::scanMarkupReferences(refs, QDir(TestEnv::freshDir("game")), text,
                                         QStringLiteral("game4_config.xml"), false, 0));
        QCOMPARE(describe(refs), (QStringList{"img/c.png", "pics/a.png",
                                              QString::fromUtf8("pics/\xC4\x8D.png@") + rangeOf(text, "pics/\xC4\x8D.png")}));
    }

    void mustExist()
    {
        // root/outer.png lies above the allowed base; root/doc/img/a.png and
        // root/doc/page/local.png inside; the text lies in root/doc/page.
        const QString root = TestEnv::freshDir("exist");
        writeFile(root + "/outer.png", "x");
        writeFile(root + "/doc/img/a.png", "x");
        writeFile(root + "/doc/page/local.png", "x");
        const QByteArray text = "<r a=\"local.png\" b=\"missing.png\" c=\"../img/a.png\" d=\"..\\IMG\\A.png\""
                                " e=\"../../outer.png\" f=\""
                                + (root + "/outer.png").toUtf8() + "\" g=\"../img/missing.png\"/>";
        QList<FileReference> refs;
        QVERIFY(zt::scanMarkupReferences(refs, QDir(root + "/doc/page"), text, QStringLiteral("p.xml"), true, 1));
        QCOMPARE(describe(refs), (QStringList{"../img/a.png@" + rangeOf(text, "../img/a.png"),
                                              "..\\IMG\\A.png@" + rangeOf(text, "..\\IMG\\A.png"), "local.png"}));
    }

    void fromFile()
    {
        const QString dir = TestEnv::freshDir("files");
        QList<FileReference> refs{FileReference{QStringLiteral("kept"), {}}};
        QVERIFY(!zt::scanFileReferences(refs, QDir(dir), dir + "/none.xml", false, -1));
        writeFile(dir + "/empty.xml", QByteArray());
        QVERIFY(!zt::scanFileReferences(refs, QDir(dir), dir + "/empty.xml", false, -1));
        QCOMPARE(describe(refs), QStringList{"kept"});

        // The file's own name decides the game case.
        writeFile(dir + "/game4_config.xml", "<g><source>\\image p.png</source></g>");
        QVERIFY(zt::scanFileReferences(refs, QDir(dir), dir + "/game4_config.xml", false, 0));
        QCOMPARE(describe(refs), QStringList{"p.png"});
    }
};

ZT_TEST_MAIN(TestFileReferences)
#include "tst_filereferences.moc"
