// A run of the search game: the questions asked one by one in a random order,
// the answers from the objects' click scripts (find mode) or the menu (pick
// mode), the right and wrong pictures, and the score at the end.
#include "games/search/game2item.h"

#include "document/scrivofile.h"
#include "games/search/game2itemmenu.h"
#include "games/search/game2marks.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/mirrorutils.h"
#include "scene/loading/pageitemfactory.h"
#include "scripting/scriptfunc.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

namespace zt {

namespace {

// The script variable that carries an answer into doAction; nextQuestion puts it back to "NULL",
// which slot_itemSelected ignores.
const char *const kGame2Value = "game2value";

} // namespace

// Gives an empty list without a scene or for the id -1, which the questions use for "none". The
// game icon itself is left out, so a run doesn't reframe, restack or rescript it.
QList<QGraphicsItem *> Game2Item::storedSceneItems(int itemId) const
{
    QList<QGraphicsItem *> found;
    if (!scene() || itemId == -1)
        return found;
    const QList<QGraphicsItem *> items = scene()->items();
    for (QGraphicsItem *item : items) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (stored && stored->id == itemId && item != this)
            found << item;
    }
    return found;
}

// A row that isn't found comes back with id -1, and the result is then null; callers must check
// it.
QGraphicsItem *Game2Item::showRowItem(int itemId)
{
    auto *pageScene = qobject_cast<FreeHandScene *>(scene());
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    if (!pageScene || row.id == -1)
        return nullptr;
    QGraphicsItem *item = createSceneItem(pageScene, row);
    if (item)
        item->setVisible(true);
    return item;
}

// Has two uses: outside a run it starts one, during a run it hands over the value in the script
// variable as the pupil's answer. A deactivated icon reacts only when forced.
void Game2Item::doAction(bool force)
{
    if (isDeactivated() && !force)
        return;
    if (!m_running) {
        startGame();
        return;
    }
    ScriptFunc q(id);
    slot_itemSelected(q.get(QLatin1String(kGame2Value)));
}

void Game2Item::startGame()
{
    m_running = true;
    // The score panel, final object and labels of the last run may still be up; its score timer is
    // stopped too, so it can't run out in the middle of the new run.
    slot_clearScore();
    loadConfig();
    ScriptFunc q(id);
    m_promptText = m_headerText;
    // The prompt of a run that was not stopped is reused; stopGame deletes it, which empties the
    // QPointer, and a new one is made here.
    if (m_prompt)
        m_prompt->setFirstText(m_headerText);
    else
        m_prompt = q.printText(m_headerLeft, m_headerTop, m_headerWidth, m_headerText, QStringLiteral("#FF000000"),
                               m_headerFontSize, m_headerFontFamily, false, false);
    if (m_pickMode) {
        if (m_menu2) {
            m_menu2->clear();
        } else {
            m_menu2 = new Game2ItemMenu(m_menuLeft, m_menuTop, m_menuWidth, m_menuFontFamily, m_menuFontSize,
                                        m_menuTextColor, m_menuBackground, this);
            // Above the page's objects, as the prompt is, so that a menu over
            // a picture can be seen and pressed.
            if (scene())
                if (QGraphicsProxyWidget *proxy = scene()->addWidget(m_menu2))
                    proxy->setZValue(907);
            connect(m_menu2.data(), &Game2ItemMenu::signal_clicked, this, &Game2Item::slot_itemSelected);
        }
        for (const Game2Question &question : qAsConst(m_allQuestions))
            m_menu2->addRow(question.value);
    }
    // In find mode this replaces the header in the prompt at once with the value to look for; in
    // pick mode the header stays.
    nextQuestion();
    // nextQuestion may already have ended the run through stopGame, so the scripts go in only
    // while it lasts.
    if (m_running)
        installClickScripts();
}

