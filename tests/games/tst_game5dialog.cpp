// The listening game's configurator and its level editor at work: the level
// editor's rows and choices, the level table with its reused rows and red
// marks, the alignment choices, the colours, the pictures and sounds taken
// into the game, and the form's first state.

#include "common/paths/documentpaths.h"
#include "games/config/gamefolderfile.h"
#include "games/listening/game5dialog.h"
#include "games/listening/game5dialogedit.h"
#include "games/listening/game5dialogmodel.h"
#include "templates/frame/configchooser.h"
#include "support/testenv.h"
#include "configfiles.h"
#include "gamefolders.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTranslator>
#include <memory>

using zt::Game5Dialog;
using zt::Game5DialogCard;
using zt::Game5DialogEdit;
using zt::Game5DialogLevel;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::writeFile;
using gamefolders::GameFolders;
using gamefolders::writePicture;

namespace {

Game5DialogCard game5Card(const QString &source, const QString &hint, bool correct = false)
{
    Game5DialogCard card;
    card.source = source;
    card.hint = hint;
    card.correct = correct;
    return card;
}

QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A configurator that has read the levels: "A" (a correct card without hint),
// "B" (hints on the correct card only) and "C" (every hint).
std::unique_ptr<Game5Dialog> threeLevels()
{
    const QDir folder(TestEnv::freshDir(QStringLiteral("levels")));
    writeFile(folder.filePath(QStringLiteral("game5_config.xml")),
              "<game type=\"select\"><choices>"
              "<choice type=\"text\"><item src=\"A1\" correct=\"true\"/><item src=\"A2\" hint=\"h\"/></choice>"
              "<choice type=\"text\"><item src=\"B1\" hint=\"h\" correct=\"true\"/><item src=\"B2\"/></choice>"
              "<choice type=\"text\"><item src=\"C1\" hint=\"h\"/><item src=\"C2\" hint=\"h\"/></choice>"
              "</choices></game>");
    auto boxes = boxRecorder();
    return std::make_unique<Game5Dialog>(folder, nullptr, true);
}

// The table's row colours by level, "r" for red and "w" for white.
QString marks(const Game5Dialog &dialog)
{
    QString out;
    for (int row = 0; row < dialog.levels().size(); ++row) {
        const QColor colour = dialog.model()->data(dialog.model()->index(row, 2), Qt::BackgroundRole).value<QColor>();
        out += colour == QColor(Qt::red) ? QLatin1Char('r') : colour == QColor(Qt::white) ? QLatin1Char('w')
                                                                                         : QLatin1Char('?');
    }
    return out;
}

QString preview(const Game5Dialog &dialog, int row)
{
    return dialog.model()->data(dialog.model()->index(row, 2), Qt::DisplayRole).toString();
}

// Clicks the cell button of a row (column 0 deletes, column 3 edits).
void clickCell(Game5Dialog &dialog, int row, int column)
{
    QWidget *widget = dialog.form()->tableView->indexWidget(dialog.model()->index(row, column));
    QVERIFY(widget);
    QVERIFY(widget->property("game5").toInt() == row);
    auto *button = qobject_cast<QAbstractButton *>(widget);
    QVERIFY(button);
    button->click();
}

// Answers the level editor: fills the source of each row given (index, text)
// and presses OK.
ModalAnswerer::Answer fillEditor(const QList<QPair<int, QString>> &sources, int correctRow = -1)
{
    return [=](QWidget *modal) {
        auto *editor = qobject_cast<Game5DialogEdit *>(modal);
        if (!editor)
            return;
        for (const auto &source : sources)
            editor->rows().at(source.first).source->setText(source.second);
        if (correctRow >= 0)
            editor->rows().at(correctRow).correct->setChecked(true);
        editor->form()->btnOk->click();
    };
}

// Answers every text of one translation context with "[context] text".
class Game5ContextTranslator : public QTranslator {
public:
    explicit Game5ContextTranslator(const char *context) : m_context(context) {}
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (m_context != context)
            return QString();
        return QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray m_context;
};

} // namespace

