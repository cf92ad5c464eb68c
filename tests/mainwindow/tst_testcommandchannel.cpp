// The command file a program test appends to: each "invoke" line reaches the
// window's slot of that name once (with one int argument when it takes one),
// each "invoke-item" line the slot of a page item under a point, later lines are
// read as they arrive, "eval-pages" reads the shown web pages, and other lines change nothing. The commands that have run are counted and announced.

#include "support/smallfiles.h"
#include "support/testenv.h"

#include "mainwindow/setup/testcommandchannel.h"

#include <QDialog>
#include <QFile>
#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QTimer>
// The table of pictures.
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <ctime>

namespace {

class ChannelTarget : public QObject {
    Q_OBJECT
public:
    int saves = 0;
    int pages = 0;
public slots:
    void on_actionSave_triggered() { ++saves; }
    void turn(int page) { pages += page; }
};

class ChannelItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ChannelItem(const QRectF &rect) : m_rect(rect) {}
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    int pokes = 0;
public slots:
    void poke() { ++pokes; }

private:
    QRectF m_rect;
};

// A game widget that describes itself, with a button on it.
class DescribingGame : public QWidget {
    Q_OBJECT
public:
    DescribingGame()
    {
        auto *start = new QPushButton(QStringLiteral("&Start"), this);
        start->setGeometry(20, 10, 40, 30);
        auto *hidden = new QPushButton(QStringLiteral("Skrytá"), this);
        hidden->hide();
    }
    Q_INVOKABLE QString describe() const { return QStringLiteral("state=start head=0,0"); }
};

void testcommandchannelAppend(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(text);
}

} // namespace

class TestTestCommandChannel : public QObject {
    Q_OBJECT

private slots:
    void invokesByName()
    {
        const QString path = zt::test::TestEnv::freshDir(QStringLiteral("channel")) + QStringLiteral("/commands");
        ChannelTarget target;
        auto *channel = new zt::TestCommandChannel(&target, path);
        int announced = 0;
        QObject::connect(channel, &zt::TestCommandChannel::commandRun, &target, [&] { ++announced; });
        QTest::qWait(250);
        QCOMPARE(channel->linesRead(), 0);
        testcommandchannelAppend(path, "invoke on_actionSave_triggered\n");
        QTRY_COMPARE(target.saves, 1);
        testcommandchannelAppend(path, "invoke turn\ninvoke noSuchSlot\ndelete everything\n");
        QTRY_COMPARE(channel->linesRead(), 4);
        // A half-written line waits for its end.
        testcommandchannelAppend(path, "invoke on_actionSave_trig");
        QTest::qWait(250);
        QCOMPARE(target.saves, 1);
        testcommandchannelAppend(path, "gered\n");
        QTRY_COMPARE(target.saves, 2);
        QCOMPARE(target.pages, 0);
        // One int argument reaches a slot taking one; a word is no number.
        testcommandchannelAppend(path, "invoke turn x\ninvoke turn 3 4\ninvoke on_actionSave_triggered 1\ninvoke turn 5\n");
        QTRY_COMPARE(target.pages, 5);
        QCOMPARE(target.saves, 2);
        QTRY_COMPARE(channel->commandsRun(), 3);
        QCOMPARE(announced, 3);
    }

