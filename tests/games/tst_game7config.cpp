// game7_config.xml of the word-assembling game's configurator: the file of a
// new game, the pieces made of the two text fields of a level (image tags,
// static pieces, empty parts), the number forms of the root, the continue
// button's built-in picture, and the reading of every element back into the
// fields.

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "games/assembling/game7dialog.h"
#include "support/testenv.h"
#include "configfiles.h"
#include "game7fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

using zt::Game7Dialog;
using zt::Game7Piece;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

namespace {

// The root argument lands directly after "<game ", so it must hold attributes only, without the
// closing bracket. Neither argument is escaped: the text has to be valid XML already, entities
// included.
QString game7File(const QString &root, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + root + QLatin1Char('>') + body
           + QStringLiteral("</game>");
}

// Folds text and flag into one string, so a single list comparison checks the wording, the correct
// flag and the order of the pieces. A correct "ko" gives "ko+" and an additional "pes" gives
// "pes-".
QStringList piecesText(const QList<Game7Piece> &pieces)
{
    QStringList out;
    for (const Game7Piece &piece : pieces)
        out << piece.text + (piece.correct ? QStringLiteral("+") : QStringLiteral("-"));
    return out;
}

} // namespace

// The tests share one document but build their own dialogs. Input reaches a dialog either through
// its form fields or through a config file written by readDialog(), and results are read from the
// fields, from configXml() or from the saved file.
class TestGame7Config : public QObject {
    Q_OBJECT

    std::unique_ptr<game7fixture::Document> m_document;

    // Asks the document anew on each call. A test that saves and then reads back therefore keeps
    // the returned QDir in a local, so that both steps are sure to use the same folder.
    QDir gameFolder() { return m_document->gameFolder(); }

    // Writes the text as the folder's config file and loads it into a new dialog, which the caller
    // owns. The result of loadConfig() is not looked at here; a load that goes wrong shows up in
    // the caller's comparisons of the fields.
    std::unique_ptr<Game7Dialog> readDialog(const QString &text)
    {
        const QDir folder = gameFolder();
        writeFile(folder.filePath(QStringLiteral("game7_config.xml")), text.toUtf8());
        std::unique_ptr<Game7Dialog> dialog(new Game7Dialog(folder, nullptr));
        dialog->loadConfig();
        return dialog;
    }

private slots:
    // QtTest runs this once before the first test and cleanupTestCase() once after the last, so
    // what a test changes in the document stays there for the tests that follow.
    void initTestCase() { m_document.reset(new game7fixture::Document); }
    void cleanupTestCase() { m_document.reset(); }

