// The word-assembling game's configurator at work: a new game's form, the
// level tabs (labels that follow the answer, closing, moving), the picture
// tag put into the field worked in last, the advanced settings, the shared
// size, and OK when the file cannot be written.

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "games/assembling/game7dialog.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"
#include "game7fixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

using zt::Game7Dialog;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

class TestGame7Dialog : public QObject {
    Q_OBJECT

    std::unique_ptr<game7fixture::Document> m_document;

    QDir gameFolder() { return m_document->gameFolder(); }

private slots:
    void initTestCase() { m_document.reset(new game7fixture::Document); }
    void cleanupTestCase() { m_document.reset(); }

    void newGame()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry Skládání slov"));
        QCOMPARE(dialog.form()->tabWidget->count(), 1);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
        QVERIFY(dialog.form()->tabWidget->tabsClosable());
        QCOMPARE(dialog.form()->tabWidget->tabPosition(), QTabWidget::South);
        QVERIFY(dialog.form()->rbLeft->isChecked());
        QVERIFY(dialog.form()->rb_layoutOrig->isChecked());
        QCOMPARE(dialog.form()->sbFontSize->value(), 80.0);
        QCOMPARE(dialog.form()->sbImageHeight->value(), 25.0);
        // No shuffling at first.
        QVERIFY(!dialog.form()->cbShuffleCards->isChecked());
        QVERIFY(!dialog.form()->cbShuffleLevels->isChecked());
        QVERIFY(!dialog.form()->cbShuffleLevelsKeepFirst->isChecked());
        QVERIFY(dialog.configXml().contains(QStringLiteral(" shuffle=\"false\"")));
        QVERIFY(dialog.form()->gbAdvanced->isHidden());
        QVERIFY(!dialog.lastFieldWasCorrect());
        QVERIFY(dialog.form()->btnOk->isDefault());
        auto *corner = qobject_cast<QToolButton *>(dialog.form()->tabWidget->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(corner);
        QCOMPARE(corner->text(), QStringLiteral("+"));
        QCOMPARE(corner->toolTip(), QString());
        // The radio buttons of the direction exclude each other through
        // their group, those of the alignment as siblings.
        dialog.form()->rbRight->setChecked(true);
        QVERIFY(!dialog.form()->rbLeft->isChecked());
        dialog.form()->rb_layoutVert->setChecked(true);
        QVERIFY(!dialog.form()->rb_layoutOrig->isChecked());
        // Every slot named by the form reaches its widget; F1 opens the page.
        configfiles::verifySlotsAndHelp(&dialog, QStringLiteral("pages/insgame7cfg.html"));
    }

    // Typing the answer labels its tab; closing the second of three tabs
    // numbers the rest; the third dragged first is written first.
    void tabs()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        QLineEdit *answer = dialog.level(0)->correctEdit;
        QStringList labels;
        for (const QChar c : QStringLiteral("ko;čka")) {
            answer->insert(QString(c));
            labels << dialog.form()->tabWidget->tabText(0);
        }
        QCOMPARE(labels, (QStringList{"k", "ko", "ko", "koč", "kočk", "kočka"}));

        dialog.tabAdd();
        dialog.tabAdd();
        dialog.level(1)->correctEdit->setText(QStringLiteral("b"));
        dialog.level(2)->correctEdit->setText(QStringLiteral("c"));
        QPointer<QWidget> secondPage = dialog.form()->tabWidget->widget(1);
        dialog.tabClose(1);
        QVERIFY2(secondPage.isNull(), "the removed level's page was left behind");
        QCOMPARE(dialog.levelCount(), 2);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
        QCOMPARE(dialog.form()->tabWidget->tabText(1), QStringLiteral("2"));

        dialog.tabAdd();
        dialog.level(2)->correctEdit->setText(QStringLiteral("third"));
        dialog.form()->tabWidget->tabBar()->moveTab(2, 0);
        QCOMPARE(dialog.level(0)->correctEdit->text(), QStringLiteral("third"));
        const QString text = dialog.configXml();
        const int third = text.indexOf(QStringLiteral("src=\"third\""));
        const int first = text.indexOf(QStringLiteral("src=\"ko\""));
        QVERIFY(third > 0 && first > third);

        // Every level closed: a file without levels.
        while (dialog.levelCount() > 0)
            dialog.tabClose(0);
        QVERIFY(dialog.configXml().endsWith(QStringLiteral("</graphics>\n\n</game>")));
        dialog.tabClose(0);
        QCOMPARE(dialog.form()->tabWidget->count(), 0);