    // A turn of the event loop in which the window's thread works a second and
    // more counts as a stall; a second spent waiting (as on a busy machine's
    // processor) does not.
    void countsStallsOfTheThreadsOwnWork()
    {
        const QString path = zt::test::TestEnv::freshDir(QStringLiteral("stalls")) + QStringLiteral("/commands");
        ChannelTarget target;
        auto *channel = new zt::TestCommandChannel(&target, path);
        QTest::qWait(250);
        QCOMPARE(channel->eventLoopStalls(), 0);
        QThread::msleep(1300);
        QTest::qWait(250);
        QCOMPARE(channel->eventLoopStalls(), 0);
        // Busy for 1.3 s of the thread's own time, however long that takes here.
        const auto ownTime = [] {
            timespec t{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
        };
        const qint64 from = ownTime();
        volatile quint64 sum = 0;
        while (ownTime() - from < 1300)
            sum = sum + 1;
        QTest::qWait(250);
        QCOMPARE(channel->eventLoopStalls(), 1);
    }

    // "invoke-item" runs the slot of the topmost page item at the point that has
    // it; a point without such an item runs nothing.
    void invokesPageItems()
    {
        const QString path = zt::test::TestEnv::freshDir(QStringLiteral("channelitems")) + QStringLiteral("/commands");
        QWidget window;
        auto *view = new QGraphicsView(&window);
        QGraphicsScene scene;
        view->setScene(&scene);
        auto *below = new ChannelItem(QRectF(0, 0, 100, 100));
        auto *above = new ChannelItem(QRectF(50, 50, 100, 100));
        above->setZValue(1);
        auto *plain = new QGraphicsRectItem(QRectF(0, 0, 200, 200));
        plain->setZValue(2);
        scene.addItem(below);
        scene.addItem(above);
        scene.addItem(plain);
        auto *channel = new zt::TestCommandChannel(&window, path);
        testcommandchannelAppend(path, "invoke-item 60 60 poke\ninvoke-item 10 10 poke\ninvoke-item 180 180 poke\n"
                                       "invoke-item 60 60 noSuchSlot\n");
        QTRY_COMPARE(channel->linesRead(), 4);
        QTRY_COMPARE(channel->commandsRun(), 2);
        QCOMPARE(above->pokes, 1);
        QCOMPARE(below->pokes, 1);
    }

    // "locate" tells where a widget of the dialog in front or an entry of the
    // open menu lies on the screen, and "-" for a name that is not there.
    void locatesWidgetsAndEntries()
    {
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("locate"));
        const QString path = dir + QStringLiteral("/commands");
        const QString answer = dir + QStringLiteral("/where");
        ChannelTarget target;
        new zt::TestCommandChannel(&target, path);
        const auto located = [&answer] {
            QFile f(answer);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        };

        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setObjectName(QStringLiteral("butOK"));
        button->setGeometry(10, 20, 80, 30);
        // Of two widgets of one name the shown one: the hidden comes first.
        auto *hidden = new QPushButton(QStringLiteral("Vybrat"), &dialog);
        hidden->setObjectName(QStringLiteral("butPick"));
        hidden->hide();
        auto *shown = new QPushButton(QStringLiteral("Vybrat"), &dialog);
        shown->setObjectName(QStringLiteral("butPick"));
        shown->setGeometry(100, 20, 60, 30);
        QTimer::singleShot(0, [&] {
            testcommandchannelAppend(path, "locate " + answer.toUtf8() + " butPick\n");
            QTRY_VERIFY(!located().isEmpty());
            const QPoint pick = shown->mapToGlobal(QPoint(0, 0));
            QCOMPARE(located(), QStringLiteral("%1 %2 60 30").arg(pick.x()).arg(pick.y()));
            QFile::remove(answer);
            testcommandchannelAppend(path, "locate " + answer.toUtf8() + " butOK\n");
            QTRY_VERIFY(!located().isEmpty());
            const QPoint at = button->mapToGlobal(QPoint(0, 0));
            QCOMPARE(located(), QStringLiteral("%1 %2 80 30").arg(at.x()).arg(at.y()));
            QFile::remove(answer);
            testcommandchannelAppend(path, "locate " + answer.toUtf8() + " nothing\n");
            QTRY_COMPARE(located(), QStringLiteral("-"));
            dialog.reject();
        });
        dialog.exec();

        QMenu menu;
        menu.addAction(QStringLiteral("Kopírovat text"));
        QAction *edit = menu.addAction(QStringLiteral("&Upravit text..."));
        QFile::remove(answer);
        QTimer::singleShot(0, [&] {
            testcommandchannelAppend(path, "locate " + answer.toUtf8() + " Upravit text...\n");
            QTRY_VERIFY(!located().isEmpty());
            const QRect rect = menu.actionGeometry(edit);
            const QPoint at = menu.mapToGlobal(rect.topLeft());
            QCOMPARE(located(), QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(rect.width()).arg(rect.height()));
            menu.close();
        });
        menu.exec(QPoint(100, 100));
    }

    // "eval-pages" runs the script in the shown web views, page items with
    // their place and zoom on the screen; views that give no text are left out.
    void evaluatesPages()
    {
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("evalpages"));
        const QString path = dir + QStringLiteral("/commands");
        const QString answer = dir + QStringLiteral("/pages");
        ChannelTarget target;
        new zt::TestCommandChannel(&target, path);
        const auto evaluated = [&answer] {
            return QFile::exists(answer) ? QString::fromUtf8(zt::test::readSmallFile(answer)) : QString();
        };
        testcommandchannelAppend(path, "eval-pages " + answer.toUtf8() + " document.title\n");
        QTRY_COMPARE(evaluated(), QStringLiteral("-\n"));

