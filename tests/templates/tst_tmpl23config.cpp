// The blinking-text file "tmpl23_config.xml": what a new exercise writes, the
// speeds in milliseconds, the flags, the answer boxes, colours, cards and
// texts that must survive a reading, and files that cannot be read.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/blink/tmpl23dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

const char tmpl23configHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
    "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/tmpl23.xsd\"\n   ";

} // namespace

class TestTmpl23Config : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl23_config.xml"); }

    void write(const QByteArray &text)
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray written() const
    {
        QFile file(config());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // A dialog on the exercise folder, shown, so that it has read the file.
    std::unique_ptr<zt::Tmpl23Dialog> open()
    {
        std::unique_ptr<zt::Tmpl23Dialog> dialog(
            new zt::Tmpl23Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl23.html")));
        dialog->show();
        return dialog;
    }

    // A file around the given game attributes and body.
    static QByteArray file(const QByteArray &attributes, const QByteArray &body)
    {
        return "<?xml version=\"1.0\"?><game " + attributes + ">" + body + "</game>";
    }

    template <typename T>
    static T *part(zt::Tmpl23Dialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void newExerciseAcceptedAtOnce()
    {
        auto dialog = open();
        part<QPushButton>(*dialog, "btnOk")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QByteArray expected =
            QByteArray(tmpl23configHead)
            + "mode=\"select\" choice_mode=\"0\" choice_num=\"1\" random=\"false\" keep_cards=\"false\" "
              "speed1=\"5000\" speed2=\"3500\" speed3=\"2000\" speed4=\"1000\" speed5=\"500\" min_answers=\"4\" "
              "max_levels=\"0\" background=\"\" background_color=\"#ff000000\" font=\"Arial\" font_color=\"#ffffff\" "
              "font_boxes=\"Arial\" font_boxes_color=\"#000000\">\n\n"
              "<graphics style=\"rectangle\" align=\"center\" final_image=\"\">\n"
              "  <box color=\"#fffbe3d7\" background=\"\" border=\"5\" />\n"
              "  <box color=\"#ffe1f0f6\" background=\"\" border=\"5\" />\n"
              "  <box color=\"#ffeaf2e9\" background=\"\" border=\"5\" />\n"
              "  <box color=\"#fffefae9\" background=\"\" border=\"5\" />\n"
              "</graphics>\n\n<choices>\n</choices>\n</game>";
        QCOMPARE(QString::fromUtf8(written()), QString::fromUtf8(expected));
    }

    void speedsInMilliseconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("written");
        QTest::newRow("1.25 s") << 1.25 << QStringLiteral("1250");
        // To the nearest millisecond: flooring gave 2009.
        QTest::newRow("2.01 s") << 2.01 << QStringLiteral("2010");
        QTest::newRow("0.07 s") << 0.07 << QStringLiteral("70");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    }

    void speedsInMilliseconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, written);
        {
            auto dialog = open();
            part<QDoubleSpinBox>(*dialog, "sbSpeed3")->setValue(seconds);
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        QVERIFY2(this->written().contains(" speed3=\"" + written.toLatin1() + "\" "), this->written().constData());
        auto reread = open();
        QCOMPARE(part<QDoubleSpinBox>(*reread, "sbSpeed3")->value(), seconds);
    }

    void flagsAreTrueOnlyForTrue_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("checked");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("True") << QByteArray("True") << false;
        QTest::newRow("1") << QByteArray("1") << false;
    }

    void flagsAreTrueOnlyForTrue()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, checked);
        write(file("mode=\"select\" random=\"" + value + "\" keep_cards=\"" + value + "\"", QByteArray()));
        auto dialog = open();
        QCOMPARE(part<QCheckBox>(*dialog, "cbRandom")->isChecked(), checked);
        QCOMPARE(part<QCheckBox>(*dialog, "cbKeepCards")->isChecked(), checked);
    }

    // Two boxes read as four (the added ones white); six are kept, the fields
    // showing the first four; a box without a colour is written without one.
    void answerBoxes()
    {
        write(file("mode=\"select\"", "<graphics><box color=\"#ff112233\" background=\"a.png\" border=\"7\"/>"
                                      "<box background=\"b.png\"/></graphics>"));
        {
            auto dialog = open();
            QCOMPARE(dialog->boxList().size(), 4);
            QCOMPARE(dialog->boxList().at(0).color, QColor(QStringLiteral("#ff112233")));
            QVERIFY(!dialog->boxList().at(1).color.isValid());
            QCOMPARE(dialog->boxList().at(2).color, QColor(Qt::white));
            QCOMPARE(dialog->boxList().at(3).color, QColor(Qt::white));
            QCOMPARE(part<QLineEdit>(*dialog, "boxBg2")->text(), QStringLiteral("b.png"));
            QCOMPARE(part<QSpinBox>(*dialog, "sbBoxBorder")->value(), 7);
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        QVERIFY(written().contains("  <box color=\"#ff112233\" background=\"a.png\" border=\"7\" />\n"
                                   "  <box color=\"\" background=\"b.png\" border=\"7\" />\n"
                                   "  <box color=\"#ffffffff\" background=\"\" border=\"7\" />\n"
                                   "  <box color=\"#ffffffff\" background=\"\" border=\"7\" />\n</graphics>"));

        QByteArray six;
        for (int i = 1; i <= 6; ++i)
            six += "<box color=\"#ff00000" + QByteArray::number(i) + "\" background=\"" + QByteArray::number(i)
                   + ".png\" border=\"3\"/>";
        write(file("mode=\"select\"", "<graphics>" + six + "</graphics>"));
        {
            auto dialog = open();
            QCOMPARE(dialog->boxList().size(), 6);
            QCOMPARE(part<QLineEdit>(*dialog, "boxBg4")->text(), QStringLiteral("4.png"));
            part<QLineEdit>(*dialog, "boxBg1")->setText(QStringLiteral("jine.png"));
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        const QByteArray text = written();
        QCOMPARE(text.count("<box "), 6);
        QVERIFY(text.contains("<box color=\"#ff000001\" background=\"jine.png\" border=\"3\" />"));
        QVERIFY(text.contains("<box color=\"#ff000006\" background=\"6.png\" border=\"3\" />\n</graphics>"));
    }

    // Colours: a missing text colour keeps white (black on the black
    // background would hide the text), a missing background keeps black.
    void colours()
    {
        write(file("mode=\"select\" font_boxes_color=\"#123456\"", QByteArray()));
        {
            auto dialog = open();
            QCOMPARE(dialog->blinkColor(), QColor(Qt::white));
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        QByteArray text = written();
        QVERIFY(text.contains(" background_color=\"#ff000000\" "));
        QVERIFY(text.contains(" font_color=\"#ffffff\" "));
        QVERIFY(text.contains(" font_boxes_color=\"#123456\">"));

        write(file("mode=\"select\" background_color=\"#80102030\" font_color=\"red\"", QByteArray()));
        {
            auto dialog = open();
            QCOMPARE(part<QPushButton>(*dialog, "btnFontColor")->styleSheet(), QStringLiteral("background: #ff0000"));
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        text = written();
        QVERIFY(text.contains(" background_color=\"#80102030\" "));
        QVERIFY(text.contains(" font_color=\"#ff0000\" "));
    }

    // Cards with characters that need escaping, the first-place bar, the level
    // type and the settings come back as they were written.
    void levelsRoundTrip()
    {
        write(file("mode=\"select\" choice_mode=\"1\" choice_num=\"3\" min_answers=\"9\" max_levels=\"7\" "
                   "font=\"DejaVu Sans\" font_boxes=\"Liberation Serif\" background=\"pozadi.png\"",
                   "<graphics style=\"horizontal\" align=\"bottom\" final_image=\"konec.png\">"
                   "<continue src=\"dal.png\" width=\"80\" height=\"40\"/></graphics>"
                   "<choices><choice type=\"images\">"
                   "<item src=\"a &amp; b.png\" hint=\"&quot;&lt;x&gt;&quot;\" correct=\"true\"/>"
                   "<item src=\"c.png\" hint=\"\" not_first=\"true\" correct=\"false\"/>"
                   "<item src=\"d.png\" not_first=\"false\"/>"
                   "</choice><choice><item src=\"jen text\"/></choice></choices>"));
        QByteArray first;
        {
            auto dialog = open();
            QCOMPARE(dialog->levelList().size(), 2);
            const zt::Tmpl23Level &level = dialog->levelList().at(0);
            QCOMPARE(level.type, QStringLiteral("images"));
            QCOMPARE(level.items.size(), 3);
            QCOMPARE(level.items.at(0).src, QStringLiteral("a & b.png"));
            QCOMPARE(level.items.at(0).hint, QStringLiteral("\"<x>\""));
            QVERIFY(level.items.at(0).correct);
            QVERIFY(level.items.at(0).mayBeFirst);
            QVERIFY(!level.items.at(1).mayBeFirst);
            QVERIFY(level.items.at(2).mayBeFirst);
            QCOMPARE(dialog->levelList().at(1).type, QString());
            QVERIFY(part<QCheckBox>(*dialog, "cbCombine")->isChecked());
            QCOMPARE(part<QSpinBox>(*dialog, "sbMinAnswers")->value(), 9);
            QCOMPARE(dialog->styleName(), QStringLiteral("horizontal"));
            QCOMPARE(dialog->alignName(), QStringLiteral("bottom"));
            part<QPushButton>(*dialog, "btnOk")->click();
            first = written();
        }
        QVERIFY(first.contains("<graphics style=\"horizontal\" align=\"bottom\" final_image=\"konec.png\">\n"
                               "  <continue src=\"dal.png\" width=\"80\" height=\"40\" />\n"));
        QVERIFY(first.contains("<choices>\n<choice type=\"images\">\n"
                               "  <item src=\"a &amp; b.png\" hint=\"&quot;&lt;x&gt;&quot;\" correct=\"true\" />\n"
                               "  <item src=\"c.png\" hint=\"\" not_first=\"true\" correct=\"false\" />\n"
                               "  <item src=\"d.png\" hint=\"\" correct=\"false\" />\n"
                               "</choice>\n<choice type=\"\">\n  <item src=\"jen text\" hint=\"\" correct=\"false\" />\n"
                               "</choice>\n</choices>\n</game>"));
        QVERIFY(first.contains("choice_mode=\"1\" choice_num=\"3\" "));
        QVERIFY(first.contains(" min_answers=\"9\" max_levels=\"7\" background=\"pozadi.png\" "));
        QVERIFY(first.contains(" font=\"DejaVu Sans\" "));
        QVERIFY(first.contains(" font_boxes=\"Liberation Serif\" "));
        // Read and written again, the file stays the same.
        {
            auto dialog = open();
            part<QPushButton>(*dialog, "btnOk")->click();
        }
        QCOMPARE(written(), first);
    }

    // Without a mode the exercise reads as memory, which brings its own
    // settings; the attributes read after the mode still win.
    void missingModeReadsAsMemory()
    {
        write(file("random=\"true\" choice_mode=\"0\"", QByteArray()));
        auto dialog = open();
        QVERIFY(part<QRadioButton>(*dialog, "rbMemory")->isChecked());
        QVERIFY(part<QCheckBox>(*dialog, "cbRandom")->isChecked());
        QVERIFY(!part<QCheckBox>(*dialog, "cbCombine")->isChecked());
        QCOMPARE(part<QSpinBox>(*dialog, "sbMaxLevels")->value(), 0);
    }

    // Counts far beyond real use stop at the caps, before widgets are made.
    void countsAreCapped()
    {
        QByteArray choices;
        for (int i = 0; i < zt::tmpl23MaxLevels + 20; ++i)
            choices += "<choice type=\"text\"><item src=\"" + QByteArray::number(i) + "\"/></choice>";
        QByteArray items;
        for (int i = 0; i < zt::tmpl23MaxItems + 20; ++i)
            items += "<item src=\"x\"/>";
        QByteArray boxes;
        for (int i = 0; i < zt::tmpl23MaxBoxes + 20; ++i)
            boxes += "<box color=\"#ffffffff\"/>";
        write(file("mode=\"select\"", "<graphics>" + boxes + "</graphics><choices><choice>" + items + "</choice>"
                                          + choices + "</choices>"));
        auto dialog = open();
        QCOMPARE(dialog->levelList().size(), zt::tmpl23MaxLevels);
        QCOMPARE(dialog->levelList().first().items.size(), zt::tmpl23MaxItems);
        QCOMPARE(dialog->boxList().size(), zt::tmpl23MaxBoxes);
        QCOMPARE(dialog->levelModel()->rowCount(), zt::tmpl23MaxLevels);
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder in the file's place")
            << QByteArray() << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
        QTest::newRow("unknown element without end tag")
            << QByteArray("<game mode=\"select\"><graphics><unknown>") << QStringLiteral("Nenalezen ukončovací tag /unknown.");
    }

    void unreadableFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        if (content.isEmpty())
            QVERIFY(QDir().mkpath(config()));
        else
            write(content);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        auto dialog = open();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{message});
        QCOMPARE(dialog->boxList().size(), 4);
    }
};

ZT_TEST_MAIN(TestTmpl23Config)
#include "tst_tmpl23config.moc"