    // A new game with "ko;čka" and "pes, myš": the whole file, the built-in
    // continue picture copied into the exercise folder (a user exercise
    // folder lies below "swf/user_swf"), its field empty.
    void newGameFile()
    {
        const QDir folder = gameFolder();
        Game7Dialog dialog(folder, nullptr);
        dialog.level(0)->correctEdit->setText(QStringLiteral("ko;čka"));
        dialog.level(0)->additionalEdit->setPlainText(QStringLiteral("pes, myš"));
        // The expected font attribute is taken from the running application, because the default
        // family differs between machines.
        const QString family = QApplication::font().family();
        // The text is compared as a whole, so line breaks and the order of the attributes count
        // too. Only %1 is filled in by arg(); the percent sign in "25%" is followed by a quote,
        // not a digit, and stays as it is.
        const QString expected =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game7.xsd\"\n"
                           "   version=\"4\" shuffle=\"false\" shuffle_levels=\"false\" shuffle_keep_first=\"false\" "
                           "font_scale=\"0.8\" final_image=\"\" direction=\"left\" font=\"%1\" layout=\"original\" "
                           "image_height=\"25%\">\n\n"
                           "<graphics>\n"
                           "  <continue src=\"next.png\" width=\"0\" height=\"0\" />\n"
                           "</graphics>\n\n"
                           "<level image=\"\"\n fill_bg=\"false\" sound=\"\">\n"
                           "<item src=\"ko\" correct=\"true\" static=\"false\" />\n"
                           "<item src=\"čka\" correct=\"true\" static=\"false\" />\n"
                           "<item src=\"pes\" correct=\"false\" static=\"false\" />\n"
                           "<item src=\"myš\" correct=\"false\" static=\"false\" />\n"
                           "</level>\n\n"
                           "</game>")
                .arg(family);
        // The checks below read from the disk, so the save has to come first.
        QVERIFY(dialog.saveConfig());
        QCOMPARE(QString::fromUtf8(readFile(folder.filePath(QStringLiteral("game7_config.xml")))), expected);
        // The file names next.png, yet the field stays empty: the built-in picture is not
        // presented as one the user chose.
        QVERIFY(dialog.form()->leNextBtn->text().isEmpty());
        const QFileInfo next(folder.filePath(QStringLiteral("next.png")));
        QVERIFY2(next.exists(), qPrintable(next.filePath()));
        // Only the pixel dimensions are compared, so the copy need not match the resource byte for
        // byte.
        QCOMPARE(QImage(next.filePath()).size(), QImage(QStringLiteral(":/exc/resources/images/next.png")).size());
    }

    void splitting_data()
    {
        // QtTest stores the plain literals of these rows as QString, which is what the first two
        // columns need.
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QStringList>("pieces");
        // Both ';' and ',' separate pieces, in either field, and the pieces of the first field
        // come before those of the second.
        QTest::newRow("separators") << "ko;čka" << "pes, myš"
                                    << QStringList{"ko+", "čka+", "pes-", "myš-"};
        // Split at the separators this is "a", "", "b", " " and "c"; the empty part and the blank
        // one give no piece.
        QTest::newRow("empty parts") << "a;;b; ,c" << "" << QStringList{"a+", "b+", "c+"};
        QTest::newRow("static picture") << "#<img images/a.png>" << "" << QStringList{"#<img images/a.png>+"};
        // A complete tag stays one piece, and the blank inside its file name does not divide it.
        QTest::newRow("tag among pieces") << "x;<img p q.png>,y" << "" << QStringList{"x+", "<img p q.png>+", "y+"};
        // Without a closing '>' nothing holds the tag together, so the comma splits "<img b,c"
        // into "<img b" and "c".
        QTest::newRow("tag without end") << "a;<img b,c" << "" << QStringList{"a+", "<img b+", "c+"};
        // Blanks at the ends go and inner runs shrink to one blank. A line break counts as white
        // space, not as a separator: "u\nv;w" gives "u v" and "w".
        QTest::newRow("white space runs") << " la  la ;x" << "u\nv;w" << QStringList{"la la+", "x+", "u v-", "w-"};
    }

    // The two fields as pieces, in the order written.
    void splitting()
    {
        QFETCH(QString, correct);
        QFETCH(QString, additional);
        QFETCH(QStringList, pieces);
        // No save is needed: levelPieces() is asked straight after the fields are filled.
        Game7Dialog dialog(gameFolder(), nullptr);
        dialog.level(0)->correctEdit->setText(correct);
        dialog.level(0)->additionalEdit->setPlainText(additional);
        QCOMPARE(piecesText(dialog.levelPieces(0)), pieces);
    }

    void pieceElements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("element");
        // The leading '#' turns into static="true" and the tag into its bare path plus
        // image="true". Pieces without a tag get no image attribute, as the other rows show.
        QTest::newRow("static picture")
            << "#<img images/a.png>" << true
            << "<item src=\"images/a.png\" correct=\"true\" static=\"true\" image=\"true\" />\n";
        // With the marker taken off nothing is left, and the element is still written, with an
        // empty src.
        QTest::newRow("hash alone") << "#" << true << "<item src=\"\" correct=\"true\" static=\"true\" />\n";
        // The text goes into a quoted attribute, so '&' and '"' must become entities or the file
        // could not be parsed again.
        QTest::newRow("escaped") << "a&\"b" << false << "<item src=\"a&amp;&quot;b\" correct=\"false\" static=\"false\" />\n";
    }

    void pieceElements()
    {
        QFETCH(QString, text);
        QFETCH(bool, correct);
        QFETCH(QString, element);
        QCOMPARE(Game7Dialog::pieceXml(Game7Piece{text, correct}), element);
    }

    // The percentage is written as a fraction with a decimal point and no padding zeros: 80 gives
    // 0.8, 100 gives 1 and 5 gives 0.05.
    void fontScale_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("written");
        QTest::newRow("80") << 80 << "font_scale=\"0.8\"";
        QTest::newRow("100") << 100 << "font_scale=\"1\"";
        QTest::newRow("5") << 5 << "font_scale=\"0.05\"";
    }

    void fontScale()
    {
        QFETCH(int, percent);
        QFETCH(QString, written);
        Game7Dialog dialog(gameFolder(), nullptr);
        dialog.form()->sbFontSize->setValue(percent);
        // The expected text includes the closing quote, so "0.8" would not match a longer number
        // such as "0.80". On failure the whole file is printed.
        QVERIFY2(dialog.configXml().contains(written), qPrintable(dialog.configXml()));
    }

    void rootAttributes_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("imageHeight");
        QTest::addColumn<bool>("cards");
        QTest::addColumn<bool>("right");
        QTest::newRow("comma scale ignored") << "version=\"4\" font_scale=\"0,8\" font_scale_x=\"\"" << 80 << 25
                                             << false << false;
        // 1.2 would be 120 percent; the field ends at 100.
        QTest::newRow("scale above the range") << "version=\"4\" font_scale=\"1.2\"" << 100 << 25 << false << false;
        QTest::newRow("small scale") << "version=\"4\" font_scale=\"0.05\"" << 5 << 25 << false << false;
        // A height counts only with its percent sign. The bare 30 leaves the field at 25, while
        // "30%" in the next row sets it to 30.
        QTest::newRow("height without percent") << "version=\"4\" image_height=\"30\"" << 80 << 25 << false << false;
        QTest::newRow("height in percent") << "version=\"4\" image_height=\"30%\"" << 80 << 30 << false << false;
        // The version decides which attributes count. Here shuffle="false" still leaves the cards
        // shuffled and direction="right" is passed over; a root without a version is treated the
        // same way. In the version 3 row shuffle is obeyed but direction is not, and in the
        // version 4 row both are.
        QTest::newRow("version 1") << "version=\"1\" shuffle=\"false\" direction=\"right\"" << 80 << 25 << true
                                   << false;
        QTest::newRow("no version") << "shuffle=\"false\"" << 80 << 25 << true << false;
        QTest::newRow("version 3 direction") << "version=\"3\" shuffle=\"false\" direction=\"right\"" << 80 << 25
                                             << false << false;
        QTest::newRow("version 4 direction") << "version=\"4\" shuffle=\"true\" direction=\"right\"" << 80 << 25
                                             << true << true;
    }

    void rootAttributes()
    {
        QFETCH(QString, root);
        QFETCH(int, fontSize);
        QFETCH(int, imageHeight);
        QFETCH(bool, cards);
        QFETCH(bool, right);
        auto dialog = readDialog(game7File(root, QString()));
        // QCOMPARE needs the same type on both sides, hence the casts to int.
        QCOMPARE(int(dialog->form()->sbFontSize->value()), fontSize);
        QCOMPARE(int(dialog->form()->sbImageHeight->value()), imageHeight);
        QCOMPARE(dialog->form()->cbShuffleCards->isChecked(), cards);
        QCOMPARE(dialog->form()->rbRight->isChecked(), right);
        // Both buttons are checked, so a load that left neither direction chosen would fail as
        // well.
        QCOMPARE(dialog->form()->rbLeft->isChecked(), !right);
    }

    // Levels, items and the continue button read back into the fields; the
    // file written from them has the same pieces; misplaced elements are
    // passed over with what they hold.
    void readAndWriteAgain()
    {
        // Four elements stand where they do not belong: a continue button and an item directly
        // under the root, a continue button inside a level, and a level inside an unknown element.
        // The names "wrong.png", "lost", "inner.png" and "x" would show up in the fields or in the
        // level count if one were taken. The item p.png has an empty image attribute, and the last
        // item has no static attribute.
        const QString body = QStringLiteral(
            "<graphics><continue src=\"n.png\" width=\"90\" height=\"40\"/></graphics>"
            "<continue src=\"wrong.png\"/>"
            "<item src=\"lost\" correct=\"true\"/>"
            "<level image=\"a.png\" fill_bg=\"true\" sound=\"a.mp3\">"
            "<item src=\"ko\" correct=\"true\" static=\"false\"/>"
            "<item src=\"p.png\" correct=\"true\" static=\"true\" image=\"\"/>"
            "<item src=\"pes\" correct=\"false\" static=\"false\"/>"
            "<item src=\"myš\" correct=\"false\"/>"
            "<continue src=\"inner.png\"/>"
            "</level>"
            "<level image=\"\" sound=\"\"></level>"
            "<other><level image=\"x\"/></other>");
        auto dialog = readDialog(game7File(QStringLiteral("version=\"4\" font=\"DejaVu Serif\" layout=\"vertical\" "
                                                          "final_image=\"f.png\" shuffle_levels=\"true\""),
                                           body));
        // The empty level counts; the one inside the unknown element does not.
        QCOMPARE(dialog->levelCount(), 2);
        QCOMPARE(dialog->form()->leNextBtn->text(), QStringLiteral("n.png"));
        QCOMPARE(dialog->form()->sbNextBtnWidth->value(), 90);
        QCOMPARE(dialog->form()->sbNextBtnHeight->value(), 40);
        QCOMPARE(dialog->form()->leFinalImage->text(), QStringLiteral("f.png"));
        QVERIFY(dialog->form()->rb_layoutVert->isChecked());
        QVERIFY(dialog->form()->cbShuffleLevels->isChecked());
        QCOMPARE(dialog->gameFont().family(), QStringLiteral("DejaVu Serif"));
        const zt::Game7Level *first = dialog->level(0);
        QCOMPARE(first->imageEdit->text(), QStringLiteral("a.png"));
        QCOMPARE(first->soundEdit->text(), QStringLiteral("a.mp3"));
        QVERIFY(first->fillBgCheck->isChecked());
        // Reading rebuilds the typed form: static gives back the '#', and an image attribute, even
        // an empty one, gives back the tag around the path.
        QCOMPARE(first->correctEdit->text(), QStringLiteral("ko, #<img p.png>"));
        QCOMPARE(first->additionalEdit->toPlainText(), QStringLiteral("pes, myš"));
        // The tabs are labelled by their answers.
        QCOMPARE(dialog->form()->tabWidget->tabText(0), QStringLiteral("ko #<img p.png>"));
        // The second level has no correct pieces, so there is nothing to label its tab with.
        QCOMPARE(dialog->form()->tabWidget->tabText(1), QString());
        QCOMPARE(piecesText(dialog->levelPieces(0)),
                 (QStringList{"ko+", "#<img p.png>+", "pes-", "myš-"}));
        const QString written = dialog->configXml();
        // The empty image attribute that was read comes out as image="true".
        QVERIFY(written.contains(QStringLiteral("<item src=\"p.png\" correct=\"true\" static=\"true\" image=\"true\" />")));
        // A level without pieces is written with no item lines, and its missing fill_bg comes out
        // as "false".
        QVERIFY(written.contains(QStringLiteral("<level image=\"\"\n fill_bg=\"false\" sound=\"\">\n</level>\n\n</game>")));
    }

    // The two fields of a level come back from the items, joined with ", "
    // whatever separators and blanks were typed, and the tab is labelled
    // from the answer so read; written again, the file is the same.
    void fieldsComeBackFromTheItems_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("correctRead");
        QTest::addColumn<QString>("additionalRead");
        QTest::addColumn<QString>("label");
        QTest::newRow("semicolons") << "ko;čka" << "pes;myš" << "ko, čka" << "pes, myš" << "ko čka";
        // The separator at the end of " ko ,čka;" adds no empty piece, and the line break after
        // "pes;" is trimmed away with the blanks around it.
        QTest::newRow("mixed, blanks, lines") << " ko ,čka;" << "pes;\nmyš,  kos" << "ko, čka" << "pes, myš, kos"
                                              << "ko čka";
        QTest::newRow("picture piece") << "#<img p.png>;ka" << "" << "#<img p.png>, ka" << "" << "#<img p.png> ka";
        // Text already joined with ", " comes back unchanged, so repeated saving and loading does
        // not make the fields drift.
        QTest::newRow("items' own form") << "ko, čka" << "pes, myš" << "ko, čka" << "pes, myš" << "ko čka";
    }

    void fieldsComeBackFromTheItems()
    {
        QFETCH(QString, correct);
        QFETCH(QString, additional);
        QFETCH(QString, correctRead);
        QFETCH(QString, additionalRead);
        QFETCH(QString, label);
        const QDir folder = gameFolder();
        QString written;
        {
            // The first dialog lives only in this block. It is gone before the second one loads,
            // so the two share nothing but the saved file.
            Game7Dialog dialog(folder, nullptr);
            dialog.level(0)->correctEdit->setText(correct);
            dialog.level(0)->additionalEdit->setPlainText(additional);
            QVERIFY(dialog.saveConfig());
            written = dialog.configXml();
        }
        // Makes sure that the level really holds items, directly after its opening tag, before the
        // reading is judged.
        QVERIFY2(written.contains(QStringLiteral("sound=\"\">\n<item ")), qPrintable(written));
        Game7Dialog again(folder, nullptr);
        QVERIFY(again.loadConfig());
        QCOMPARE(again.level(0)->correctEdit->text(), correctRead);
        QCOMPARE(again.level(0)->additionalEdit->toPlainText(), additionalRead);
        QCOMPARE(again.form()->tabWidget->tabText(0), label);
        // Both dialogs produce identical text although their fields may differ, as "ko;čka" and
        // "ko, čka" do: the typed separators leave no trace in the file.
        QCOMPARE(again.configXml(), written);
    }

    // Games nested in games far deeper than any file needs: the reader
    // stops going down, keeps the level it read on the way and does not
    // run out of stack.
    void deeplyNestedGames()
    {
        // A reader that called itself once per nested element would need this many stack frames at
        // the same time.
        const int depth = 200000;
        // One level stands before the nesting and one at its very bottom. The count of one,
        // together with the answer "ko", shows that the first was kept and the deep one never
        // reached.
        const QString body = QStringLiteral("<level image=\"a.png\"><item src=\"ko\" correct=\"true\"/></level>")
                             + QStringLiteral("<game>").repeated(depth) + QStringLiteral("<level image=\"deep.png\"/>")
                             + QStringLiteral("</game>").repeated(depth);
        auto dialog = readDialog(game7File(QStringLiteral("version=\"4\""), body));
        QCOMPARE(dialog->levelCount(), 1);
        QCOMPARE(dialog->level(0)->correctEdit->text(), QStringLiteral("ko"));
    }

    // The bulk picture stands for the levels without their own.
    void bulkPicture()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        // A new dialog already has one level, so this adds the second. Its picture field stays
        // empty and is the one that the bulk picture fills in.
        dialog.tabAdd();
        dialog.level(0)->imageEdit->setText(QStringLiteral("own.png"));
        dialog.form()->leImageOvr->setText(QStringLiteral("bulk.png"));
        const QString text = dialog.configXml();
        QVERIFY(text.contains(QStringLiteral("<level image=\"own.png\"")));
        QVERIFY(text.contains(QStringLiteral("<level image=\"bulk.png\"")));
    }

    // A file that cannot be opened: the message, and no level at all.
    void missingFile()
    {
        // The recorder has to be in place before loadConfig() raises its message, and must live
        // until the texts are compared.
        auto answerer = boxRecorder();
        // Nothing is written here, so the test depends on gameFolder() giving a folder in which no
        // earlier test has left a config file.
        Game7Dialog dialog(gameFolder(), nullptr);
        QVERIFY(!dialog.loadConfig());
        // The expected message contains a soft hyphen, U+00AD, which is invisible in most output
        // but counts in the comparison.
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        // A new dialog starts with one level, and the failed load takes even that away, so
        // level(0) must not be used after it.
        QCOMPARE(dialog.levelCount(), 0);
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
        const QString text = dialog.configXml();
        // Writing still works with no levels: the closing root tag follows the graphics block
        // directly.
        QVERIFY(text.endsWith(QStringLiteral("</graphics>\n\n</game>")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// the class is complete.
ZT_TEST_MAIN(TestGame7Config)
#include "tst_game7config.moc"