void Game2Item::nextQuestion()
{
    ScriptFunc q(id);
    // Clears the last answer, so that an action without a fresh value is not taken as an answer to
    // the new question.
    q.set(QLatin1String(kGame2Value), QStringLiteral("NULL"));
    if (m_remaining.isEmpty()) {
        // The last question answered: the score. A file without a usable
        // question gives a run that asks nothing (the configurator ends it).
        if (!m_allQuestions.isEmpty())
            stopGame(true);
        return;
    }
    // The previous object goes back to its layer before the next one is raised, so one question at
    // most is lifted at a time.
    if (m_current.id != -1)
        setRaised(m_current, false);
    // With 3 questions left r is 0, 1 or 2. The chosen one is taken out of m_remaining below, so
    // no entry is asked twice in a run.
    const int r = qrand() % m_remaining.size();
    m_current = m_remaining.at(r);
    setRaised(m_current, true);
    if (m_pickMode) {
        showMark(m_current);
    } else {
        m_promptText = tr("Najdi a kliknutím označ") + QStringLiteral(": ") + m_current.value;
        if (m_prompt)
            m_prompt->setFirstText(m_promptText);
    }
    m_remaining.removeAt(r);
    m_questionActive = true;
}

// Swaps the script of every question object, not just the current one, since a click on a wrong
// object must also give an answer. restoreScripts undoes it from savedScript and m_unselectable.
void Game2Item::installClickScripts()
{
    if (m_pickMode)
        return;
    m_unselectable.clear();
    for (const Game2Question &question : qAsConst(m_allQuestions)) {
        const QString script = game2ClickScript(question.value, id);
        for (QGraphicsItem *item : storedSceneItems(question.id)) {
            dynamic_cast<GraphicsFileItem *>(item)->script = script;
            if (item->flags() & QGraphicsItem::ItemIsSelectable) {
                item->setSelected(false);
                item->setFlag(QGraphicsItem::ItemIsSelectable, false);
                m_unselectable << item;
            }
        }
    }
}

// Needs m_allQuestions and m_pickMode as they were during the run, so stopGame calls it before it
// clears the questions.
void Game2Item::restoreScripts()
{
    if (m_pickMode)
        return;
    // Only items still on the page get their selection back.
    const QList<QGraphicsItem *> onPage = scene() ? scene()->items() : QList<QGraphicsItem *>();
    for (const Game2Question &question : qAsConst(m_allQuestions))
        for (QGraphicsItem *item : storedSceneItems(question.id)) {
            dynamic_cast<GraphicsFileItem *>(item)->script = question.savedScript;
            // The stored pointers are only compared, never followed, so an object deleted during
            // the run does no harm. One that was not selectable before stays that way.
            if (m_unselectable.contains(item) && onPage.contains(item))
                item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        }
    m_unselectable.clear();
}

// Takes answers from both modes: from doAction or from the menu's signal. Anything that arrives
// between a right answer and the next question is dropped, so a double click scores once.
void Game2Item::slot_itemSelected(QString val)
{
    if (!m_questionActive || val.isEmpty() || val == QLatin1String("NULL"))
        return;
    if (val == m_current.value) {
        // Every right answer scores, also one that came after wrong ones.
        ++m_score;
        playMarkedSound(m_correctSoundMark);
        showMark(m_current);
        showAnswerPicture(m_markLeft, m_markTop, m_markWidth, m_markHeight, m_rightPicture);
        if (m_answerPicture)
            m_answerPicture->setData(0, QStringLiteral("right"));
        if (m_current.detailId != -1) {
            // The detail of an earlier question may still be up; it is hidden before its pointer
            // is overwritten.
            hideSceneItem(m_detailItem);
            m_detailItem = showRowItem(m_current.detailId);
            if (m_detailItem) {
                // Just above the raised object (75) and its highlight (76). Its 3 seconds end
                // before the 4 of the answer picture, which brings the next question.
                m_detailItem->setZValue(77);
                m_detailTimer.start(3000);
            }
        }
        if (m_current.labelId != -1)
            if (QGraphicsItem *label = showRowItem(m_current.labelId))
                m_shownLabels.append(label);
        // Must come after showAnswerPicture: that calls slot_resetAnswer, which would go straight
        // to the next question if this one were already closed.
        m_questionActive = false;
        return;
    }
    // A wrong answer leaves the question open and the score as it is (in
    // find mode the right object is shown for a second).
    playMarkedSound(m_wrongSoundMark);
    if (!m_pickMode)
        showMark(m_current);
    showAnswerPicture(m_markLeft, m_markTop, m_markWidth, m_markHeight, m_wrongPicture);
    if (m_answerPicture)
        m_answerPicture->setData(0, QStringLiteral("wrong"));
}

