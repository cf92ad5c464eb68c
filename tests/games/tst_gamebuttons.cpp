// Every push and tool button of the game configurators, their sub-dialogs and
// the header editor answers a click: a button whose click reaches nothing is
// what a teacher meets as "this button does nothing". Check boxes and radio
// buttons are left out: their state is read when the file is stored.

#include "games/assembling/game7dialog.h"
#include "games/bingo/game8dialog.h"
#include "games/car/game3dialog.h"
#include "games/cards/game11dialog.h"
#include "games/cards/game11dialogcards.h"
#include "games/cards/game11dialogspeed.h"
#include "games/caterpillar/game1dialog.h"
#include "games/fillin/game6dialog.h"
#include "games/fillin/game6dialoganswers.h"
#include "games/listening/game5dialog.h"
#include "games/markwords/game10dialog.h"
#include "games/numbers/game9dialog.h"
#include "games/reading/game4dialog.h"
#include "games/search/game2dialog.h"
#include "support/testenv.h"
#include "templates/header/gameheaderdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMetaMethod>
#include <QRadioButton>
#include <QTabBar>
#include <functional>
#include <memory>

using zt::test::TestEnv;

namespace {

// Reads how many connections a signal of a button has.
struct GameButtonsPeek : public QObject {
    static int connections(const QObject *object, const char *signal)
    {
        return (object->*(&GameButtonsPeek::receivers))(signal);
    }
};

// The connections of every signal of the button class and of its subclasses
// (clicked, pressed, released, toggled, and a card's own click).
int gameButtonReceivers(const QAbstractButton *button)
{
    int count = 0;
    const QMetaObject *meta = button->metaObject();
    for (int i = QAbstractButton::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            count += GameButtonsPeek::connections(button, QByteArray("2" + method.methodSignature()).constData());
    }
    return count;
}

// The buttons of a dialog (and of the dialogs it owns) that nothing answers.
QStringList deadButtons(const QWidget *dialog)
{
    QStringList dead;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            continue;
        // The close and scroll buttons of a tab bar are the tab bar's own.
        if (qobject_cast<const QTabBar *>(button->parentWidget()))
            continue;
        if (gameButtonReceivers(button) == 0)
            dead << button->window()->metaObject()->className() + QStringLiteral("::")
                        + (button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return dead;
}

using GameDialogMaker = std::function<QWidget *(const QDir &)>;

} // namespace

Q_DECLARE_METATYPE(GameDialogMaker)

class TestGameButtons : public QObject {
    Q_OBJECT

private slots:
    void everyButtonAnswers_data()
    {
        QTest::addColumn<GameDialogMaker>("make");
        QTest::newRow("header") << GameDialogMaker([](const QDir &d) { return new zt::GameHeaderDialog(d); });
        QTest::newRow("game1") << GameDialogMaker([](const QDir &d) { return new zt::Game1Dialog(d); });
        QTest::newRow("game2") << GameDialogMaker([](const QDir &d) { return new zt::Game2Dialog(d, nullptr); });
        QTest::newRow("game3") << GameDialogMaker([](const QDir &d) { return new zt::Game3Dialog(d); });
        QTest::newRow("game4") << GameDialogMaker([](const QDir &d) { return new zt::Game4Dialog(d); });
        QTest::newRow("game5") << GameDialogMaker([](const QDir &d) { return new zt::Game5Dialog(d); });
        QTest::newRow("game6") << GameDialogMaker([](const QDir &d) { return new zt::Game6Dialog(d); });
        QTest::newRow("game6 answers")
            << GameDialogMaker([](const QDir &) { return new Game6DialogAnswers({}, nullptr); });
        QTest::newRow("game7") << GameDialogMaker([](const QDir &d) { return new zt::Game7Dialog(d); });
        QTest::newRow("game8") << GameDialogMaker([](const QDir &d) { return new zt::Game8Dialog(d); });
        QTest::newRow("game9") << GameDialogMaker([](const QDir &d) { return new zt::Game9Dialog(d); });
        QTest::newRow("game10") << GameDialogMaker([](const QDir &d) { return new zt::Game10Dialog(d); });
        QTest::newRow("game11") << GameDialogMaker([](const QDir &d) { return new zt::Game11Dialog(d); });
        QTest::newRow("game11 card")
            << GameDialogMaker([](const QDir &d) { return new zt::Game11DialogCardDialog(d); });
        QTest::newRow("game11 speed")
            << GameDialogMaker([](const QDir &) { return new zt::Game11DialogSpeedDialog(); });
    }

    void everyButtonAnswers()
    {
        QFETCH(GameDialogMaker, make);
        const QDir folder(TestEnv::freshDir(QStringLiteral("buttons")));
        std::unique_ptr<QWidget> dialog(make(folder));
        const QStringList dead = deadButtons(dialog.get());
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral(", "))));
        QVERIFY(!dialog->findChildren<QAbstractButton *>().isEmpty());
    }
};

ZT_TEST_MAIN(TestGameButtons)
#include "tst_gamebuttons.moc"
