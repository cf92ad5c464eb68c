// The chapter name that follows the pages: in the navigation panel on every
// page and after a rename, and in tablet mode the docked label above the
// panel with its flags, size, place, cut text, translucent background and
// press, made and deleted by the rules of the mode, the option, the chapters
// and the page category.

#include "config/prefs.h"
#include "dialogs/lists/showchaplist.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/dockedchaplabel.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolBar>
#include <memory>

using zt::DockedChapLabel;
using zt::test::TestEnv;

class TestChapterLabel : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Four pages: "Rostliny" from the first, "Živočichové" from the third,
    // the fourth of category 3; or without chapters.
    void openDocument(bool chapters)
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kapitoly"));
        const QString path = folder + QStringLiteral("/kapitoly.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kapitoly"), QSize(800, 600), 4);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("chapterfixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("update pages set cat_id = 3 where ord = 4")));
            if (chapters) {
                QVERIFY(q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                              "page_id) values(1, NULL, 'root', 1, 0, NULL)")));
                QVERIFY2(q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                               "page_id) values(2, 1, 'Rostliny', 1, 0, (select id from pages "
                                               "where ord = 1))")),
                         qPrintable(q.lastError().text()));
                QVERIFY(q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                              "page_id) values(3, 1, 'Živočichové', 1, 0, (select id from pages "
                                              "where ord = 3))")));
            }
            q.clear();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("chapterfixture"));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
    }

    QString panelText() const
    {
        auto *label = zt::test::form(window.get())->navigPanel->findChild<zt::QLabelDotDotDot *>(
            QStringLiteral("chapterLabel"));
        return label ? label->fullText() : QStringLiteral("?");
    }

    void gotoOrd(int ord)
    {
        zt::ScrivoFile *document = zt::currentDocument();
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(ord)));
    }

    void startWindow(bool tablet, bool option)
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        zt::prefs().setFlag(zt::PrefShowDockedChapLabel, option);
        window = zt::test::makeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init() { zt::resetStartValuesForTest(); }

    void cleanup()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        zt::prefs().setFlag(zt::PrefShowDockedChapLabel, false);
    }

    // Every page names its chapter; a rename shows at once.
    void panelFollowsThePages()
    {
        startWindow(false, false);
        openDocument(true);
        QCOMPARE(panelText(), QStringLiteral("&nbsp;Rostliny"));
        gotoOrd(2);
        QCOMPARE(panelText(), QStringLiteral("&nbsp;Rostliny"));
        gotoOrd(3);
        QCOMPARE(panelText(), QStringLiteral("&nbsp;Živočichové"));
        zt::currentDocument()->setChapterDesc(3, QStringLiteral("Houby"));
        QCOMPARE(panelText(), QStringLiteral("&nbsp;Houby"));
        // Outside tablet mode no label floats.
        QVERIFY(!zt::test::dockedChapLabel(window.get()));
    }

    // The docked label: window flags, size, text, its place over the docked
    // bar (never left of the page view) and over the floating bar as it
    // moves, the cut of a long name, the translucent fill and the press.
    void dockedLabel()
    {
        startWindow(true, true);
        openDocument(true);
        DockedChapLabel *label = zt::test::dockedChapLabel(window.get());
        QVERIFY(label);
        QCOMPARE(label->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                 Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        QVERIFY(label->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(label->minimumSize(), QSize(427, 24));
        QCOMPARE(label->maximumSize(), QSize(427, 24));
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->fullText(), QStringLiteral("&nbsp;&nbsp;Rostliny"));
        QVERIFY(label->isVisible());

        QToolBar *bar = zt::test::form(window.get())->navigPanel;
        label->updatePos();
        const QPoint barTop = bar->mapToGlobal(QPoint(0, 0));
        const int viewLeft = zt::test::panels(window.get()).view()->mapToGlobal(QPoint(0, 0)).x();
        QCOMPARE(label->pos().y(), barTop.y() - 24);
        QCOMPARE(label->pos().x(), qMax(barTop.x(), viewLeft));
        QVERIFY(label->pos().x() >= viewLeft);

        // Floating, it sits right above the bar and follows it.
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar->move(40, 300);
        bar->show();
        QVERIFY(bar->isFloating());
        QTRY_COMPARE(label->pos(), QPoint(40, 300 - 24));
        bar->move(70, 350);
        QTRY_COMPARE(label->pos(), QPoint(70, 350 - 24));

        // A long name is cut.
        zt::currentDocument()->setChapterDesc(2, QString(80, QLatin1Char('W')));
        QVERIFY2(label->text().contains(QStringLiteral("WWW...</p>")), qPrintable(label->text()));
        QCOMPARE(label->fullText(), QStringLiteral("&nbsp;&nbsp;") + QString(80, QLatin1Char('W')));

        // The white fill of alpha 192 lets the page through; the text is black.
        zt::currentDocument()->setChapterDesc(2, QStringLiteral("R"));
        QImage picture(label->size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        label->render(&picture);
        QCOMPARE(QColor::fromRgba(picture.pixel(label->width() - 3, 12)), QColor(255, 255, 255, 192));
        bool blackText = false;
        for (int x = 0; x < 60 && !blackText; ++x)
            for (int y = 0; y < 24 && !blackText; ++y)
                blackText = qAlpha(picture.pixel(x, y)) == 255 && qGray(picture.pixel(x, y)) < 60;
        QVERIFY(blackText);

        // A press reaches the panel's chapter-list command, which first
        // leaves slide-show mode and, in tablet mode, shows the list modally.
        zt::test::panels(window.get()).navigPanel()->enterSlideShowMode();
        auto *leave =
            zt::test::form(window.get())->navigPanel->findChild<QPushButton *>(QStringLiteral("closeSlideShowBtn"));
        QVERIFY(leave && !leave->isHidden());
        bool shown = false;
        zt::test::ModalAnswerer closeList([&](QWidget *modal) {
            shown = modal->findChild<zt::ShowChapList *>() != nullptr;
            QMetaObject::invokeMethod(modal, "reject");
        });
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(leave->isHidden());
        QVERIFY(shown);

        // Hidden while the panels are hidden and while the window is inactive.
        zt::test::panels(window.get()).setPanelsShown(false);
        QVERIFY(!label->isVisible());
        zt::test::panels(window.get()).setPanelsShown(true);
        QVERIFY(label->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window.get(), &deactivate);
        QVERIFY(!label->isVisible());
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activate);
        QVERIFY(label->isVisible());

        // Not on a page of category 3; back again on the next page of a chapter.
        gotoOrd(4);
        QVERIFY(!zt::test::dockedChapLabel(window.get()));
        gotoOrd(3);
        QVERIFY(zt::test::dockedChapLabel(window.get()));
        QCOMPARE(zt::test::dockedChapLabel(window.get())->fullText(), QStringLiteral("&nbsp;&nbsp;Živočichové"));

        // Deleted at quit.
        QPointer<DockedChapLabel> last = zt::test::dockedChapLabel(window.get());
        zt::test::ModalAnswerer dontSave(zt::test::clickButton(QMessageBox::No));
        dontSave.setRepeat(true);
        QVERIFY(zt::test::quitApplication(window.get(), 1));
        QVERIFY(!last);
    }

    // Made only in tablet mode, with the option, for documents with chapters.
    void whenTheLabelExists_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("chapters");
        QTest::addColumn<bool>("made");
        QTest::newRow("all") << true << true << true << true;
        QTest::newRow("not tablet") << false << true << true << false;
        QTest::newRow("option off") << true << false << true << false;
        QTest::newRow("no chapters") << true << true << false << false;
    }

    void whenTheLabelExists()
    {
        QFETCH(bool, tablet);
        QFETCH(bool, option);
        QFETCH(bool, chapters);
        QFETCH(bool, made);
        startWindow(tablet, option);
        openDocument(chapters);
        QCOMPARE(zt::test::dockedChapLabel(window.get()) != nullptr, made);
        // The option switched off: the panels' pass deletes it.
        zt::prefs().setFlag(zt::PrefShowDockedChapLabel, false);
        zt::test::applyPanelVisibility(window.get());
        QVERIFY(!zt::test::dockedChapLabel(window.get()));
    }
};

ZT_TEST_MAIN(TestChapterLabel)
#include "tst_chapterlabel.moc"
