// The reading game's configurator at work: pictures put into the text at the
// cursor, the settings dialog's times and transparency, the fonts and the
// header button, and the forms of both dialogs.

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "games/config/gamefolderfile.h"
#include "games/reading/game4dialog.h"
#include "games/reading/game4dialogsettings.h"
#include "templates/header/gameheaderdialog.h"
#include "support/testenv.h"
#include "gamefolders.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>

using zt::Game4Dialog;

using zt::test::ModalAnswerer;

using gamefolders::GameFolders;
using gamefolders::chooseFiles;
using gamefolders::writePicture;

namespace {

// Runs the settings dialog from the configurator with the answer given.
void runSettings(Game4Dialog &dialog, const std::function<void(Game4DialogSettings *)> &answer)
{
    // The answerer is made before the click, because the dialog is answered while click() is still
    // running and the count is compared right after it.
    ModalAnswerer settings([&answer](QWidget *modal) {
        // Inside the lambda this name hides the configurator's. QVERIFY leaves only the lambda
        // here, so a modal of another type fails the test without the answer being called on null.
        auto *dialog = qobject_cast<Game4DialogSettings *>(modal);
        QVERIFY(dialog);
        answer(dialog);
    });
    dialog.form()->btnSettings->click();
    // Without this count a click that opened nothing would pass, since the checks inside the
    // answer would not have run.
    QCOMPARE(settings.answered(), 1);
}

// Gives seconds as the boxes hold them, speed 1 first, while the configurator's own speed() gives
// milliseconds.
QList<double> shownSeconds(Game4DialogSettings *settings)
{
    QList<double> seconds;
    for (QDoubleSpinBox *box : settings->form()->sbSpeed)
        seconds << box->value();
    return seconds;
}

} // namespace

// The tests share no members; each builds its own dialog. The font runner and the help handler are
// global, so the test that sets one also takes it away again.
class TestGame4Dialog : public QObject {
    Q_OBJECT

private slots:
    // "\image " and the taken picture's path go in at the cursor, in the
    // middle of a word too; the path leads the resolver to the copy in the game
    // folder. A cancelled choice and a file that is no picture insert nothing.
    void pictureAtTheCursor()
    {
        GameFolders folders;
        writePicture(folders.outside + QStringLiteral("/kocka.png"), 30, 20);
        // The name ends like a picture's but the content is plain text, so the ending alone must
        // not be enough for the file to be taken.
        QFile broken(folders.outside + QStringLiteral("/broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
        broken.close();
        Game4Dialog dialog(folders.game, nullptr, false);
        QPlainTextEdit *text = dialog.form()->text;
        text->setPlainText(QStringLiteral("Máme\nkočku"));
        QTextCursor cursor = text->textCursor();
        // Four letters, the line break and "ko" make 7, so the cursor stands between "ko" and
        // "čku".
        cursor.setPosition(7);
        text->setTextCursor(cursor);
        {
            ModalAnswerer choosing(chooseFiles(folders.outside, {"kocka.png"}));
            choosing.setRepeat(true);
            dialog.form()->btnImage->click();
        }
        const QString shown = text->toPlainText();
        QVERIFY2(shown.startsWith(QStringLiteral("Máme\nko\\image ")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("čku")), qPrintable(shown));
        // "Máme", the line break and "ko" are 7 characters and "\image " is another 7, so the path
        // starts at 14; the 3 taken off the end are "čku".
        const QString stored = shown.mid(14, shown.size() - 14 - 3);
        QVERIFY(!stored.isEmpty());
        // The text holds a bare name without a folder, and the resolver joins it to the game
        // folder.
        QVERIFY(!stored.contains(QLatin1Char('/')));
        const QString resolved = zt::gameFolderFilePath(folders.game, stored);
        QCOMPARE(QFileInfo(resolved).absoluteDir(), QDir(folders.game.absolutePath()));
        QVERIFY(QFileInfo::exists(resolved));
        // The folder remembered is the one the picture was chosen from, not the game folder that
        // holds the copy.
        QCOMPARE(zt::lastImageFolder(), folders.outside);
        // The cursor ends right behind the path and before "čku", so typing goes on from there.
        QCOMPARE(text->textCursor().position(), 14 + stored.size());
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            dialog.form()->btnImage->click();
        }
        {
            ModalAnswerer choosing(chooseFiles(folders.outside, {"broken.png"}));
            choosing.setRepeat(true);
            dialog.form()->btnImage->click();
        }
        // Both failed tries are measured against the text after the one good insert, so not even a
        // lone "\image " may be left behind.
        QCOMPARE(text->toPlainText(), shown);
    }

    // The per cent of transparency and the opacity the file keeps.
    void transparency_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("alpha");
        // The opacity falls as the per cent rises: 25 % leaves 75 % of 255, which is 191.25 and
        // kept as 191; 50 % leaves 127.5, kept as 128.
        QTest::newRow("0 % is opaque") << 0 << 255;
        QTest::newRow("50 %") << 50 << 128;
        QTest::newRow("100 % is clear") << 100 << 0;
        QTest::newRow("25 %") << 25 << 191;
    }
    void transparency()
    {
        QFETCH(int, percent);
        QFETCH(int, alpha);
        Game4DialogSettings settings;
        settings.form()->sbAlpha->setValue(percent);
        QCOMPARE(settings.alpha(), alpha);
        // The way back has to round too: 128 of 255 is 49.8 % transparent and must show as 50, or
        // the value would drift when the dialog is opened and accepted again.
        settings.setAlpha(alpha);
        QCOMPARE(settings.form()->sbAlpha->value(), percent);
    }