class TestGame5Dialog : public QObject {
    Q_OBJECT

private slots:
    // A new level: "Text" and "Náhodně" checked, no hint kind, four empty
    // rows whose source buttons are off and whose hint buttons show no icon
    // and choose nothing; the correct marks show in "Výběr" and hide in
    // "Zvuková paměť".
    void newLevelInTheEditor()
    {
        Game5DialogLevel level;
        level.type = QStringLiteral("text");
        Game5DialogEdit editor(level, QDir(TestEnv::freshDir(QStringLiteral("edit"))));
        editor.setGameType(QStringLiteral("select"));
        editor.show();
        QCOMPARE(editor.windowTitle(), QStringLiteral("Editace úrovně"));
        QVERIFY(editor.form()->rbText->isChecked());
        QVERIFY(editor.form()->rbRandom->isChecked());
        QVERIFY(!editor.form()->rbPlaySounds->isChecked() && !editor.form()->rbShowImages->isChecked());
        QCOMPARE(editor.rows().size(), 4);
        for (const zt::Game5DialogEditRow &row : editor.rows()) {
            QVERIFY(row.source->text().isEmpty());
            QVERIFY(!row.sourceButton->isEnabled());
            QVERIFY(row.hintButton->icon().isNull());
            QVERIFY(row.correct->isVisible());
        }
        QStringList titles;
        zt::setConfigFileChooserForTest([&titles](QWidget *, const QString &title, const QString &, const QString &) {
            titles << title;
            return QString();
        });
        editor.rows().at(0).hintButton->click();
        QVERIFY(titles.isEmpty());
        // A hint kind chosen: its icon on every hint button, and its chooser.
        editor.form()->rbShowImages->setChecked(true);
        for (const zt::Game5DialogEditRow &row : editor.rows())
            QVERIFY(!row.hintButton->icon().isNull());
        editor.rows().at(0).hintButton->click();
        zt::setConfigFileChooserForTest({});
        QCOMPARE(titles, QStringList{QStringLiteral("Zvol obrázek")});
        // The rows join the group of "Náhodně".
        editor.rows().at(1).correct->setChecked(true);
        QVERIFY(!editor.form()->rbRandom->isChecked());
        editor.setGameType(QStringLiteral("memory"));
        QVERIFY(editor.form()->rbRandom->isChecked());
        for (const zt::Game5DialogEditRow &row : editor.rows())
            QVERIFY(!row.correct->isVisible() && !row.correct->isChecked());
    }

