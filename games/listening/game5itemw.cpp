/*
 * Runs the game as a set of flags that clicks and timers change. nextChoice takes a level off the
 * list, layoutBoxes places its cards, playHint gives the hint and checkAnswer judges a clicked
 * card; mousePressEvent decides which of these a click reaches. Sounds and painting go through the
 * hosting item. One timer moves the zooming card and repaints, one ends the feedback picture, and
 * one plays the hints of memory mode in turn.
 */
#include "games/listening/game5itemw.h"

#include "games/listening/game5item.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QStringList>

namespace zt {

Game5ItemW::Game5ItemW(QGraphicsView *, const QString &folder, Game5Item *item)
    : QWidget(nullptr), m_folder(folder), m_item(item)
{
    setObjectName(QStringLiteral("game5ItemW"));
    m_font.setPixelSize(50);
    // A game outside the media folder has no file to read.
    m_configPath = folder.isEmpty() ? QString() : folder + QStringLiteral("/game5_config.xml");
    connect(&m_animationTimer, &QTimer::timeout, this, &Game5ItemW::on_step);
    connect(&m_feedbackTimer, &QTimer::timeout, this, &Game5ItemW::on_feedbackEnd);
    connect(&m_memorySoundTimer, &QTimer::timeout, this, &Game5ItemW::on_memorySound);
    m_animationTimer.setInterval(16);
    m_animationTimer.start();
    m_feedbackTimer.setInterval(3000);
    m_feedbackTimer.setSingleShot(true);
    m_memorySoundTimer.setInterval(100);
    loadConfig();
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game5ItemW::~Game5ItemW()
{
    m_boxes.clear();
}

void Game5ItemW::shareFont()
{
    if (m_item)
        m_item->setGameFont(m_font);
}

void Game5ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
}

void Game5ItemW::reloadConfig()
{
    // The old cards and flags go before the file is read, so nothing of the interrupted round can
    // still be clicked.
    m_boxes.clear();
    m_choiceShown = false;
    m_overlayShown = false;
    m_answered = false;
    loadConfig();
    layoutArea();
    update();
}

void Game5ItemW::nextChoice()
{
    if (m_choices.isEmpty()) {
        // Both flags are set together: the overlay then shows the final picture, and the click
        // that closes it reloads the game.
        m_overlayShown = true;
        m_finished = true;
        return;
    }
    const int index = m_random ? qrand() % m_choices.size() : 0;
    // The level leaves the list, which is how the game comes to its end. Without the random
    // setting the first one is taken, so the list's order is kept.
    m_currentChoice = m_choices.takeAt(index);
    if (!m_keepCards)
        game5Shuffle(m_currentChoice.items);
    m_memoryPosition = 0;
    if (isMemoryMode()) {
        m_memoryOrder = m_currentChoice.items;
        // Shuffled apart from the cards, so their places on the screen do not give away the order
        // of the hints.
        game5Shuffle(m_memoryOrder);
    }
    m_speaker.hint.clear();
    m_answered = false;
    const int count = m_currentChoice.items.size();
    // A level without cards has to stop here, as the remainder by zero below would crash.
    if (count == 0)
        return;
    const int r = qrand() % count;
    for (int i = 0; i < count; ++i) {
        Game5ChoiceItem &item = m_currentChoice.items[i];
        // When the level marks no card as correct, chance picks one: with four cards and r = 2 the
        // third is correct and the other three are not.
        if (m_currentChoice.noCorrect)
            item.correct = i == r;
        if (item.correct) {
            m_speaker.hint = item.hint;
            QString text = item.text.isEmpty() ? m_currentChoice.text : item.text;
            // The card's own text goes before the level's. The overlay counts newlines to find its
            // height, so the "#" marks are turned into them here.
            m_speaker.text = text.replace(QLatin1Char('#'), QLatin1Char('\n'));
        }
    }
}

void Game5ItemW::playHint()
{
    if (!isMemoryMode()) {
        if (m_currentChoice.hintType == QLatin1String("sounds")) {
            if (m_item)
                m_item->playSound(m_speaker.hint, false);
            m_hintImage = QPixmap();
        } else {
            m_hintImage = gamePicture(m_speaker.hint);
        }
    } else if (!m_memorySoundTimer.isActive()) {
        m_soundQueue.clear();
        for (const Game5ChoiceItem &item : qAsConst(m_memoryOrder))
            m_soundQueue << item.hint;
        m_memorySoundTimer.start();
    }
    // The cards appear with the first hint. A repeated hint leaves them as they are, so greyed
    // cards stay greyed.
    if (!m_choiceShown) {
        layoutBoxes(m_currentChoice);
        m_choiceShown = true;
    }
    m_overlayText = m_speaker.text;
    // A sound without text opens no overlay, and the cards can be clicked at once.
    if (!m_hintImage.isNull() || !m_overlayText.isEmpty())
        m_overlayShown = true;
}

void Game5ItemW::on_memorySound()
{
    // The timer polls every 100 ms and starts a sound only when the one before has ended. The
    // queue is tested first, so the timer stops on the tick after the last sound has started, not
    // when that sound ends.
    if (m_soundQueue.isEmpty()) {
        m_memorySoundTimer.stop();
        return;
    }
    if (m_item && m_item->isSoundPlaying())
        return;
    const QString sound = m_soundQueue.takeFirst();
    if (m_item)
        m_item->playSound(sound, false);
}

// Answers true only when the round is won. In memory mode a right card that is not the last also
// gives false, but without a feedback picture; the caller greys it like a wrong one.
bool Game5ItemW::checkAnswer(const Game5ChoiceItem &item)
{
    if (m_answered)
        return false;
    if (isMemoryMode()) {
        if (m_memoryPosition >= m_memoryOrder.size())
            return false;
        // The hints are compared, not the cards, so two cards with the same hint can stand for
        // each other.
        if (m_memoryOrder.at(m_memoryPosition).hint == item.hint) {
            ++m_memoryPosition;
            if (m_memoryPosition < m_memoryOrder.size())
                return false;
            m_feedbackImage = m_correctImage;
            m_feedbackTimer.start();
            m_answered = true;
            return true;
        }
        m_feedbackImage = m_wrongImage;
        for (Game5Box &box : m_boxes)
            box.used = false;
        m_feedbackTimer.start();
        return false;
    }
    if (!item.correct) {
        m_feedbackImage = m_wrongImage;
        m_feedbackTimer.start();
        return false;
    }
    m_feedbackImage = m_correctImage;
    m_feedbackTimer.start();
    m_answered = true;
    return true;
}

void Game5ItemW::on_feedbackEnd()
{
    m_feedbackImage = QPixmap();
}

void Game5ItemW::advance()
{
    // Cleared by hand, because the click may come before the three seconds are over.
    on_feedbackEnd();
    nextChoice();
    // With no level left m_currentChoice still holds the last one, which must not be laid out and
    // played again.
    if (m_finished)
        return;
    // m_choiceShown stays true from the first round on, so playHint no longer lays out cards and
    // it has to be done here.
    layoutBoxes(m_currentChoice);
    playHint();
}

void Game5ItemW::mousePressEvent(QMouseEvent *event)
{
    const QPoint p(game5Round(event->localPos().x()), game5Round(event->localPos().y()));
    update();
    // An open overlay takes the whole click: it only closes, and a card underneath is not chosen
    // by accident. After the final picture the game is read again first.
    if (m_overlayShown) {
        if (m_finished)
            reloadConfig();
        m_overlayShown = false;
        m_hintImage = QPixmap();
        m_overlayText.clear();
        return;
    }
    if (!m_answered) {
        for (int i = 0; i < m_boxes.size(); ++i) {
            if (m_boxes.at(i).used || !m_boxes.at(i).rect.contains(p))
                continue;
            if (checkAnswer(m_boxes.at(i).item)) {
                // The card is copied before the list is replaced. Leaving it alone in the list is
                // what makes the other cards vanish while it zooms.
                Game5Box box = m_boxes.at(i);
                const QSize size = GameItem::fitSize(box.rect.width(), box.rect.height(), int(m_areaWidth),
                                                     int(m_areaHeight), true);
                const int left = int(m_areaLeft + (m_areaWidth - size.width()) * 0.5);
                const int top = int(m_areaTop + (m_areaHeight - size.height()) * 0.5);
                box.target = QRect(left, top, size.width(), size.height());
                box.animating = true;
                m_boxes = QList<Game5Box>{box};
            } else {
                m_boxes[i].greyOut();
                // A used card is passed over by later clicks, so in memory mode a card already
                // found cannot be counted twice.
                m_boxes[i].used = true;
            }
            event->accept();
            return;
        }
        // The continue button skips the level without an answer; the level has already left the
        // list and does not come back.
        if (m_continueRect.contains(p)) {
            advance();
            return;
        }
    } else if (m_choiceShown) {
        advance();
        return;
    }
    if (m_speaker.rect.contains(p)) {
        if (m_answered)
            advance();
        else
            playHint();
    } else if (!m_choiceShown) {
        // A click beside the speaker before the first round makes it pulse to show where to click.
        m_speaker.startAnimation();
    }
}

void Game5ItemW::on_step()
{
    for (Game5Box &box : m_boxes) {
        if (box.animating)
            box.animateStep();
    }
    // Repaints at each tick even when no card moves, since the speaker's pulse changes only its
    // scale and asks for no painting itself.
    repaint();
}

QRect Game5ItemW::onScreen(const QRect &local) const
{
    QGraphicsView *view = nullptr;
    if (m_item && m_item->scene() && !m_item->scene()->views().isEmpty())
        view = m_item->scene()->views().first();
    if (!view || !m_item)
        return QRect(mapToGlobal(local.topLeft()), local.size());
    // The widget may stand under the header strip inside the item.
    const QPointF origin = m_item->widget() ? QPointF(mapTo(m_item->widget(), QPoint(0, 0))) : QPointF();
    const QPoint a =
        view->viewport()->mapToGlobal(view->mapFromScene(m_item->mapToScene(origin + QPointF(local.topLeft()))));
    // The opposite corner is mapped too, so the view's zoom enters the size: 100 pixels at a zoom
    // of 1.5 give 150. It is taken from the width and height, as QRect's own bottom right corner
    // lies one pixel short.
    const QPoint b = view->viewport()->mapToGlobal(view->mapFromScene(
        m_item->mapToScene(origin + QPointF(local.topLeft() + QPoint(local.width(), local.height())))));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QString Game5ItemW::describe() const
{
    const auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Before the first round (also when no file could be read) it is "start".
    QString state = QStringLiteral("running");
    if (m_finished)
        state = QStringLiteral("finished");
    else if (!m_choiceShown)
        state = QStringLiteral("start");
    else if (m_answered)
        state = QStringLiteral("won");
    QString feedback = QStringLiteral("none");
    if (!m_feedbackImage.isNull())
        feedback = m_feedbackImage.cacheKey() == m_correctImage.cacheKey() ? QStringLiteral("right")
                                                                            : QStringLiteral("wrong");
    QStringList cards;
    for (const Game5Box &box : m_boxes) {
        const bool grey = box.color.red() == 225 && box.color.green() == 225 && box.color.blue() == 225;
        // A semicolon separates the cards in the answer, so one inside a name is replaced by a
        // comma.
        cards << rectText(onScreen(box.rect)) + QLatin1Char(':') + QString(box.item.src).replace(QLatin1Char(';'), QLatin1Char(','))
                     + (grey ? QStringLiteral(":grey") : QStringLiteral(":plain"));
    }
    return QStringLiteral("state=%1 mode=%2 levels=%3 overlay=%4 feedback=%5 speaker=%6 response=%7 cards=%8")
        .arg(state, isMemoryMode() ? QStringLiteral("memory") : QStringLiteral("select"))
        .arg(m_choices.size())
        .arg(m_overlayShown ? 1 : 0)
        .arg(feedback, rectText(onScreen(m_speaker.rect)), rectText(onScreen(m_responseRect)),
             cards.join(QLatin1Char(';')));
}

} // namespace zt
