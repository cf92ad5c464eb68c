// The counting exercise's file "tmpl21_config.xml": a new exercise accepted at
// once byte for byte, texts with XML's special characters and a text size of
// 70 % read and written back unchanged, the card rows a file gives, the mode
// "write", what the reader passes over, and its two messages.

#include "support/testenv.h"
#include "templates/tmpl21rows.h"

#include "common/paths/documentpaths.h"
#include "templates/counting/tmpl21card.h"
#include "templates/counting/tmpl21dialog.h"
#include "templates/counting/tmpl21form.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Most tests follow one path: writeFile puts a file in place, opened shows a dialog that reads it,
// the widgets are checked, and a click on OK writes a new file for readFile to fetch.
class TestTmpl21Config : public QObject {
    Q_OBJECT

    QString m_folder;

    QString configPath() const { return m_folder + QStringLiteral("/tmpl21_config.xml"); }

    // Only builds the dialog. The configuration is read when it is first shown, so a file may
    // still be written between this call and show().
    std::unique_ptr<zt::Tmpl21Dialog> dialog()
    {
        return std::unique_ptr<zt::Tmpl21Dialog>(
            new zt::Tmpl21Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl21.html")));
    }

    // The QFile is closed when the method ends, so the bytes are on disk before a dialog is opened
    // on them.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // An absent or unreadable file gives an empty array, the same as an empty one; the comparisons
    // in the callers then fail.
    QByteArray readFile()
    {
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // The dialog shown once, which reads the file; the boxes it shows are answered with OK.
    std::unique_ptr<zt::Tmpl21Dialog> opened(QStringList *texts = nullptr)
    {
        // Must stand before show(), since the reader's messages come up while the dialog is being
        // shown and would block it.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // Without repeating, a second box would stay open and hang the test instead of turning up
        // in the list of texts.
        answer.setRepeat(true);
        auto d = dialog();
        d->show();
        // The texts are copied out here because the answerer lives only until the return. Boxes
        // raised later, for instance by OK, are not answered by it.
        if (texts)
            *texts = answer.texts();
        return d;
    }

    // Wraps the given parts in the layout the dialog itself writes: the attributes after three
    // spaces, a blank line, the body, and no line end after the closing tag.
    // readAndWrittenBackUnchanged compares bytes and relies on this.
    static QByteArray fileWith(const QByteArray &rootAttributes, const QByteArray &body)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
               "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
               "   xsi:noNamespaceSchemaLocation=\"http://example.cz/xsd/tmpl21.xsd\"\n   "
               + rootAttributes + ">\n\n" + body + "</game>";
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
        // There is no file yet, so the dialog opens with its defaults, and OK accepts them even
        // with no level entered.
        auto d = opened();
        d->form()->btnOk->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const QByteArray bytes = readFile();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QList<QByteArray> lines = bytes.split('\n');
        // Has to come before lines.at(3), which is out of range for a shorter file. The ten lines
        // include the blank ones.
        QVERIFY2(lines.size() == 10, bytes.constData());
        // The schema's host is a setting; its path is fixed.
        QVERIFY2(QRegularExpression(QStringLiteral("^   xsi:noNamespaceSchemaLocation=\"https?://[^\"]+/xsd/tmpl21\\.xsd\"$"))
                     .match(QString::fromUtf8(lines.at(3)))
                     .hasMatch(),
                 lines.at(3).constData());
        // The schema line was checked by pattern above because its host can vary. A fixed word
        // takes its place so that the other nine lines can be compared exactly.
        lines[3] = "SCHEMA";
        QCOMPARE(lines.join('\n'),
                 QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                            "\n"
                            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                            "SCHEMA\n"
                            "   version=\"1\" shuffle_levels=\"false\" shuffle_keep_first=\"false\" font_scale=\"0.8\" "
                            "type=\"add\" field_count=\"10\" font=\"sans-serif\" layout=\"vertical\">\n"
                            "\n"
                            "<graphics final_image=\"\" next_button=\"\" next_button_width=\"0\" "
                            "next_button_height=\"0\">\n"
                            "</graphics>\n"
                            "\n"
                            "</game>"));
    }

