// Every exercise and game configurator, opened as "Upravit cvičení..." and the
// game's properties open them: each offers "Zrušit" beside its OK but the
// caterpillar's, the numbers game's and those whose own forms end in "Náhled" and OK (containers,
// crossword, uncover picture, secret-word quiz, number line, animated fill-in,
// hangman), which are
// left with Escape or their close button; the caterpillar, listening and counting ones open on "Grafika", and
// left without OK each closes rejected without touching the exercise folder.

#include "common/paths/documentpaths.h"
#include "games/assembling/game7dialog.h"
#include "games/bingo/game8dialog.h"
#include "games/car/game3dialog.h"
#include "games/cards/game11dialog.h"
#include "games/caterpillar/game1dialog.h"
#include "games/fillin/game6dialog.h"
#include "games/listening/game5dialog.h"
#include "games/markwords/game10dialog.h"
#include "games/numbers/game9dialog.h"
#include "games/reading/game4dialog.h"
#include "games/search/game2dialog.h"
#include "support/testenv.h"
#include "templates/edit/webexerciseedit.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

using ConfiguratorsMake = QDialog *(*)(const QDir &folder);

template <typename Dialog>
QDialog *configuratorsGame(const QDir &folder)
{
    return new Dialog(folder, nullptr);
}

// Every file below the folder with its size: what "unchanged" means here.
QStringList configuratorsListing(const QString &folder)
{
    QStringList listing;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing << it.filePath() + QLatin1Char('=') + QString::number(it.fileInfo().size());
    }
    listing.sort();
    return listing;
}

} // namespace

Q_DECLARE_METATYPE(ConfiguratorsMake)

class TestConfigurators : public QObject {
    Q_OBJECT

private slots:
    void cancelAndOpeningTab_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<ConfiguratorsMake>("make");
        // The tab the configurator opens on, where it matters.
        QTest::addColumn<QString>("openingTab");
        const struct {
            const char *page;
            const char *tab;
        } templates[] = {
            {"tmpl2.html", ""},   {"tmpl7.html", ""},   {"tmpl8.html", ""},   {"tmpl10.html", ""},
            {"tmpl11.html", ""},  {"tmpl24.html", ""},  {"tmpl12.html", ""},  {"tmpl13.html", ""},
            {"tmpl14.html", ""},  {"tmpl15.html", ""},  {"tmpl17.html", ""},  {"tmpl19.html", ""},
            {"tmpl20.html", ""},  {"tmpl21.html", "Grafika"}, {"tmpl22.html", ""}, {"tmpl23.html", ""},
        };
        for (const auto &t : templates)
            QTest::newRow(t.page) << QString::fromLatin1(t.page) << ConfiguratorsMake(nullptr)
                                  << QString::fromUtf8(t.tab);
        QTest::newRow("caterpillar") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game1Dialog>)
                                     << QStringLiteral("Grafika");
        QTest::newRow("search") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game2Dialog>) << QString();
        QTest::newRow("car") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game3Dialog>) << QString();
        QTest::newRow("reading") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game4Dialog>) << QString();
        QTest::newRow("listening") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game5Dialog>)
                                   << QStringLiteral("Grafika");
        QTest::newRow("fill-in") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game6Dialog>) << QString();
        QTest::newRow("assembling") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game7Dialog>)
                                    << QString();
        QTest::newRow("bingo") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game8Dialog>) << QString();
        QTest::newRow("numbers") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game9Dialog>) << QString();
        QTest::newRow("mark words") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game10Dialog>)
                                    << QString();
        QTest::newRow("cards") << QString() << ConfiguratorsMake(configuratorsGame<zt::Game11Dialog>) << QString();
    }

    void cancelAndOpeningTab()
    {
        QFETCH(QString, page);
        QFETCH(ConfiguratorsMake, make);
        QFETCH(QString, openingTab);
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        const QString relative = QStringLiteral("swf/user_swf/exc0001");
        const QDir folder(document + QLatin1Char('/') + relative);
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // Whatever a configurator asks about an empty folder is answered "no".
        ModalAnswerer answerer([](QWidget *modal) { QMetaObject::invokeMethod(modal, "reject"); });
        answerer.setRepeat(true);
        std::unique_ptr<QDialog> dialog(
            make ? make(folder)
                 : zt::TemplateExerciseEditor::configuratorFor(page, false, relative, nullptr));
        QVERIFY(dialog);
        const QStringList before = configuratorsListing(document);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        QPushButton *cancel = nullptr;
        QPushButton *ok = nullptr;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (!button->isVisible() || button->window() != dialog.get())
                continue;
            if (button->text() == QStringLiteral("Zrušit"))
                cancel = button;
            else if (button->text().compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0
                     || button->text() == QStringLiteral("Uložit"))
                ok = button;
        }
        QStringList shown;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            shown << button->objectName() + QLatin1Char('=') + button->text();
        QVERIFY2(ok, qPrintable(shown.join(QLatin1Char(' '))));
        // The caterpillar's row below the tabs, the numbers game's column, the
        // bingo's lone "Ok" and the button rows of these templates hold no
        // "Zrušit".
        const QByteArray tag(QTest::currentDataTag());
        static const QList<QByteArray> withoutCancel = {"caterpillar", "numbers",     "bingo",       "tmpl8.html",
                                                        "tmpl10.html", "tmpl12.html", "tmpl13.html", "tmpl14.html",
                                                        "tmpl15.html", "tmpl17.html", "tmpl19.html"};
        const bool offersCancel = !withoutCancel.contains(tag);
        QVERIFY2(bool(cancel) == offersCancel, offersCancel ? "no Zrušit" : "a Zrušit");
        // Where the table names it, the outer tab widget opens on that tab.
        for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
            if (openingTab.isEmpty())
                break;
            bool nested = false;
            for (QWidget *above = tabs->parentWidget(); above && above != dialog.get(); above = above->parentWidget())
                nested = nested || qobject_cast<QTabWidget *>(above);
            if (!tabs->isVisible() || nested || tabs->count() < 2)
                continue;
            QCOMPARE(tabs->tabText(tabs->currentIndex()), openingTab);
            break;
        }

        if (cancel)
            cancel->click();
        else
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(configuratorsListing(document), before);
    }
};

QTEST_MAIN(TestConfigurators)
#include "tst_configurators.moc"
