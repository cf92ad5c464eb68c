// The XML layer of the exercise configuration files: escaping and colours as the
// files write them, the whole-file write that keeps the earlier file on failure,
// and the reader that refuses a document type declaration and child elements in
// a text.

#include "support/testenv.h"

#include "common/parsing/configxml.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

// The tests cover the two value formatters, the file writer and the reader. The reader tests feed
// the data from memory and need no file.
class TestConfigXml : public QObject {
    Q_OBJECT

private slots:
    void valueForms()
    {
        // The apostrophe stays as it is, and %1 must come through literally instead of acting as a
        // placeholder.
        QCOMPARE(zt::configXmlText(QStringLiteral("a&b<c>\"d' %1")), QStringLiteral("a&amp;b&lt;c&gt;&quot;d' %1"));
        // The alpha of 10 is dropped and the hex digits are lower case.
        QCOMPARE(zt::configXmlColor(QColor(0xA3, 0xD2, 0x28, 10)), QStringLiteral("#a3d228"));
    }

    void failedWriteKeepsTheEarlierFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("write")) + QStringLiteral("/c.xml");
        QString error;
        QVERIFY(zt::writeConfigXmlFile(path, QStringLiteral("<a>ř</a>\n"), &error));
        {
            // The new text is 19 bytes long, well over the limit of 4, so the write fails. The
            // block ends the limit's lifetime before the file is read back.
            zt::test::FileSizeLimit limit(4);
            QVERIFY(!zt::writeConfigXmlFile(path, QStringLiteral("<b>longer text</b>\n"), &error));
            QVERIFY(!error.isEmpty());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes C5 99 are the UTF-8 form of the letter in the first text.
        QCOMPARE(file.readAll(), QByteArray("<a>\xc5\x99</a>\n"));
    }

    void doctypeEndsTheReading()
    {
        zt::ConfigXmlReader reader;
        reader.setData("<?xml version=\"1.0\"?>\n<!DOCTYPE t [<!ENTITY big \"boom\">]>\n"
                       "<t><header>&big;</header></t>\n");
        // A header element does follow the declaration, so false shows that reading ended before
        // it.
        QVERIFY(!reader.toStart(QStringLiteral("header")));

        // New data must make the same reader usable again after the refusal.
        reader.setData("<t><header a=\"1\">x &amp; y</header><todo/></t>");
        QVERIFY(reader.toStart(QStringLiteral("header")));
        QCOMPARE(reader.attribute(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(reader.attribute(QStringLiteral("b")), QString());
        // The flag starts with the opposite of the expected result, so elementText() has to set
        // it.
        bool ok = false;
        QCOMPARE(reader.elementText(&ok), QStringLiteral("x & y"));
        QVERIFY(ok);
        // The search goes on after the header's end and returns whichever listed name comes first,
        // here the second one.
        QCOMPARE(reader.toStartOf({QStringLiteral("imagelist"), QStringLiteral("todo")}), QStringLiteral("todo"));
    }

    void childElementInATextEndsTheReading()
    {
        zt::ConfigXmlReader reader;
        reader.setData("<t><header>a<b/>c</header><todo/></t>");
        QVERIFY(reader.toStart(QStringLiteral("header")));
        bool ok = true;
        reader.elementText(&ok);
        QVERIFY(!ok);
        QVERIFY(!reader.toStart(QStringLiteral("todo")));
    }
};

ZT_TEST_MAIN(TestConfigXml)
#include "tst_configxml.moc"