    // Everything the dialog edits comes back as it was written; the text size
    // keeps its decimal point under a Czech locale, whose comma the player
    // would ignore.
    void readAndWrittenBackUnchanged()
    {
        const QLocale before;
        // Set before the dialog is opened, so that both reading "0.7" and writing it back run
        // under a locale with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // A failing QCOMPARE returns from the method at once. The guard restores the locale on
        // that way out too, so the later tests are not run under the Czech one.
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        const QByteArray root = "version=\"1\" shuffle_levels=\"true\" shuffle_keep_first=\"true\" font_scale=\"0.7\" "
                                "type=\"add\" field_count=\"12\" font=\"Liberation Serif\" layout=\"original\"";
        // Escapes stand in attributes and in element text. XML does not require &quot; inside
        // text, but the byte comparison at the end does, so the writer has to escape quotes there
        // as well.
        const QByteArray body = "<graphics final_image=\"konec.png\" next_button=\"dalsi.png\" next_button_width=\"64\" "
                                "next_button_height=\"32\">\n"
                                "<card image=\"k1.png\" background=\"white\"/>\n"
                                "<card image=\"k&lt;2&gt;.png\" background=\"none\"/>\n"
                                "<card image=\"k3.png\" background=\"white\"/>\n"
                                "</graphics>\n\n"
                                "<level image=\"a&amp;b.png\" sound=\"z&quot;1&quot;.mp3\">3+2 &lt; 6 &amp; "
                                "&quot;x&quot;</level>\n\n"
                                "<level image=\"\" sound=\"\">10 + 4 + 1</level>\n\n";
        writeFile(fileWith(root, body));
        auto d = opened();
        zt::Ui_Tmpl21Dialog *ui = d->form();
        // The widgets hold the decoded texts. An entity left in a cell would be escaped a second
        // time on writing, turning &lt; into &amp;lt;.
        QCOMPARE(tmpl21Examples(*d), (QStringList{QStringLiteral("3+2 < 6 & \"x\""), QStringLiteral("10 + 4 + 1")}));
        QCOMPARE(ui->tableWidget->item(0, 1)->text(), QStringLiteral("a&b.png"));
        QCOMPARE(ui->tableWidget->item(0, 2)->text(), QStringLiteral("z\"1\".mp3"));
        // The file holds a fraction and the box a percentage: 0.7 is shown as 70.
        QCOMPARE(ui->sbFontScale->value(), 70);
        QCOMPARE(ui->sbFieldNum->value(), 12);
        QVERIFY(ui->cbShuffleLevels->isChecked());
        QVERIFY(ui->cbShuffleKeepFirst->isChecked());
        QVERIFY(ui->cbShuffleKeepFirst->isEnabled());
        QVERIFY(ui->rbLayoutOrig->isChecked());
        QCOMPARE(d->textFont().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(ui->lbFont->text(), QStringLiteral("Liberation Serif"));
        QCOMPARE(ui->leFinalImage->text(), QStringLiteral("konec.png"));
        QCOMPARE(ui->sbNextButtonHeight->value(), 32);
        QCOMPARE(d->cardRows().size(), 3);
        QCOMPARE(d->cardRows().at(1)->imageEdit->text(), QStringLiteral("k<2>.png"));
        QVERIFY(!d->cardRows().at(1)->fillBackground->isChecked());

        ui->btnOk->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const QByteArray bytes = readFile();
        // Compared from the root attributes to the end of the file. The lines before them are left
        // out because they contain the schema address, whose host is a setting.
        QVERIFY2(bytes.endsWith("   " + root + ">\n\n" + body + "</game>"), bytes.constData());
    }

    // Cards read from a file are captioned from 1, a row added later with
    // the number of rows before it; only "none" leaves a card without its
    // white background.
    void cardRowsOfAFile()
    {
        // The cards vary the order of their attributes: the picture comes from "image" whether
        // "text" stands before or after it. An unknown background such as "red", or none given,
        // counts as white.
        writeFile(fileWith("type=\"add\"", "<graphics>\n"
                                           "<card image=\"a.png\" background=\"none\"/>\n"
                                           "<card text=\"b.png\" image=\"c.png\" background=\"red\"/>\n"
                                           "<card image=\"d.png\" text=\"e.png\"/>\n"
                                           "</graphics>\n"
                                           "<level>1+2+3+4</level>\n"));
        auto d = opened();
        QCOMPARE(tmpl21Captions(*d), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(d->cardRows().at(1)->imageEdit->text(), QStringLiteral("c.png"));
        QCOMPARE(d->cardRows().at(2)->imageEdit->text(), QStringLiteral("d.png"));
        QCOMPARE(d->cardRows().at(0)->fillBackground->isChecked(), false);
        QCOMPARE(d->cardRows().at(1)->fillBackground->isChecked(), true);
        QCOMPARE(d->cardRows().at(2)->fillBackground->isChecked(), true);
        tmpl21ShowGraphics(*d);
        // Three rows were read, so the added fourth one is captioned "3", the number of rows
        // before it, and that caption appears twice.
        QCOMPARE(tmpl21Captions(*d), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("3")}));
        // Object names count from 0, unlike the captions of the rows read, so the fourth row's
        // field is cardImage_3.
        QVERIFY(d->findChild<QLineEdit *>(QStringLiteral("cardImage_3")));
    }

    // A file asking for very many cards and levels makes no more rows than
    // real exercises could use.
    void countsCappedBeforeRows()
    {
        // The caps are applied while reading: surplus elements are dropped and the file is still
        // opened. The loops must ask for more than tmpl21MaxCards and tmpl21MaxLevels; raising a
        // cap above 5000 or 3000 would make this test fail.
        QByteArray body = "<graphics>\n";
        for (int i = 0; i < 5000; ++i)
            body += "<card image=\"x.png\"/>";
        body += "</graphics>\n";
        for (int i = 0; i < 3000; ++i)
            body += "<level>1</level>";
        writeFile(fileWith("type=\"add\"", body));
        auto d = opened();
        QCOMPARE(d->cardRows().size(), zt::tmpl21MaxCards);
        QCOMPARE(d->form()->tableWidget->rowCount(), zt::tmpl21MaxLevels);
    }