// Marks the answer either by a frame around the object or, when the question has a highlight
// object, by showing that. In find mode the mark is a hint of one second; in pick mode it is the
// question itself and stays.
void Game2Item::showMark(const Game2Question &question)
{
    slot_resetMark();
    if (question.highlightId == -1) {
        const QList<QGraphicsItem *> objects = storedSceneItems(question.id);
        if (!objects.isEmpty()) {
            m_framedObject = dynamic_cast<GraphicsFileItem *>(objects.first());
            m_framedObject->showOverstrikeFrame(5, true);
        }
    } else {
        m_markWasShown = false;
        // Has to be read before the show call below, after which the object would count as visible
        // in any case.
        for (const QGraphicsItem *item : storedSceneItems(question.highlightId))
            m_markWasShown = m_markWasShown || item->isVisible();
        ScriptFunc q(id);
        q.show(question.highlightId);
        m_shownMarkId = question.highlightId;
    }
    if (!m_pickMode)
        m_markTimer.start(1000);
}

// Safe to call with no mark up, and showMark does so first, so at most one mark exists. A
// highlight object that was visible beforehand is left visible.
void Game2Item::slot_resetMark()
{
    if (m_shownMarkId != -1) {
        if (!m_markWasShown) {
            ScriptFunc q(id);
            q.hide(m_shownMarkId);
        }
        m_shownMarkId = -1;
        m_markWasShown = false;
    }
    if (m_framedObject) {
        // The framed object may have gone with its page.
        bool present = false;
        if (scene())
            for (QGraphicsItem *item : scene()->items())
                present = present || dynamic_cast<GraphicsFileItem *>(item) == m_framedObject;
        if (present)
            m_framedObject->removeOverstrikeFrame();
        m_framedObject = nullptr;
    }
    m_markTimer.stop();
}

void Game2Item::setRaised(const Game2Question &question, bool raised)
{
    // Only raising depends on moveLayer; lowering always writes the layers stored in the question.
    if (raised && !question.moveLayer)
        return;
    if (!scene())
        return;
    const QList<QGraphicsItem *> items = scene()->items();
    for (QGraphicsItem *item : items) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (!stored || item == this)
            continue;
        if (stored->id == question.id)
            item->setZValue(raised ? 75 : question.layer);
        else if (question.highlightId != -1 && stored->id == question.highlightId)
            item->setZValue(raised ? 76 : question.highlightLayer);
    }
}

// Looks the pointer up in the scene first, so one whose item has been deleted is not followed. The
// item is hidden, not deleted, and remains in the scene.
void Game2Item::hideSceneItem(QGraphicsItem *item)
{
    if (item && scene() && scene()->items().contains(item))
        item->setVisible(false);
}

// Plays nothing for mark 0, without a document, or when the marked row is missing or is not audio.
void Game2Item::playMarkedSound(int snapMark)
{
    ScrivoFile *document = currentDocument();
    if (snapMark == 0 || !document)
        return;
    const FileItem row = document->selectItemsBySnapMark(snapMark, -1);
    if (row.id == -1 || row.type != QLatin1String("audio"))
        return;
    playAudio(m_player, row.home, row.src, row.createdBy, false, 100);
}

void Game2Item::showAnswerPicture(int left, int top, int width, int height, const QPixmap &picture)
{
    slot_resetAnswer();
    if (!scene())
        return;
    QPixmap scaled;
    // The picture is fitted into the box with its proportions kept: 200 x 100 in a box of 50 x 50
    // becomes 50 x 25. Without a picture an empty item is still added and the timer started, so
    // the game goes on.
    if (!picture.isNull() && width > 0 && height > 0)
        scaled = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_answerPicture = new QGraphicsPixmapItem(scaled);
    m_answerPicture->setPos(left, top);
    m_answerPicture->setZValue(907);
    scene()->addItem(m_answerPicture);
    m_answerTimer.start(4000);
}