    // OK with every source empty says so and stays open; only row 3 filled
    // gives one card, and a level left without hint kind is stored with
    // "images".
    void okNeedsOneSource()
    {
        Game5DialogEdit editor(Game5DialogLevel(), QDir(TestEnv::freshDir(QStringLiteral("ok"))));
        editor.show();
        {
            auto boxes = boxRecorder();
            editor.form()->btnOk->click();
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Vyplňte alespoň jednu možnost.")});
            QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        }
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.result(), 0);
        editor.rows().at(2).source->setText(QStringLiteral("třetí"));
        editor.rows().at(2).hint->setText(QStringLiteral("h.wav"));
        editor.rows().at(2).hintText->setText(QStringLiteral("nápověda"));
        editor.rows().at(2).correct->setChecked(true);
        editor.rows().at(0).hint->setText(QStringLiteral("lost.wav"));
        editor.form()->text->setText(QStringLiteral("Co slyšíš?"));
        editor.form()->btnOk->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        const Game5DialogLevel level = editor.level();
        QCOMPARE(level.type, QStringLiteral("text"));
        QCOMPARE(level.hintType, QStringLiteral("images"));
        QCOMPARE(level.text, QStringLiteral("Co slyšíš?"));
        QCOMPARE(level.cards.size(), 1);
        QCOMPARE(level.cards.at(0).source, QStringLiteral("třetí"));
        QCOMPARE(level.cards.at(0).hint, QStringLiteral("h.wav"));
        QCOMPARE(level.cards.at(0).hintText, QStringLiteral("nápověda"));
        QVERIFY(level.cards.at(0).correct);
    }

    // The kinds of a level read: the type buttons, the labels, the source
    // buttons and the hint buttons' icons.
    void levelKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("hintType");
        QTest::addColumn<QString>("checkedType");
        QTest::addColumn<QString>("cardLabel");
        QTest::addColumn<bool>("sourceButtons");
        QTest::addColumn<QString>("hintLabel");
        QTest::addColumn<bool>("hintIcon");
        QTest::newRow("sounds, sound hints") << "sounds" << "sounds" << "rbSounds" << "Zvuk karty" << true
                                             << "Zvuk nápovědy" << true;
        QTest::newRow("images, image hints") << "images" << "images" << "rbImages" << "Obrázek karty" << true
                                             << "Obrázek nápovědy" << true;
        // Without a hint kind neither is chosen: the form's label, no icons.
        QTest::newRow("text, no hint kind") << "text" << "" << "rbText" << "Text / obrázek karty" << false
                                            << "Obrázek / zvuk nápovědy" << false;
        QTest::newRow("unknown type is text") << "video" << "other" << "rbText" << "Text / obrázek karty" << false
                                              << "Obrázek / zvuk nápovědy" << false;
    }
    void levelKinds()
    {
        QFETCH(QString, type);
        QFETCH(QString, hintType);
        QFETCH(QString, checkedType);
        QFETCH(QString, cardLabel);
        QFETCH(bool, sourceButtons);
        QFETCH(QString, hintLabel);
        QFETCH(bool, hintIcon);
        Game5DialogLevel level;
        level.type = type;
        level.hintType = hintType;
        Game5DialogEdit editor(level, QDir(TestEnv::freshDir(QStringLiteral("kinds"))));
        QVERIFY(editor.findChild<QRadioButton *>(checkedType)->isChecked());
        QCOMPARE(editor.form()->lbCardSource->text(), cardLabel);
        QCOMPARE(editor.form()->lbHintSource->text(), hintLabel);
        for (const zt::Game5DialogEditRow &row : editor.rows()) {
            QCOMPARE(row.sourceButton->isEnabled(), sourceButtons);
            QCOMPARE(!row.hintButton->icon().isNull(), hintIcon);
        }
        // Back to texts turns the source buttons off.
        editor.form()->rbImages->setChecked(true);
        editor.form()->rbText->setChecked(true);
        for (const zt::Game5DialogEditRow &row : editor.rows())
            QVERIFY(!row.sourceButton->isEnabled());
        QCOMPARE(editor.form()->lbCardSource->text(), QStringLiteral("Text karty"));
    }

    // A correct card's row alone keeps its hint open; "Náhodně" opens all.
    void correctRowHints()
    {
        Game5DialogEdit editor(Game5DialogLevel(), QDir(TestEnv::freshDir(QStringLiteral("hints"))));
        editor.rows().at(1).correct->setChecked(true);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(editor.rows().at(i).hint->isEnabled(), i == 1);
            QCOMPARE(editor.rows().at(i).hintButton->isEnabled(), i == 1);
            QVERIFY(editor.rows().at(i).hintText->isEnabled());
        }
        editor.form()->rbRandom->setChecked(true);
        for (const zt::Game5DialogEditRow &row : editor.rows())
            QVERIFY(row.hint->isEnabled() && row.hintButton->isEnabled());
    }

    // A sound card and an image hint are taken into the game: the stored
    // paths lead the resolver to copies in the document, and the folders are
    // remembered. A cancelled choice changes nothing.
    void filesTakenIntoTheGame()
    {
        GameFolders folders;
        writePicture(folders.outside + QStringLiteral("/napoveda.png"), 30, 20);
        QFile sound(folders.outside + QStringLiteral("/mnau.wav"));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        sound.write("RIFF");
        sound.close();
        Game5DialogLevel level;
        level.type = QStringLiteral("sounds");
        level.hintType = QStringLiteral("images");
        Game5DialogEdit editor(level, folders.game);
        QStringList titles;
        QString answer = folders.outside + QStringLiteral("/mnau.wav");
        zt::setConfigFileChooserForTest([&](QWidget *, const QString &title, const QString &, const QString &) {
            titles << title;
            return answer;
        });
        editor.rows().at(0).sourceButton->click();
        answer = folders.outside + QStringLiteral("/napoveda.png");
        editor.rows().at(0).hintButton->click();
        answer.clear();
        editor.rows().at(0).hintButton->click();
        const QString storedSound = editor.rows().at(0).source->text();
        const QString storedHint = editor.rows().at(0).hint->text();
        // A chosen file that is no picture gives the import's empty text,
        // which the field takes.
        editor.rows().at(1).hint->setText(QStringLiteral("stary.png"));
        writeFile(folders.outside + QStringLiteral("/rozbity.png"), "no picture");
        answer = folders.outside + QStringLiteral("/rozbity.png");
        editor.rows().at(1).hintButton->click();
        zt::setConfigFileChooserForTest(nullptr);
        QCOMPARE(editor.rows().at(1).hint->text(), QString());
        QCOMPARE(titles, (QStringList{QStringLiteral("Zvol zvuk"), QStringLiteral("Zvol obrázek"),
                                      QStringLiteral("Zvol obrázek"), QStringLiteral("Zvol obrázek")}));
        QVERIFY(!storedSound.isEmpty() && !storedHint.isEmpty());
        for (const QString &stored : {storedSound, storedHint}) {
            const QString resolved = zt::gameFolderFilePath(folders.game, stored);
            QVERIFY2(QFileInfo::exists(resolved), qPrintable(stored));
            QVERIFY(resolved.startsWith(folders.document));
        }
        QCOMPARE(zt::lastAudioFolder(), folders.outside);
        QCOMPARE(zt::lastImageFolder(), folders.outside);
    }

    // The table: its headers, the numbers and previews of the levels, a
    // cancelled new level that leaves nothing, a delete answered No, and a
    // deleted first level whose hidden row serves the next level added.
    void levelTable()
    {
        auto dialog = threeLevels();
        zt::Game5DialogModel *model = dialog->model();
        QCOMPARE(model->columnCount(), 4);
        QStringList headers;
        for (int section = 0; section < 4; ++section)
            headers << model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{"", "ID", "Náhled", ""}));
        QCOMPARE(model->data(model->index(2, 1), Qt::DisplayRole).toInt(), 2);
        QCOMPARE(preview(*dialog, 0), QStringLiteral("A1; A2"));
        QCOMPARE(model->rowCount(), 3);

        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            dialog->form()->btnAdd->click();
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(dialog->levels().size(), 3);
        QCOMPARE(model->rowCount(), 3);

        {
            ModalAnswerer no([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
            });
            clickCell(*dialog, 0, 0);
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        QCOMPARE(dialog->levels().size(), 3);

        {
            ModalAnswerer yes([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
            });
            clickCell(*dialog, 0, 0);
        }
        QCOMPARE(dialog->levels().size(), 2);
        QCOMPARE(model->rowsInUse(), 2);
        QVERIFY(dialog->form()->tableView->isRowHidden(2));
        QCOMPARE(preview(*dialog, 0), QStringLiteral("B1; B2"));
        QCOMPARE(preview(*dialog, 1), QStringLiteral("C1; C2"));

        {
            ModalAnswerer add(fillEditor({{0, QStringLiteral("D1")}, {1, QStringLiteral("D2")}}));
            dialog->form()->btnAdd->click();
        }
        QCOMPARE(dialog->levels().size(), 3);
        QCOMPARE(model->rowCount(), 3);
        QVERIFY(!dialog->form()->tableView->isRowHidden(2));
        QCOMPARE(preview(*dialog, 2), QStringLiteral("D1; D2"));
        QVERIFY(dialog->configXml().contains(QStringLiteral(
            "<choice type=\"text\" text=\"\" hint_type=\"images\">\n"
            "  <item src=\"D1\" hint=\"\" text=\"\" correct=\"false\" />\n")));

        // The edit button of a row edits its level.
        {
            ModalAnswerer edit(fillEditor({{3, QStringLiteral("C4")}}, 3));
            clickCell(*dialog, 1, 3);
        }
        QCOMPARE(preview(*dialog, 1), QStringLiteral("C1; C2; C4"));
        QVERIFY(dialog->levels().at(1).cards.at(2).correct);
    }

    // A level read with six cards shows four and keeps four once accepted;
    // cancelled, it keeps all six.
    void sixCardLevel()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("six")));
        writeFile(folder.filePath(QStringLiteral("game5_config.xml")),
                  "<game><choices><choice type=\"text\"><item src=\"1\"/><item src=\"2\"/><item src=\"3\"/>"
                  "<item src=\"4\"/><item src=\"5\"/><item src=\"6\"/></choice></choices></game>");
        Game5Dialog dialog(folder, nullptr, true);
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            QVERIFY(!dialog.rowEdit(0));
        }
        QCOMPARE(dialog.levels().at(0).cards.size(), 6);
        QStringList shown;
        {
            ModalAnswerer accept([&shown](QWidget *modal) {
                auto *editor = qobject_cast<Game5DialogEdit *>(modal);
                for (const zt::Game5DialogEditRow &row : editor->rows())
                    shown << row.source->text();
                editor->form()->btnOk->click();
            });
            QVERIFY(dialog.rowEdit(0));
        }
        QCOMPARE(shown, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(dialog.levels().at(0).cards.size(), 4);
    }

    // "Zvuková paměť" marks red every level with a card without hint;
    // "Výběr" only those whose correct card lacks one. The marks stay with
    // their levels when a level before them is deleted; a level added
    // afterwards starts white.
    void incompleteLevels()
    {
        auto dialog = threeLevels();
        QCOMPARE(marks(*dialog), QStringLiteral("www"));
        dialog->form()->rbMemory->setChecked(true);
        QCOMPARE(marks(*dialog), QStringLiteral("rrw"));
        dialog->form()->rbSelect->setChecked(true);
        QCOMPARE(marks(*dialog), QStringLiteral("rww"));
        dialog->form()->rbMemory->setChecked(true);
        {
            ModalAnswerer yes([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
            });
            clickCell(*dialog, 0, 0);
        }
        // B (red) and C (white) moved up with their marks.
        QCOMPARE(marks(*dialog), QStringLiteral("rw"));
        {
            ModalAnswerer add(fillEditor({{0, QStringLiteral("D1")}}));
            dialog->form()->btnAdd->click();
        }
        QCOMPARE(marks(*dialog), QStringLiteral("rww"));
        // In "Zvuková paměť" the editor offers no correct marks.
        bool hidden = false;
        {
            ModalAnswerer look([&hidden](QWidget *modal) {
                auto *editor = qobject_cast<Game5DialogEdit *>(modal);
                hidden = !editor->rows().at(0).correct->isVisible() && editor->form()->rbRandom->isChecked();
                editor->reject();
            });
            dialog->rowEdit(0);
        }
        QVERIFY(hidden);
    }

    // The alignments follow the arrangement; "Vedle sebe" writes "top".
    void alignmentChoices()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("align"))), nullptr, false);
        QComboBox *alignment = dialog.form()->cbAlignment;
        QCOMPARE(comboItems(alignment), (QStringList{"Vlevo", "Na střed", "Vpravo"}));
        alignment->setCurrentIndex(2);
        dialog.form()->cbStyle->setCurrentIndex(1);
        QCOMPARE(comboItems(alignment), (QStringList{"Nahoru", "Na střed", "Dolů"}));
        QCOMPARE(alignment->currentIndex(), 0);
        QVERIFY(dialog.configXml().contains(QStringLiteral("style=\"horizontal\" align=\"top\"")));
        alignment->setCurrentIndex(2);
        QVERIFY(dialog.configXml().contains(QStringLiteral("style=\"horizontal\" align=\"bottom\"")));
        dialog.form()->cbStyle->setCurrentIndex(2);
        QCOMPARE(comboItems(alignment), (QStringList{"Vlevo", "Na střed", "Vpravo"}));
        QVERIFY(dialog.configXml().contains(QStringLiteral("style=\"rectangle\" align=\"left\"")));
    }

    // "Zachovat pořadí karet" turns "Doplňovat do:" off; its value is still
    // written.
    void keepCards()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("keep"))), nullptr, false);
        dialog.form()->sbMinAnswers->setValue(3);
        dialog.form()->cbKeepCards->setChecked(true);
        QVERIFY(!dialog.form()->sbMinAnswers->isEnabled());
        QVERIFY(dialog.configXml().contains(QStringLiteral("keep_cards=\"true\" min_answers=\"3\"")));
        dialog.form()->cbKeepCards->setChecked(false);
        QVERIFY(dialog.form()->sbMinAnswers->isEnabled());
    }

    // A cancelled colour dialog changes nothing; a box colour chosen with
    // alpha shows without it and is written with it.
    void colours()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("colours"))), nullptr, false);
        QPushButton *box2 = dialog.form()->btnBoxBg[1];
        QCOMPARE(box2->styleSheet(), QStringLiteral("background: #e1f0f6"));
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            box2->click();
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(box2->styleSheet(), QStringLiteral("background: #e1f0f6"));
        {
            ModalAnswerer choose([](QWidget *modal) {
                auto *colours = qobject_cast<QColorDialog *>(modal);
                QVERIFY(colours);
                QVERIFY(colours->testOption(QColorDialog::ShowAlphaChannel));
                colours->setCurrentColor(QColor(0x12, 0x34, 0x56, 0x80));
                colours->accept();
            });
            box2->click();
        }
        QCOMPARE(box2->styleSheet(), QStringLiteral("background: #123456"));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<box color=\"#80123456\"")));
        {
            ModalAnswerer choose([](QWidget *modal) {
                auto *colours = qobject_cast<QColorDialog *>(modal);
                QVERIFY(colours);
                QVERIFY(!colours->testOption(QColorDialog::ShowAlphaChannel));
                colours->setCurrentColor(QColor(0xab, 0xcd, 0xef));
                colours->accept();
            });
            dialog.form()->btnFontColor->click();
        }
        QVERIFY(dialog.configXml().contains(QStringLiteral("font_color=\"#abcdef\"")));
    }

    // The picture fields: a chosen picture goes in as the import stores it,
    // the reset buttons empty their fields (the background colour stays),
    // and without a "next" picture no continue element is written.
    void pictureFields()
    {
        GameFolders folders;
        writePicture(folders.outside + QStringLiteral("/dalsi.png"), 40, 30);
        Game5Dialog dialog(folders.game, nullptr, false);
        zt::setConfigFileChooserForTest([&](QWidget *, const QString &, const QString &, const QString &) {
            return folders.outside + QStringLiteral("/dalsi.png");
        });
        dialog.form()->btnNextAdd->click();
        dialog.form()->btnBoxBgAdd[3]->click();
        dialog.form()->btnBgAdd->click();
        zt::setConfigFileChooserForTest(nullptr);
        const QString stored = dialog.form()->btnNext->text();
        QVERIFY(QFileInfo::exists(zt::gameFolderFilePath(folders.game, stored)));
        QCOMPARE(dialog.form()->boxBg[3]->text(), stored);
        // A chosen file that is no picture is not taken: the former entry stays.
        writeFile(folders.outside + QStringLiteral("/rozbity.png"), "no picture");
        zt::setConfigFileChooserForTest([&](QWidget *, const QString &, const QString &, const QString &) {
            return folders.outside + QStringLiteral("/rozbity.png");
        });
        dialog.form()->btnNextAdd->click();
        zt::setConfigFileChooserForTest(nullptr);
        QCOMPARE(dialog.form()->btnNext->text(), stored);
        QVERIFY(dialog.configXml().contains(QStringLiteral("<continue src=\"") + stored));
        QVERIFY(dialog.configXml().contains(QStringLiteral("background=\"") + stored + QStringLiteral("\" />\n</graphics>")));
        dialog.form()->btnNextReset->click();
        dialog.form()->btnBoxBgReset[3]->click();
        dialog.form()->btnBgReset->click();
        QVERIFY(dialog.form()->btnNext->text().isEmpty());
        QVERIFY(dialog.form()->boxBg[3]->text().isEmpty());
        QVERIFY(dialog.form()->bg->text().isEmpty());
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<continue")));
        QVERIFY(dialog.configXml().contains(QStringLiteral("background_color=\"#ffffffff\"")));
    }

    // The form's first state.
    void freshForm()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("form"))), nullptr, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor poslouchej"));
        QCOMPARE(dialog.form()->tabWidget->currentIndex(), 1);
        QCOMPARE(dialog.form()->tabWidget->tabText(1), QStringLiteral("Grafika"));
        QVERIFY(dialog.form()->rbSelect->isChecked());
        QCOMPARE(dialog.form()->sbMinAnswers->minimum(), 2);
        QCOMPARE(dialog.form()->sbMinAnswers->maximum(), 4);
        QCOMPARE(dialog.form()->font->currentText(), QStringLiteral("Arial"));
        QCOMPARE(comboItems(dialog.form()->cbIconAlign), (QStringList{"Nahoře", "Dole", "Vlevo", "Vpravo"}));
        QCOMPARE(dialog.form()->tableView->columnWidth(3), 96);
        for (QPushButton *reset : {dialog.form()->btnBgReset, dialog.form()->btnIconReset[0]}) {
            QVERIFY(reset->text().isEmpty());
            QVERIFY(!reset->icon().isNull());
        }
        // Every slot named after an object finds it, and F1 opens the page.
        configfiles::slotsFindTheirObjects(dialog);
        QCOMPARE(configfiles::helpPagesOnF1(dialog), QStringList{QStringLiteral("pages/insgame5cfg.html")});
    }

    // The forms' texts are looked up under the forms' own names.
    void formTextsInTheirContexts()
    {
        Game5ContextTranslator configurator("Game5Dialog");
        Game5ContextTranslator editor("Game5DialogEdit");
        QCoreApplication::installTranslator(&configurator);
        QCoreApplication::installTranslator(&editor);
        {
            Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("contexts"))), nullptr, false);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("[Game5Dialog] Konfigurátor poslouchej"));
            QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("[Game5Dialog] Hra"));
            QCOMPARE(dialog.form()->btnAdd->text(), QStringLiteral("[Game5Dialog] Přidat"));
            Game5DialogEdit level(Game5DialogLevel(), QDir(TestEnv::freshDir(QStringLiteral("contexts"))), nullptr);
            QCOMPARE(level.windowTitle(), QStringLiteral("[Game5DialogEdit] Editace úrovně"));
            QCOMPARE(level.form()->rbRandom->text(), QStringLiteral("[Game5DialogEdit] Náhodně"));
        }
        QCoreApplication::removeTranslator(&editor);
        QCoreApplication::removeTranslator(&configurator);
    }

    // Return presses the focused push button, in the configurator as in the
    // level editor: "Přidat" opens a level, "Zrušit" leaves the level; in a
    // field of the level editor it is "OK".
    void returnPressesTheFocusedButton()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("keys"))), nullptr, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        dialog.form()->btnAdd->setFocus();
        bool editorOpened = false;
        bool cancelledByReturn = false;
        {
            ModalAnswerer answer([&](QWidget *modal) {
                auto *editor = qobject_cast<Game5DialogEdit *>(modal);
                if (!editor)
                    return;
                editorOpened = true;
                editor->form()->btnCancel->setFocus();
                QTest::keyClick(editor->form()->btnCancel, Qt::Key_Return);
                cancelledByReturn = editor->result() == QDialog::Rejected && !editor->isVisible();
                if (editor->isVisible())
                    editor->reject();
            });
            QTest::keyClick(dialog.form()->btnAdd, Qt::Key_Return);
        }
        QVERIFY(editorOpened);
        QVERIFY(cancelledByReturn);
        QVERIFY(dialog.levels().isEmpty());
        // Return in a card's field is "OK": the level typed is kept.
        {
            ModalAnswerer answer([](QWidget *modal) {
                auto *editor = qobject_cast<Game5DialogEdit *>(modal);
                if (!editor)
                    return;
                QLineEdit *source = editor->rows().at(0).source;
                source->setFocus();
                QTest::keyClicks(source, QStringLiteral("Pes"));
                QTest::keyClick(source, Qt::Key_Return);
                if (editor->isVisible())
                    editor->reject();
            });
            dialog.form()->btnAdd->click();
        }
        QCOMPARE(dialog.levels().size(), 1);
        QCOMPARE(dialog.levels().at(0).cards.size(), 1);
        QCOMPARE(dialog.levels().at(0).cards.at(0).source, QStringLiteral("Pes"));
    }
};

ZT_TEST_MAIN(TestGame5Dialog)
#include "tst_game5dialog.moc"