    // The settings of a new game; OK takes the times and the transparency
    // into the file, Cancel keeps the values before.
    void settings()
    {
        GameFolders folders;
        Game4Dialog dialog(folders.game, nullptr, false);
        runSettings(dialog, [](Game4DialogSettings *settings) {
            // The parentheses keep the commas in the braces from splitting the macro's arguments.
            QCOMPARE(shownSeconds(settings), (QList<double>{6.0, 4.0, 2.6, 1.5, 0.5}));
            QCOMPARE(settings->form()->sbAlpha->value(), 0);
            // The expected text is built with QLocale because the decimal sign depends on the
            // user's locale.
            QCOMPARE(settings->form()->sbSpeed[2]->text(), QLocale().toString(2.6, 'f', 1) + QLatin1Char('s'));
            // Two of the five times change, so the taken 1000 and 300 can be told from the
            // untouched 4000, 1500 and 500 afterwards.
            settings->form()->sbSpeed[0]->setValue(1.0);
            settings->form()->sbSpeed[2]->setValue(0.3);
            settings->form()->sbAlpha->setValue(50);
            settings->form()->btnOk->click();
        });
        // speed() counts from 1 and the boxes from 0: the 0.3 s put into box 2 comes back as
        // speed(3), 300 ms.
        QCOMPARE(dialog.speed(1), 1000);
        QCOMPARE(dialog.speed(3), 300);
        QCOMPARE(dialog.alpha(), 128);
        // Compared as one piece of text, so the order of the attributes counts as well as their
        // values.
        QVERIFY(dialog.configXml().contains(
            QStringLiteral("speed1=\"1000\" speed2=\"4000\" speed3=\"300\" speed4=\"1500\" speed5=\"500\" alpha=\"128\"")));
        // A second run has to open with what OK took in the first, not with the values of a new
        // game.
        runSettings(dialog, [](Game4DialogSettings *settings) {
            QCOMPARE(shownSeconds(settings), (QList<double>{1.0, 4.0, 0.3, 1.5, 0.5}));
            QCOMPARE(settings->form()->sbAlpha->value(), 50);
            settings->form()->sbSpeed[1]->setValue(9.9);
            settings->form()->sbAlpha->setValue(100);
            settings->form()->btnCancel->click();
        });
        // 9.9 s and 100 % stood in the boxes when Cancel was pressed; neither may reach the
        // configurator.
        QCOMPARE(dialog.speed(2), 4000);
        QCOMPARE(dialog.alpha(), 128);
    }