// Moves the game forward: after a right answer the question is closed, so removing the picture
// asks the next one. After a wrong answer it is still open and only the picture goes.
void Game2Item::slot_resetAnswer()
{
    if (m_answerPicture && scene() && scene()->items().contains(m_answerPicture))
        delete m_answerPicture;
    m_answerPicture = nullptr;
    m_answerTimer.stop();
    if (m_running && !m_questionActive)
        nextQuestion();
}

// Ends a run with or without the score. The order matters: the score text needs m_score and
// m_allQuestions, setRaised needs m_current, and restoreScripts needs the questions, so these are
// reset only afterwards.
void Game2Item::stopGame(bool showResult)
{
    if (m_prompt)
        delete m_prompt.data();
    m_promptText.clear();
    hideSceneItem(m_finalItem);
    m_finalItem = nullptr;
    if (m_scorePanel && scene() && scene()->items().contains(m_scorePanel))
        delete m_scorePanel;
    m_scorePanel = nullptr;
    hideSceneItem(m_detailItem);
    m_detailItem = nullptr;
    m_detailTimer.stop();
    if (showResult) {
        ScrivoFile *document = currentDocument();
        if (m_finalSnapMark > 0 && document) {
            const FileItem row = document->selectItemsBySnapMark(m_finalSnapMark, -1);
            if (row.id != -1)
                m_finalItem = showRowItem(row.id);
        }
        ScriptFunc q(id);
        m_scorePanel = q.drawRect(225, 288, 350, 40, QStringLiteral("#A0000000"), QStringLiteral("#A0ffffff"), 0, 0,
                                  false);
        // Three right answers out of five questions read "Skóre: 3 z 5".
        m_scoreText = tr("Skóre: ") + QString::number(m_score) + QStringLiteral(" z ")
                      + QString::number(m_allQuestions.size());
        if (GraphicsWebViewOpt *text = q.printText(0, 0, 350, m_scoreText, QStringLiteral("#ff000000"), 24,
                                                   QStringLiteral("sans"), false, false)) {
            // As a child of the panel the text takes its 0, 0 from the panel's corner and is
            // deleted together with it.
            if (m_scorePanel)
                text->setParentItem(m_scorePanel);
        }
        // The delay is in seconds, the timer in milliseconds: 5 gives 5000.
        m_scoreTimer.start(m_finalDelay * 1000);
    }
    if (m_pickMode) {
        slot_resetMark();
        if (m_menu2) {
            // The proxy takes its widget with it.
            if (QGraphicsProxyWidget *proxy = m_menu2->graphicsProxyWidget())
                proxy->deleteLater();
            else
                m_menu2->deleteLater();
        }
        // Emptied at once although the deletion comes later, so a run started in between builds
        // its own menu.
        m_menu2 = nullptr;
    }
    m_running = false;
    m_questionActive = false;
    m_score = 0;
    if (m_current.id != -1)
        setRaised(m_current, false);
    restoreScripts();
    m_current = Game2Question();
    m_allQuestions.clear();
    m_remaining.clear();
    slot_resetMark();
    m_answerTimer.stop();
    if (m_answerPicture && scene() && scene()->items().contains(m_answerPicture))
        delete m_answerPicture;
    m_answerPicture = nullptr;
}

// Removes what a finished run leaves on the page. The panel is deleted, while the final object and
// the labels are only hidden.
void Game2Item::slot_clearScore()
{
    if (m_scorePanel && scene() && scene()->items().contains(m_scorePanel))
        delete m_scorePanel;
    m_scorePanel = nullptr;
    hideSceneItem(m_finalItem);
    m_finalItem = nullptr;
    m_scoreTimer.stop();
    while (!m_shownLabels.isEmpty())
        hideSceneItem(m_shownLabels.takeLast());
}

void Game2Item::slot_hideDetail()
{
    hideSceneItem(m_detailItem);
    m_detailItem = nullptr;
}

} // namespace zt
