// The containers exercise's "sample.xml": the file a new configurator writes,
// byte for byte; the value forms (colours with transparency, container
// numbers, item types) as a table; colours that keep their digits through
// repeated opens and saves; reading back (a round trip, a file cut off among
// the items, the active area of the first container) and the grid that
// places boxes without a place.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "templates/containers/tmpl8config.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/containers/tmpl8model.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Gives the raw bytes, so that line ends and a byte order mark can be checked too. A file that
// cannot be opened gives an empty array.
QByteArray tmpl8configRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file is closed when the function returns, so a dialog built afterwards reads all the bytes.
// A failed QVERIFY returns from here only; the calling test is marked as failed and goes on.
void tmpl8configWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The file of a new exercise with no rows, line by line as the format gives it.
const char tmpl8configDefaultHead[] =
    "<template\n"
    "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
// Begins in the middle of a line, at the end of the schema's name, because the comparison starts
// there. The uneven spaces and line breaks belong to the format: the text is compared whole, so
// one changed blank in the writer makes the test fail.
const char tmpl8configDefaultBody[] =
    "tmpl8_cont.xsd\">\n"
    "<workspace left=\"0\" top=\"0\" width=\"1124\" height=\"768\" background=\"\"\n"
    "   color=\"#ffffff\" type=\"A\" mode=\"drag\">\n"
    "<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"Arial\" size=\"24\" color=\"#000000\" "
    "background=\"\"></header>\n"
    "<todo left=\"60\" top=\"50\" width=\"600\" height=\"80\" font=\"Arial\" size=\"18\" color=\"#000000\" "
    "background=\"#ffffff\"></todo>\n"
    "<help top=\"70\" left=\"880\" width=\"250\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"1060\" top=\"10\" width=\"50\" height=\"50\" size=\"24\"\n"
    "        color=\"#000000\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
    "    <help_text left=\"900\" top=\"130\" width=\"210\" height=\"600\"\n"
    "        font=\"arial\" size=\"24\" color=\"#000000\">\n"
    "Přesouvej věci tam, kam patří.    </help_text>\n"
    "    <back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"\n"
    "        color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</help>\n"
    "\n"
    "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
    "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\"\n"
    "    img=\"\" font=\"arial\">Konec hry</final_message>\n"
    "\n"
    "<containers>\n"
    "</containers>\n"
    "\n"
    "<items right=\"right.png\" bad=\"bad.png\">\n"
    "</items>\n"
    "\n"
    "<counter left=\"900\" top=\"75\" size=\"20\" color=\"#343434\" font=\"arial\"\n"
    "    show=\"on\" sound=\"on\">\n"
    "<event type=\"ok\">\n"
    "    <label>Správně:</label>\n"
    "    <sound src=\"ok.mp3\" />\n"
    "</event>\n"
    "<event type=\"bad\">\n"
    "    <label>Chyba:</label>\n"
    "    <sound src=\"err.mp3\" />\n"
    "</event>\n"
    "</counter>\n"
    "\n"
    "<new_but left=\"900\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n"
    "<snd_btn left=\"952\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"    font=\"arial\" "
    "img=\"snd_btn.png\"></snd_btn>\n"
    "<result_but left=\"900\" top=\"300\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Hotovo</result_but>\n"
    "<show_sol_but left=\"900\" top=\"430\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Ukázat</show_sol_but>\n"
    "<back_but left=\"900\" top=\"600\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Zpět</back_but>\n"
    "\n"
    "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
    "    <animation src=\"file.swf\" />\n"
    "    <animation src=\"file2.swf\" />\n"
    "    <animation src=\"file3.swf\" />\n"
    "</fin_anim>\n"
    "\n"
    "<options background=\"#444444\" left_btn=\"390\" top_btn=\"10\" width_btn=\"100\"\n"
    "    height_btn=\"50\" size_btn=\"18\" color_btn=\"#ffffff\" font_btn=\"arial\"\n"
    "    img=\"btn3.png\" name_btn=\"Nová hra\" />\n"
    "\n"
    "<conf_button left=\"1006\" top=\"10\"\n"
    "    width=\"50\" height=\"50\" size=\"24\" color=\"#000000\" font=\"arial\"\n"
    "    img=\"cfg_btn.png\" show=\"on\" close_name=\"Zpět\">\n"
    "<back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</conf_button>\n"
    "\n"
    "</workspace>\n"
    "</template>\n";

} // namespace