    // The digit and sign cards of "write": the hidden picture rows need no
    // picture and are not written.
    void writeModeSkipsCardRows()
    {
        // A count of 7 is given on purpose: this mode hides the count box, and the file written
        // back must say 0.
        writeFile(fileWith("type=\"write\" field_count=\"7\"",
                           "<graphics>\n<card text=\"0\" /><card text=\"+\" />\n</graphics>\n"
                           "<level>3+2</level>\n"));
        auto d = opened();
        zt::Ui_Tmpl21Dialog *ui = d->form();
        QVERIFY(ui->rbWrite->isChecked());
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // for a widget on a tab page that is not in front.
        QVERIFY(ui->sbFieldNum->isHidden());
        QVERIFY(ui->lbFieldNum->isHidden());
        QVERIFY(ui->gb_cards->isHidden());
        // The two text cards do become rows, with empty pictures. OK must not complain about them,
        // as their group is hidden.
        QCOMPARE(d->cardRows().size(), 2);
        QVERIFY(d->cardRows().at(0)->imageEdit->text().isEmpty());
        ui->btnOk->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const QByteArray bytes = readFile();
        QVERIFY(bytes.contains("type=\"write\" field_count=\"0\""));
        // Written is the full set of twelve cards, the digits 0 to 9, plus and minus, although the
        // file read had only "0" and "+". The level gains empty image and sound attributes.
        QVERIFY2(bytes.contains("next_button_height=\"0\">\n"
                                "<card text=\"0\" />\n<card text=\"1\" />\n<card text=\"2\" />\n<card text=\"3\" />\n"
                                "<card text=\"4\" />\n<card text=\"5\" />\n<card text=\"6\" />\n<card text=\"7\" />\n"
                                "<card text=\"8\" />\n<card text=\"9\" />\n<card text=\"+\" />\n<card text=\"-\" />\n"
                                "</graphics>\n\n<level image=\"\" sound=\"\">3+2</level>\n"),
                 bytes.constData());
        QVERIFY(!bytes.contains("image=\"\" background"));
    }

    // Elements out of their place are passed over, and so is everything unknown.
    void misplacedElementsPassedOver()
    {
        // Three elements are misplaced: a level inside graphics, a card outside graphics, and a
        // level inside an unknown element. Only the level directly under the root counts.
        writeFile(fileWith("type=\"subtract\"", "<graphics><level>2+2</level></graphics>\n"
                                                  "<card image=\"k.png\"/>\n<extra><level>3+3</level></extra>\n"
                                                  "<level>4-1</level>\n"));
        auto d = opened();
        QCOMPARE(tmpl21Examples(*d), QStringList{QStringLiteral("4-1")});
        QVERIFY(d->cardRows().isEmpty());
        QVERIFY(d->form()->rbSubtract->isChecked());
        QVERIFY(d->form()->sbFieldNum->isHidden());
        QVERIFY(!d->form()->gb_cards->isHidden());
    }

    void readMessages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("levels");
        // Cutting the seven characters of "</game>" leaves picture open up to the end of the file.
        // The level before it is kept, while the one after its start tag counts as its content and
        // is not read.
        QTest::newRow("element without end tag")
            << fileWith("type=\"add\"", "<level>2+1</level>\n<picture src=\"a.png\">\n<level>3</level>\n")
                   .chopped(int(qstrlen("</game>")))
            << false << QStringLiteral("Nenalezen ukončovací tag /picture.") << QStringList{QStringLiteral("2+1")};
        // The message holds a soft hyphen, U+00AD, which can't be seen on screen but takes part in
        // the comparison.
        QTest::newRow("file that cannot be read")
            << QByteArray() << true << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.") << QStringList();
    }

    void readMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderInPlace);
        QFETCH(QString, message);
        QFETCH(QStringList, levels);
        // A folder bearing the configuration file's name makes the path exist and yet impossible
        // to open as a file. The row's content is not used in that case.
        if (folderInPlace)
            QVERIFY(QDir().mkpath(configPath()));
        else
            writeFile(content);
        QStringList texts;
        auto d = opened(&texts);
        // Exactly one box is expected; a second message about the same file would fail here.
        QCOMPARE(texts, QStringList{message});
        QCOMPARE(tmpl21Examples(*d), levels);
        // The defaults stay where nothing was read.
        QCOMPARE(d->form()->sbFontScale->value(), 80);
        QVERIFY(d->form()->rbAdd->isChecked());
    }

    // The file is read on the first show only.
    void readOnce()
    {
        writeFile(fileWith("type=\"add\"", "<level>1+1</level>\n"));
        auto d = opened();
        // A second read on the second show would append the level again and give two rows.
        d->hide();
        d->show();
        QCOMPARE(d->form()->tableWidget->rowCount(), 1);
    }
};

ZT_TEST_MAIN(TestTmpl21Config)
#include "tst_tmpl21config.moc"