    // The forms: names, texts, ranges and the icon-only settings button.
    void forms()
    {
        GameFolders folders;
        Game4Dialog dialog(folders.game, nullptr, false);
        QCOMPARE(dialog.objectName(), QStringLiteral("Game4Dialog"));
        QCOMPARE(dialog.size(), QSize(400, 300));
        const auto *ui = dialog.form();
        QCOMPARE(ui->btnOk->text(), QStringLiteral("Ok"));
        QCOMPARE(ui->btnSettings->text(), QString());
        QVERIFY(!ui->btnSettings->icon().isNull());
        QCOMPARE(ui->btnSettings->maximumSize(), QSize(26, 26));
        QCOMPARE(ui->btnHeaderFont->text(), QStringLiteral("Písmo v menu"));
        QVERIFY(!ui->cbShowHeader->isChecked());
        QVERIFY(!ui->cbShuffle->isChecked());
        QCOMPARE(ui->cbShuffle->text(), QStringLiteral("Náhodně"));
        Game4DialogSettings settings;
        QCOMPARE(settings.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(settings.size(), QSize(371, 277));
        const auto *s = settings.form();
        QCOMPARE(s->lbAlpha->text(), QStringLiteral("Průhlednost zakrytí:"));
        QCOMPARE(s->sbAlpha->text(), QStringLiteral("0%"));
        // A value past the end is cut to the limit of 100, so the opacity worked out from it can't
        // fall below 0.
        s->sbAlpha->setValue(150);
        QCOMPARE(s->sbAlpha->value(), 100);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(s->sbSpeed[i]->objectName(), QStringLiteral("sbSpeed%1").arg(i + 1));
            QCOMPARE(s->lbSpeed[i]->text(), QStringLiteral("Rychlost %1:").arg(i + 1));
            QCOMPARE(s->sbSpeed[i]->decimals(), 1);
            QCOMPARE(s->sbSpeed[i]->minimum(), 0.0);
            QCOMPARE(s->sbSpeed[i]->maximum(), 100.0);
        }
        // Seconds with one decimal in the user's own notation.
        settings.setSpeeds(6000, 2500, 0, 100, 15000);
        // The times go in as milliseconds: 6000 shows as 6.0 with its zero kept, 2500 as 2.5.
        QCOMPARE(s->sbSpeed[0]->text(), QLocale().toString(6.0, 'f', 1) + QLatin1Char('s'));
        QCOMPARE(s->sbSpeed[1]->text(), QLocale().toString(2.5, 'f', 1) + QLatin1Char('s'));
        QCOMPARE(s->label->text(), QStringLiteral("Čas zakrytí celé stránky. Kratší slova se zakryjí rychleji."));
        // F1 opens the configurator's help page.
        QStringList pages;
        // The handler writes into the local list by reference, so it must be gone before the list
        // is. It is put back ahead of the comparison, since a failed QCOMPARE returns at once.
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        zt::setHelpPageHandler(zt::HelpPageHandler());
        QCOMPARE(pages, QStringList{QStringLiteral("pages/insgame4cfg.html")});
    }

    // "Písmo" keeps only the family and a cancelled choice keeps the font;
    // "Písmo v menu" keeps the whole font; "Záhlaví" checks the header.
    void fontsAndHeader()
    {
        GameFolders folders;
        Game4Dialog dialog(folders.game, nullptr, false);
        QString family = QStringLiteral("DejaVu Serif");
        bool accept = true;
        // Stands in for the font dialog. It reads accept and family by reference, so changing them
        // between clicks changes the next answer. It returns the changed font even when cancelled,
        // which leaves the caller to heed ok.
        zt::setFontDialogRunner([&](bool *ok, const QFont &initial, QWidget *, const QString &, bool, bool, bool,
                                    bool) {
            *ok = accept;
            QFont font = initial;
            font.setFamily(family);
            font.setPointSize(20);
            return font;
        });
        dialog.form()->btnWordFont->click();
        QCOMPARE(dialog.wordFont(), QStringLiteral("DejaVu Serif"));
        accept = false;
        family = QStringLiteral("Liberation Sans");
        dialog.form()->btnWordFont->click();
        // The runner did hand back "Liberation Sans" this time, but with ok false, so the earlier
        // family has to stay.
        QCOMPARE(dialog.wordFont(), QStringLiteral("DejaVu Serif"));
        accept = true;
        dialog.form()->btnHeaderFont->click();
        QCOMPARE(dialog.headerFont().family(), QStringLiteral("Liberation Sans"));
        // The runner refers to this function's locals and must not outlive them.
        zt::setFontDialogRunner(nullptr);
        QVERIFY(dialog.configXml().contains(QStringLiteral("font=\"DejaVu Serif\" header_font=\"Liberation Sans\"")));
        ModalAnswerer header([&dialog](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(dialog.headerDialog()));
            qobject_cast<QDialog *>(modal)->reject();
        });
        dialog.form()->btnHeader->click();
        QCOMPARE(header.answered(), 1);
        // The header is switched on although its dialog was rejected: pressing the button is
        // enough to check the box and to write the header into the file.
        QVERIFY(dialog.form()->cbShowHeader->isChecked());
        QVERIFY(dialog.configXml().contains(QStringLiteral("<header-widget")));
    }
};

// The moc output is included below because the class with Q_OBJECT stands in a source file, not in
// a header.
ZT_TEST_MAIN(TestGame4Dialog)
#include "tst_game4dialog.moc"