        QGraphicsView view;
        QGraphicsScene scene(0, 0, 400, 300);
        view.setScene(&scene);
        view.setTransform(QTransform::fromScale(2, 2));
        view.resize(900, 700);
        auto *item = new QGraphicsWebView();
        item->setGeometry(QRectF(30, 40, 100, 80));
        item->setHtml(QStringLiteral("<title>hra</title>"));
        scene.addItem(item);
        auto *hidden = new QGraphicsWebView();
        hidden->setHtml(QStringLiteral("<title>skrytá</title>"));
        hidden->hide();
        scene.addItem(hidden);
        auto *untitled = new QGraphicsWebView();
        untitled->setHtml(QStringLiteral("<p>x</p>"));
        scene.addItem(untitled);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QFile::remove(answer);
        testcommandchannelAppend(path, "eval-pages " + answer.toUtf8() + " document.title ? document.title + '\\n' + 1 : ''\n");
        QTRY_VERIFY(!evaluated().isEmpty());
        const QPoint at = view.viewport()->mapToGlobal(view.mapFromScene(QPointF(30, 40)));
        QCOMPARE(evaluated(), QStringLiteral("%1 %2 2.0000\thra\\n1\n").arg(at.x()).arg(at.y()));
    }

    // "describe-games": each describing widget of a shown page item (inside
    // a container too) with its place and its shown buttons on the screen.
    void describesGames()
    {
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("describegames"));
        const QString path = dir + QStringLiteral("/commands");
        const QString answer = dir + QStringLiteral("/games");
        ChannelTarget target;
        new zt::TestCommandChannel(&target, path);
        const auto described = [&answer] {
            return QFile::exists(answer) ? QString::fromUtf8(zt::test::readSmallFile(answer)) : QString();
        };
        QGraphicsView view;
        QGraphicsScene scene(0, 0, 400, 300);
        view.setScene(&scene);
        view.setTransform(QTransform::fromScale(2, 2));
        view.resize(900, 700);
        auto *container = new QWidget;
        container->resize(200, 150);
        auto *game = new DescribingGame;
        game->setParent(container);
        game->setGeometry(0, 50, 200, 100);
        QGraphicsProxyWidget *proxy = scene.addWidget(container);
        proxy->setPos(30, 40);
        // A plain widget on the page says nothing.
        scene.addWidget(new QPushButton(QStringLiteral("Jiný")))->setPos(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        testcommandchannelAppend(path, "describe-games " + answer.toUtf8() + "\n");
        QTRY_VERIFY(!described().isEmpty());
        const QPoint at = view.viewport()->mapToGlobal(view.mapFromScene(QPointF(30, 90)));
        QCOMPARE(described(), QStringLiteral("%1 %2 400 200\tstate=start head=0,0\tStart=%3,%4,80,60\n")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.x() + 40)
                                  .arg(at.y() + 20));
        proxy->hide();
        QFile::remove(answer);
        testcommandchannelAppend(path, "describe-games " + answer.toUtf8() + "\n");
        QTRY_COMPARE(described(), QStringLiteral("-\n"));
    }

    void onlyWithTheVariable()
    {
        ChannelTarget target;
        qunsetenv("ZT_TEST_COMMANDS");
        QVERIFY(!zt::TestCommandChannel::fromEnvironment(&target));
        qputenv("ZT_TEST_COMMANDS", "/nonexistent/commands");
        QVERIFY(zt::TestCommandChannel::fromEnvironment(&target));
        qunsetenv("ZT_TEST_COMMANDS");
    }

    // A dialog's named table with the cells that show a picture, and a menu
    // opened over the dialog, which is then what is in front.
    void describesTablesAndMenusOverDialogs()
    {
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("describe"));
        const QString path = dir + QStringLiteral("/commands");
        const QString described = dir + QStringLiteral("/front");
        ChannelTarget target;
        new zt::TestCommandChannel(&target, path);
        const auto front = [&described] {
            QFile f(described);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                               : QStringList();
        };
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Karty"));
        QStandardItemModel model(2, 2);
        auto *table = new QTableView(&dialog);
        table->setObjectName(QStringLiteral("cards"));
        table->setModel(&model);
        QPixmap picture(10, 10);
        picture.fill(Qt::red);
        auto *withPicture = new QLabel;
        withPicture->setPixmap(picture);
        table->setIndexWidget(model.index(1, 0), withPicture);
        table->setIndexWidget(model.index(1, 1), new QLabel(QStringLiteral("text")));
        // An item table: its texts row by row, an empty cell kept.
        auto *levels = new QTableWidget(2, 2, &dialog);
        levels->setObjectName(QStringLiteral("levels"));
        levels->setItem(0, 0, new QTableWidgetItem(QStringLiteral("2+1")));
        levels->setItem(0, 1, new QTableWidgetItem(QStringLiteral("a.png")));
        levels->setItem(1, 0, new QTableWidgetItem(QStringLiteral("3")));
        QMenu menu;
        menu.addAction(QStringLiteral("Zadat kartu"));
        QTimer::singleShot(0, [&] {
            testcommandchannelAppend(path, "describe-modal " + described.toUtf8() + "\n");
            QTRY_VERIFY(!front().isEmpty());
            QCOMPARE(front().value(0), QStringLiteral("Karty"));
            QVERIFY2(front().contains(QStringLiteral("table:cards=2x2 pictures=1")), qPrintable(front().join('|')));
            QVERIFY2(front().contains(QStringLiteral("cells:levels=2+1;a.png|3;")), qPrintable(front().join('|')));
            QFile::remove(described);
            QTimer::singleShot(0, [&] {
                testcommandchannelAppend(path, "describe-modal " + described.toUtf8() + "\n");
                QTRY_VERIFY(!front().isEmpty());
                QCOMPARE(front(), (QStringList{QStringLiteral("popup"), QStringLiteral("Zadat kartu")}));
                menu.close();
                dialog.reject();
            });
            menu.exec(QPoint(100, 100));
        });
        dialog.exec();
    }
};

ZT_TEST_MAIN(TestTestCommandChannel)
#include "tst_testcommandchannel.moc"