// Some tests call the conversion and placing functions directly, with no dialog. The others build
// a Tmpl8Dialog, which reads "sample.xml" from the exercise's folder if it is there, and save with
// writeConfig() or the save button. Reading happens during construction, so a file to be read has
// to be written first, and any message about it needs its answerer by then.
class TestTmpl8Config : public QObject {
    Q_OBJECT

    QString m_folder;
    // Used both for the folder that init() creates and for the path given to the dialogs, so the
    // two cannot drift apart.
    const QString m_rel = QStringLiteral("swf/user_swf/exc0001");

    QString configPath() const { return m_folder + QStringLiteral("/sample.xml"); }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QLatin1Char('/') + m_rel;
        QVERIFY(QDir().mkpath(m_folder));
    }

    // The file is checked in pieces: the declaration, a comment line whose wording is left open,
    // two fixed lines, the schema line by its beginning, and from the schema's file name on
    // everything.
    void defaultDialogWritesTheWholeFile()
    {
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        QVERIFY(dialog.writeConfig());
        const QByteArray bytes = tmpl8configRead(configPath());
        // No UTF-8 byte order mark in front of the declaration.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
        QVERIFY(lines.at(1).startsWith("<!--") && lines.at(1).endsWith("-->"));
        // The 2 counts the line breaks after the first two lines, which split() took out.
        QVERIFY(bytes.mid(lines.at(0).size() + lines.at(1).size() + 2).startsWith(tmpl8configDefaultHead));
        QVERIFY(lines.at(4).startsWith("   xsi:noNamespaceSchemaLocation=\""));
        const int body = bytes.indexOf("tmpl8_cont.xsd\">\n");
        QVERIFY(body > 0);
        // Compared as strings rather than bytes, so that a failure shows the Czech text in
        // readable form.
        QCOMPARE(QString::fromUtf8(bytes.mid(body)), QString::fromUtf8(tmpl8configDefaultBody));
    }

    // The two digits are floor(alpha * 100 / 255) and read back as
    // floor(digits * 255 / 100); an alpha that two digits read back as is
    // written with those digits, so that saving again changes nothing; a row
    // takes the digits "00" as no colour.
    void valueForms_data()
    {
        // Each row gives the alpha to write, the text expected for it and the alpha that text
        // reads back as.
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("readBack");
        // 128 * 100 / 255 is 50.2, so "50"; back again 50 * 255 / 100 is 127.5, so 127. One step
        // is lost on the first save and none afterwards.
        QTest::newRow("half") << 128 << QStringLiteral("#5012ab34") << 127;
        // Full opacity is written without the two digits, as a plain six-digit colour.
        QTest::newRow("opaque") << 255 << QStringLiteral("#12ab34") << 255;
        // 0.39 gives "00". The digits "01" would read back as 2 and not as 1, so they are not
        // used.
        QTest::newRow("alpha 1") << 1 << QStringLiteral("#0012ab34") << 0;
        // The plain rule would give 0.78 and so "00", but "01" reads back as exactly 2 and is
        // taken instead.
        QTest::newRow("alpha 2, as \"01\" reads") << 2 << QStringLiteral("#0112ab34") << 2;
        QTest::newRow("alpha 3") << 3 << QStringLiteral("#0112ab34") << 2;
        QTest::newRow("alpha 9") << 9 << QStringLiteral("#0312ab34") << 7;
        // 3.92 would give "03", which reads back as 7. "04" reads back as 10.2, so 10, and is
        // therefore the one written.
        QTest::newRow("alpha 10, as \"04\" reads") << 10 << QStringLiteral("#0412ab34") << 10;
        // 99.6 gives "99", the highest the two digits can say, and that reads back as 252.
        QTest::newRow("alpha 254") << 254 << QStringLiteral("#9912ab34") << 252;
    }
    void valueForms()
    {
        QFETCH(int, alpha);
        QFETCH(QString, written);
        QFETCH(int, readBack);
        const QColor colour(0x12, 0xab, 0x34, alpha);
        QCOMPARE(zt::tmpl8Colour(colour), written);
        const QColor read = zt::tmpl8ReadColour(written);
        QCOMPARE(read.alpha(), readBack);
        // rgb() leaves the alpha out, so this compares the colour alone; the alpha has its own
        // check above.
        QCOMPARE(read.rgb(), colour.rgb());
        // Also for alpha 1, written with "00", this function gives a valid colour of alpha 0. That
        // such a colour counts as none is seen on the dialog's rows, in
        // rowColourOfNoAlphaIsNone().
        const QColor row = zt::tmpl8ReadRowColour(written);
        QVERIFY(row.isValid());
        QCOMPARE(row.alpha(), readBack);
    }

    // Every pair of digits survives being read and written again, also ten times.
    void digitsKeptOverSaves()
    {
        // For example "99" reads as 252, and 252 * 100 / 255 is 98.8; without the rule that
        // prefers digits reading back exactly, each save would lower the number by one.
        for (int p = 0; p <= 99; ++p) {
            // The rest of the colour is added after arg(), because "%1" followed directly by "12"
            // would be taken for the place marker %11. The number is padded to two digits: 7
            // becomes "07".
            const QString text = QStringLiteral("#%1").arg(p, 2, 10, QLatin1Char('0')) + QStringLiteral("12ab34");
            QString again = text;
            for (int save = 0; save < 10; ++save)
                again = zt::tmpl8Colour(zt::tmpl8ReadColour(again));
            QCOMPARE(again, text);
        }
    }

    // The row's swatch: a colour of alpha 0 read from "00" is no colour ("X"),
    // and so is a 9-character colour whose digits are no number.
    void rowColourOfNoAlphaIsNone()
    {
        tmpl8configWrite(configPath(),
                         QByteArray("<template><workspace color=\"#ffffff\"><containers>"
                                    "<container type=\"1\" color=\"#0012ab34\">a</container>"
                                    "<container type=\"2\" color=\"#x012ab34\">b</container>"
                                    "<container type=\"3\" color=\"#0112ab34\">c</container>"
                                    "</containers><items></items></workspace></template>"));
        // The dialog reads the file just written; its three containers become three rows in the
        // same order.
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        const QList<zt::Tmpl8Row *> rows = dialog.containers()->rowList();
        QCOMPARE(rows.size(), 3);
        QVERIFY(!rows.at(0)->colour.isValid());
        QCOMPARE(rows.at(0)->colourButton->text(), QStringLiteral("X"));
        QVERIFY(!rows.at(1)->colour.isValid());
        // "01" reads as alpha 2, almost clear but still a colour, so the button shows no "X".
        QCOMPARE(rows.at(2)->colour.alpha(), 2);
        QCOMPARE(rows.at(2)->colourButton->text(), QString());
    }

    void numbersAndTypes()
    {
        // Container numbers are written in hexadecimal with capital letters: 17 is "11" and 10 is
        // "A".
        QCOMPARE(zt::tmpl8ContainerNumber(17), QStringLiteral("11"));
        QCOMPARE(zt::tmpl8ContainerNumber(10), QStringLiteral("A"));
        // The choice counts from 0 and the containers from 1, so choice 9 is container 10, "A".
        // The second argument is the number of containers.
        QCOMPARE(zt::tmpl8TypeOfChoice(9, 12), QStringLiteral("A"));
        // The entry after the last container means no container, and so does -1, a list with
        // nothing chosen.
        QCOMPARE(zt::tmpl8TypeOfChoice(12, 12), QStringLiteral("bad"));
        QCOMPARE(zt::tmpl8TypeOfChoice(-1, 12), QStringLiteral("bad"));
        QCOMPARE(zt::tmpl8ChoiceOfType(QStringLiteral("A"), 12), 9);
        // Small letters are accepted on reading, although capitals are written.
        QCOMPARE(zt::tmpl8ChoiceOfType(QStringLiteral("a"), 12), 9);
        // With 12 containers "D" is number 13 and out of range. Zero, an empty string and text
        // that is no number likewise fall back to the last entry, index 12.
        for (const QString &none : {QStringLiteral("bad"), QStringLiteral("0"), QString(), QStringLiteral("D"),
                                    QStringLiteral("x")})
            QCOMPARE(zt::tmpl8ChoiceOfType(none, 12), 12);
        // The argument is transparency in percent, while the digits say opacity: 100 - 30 gives
        // "70", and 100 - 95 gives "05" with its leading zero. Zero transparency leaves the digits
        // out.
        QCOMPARE(zt::tmpl8TransparentColour(Qt::white, 30), QStringLiteral("#70ffffff"));
        QCOMPARE(zt::tmpl8TransparentColour(Qt::white, 95), QStringLiteral("#05ffffff"));
        QCOMPARE(zt::tmpl8TransparentColour(Qt::white, 0), QStringLiteral("#ffffff"));
    }

    void placement()
    {
        // A null rectangle is a box without a place, and true asks for containers rather than
        // items. The expected rectangles are given by two corners that both belong to the box: 20
        // to 283 is 264 wide, and the columns begin 277 apart.
        const QList<QRect> three = zt::placeUnplacedBoxes({QRect(), QRect(), QRect()}, true);
        // Below the task line (y 50 to 129), above the items' band.
        QCOMPARE(three, (QList<QRect>{QRect(QPoint(20, 140), QPoint(283, 459)),
                                      QRect(QPoint(297, 140), QPoint(560, 459)),
                                      QRect(QPoint(574, 140), QPoint(837, 459))}));
        // Tries twelve counts, since the number of rows and the size of the cells depend on how
        // many boxes there are.
        for (int n = 1; n <= 12; ++n)
            for (const QRect &box : zt::placeUnplacedBoxes(QVector<QRect>(n).toList(), true))
                QVERIFY2(box.top() >= 130 && box.bottom() < 500, qPrintable(QString::number(n)));
        // A placed box keeps its place and its cell stays empty.
        const QRect placed(QPoint(5, 6), QPoint(40, 60));
        const QList<QRect> mixed = zt::placeUnplacedBoxes({QRect(), placed, QRect()}, true);
        QCOMPARE(mixed.at(1), placed);
        // The third box lands where it did among three unplaced ones, so the cell of the placed
        // box was not given away.
        QCOMPARE(mixed.at(2), three.at(2));
        // Items lie in their own band, below the containers.
        for (const QRect &item : zt::placeUnplacedBoxes(QVector<QRect>(5).toList(), false)) {
            QVERIFY(item.top() >= 500 && item.bottom() < 710);
            QVERIFY(item.left() >= 20 && item.right() < 840);
        }
    }

    void roundTrip()
    {
        // Holds the characters that have to be escaped in XML, with the quotation mark among them.
        // It is used both for the heading and for an item.
        const QString tricky = QStringLiteral("Tom & Jerry <\"doma\">");
        {
            // The block destroys the first dialog, so the second one can get its values from the
            // file alone.
            zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
            dialog.findChild<QLineEdit *>(QStringLiteral("hdrText"))->setText(tricky);
            dialog.findChild<QLineEdit *>(QStringLiteral("todoText"))->setText(QStringLiteral("Roztřiď"));
            // The second mode is written as "click"; the third container mode below becomes type
            // "C".
            dialog.findChild<QComboBox *>(QStringLiteral("selMode"))->setCurrentIndex(1);
            dialog.findChild<QComboBox *>(QStringLiteral("contMode"))->setCurrentIndex(2);
            dialog.findChild<QComboBox *>(QStringLiteral("showDropArea"))->setCurrentIndex(1);
            // Alpha 102 writes "40", which reads back as 102.
            dialog.setBgColor(QColor(10, 20, 30, 102));
            zt::Tmpl8Row *water = dialog.containers()->addRow(nullptr);
            water->description->setText(QStringLiteral("Voda & moře"));
            water->font = QFont(QStringLiteral("Liberation Serif"), 30);
            water->setColor(QColor(0, 0, 255, 102));
            water->imageChooser->setFile(true, QStringLiteral("../../images/user_images/voda.png"));
            zt::Tmpl8Row *land = dialog.containers()->addRow(nullptr);
            land->description->setText(QStringLiteral("Souš"));
            // This row's container is written with show="invisible", while the other gets
            // show="off" from the choice in showDropArea.
            land->firstButton->setChecked(true);
            // The corners belong to the box, so the size is the difference plus one: 499 - 300 + 1
            // = 200 and 259 - 60 + 1 = 200, as the file has them.
            land->left = 300, land->top = 60, land->right = 499, land->bottom = 259;
            // Brings the items' container lists up to date with the two rows just added, so that
            // index 0 chosen below means the first container.
            dialog.items()->syncContainerChoices();
            zt::Tmpl8Row *fish = dialog.items()->addRow(nullptr);
            fish->description->setText(tricky);
            fish->containerChoice->setCurrentIndex(0);
            fish->okSound = QStringLiteral("../../audio/user_audio/ok.mp3");
            fish->errSound = QStringLiteral("chyba.mp3");
            // No container is chosen for this item, so it is written with type "bad" and shows
            // "Není" when read back.
            zt::Tmpl8Row *stone = dialog.items()->addRow(nullptr);
            stone->description->setText(QStringLiteral("Kámen"));
            // An invalid colour means none. It is written as an empty attribute, not as black or
            // white.
            stone->setColor(QColor());
            QVERIFY(dialog.writeConfig());
        }
        const QByteArray first = tmpl8configRead(configPath());
        QVERIFY(first.contains("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"Arial\" size=\"24\" "
                               "color=\"#000000\" background=\"\">Tom &amp; Jerry &lt;&quot;doma&quot;&gt;</header>"));
        QVERIFY(first.contains("   color=\"#400a141e\" type=\"C\" mode=\"click\">\n"));
        QVERIFY(first.contains("    <container type=\"2\" left=\"300\" top=\"60\" width=\"200\" height=\"200\"\n"
                               "        img=\"\" drop_left=\"0\" drop_top=\"0\" drop_width=\"200\"\n"
                               "        drop_height=\"200\" show=\"invisible\"\n"));
        QVERIFY(first.contains("show=\"off\"\n        font=\"Liberation Serif\" size=\"30\" font_color=\"#000000\" "
                               "color=\"#400000ff\">Voda &amp; moře</container>\n"));
        QVERIFY(first.contains("snd_ok=\"../../audio/user_audio/ok.mp3\" snd_err=\"chyba.mp3\"\n"));
        QVERIFY(first.contains("color=\"\">Kámen</item>\n"));
        QVERIFY(first.contains("    <item type=\"bad\""));

        zt::Tmpl8Dialog reopened(false, m_rel, QStringLiteral("tmpl8.html"));
        QCOMPARE(reopened.findChild<QLineEdit *>(QStringLiteral("hdrText"))->text(), tricky);
        QCOMPARE(reopened.findChild<QComboBox *>(QStringLiteral("showDropArea"))->currentIndex(), 1);
        QCOMPARE(reopened.containers()->rowCount(), 2);
        QCOMPARE(reopened.items()->rowCount(), 2);
        const zt::Tmpl8Row *water = reopened.containers()->rowList().at(0);
        // QFont keeps the name it was given, so this holds whether or not the font is installed.
        QCOMPARE(water->font.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(water->font.pointSize(), 30);
        QCOMPARE(water->colour.alpha(), 102);
        QCOMPARE(water->imagePath(), QStringLiteral("../../images/user_images/voda.png"));
        QVERIFY(reopened.containers()->rowList().at(1)->firstButton->isChecked());
        const zt::Tmpl8Row *fish = reopened.items()->rowList().at(0);
        QCOMPARE(fish->description->text(), tricky);
        QCOMPARE(fish->containerChoice->currentIndex(), 0);
        QCOMPARE(fish->okSound, QStringLiteral("../../audio/user_audio/ok.mp3"));
        QCOMPARE(reopened.items()->rowList().at(1)->containerChoice->currentText(), QStringLiteral("Není"));
        QVERIFY(!reopened.items()->rowList().at(1)->colour.isValid());
        QVERIFY(reopened.writeConfig());
        // Saving what was read gives the same bytes. This also covers the attributes that have no
        // check of their own above.
        QCOMPARE(tmpl8configRead(configPath()), first);
    }

    void cutOffAmongTheItems()
    {
        // The text ends inside the second item, so the XML is not well formed, but everything
        // before that point can be read.
        tmpl8configWrite(configPath(),
                         "<template><workspace background=\"x\\bg.png\" color=\"#ff0000\" type=\"B\" mode=\"drag\">"
                         "<header font=\"Arial\" size=\"20\" color=\"#00ff00\">Zvířata</header>"
                         "<containers><container type=\"1\" left=\"1\" top=\"2\" width=\"30\" height=\"40\" "
                         "show=\"invisible\">Voda</container>"
                         "<container type=\"2\" show=\"off\">Souš</container></containers>"
                         "<items><item type=\"2\">Kos</item><item type=\"1\">Ka");
        // Held by a pointer because it has to be there while the dialog is built and gone before
        // the answerers further down take over.
        auto answer = std::make_unique<ModalAnswerer>(zt::test::clickButton(QMessageBox::Ok));
        zt::Tmpl8Dialog dialog(false, m_rel, QStringLiteral("tmpl8.html"));
        QCOMPARE(answer->titles(), QStringList{QStringLiteral("Chyba")});
        const QString said = answer->texts().value(0);
        answer.reset();
        QVERIFY2(said.startsWith(QStringLiteral("Konfiguraci se nepodařilo načíst.\n")), qPrintable(said));
        // The first line of the message is fixed; that something follows it is checked, but not
        // its wording.
        QVERIFY(said.size() > QStringLiteral("Konfiguraci se nepodařilo načíst.\n").size());
        // The backslash in the file's path is turned into a slash on reading.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("bgImg"))->text(), QStringLiteral("x/bg.png"));
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("contMode"))->currentIndex(), 1);
        // The first container is invisible: the active area stays "Zobrazit".
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("showDropArea"))->currentText(), QStringLiteral("Zobrazit"));
        QCOMPARE(dialog.containers()->rowCount(), 2);
        // Left 1 and width 30 give 1 + 30 - 1 = 30; top 2 and height 40 give 41 for the bottom.
        QCOMPARE(dialog.containers()->rowList().at(0)->right, 30);
        QCOMPARE(dialog.containers()->rowList().at(0)->bottom, 41);
        // The item that was cut off is dropped; the complete one before it is kept.
        QCOMPARE(dialog.items()->rowCount(), 1);
        QCOMPARE(dialog.items()->rowList().at(0)->containerChoice->currentIndex(), 1);
        // Two containers and the entry for none. The item's type "2" is index 1 among them.
        QCOMPARE(dialog.items()->rowList().at(0)->containerChoice->count(), 3);

        // OK asks before writing over the file; No keeps the dialog and the file.
        const QByteArray before = tmpl8configRead(configPath());
        dialog.show();
        {
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog.isVisible());
        // The question comes before the file is touched, so No leaves every byte as it was.
        QCOMPARE(tmpl8configRead(configPath()), before);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            dialog.findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // After Yes the file holds what could be read, the complete item included.
        QVERIFY(tmpl8configRead(configPath()).contains(">Kos</item>"));
    }
};

ZT_TEST_MAIN(TestTmpl8Config)
#include "tst_tmpl8config.moc"