        // The "+" adds its new level behind the one shown: the level in
        // front and the focus stay.
        dialog.tabAdd();
        dialog.tabAdd();
        dialog.form()->tabWidget->setCurrentIndex(0);
        dialog.show();
        dialog.level(0)->correctEdit->setFocus();
        auto *plus = dialog.findChild<QToolButton *>(QStringLiteral("btnTabAdd"));
        QVERIFY(plus);
        plus->click();
        QCOMPARE(dialog.levelCount(), 3);
        QCOMPARE(dialog.form()->tabWidget->tabText(2), QStringLiteral("3"));
        QCOMPARE(dialog.form()->tabWidget->currentIndex(), 0);
        QCOMPARE(dialog.focusWidget(), dialog.level(0)->correctEdit);
    }

    // The picture's tag goes into the extra pieces until the user worked in
    // the answer; a picture that was not imported gives a tag with an empty
    // path.
    void imageTag()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        const zt::Game7Level *level = dialog.level(0);
        dialog.insertImageTag(QStringLiteral("a.png"));
        QCOMPARE(level->additionalEdit->toPlainText(), QStringLiteral("<img a.png>"));
        QCOMPARE(level->correctEdit->text(), QString());
        level->correctEdit->setText(QStringLiteral("ab"));
        level->correctEdit->setCursorPosition(1);
        QVERIFY(dialog.lastFieldWasCorrect());
        dialog.insertImageTag(QStringLiteral("b.png"));
        QCOMPARE(level->correctEdit->text(), QStringLiteral("a<img b.png>b"));
        dialog.insertImageTag(QString());
        QCOMPARE(level->correctEdit->text(), QStringLiteral("a<img b.png><img >b"));
        level->additionalEdit->selectAll();
        QVERIFY(!dialog.lastFieldWasCorrect());
        dialog.tabClose(0);
        dialog.insertImageTag(QStringLiteral("c.png"));
        QCOMPARE(dialog.levelCount(), 0);
    }

    // Return on a focused button presses it; elsewhere it presses "Ok".
    void returnKey()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.form()->btnSettings->setFocus();
        QTest::keyClick(dialog.form()->btnSettings, Qt::Key_Return);
        QVERIFY(dialog.form()->gbAdvanced->isVisible());
        QVERIFY(dialog.isVisible());
        dialog.level(0)->correctEdit->setFocus();
        QTest::keyClick(dialog.level(0)->correctEdit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // From its icon (no item), a game is edited over the main window.
    void editedOverTheMainWindow()
    {
        zt::installGameItems();
        const QDir folder = gameFolder();
        writeFile(folder.filePath(QStringLiteral("game7_config.xml")),
                  "<game version=\"4\"><level><item src=\"ko\" correct=\"true\"/></level></game>");
        const zt::GameClass *game = zt::gameClassOf(folder.filePath(QStringLiteral("game7_config.xml")));
        QVERIFY(game && game->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QString answer;
        QWidget *parent = nullptr;
        zt::test::ModalAnswerer closing([&answer, &parent](QWidget *modal) {
            if (auto *dialog = qobject_cast<Game7Dialog *>(modal)) {
                answer = dialog->level(0)->correctEdit->text();
                parent = dialog->parentWidget();
                dialog->reject();
            }
        });
        QCOMPARE(game->configurator(folder.filePath(QStringLiteral("game7_config.xml")), nullptr), 0);
        QCOMPARE(answer, QStringLiteral("ko"));
        QCOMPARE(parent, &mainWindow);
    }

    void settingsAndResets()
    {
        Game7Dialog dialog(gameFolder(), nullptr);
        dialog.show();
        dialog.form()->btnSettings->click();
        QVERIFY(dialog.form()->gbAdvanced->isVisible());
        QVERIFY(dialog.form()->btnSettings->isChecked());
        dialog.form()->btnSettings->click();
        QVERIFY(dialog.form()->gbAdvanced->isHidden());
        QVERIFY(!dialog.form()->btnSettings->isChecked());
        dialog.form()->leFinalImage->setText(QStringLiteral("f.png"));
        dialog.form()->btnFinalImageReset->click();
        QVERIFY(dialog.form()->leFinalImage->text().isEmpty());
        // The header is written only while it is shown.
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<header-widget")));
        dialog.form()->cbShowHeader->setChecked(true);
        QVERIFY(dialog.configXml().contains(QStringLiteral("<header-widget")));
    }

    // The next configurator opens in the size the last one was given.
    void sharedSize()
    {
        {
            Game7Dialog dialog(gameFolder(), nullptr);
            dialog.show();
            dialog.resize(640, 520);
            QTRY_COMPARE(Game7Dialog::lastSize, QSize(640, 520));
        }
        Game7Dialog next(gameFolder(), nullptr);
        QCOMPARE(next.size(), QSize(640, 520));
    }

    // OK with a file that cannot be written: the message, and the dialog
    // stays open; once it can, OK writes and accepts.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder = gameFolder();
        QVERIFY(folder.mkdir(QStringLiteral("game7_config.xml")));
        Game7Dialog dialog(folder, nullptr);
        dialog.show();
        {
            auto answerer = boxRecorder();
            dialog.form()->btnOk->click();
            QCOMPARE(answerer->answered(), 1);
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QVERIFY(folder.rmdir(QStringLiteral("game7_config.xml")));
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(readFile(folder.filePath(QStringLiteral("game7_config.xml"))).contains("<graphics>"));
    }
};

ZT_TEST_MAIN(TestGame7Dialog)
#include "tst_game7dialog.moc"
