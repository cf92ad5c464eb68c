/*
 * Reading and playing share two stores here: the settings object and the question list, both
 * filled by a recursive XML reader and later drawn from at random to make tasks. The constructor
 * builds all the child widgets before it loads the file, because the reader writes straight into
 * them. A click on the start button sets two timers going; the fast one turns the stored key flags
 * into steering and speed, the slow one burns fuel. An empty tank raises the road's stopping flag
 * and turns the keys off, and a right answer reverses both. Tasks come back as a list of answers,
 * right and wrong, while their text goes to the task label.
 */
#include "games/car/game3itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "games/car/game3item.h"
#include "games/car/game3itemcar.h"
#include "games/car/game3itemfuel.h"
#include "games/car/game3itemroad.h"
#include "games/car/game3itemroadobject.h"
#include "games/car/game3itemscore.h"
#include "templates/frame/gameconfigxml.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QMap>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

namespace {

// Elements that hold others are read no deeper than this.
constexpr int game3MaxDepth = 32;
// More lanes than a road can show side by side on any screen.
constexpr int game3MaxLanes = 99;

// An absent attribute and an empty one both give an empty string, so callers can't tell them
// apart.
QString game3Text(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

int game3Int(const QXmlStreamAttributes &attributes, const char *name)
{
    return gameXmlInt(game3Text(attributes, name));
}

// Only the exact text "true" counts: "True", "1" or an absent attribute is false.
bool game3Bool(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)) == QLatin1String("true");
}

// A name Qt can't parse gives an invalid colour, not an error.
QColor game3Colour(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    return colour;
}

// A number of [lo, hi): lo when the range is empty. In 64 bits, so that no
// difference of two bounds overflows.
qint64 game3Random(qint64 lo, qint64 hi)
{
    const qint64 n = hi - lo;
    if (n <= 0)
        return lo;
    // One qrand() covers spans up to RAND_MAX + 1; a wider one joins two draws. For lo = 3 and hi
    // = 7, n is 4 and the results are 3 to 6, so a "max" from the file is itself not drawn unless
    // the range is empty and begins there.
    if (n <= qint64(RAND_MAX) + 1)
        return lo + qrand() % n;
    const quint64 wide = (quint64(qrand()) << 31) | quint64(qrand());
    return lo + qint64(wide % quint64(n));
}

int game3RandomInRange(int lo, int hi)
{
    return int(game3Random(lo, hi));
}

// The value at two decimals, as a whole number of hundredths.
qint64 game3Hundredths(double v)
{
    // Whole numbers compare exactly where doubles may not: 0.1 + 0.2 and 0.3 differ as doubles,
    // but both give 30 here.
    return qint64(std::llround(v * 100));
}

double game3RoundTo2(double v)
{
    // Adds half a hundredth and cuts off the rest: 0.6667 becomes 66.67, then 67.17, then 67, and
    // so 0.67.
    return double(qint64(v * 100 + 0.5)) / 100;
}

QString game3Number(double v)
{
    QString text;
    // Six significant digits without trailing zeros: 2.50 shows as "2.5" and 4.0 as "4".
    text.setNum(v, 'g', 6);
    return text;
}

} // namespace

Game3ItemW::Game3ItemW(QGraphicsView *view, const QString &folder, Game3Item *item)
    : QWidget(nullptr), m_view(view), m_item(item), m_folder(folder), m_config(new Game3Config)
{
    setObjectName(QStringLiteral("game3ItemW"));
    qsrand(uint(QDateTime::currentMSecsSinceEpoch()));
    m_refreshTimer = new QTimer(this);
    m_fuelTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &Game3ItemW::on_refreshTimer_timeout);
    connect(m_fuelTimer, &QTimer::timeout, this, &Game3ItemW::on_fuelTimer_timeout);
    m_road = new Game3ItemRoad(this);
    m_road->setParent(this);
    m_car = m_road->car();
    m_fuel = new Game3ItemFuel(this);
    m_taskLabel = new Game3ItemScore(this);
    m_scoreLabel = new Game3ItemScore(this);
    m_scoreLabel->setText(tr("Skóre: 0"));
    m_scoreLabel->hide();
    m_taskLabel->hide();
    m_fuel->hide();
    m_road->hide();
    m_btnStart = new QPushButton(tr("Hrát"), this);
    m_btnStart->move(int(width() * 0.3), int(height() * 0.4));
    m_btnStart->resize(int(width() * 0.4), int(height() * 0.2));
    m_btnStart->show();
    connect(m_btnStart, &QPushButton::clicked, this, &Game3ItemW::on_btnStart_clicked);
    m_playText = m_btnStart->text();
    setFocusPolicy(Qt::StrongFocus);
    // A game whose folder lies outside the media folder reads nothing.
    if (!folder.isEmpty())
        m_configPath = folder + QStringLiteral("/game3_config.xml");
    // Must stay last: readConfig uses the road, car, gauge, labels and button without creating
    // them, and m_config is already allocated in the initializer list.
    loadConfig();
}

// m_config goes first, as a member; the child widgets are deleted afterwards by Qt's base
// destructor. Their destructors must therefore not reach back into the settings.
Game3ItemW::~Game3ItemW() = default;

QPixmap Game3ItemW::gamePicture(const QString &relativePath) const
{
    if (relativePath.isEmpty())
        return QPixmap();
    if (m_item) {
        // With an item, the item resolves the name and an empty path means no picture; the folder
        // check below serves only a widget without one.
        const QString path = m_item->gameFilePath(relativePath);
        return path.isEmpty() ? QPixmap() : QPixmap(path);
    }
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // cleanPath folds ".." before the inside test, so "a/../../x.png" is judged by where it leads,
    // not by how it begins.
    const QString path = QDir::cleanPath(m_folder + QLatin1Char('/') + relative);
    return m_folder.isEmpty() || !isInsideDir(path, QDir(m_folder)) ? QPixmap() : QPixmap(path);
}

void Game3ItemW::loadConfig()
{
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The settings are left as they were before the call: defaults on first load, and after
        // reload() the freshly reset ones with no questions.
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."));
        return;
    }
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
}

// Takes the reader past a whole element, children included. Without it the caller's loop would
// meet those children and read them as if they stood directly in the parent.
void Game3ItemW::skipElement(QXmlStreamReader &reader, const QString &name)
{
    // Whether the file ends early or breaks off in malformed text, the
    // element being skipped has no end tag.
    if (!skipToEndElement(reader, name) && reader.hasError()
        && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        reportMissingEndTag(name);
}

// Handles the children of the element endName and returns at its end tag; containers recurse, the
// rest is read or skipped in place. atEnd() is also true after an XML error, so a broken file
// keeps everything read up to the break.
void Game3ItemW::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    // Shared by all the nested calls. The local struct counts down on every way out, so an early
    // return can't leave the depth too high for the next load.
    static int depth = 0;
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    Game3Config &config = *m_config;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A nested element of the same name can't end this call early: its own recursive call, or
        // skipElement, takes its end tag first.
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // A copy is needed because reader.name() refers to the reader's buffer, which changes as
        // reading goes on, and skipElement needs the name after that.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        const bool inMenu = endName == QLatin1String("menu");
        const bool inMath = endName == QLatin1String("math");
        // "question" is a container only directly inside "questions"; elsewhere it falls through
        // to the last branch and is skipped.
        const bool container = name == QLatin1String("game") || name == QLatin1String("menu")
                               || name == QLatin1String("item") || name == QLatin1String("questions")
                               || name == QLatin1String("math")
                               || (name == QLatin1String("question") && endName == QLatin1String("questions"));
        // Bounds the recursion, so a deeply nested file can't use up the stack. The outermost call
        // already counts as 1.
        if (container && depth >= game3MaxDepth) {
            skipElement(reader, name);
        } else if (name == QLatin1String("game")) {
            // At least one lane, so that a lane has a width; at most
            // game3MaxLanes, so that a count typed into the file cannot stall
            // the drawing of the lane marks.
            m_lanes = std::max(1, std::min(game3MaxLanes, game3Int(a, "lanes")));
            layoutRoad(m_lanes);
            const int speedMax = game3Int(a, "speed_max");
            const int speedMin = game3Int(a, "speed_min");
            m_road->setSpeeds(game3Int(a, "speed"), speedMin, speedMax);
            config.backgroundImage = gamePicture(game3Text(a, "background"));
            config.backgroundColor = game3Colour(game3Text(a, "background_color"));
            // After the lane count, because setView ends in resizeGame, which lays the road out
            // with m_lanes.
            setView(game3Text(a, "view"));
            readConfig(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("menu")) {
            if (m_item)
                m_item->setMenuBackground(game3Text(a, "background"), game3Text(a, "background_color"));
            readConfig(reader, QStringLiteral("menu"));
        } else if (inMenu && (name == QLatin1String("header") || name == QLatin1String("todo"))) {
            const QString font = game3Text(a, "font");
            const int size = game3Int(a, "size");
            const QString colour = game3Text(a, "color");
            // Read even without an item, since this is what moves the reader on. It stops on the
            // element's own end tag, so no skipElement may follow.
            const QString text = reader.readElementText();
            if (m_item) {
                if (name == QLatin1String("header"))
                    m_item->setHeader(text, font, size, colour);
                else
                    m_item->setTodo(text, font, size, colour);
            }
        } else if (inMenu && name == QLatin1String("play")) {
            m_playFont.setFamily(game3Text(a, "font"));
            const int size = game3Int(a, "size");
            // QFont accepts only sizes above 0; a missing or zero size keeps the font's present
            // one.
            if (size > 0)
                m_playFont.setPointSize(size);
            m_playColor = game3Colour(game3Text(a, "color"));
            m_playText = reader.readElementText();
            if (m_btnStart) {
                m_btnStart->setText(m_playText);
                m_btnStart->setFont(m_playFont);
                // An invalid colour has the name "#000000", so a missing one gives black text.
                m_btnStart->setStyleSheet(QStringLiteral("color: ") + m_playColor.name());
                const QFontMetrics metrics(m_playFont);
                // Leaves a fifth more room than the text takes: 100 by 20 pixels make a button of
                // 120 by 24. The resize comes before placeStartButton, which centres by the
                // button's current size.
                m_btnStart->resize(int(metrics.horizontalAdvance(m_playText) * 1.2), int(metrics.height() * 1.2));
                placeStartButton();
            }
        } else if (name == QLatin1String("car")) {
            m_fuel->setMax(game3Int(a, "fuel_max"));
            m_fuelBonus = game3Int(a, "fuel_bonus");
            m_fuelPenalty = game3Int(a, "fuel_penalty");
            m_car->setMaxSpeed(game3Int(a, "speed"));
            skipElement(reader, name);
        } else if (name == QLatin1String("item")) {
            // Accepted at any level. A second item replaces the type, colour and picture of the
            // first, while its questions join the same list.
            config.itemType = game3Text(a, "type");
            config.itemColor = game3Colour(game3Text(a, "color"));
            config.itemImage = gamePicture(game3Text(a, "src"));
            readConfig(reader, QStringLiteral("item"));
        } else if (name == QLatin1String("questions")) {
            // Set even if no question follows, which is why nextTask also looks at the list
            // itself.
            config.hasQuestions = true;
            readConfig(reader, QStringLiteral("questions"));
        } else if (name == QLatin1String("math")) {
            config.hasMath = true;
            // One character for each operation, drawn by position in mathTask, so a repeated sign
            // comes up more often: "++-" gives an addition two times in three.
            config.operations = game3Text(a, "operations");
            readConfig(reader, QStringLiteral("math"));
        } else if (inMath && name == QLatin1String("add")) {
            config.addMin = game3Int(a, "min");
            config.addMax = game3Int(a, "max");
            config.addOverTen = game3Bool(a, "over_ten");
            skipElement(reader, name);
        } else if (inMath && name == QLatin1String("subtract")) {
            config.subFirstMin = game3Int(a, "first_min");
            config.subFirstMax = game3Int(a, "first_max");
            config.subSecondMin = game3Int(a, "second_min");
            config.subSecondMax = game3Int(a, "second_max");
            config.subNegative = game3Bool(a, "negative");
            skipElement(reader, name);
        } else if (inMath && name == QLatin1String("multiply")) {
            config.mulMin = game3Int(a, "min");
            config.mulMax = game3Int(a, "max");
            skipElement(reader, name);
        } else if (inMath && name == QLatin1String("divide")) {
            config.divFirstMin = game3Int(a, "first_min");
            config.divFirstMax = game3Int(a, "first_max");
            config.divSecondMin = game3Int(a, "second_min");
            config.divSecondMax = game3Int(a, "second_max");
            config.divFloat = game3Bool(a, "float");
            skipElement(reader, name);
        } else if (endName == QLatin1String("questions") && name == QLatin1String("question")) {
            Game3Question question;
            question.text = game3Text(a, "src");
            // Appended before its answers are read: the nested call adds each answer to the last
            // question in the list.
            m_questions.append(question);
            readConfig(reader, QStringLiteral("question"));
        } else if (endName == QLatin1String("question") && name == QLatin1String("answer")) {
            Game3Answer answer;
            answer.text = game3Text(a, "src");
            answer.correct = game3Bool(a, "correct");
            if (!m_questions.isEmpty())
                m_questions.last().answers.append(answer);
            skipElement(reader, name);
        } else {
            skipElement(reader, name);
        }
    }
}

// The settings object is overwritten in place, so a pointer got from config() stays valid. Score,
// wrong answers, lanes, fuel bonus and penalty live outside it: the two counts carry over, the
// others change only where the file gives them anew.
void Game3ItemW::reload()
{
    if (m_started) {
        m_road->clear();
        m_keysEnabled = true;
    }
    // The file as edited, not laid over the one read before: a question or
    // arithmetic the teacher removed must not stay in the game.
    *m_config = Game3Config();
    m_questions.clear();
    loadConfig();
}

void Game3ItemW::layoutRoad(int lanes)
{
    m_road->move(0, 0);
    m_road->resizeTo(width(), height());
    // m_lanes is 0 until a "game" element has been read; the road then keeps its own count.
    m_road->setLanes(lanes > 0 ? lanes : m_road->lanes());
}

void Game3ItemW::resizeGame(int w, int h)
{
    setFixedSize(std::max(0, w), std::max(0, h));
    // Read back because Qt may limit the size asked for; the layout must follow the real one. At
    // 800 by 600 the labels are 36 high with an inset of 6, the score spans x 40 to 240 and the
    // fuel gauge 560 to 760, both at y 558.
    w = width();
    h = height();
    layoutRoad(m_lanes);
    const int lh = int(h * 0.06);
    const int pad = int(h * 0.01);
    const int x0 = int(w * 0.05);
    m_taskLabel->resize(int(w * 0.9), lh);
    m_taskLabel->setHome(x0, pad);
    m_taskLabel->setInset(pad);
    m_taskLabel->setAlignment(132);
    QFont font = m_taskLabel->font();
    // setPixelSize needs at least 1, and a height under 25 would give 0.
    font.setPixelSize(std::max(1, int(h * 0.04)));
    m_taskLabel->setFont(font);
    m_scoreLabel->setFont(font);
    m_scoreLabel->resize(int(w * 0.25), lh);
    m_scoreLabel->setHome(x0, int(h * 0.93));
    m_scoreLabel->setInset(pad);
    m_fuel->setGeometry(int(w * 0.7), int(h * 0.93), int(w * 0.25), lh);
    placeStartButton();
}

// Needed after any change of the widget's or the button's size. A widget 800 wide and a button 120
// wide give x = 340.
void Game3ItemW::placeStartButton()
{
    m_btnStart->move(int((width() - m_btnStart->width()) * 0.5), int((height() - m_btnStart->height()) * 0.5));
}

void Game3ItemW::setView(const QString &view)
{
    // The configurator writes "top" or "behind"; anything else is "behind".
    m_config->view = view == QLatin1String("top") ? QStringLiteral("top") : QStringLiteral("behind");
    m_car->loadPixmap();
    if (m_item)
        resizeGame(m_item->width, m_item->height);
    else
        resizeGame(width(), height());
}

void Game3ItemW::on_btnStart_clicked()
{
    m_refreshTimer->start(16);
    m_fuelTimer->start(1000);
    m_scoreLabel->show();
    m_taskLabel->show();
    m_fuel->show();
    m_road->show();
    // The keys are handled by this widget, not the road: Qt hands a key event the focused child
    // doesn't accept up to its parent. The focus moves before the button hides, since hiding the
    // focused widget makes Qt choose the next one.
    m_road->setFocus(Qt::OtherFocusReason);
    m_btnStart->hide();
    m_started = true;
    m_keysEnabled = true;
}

void Game3ItemW::on_refreshTimer_timeout()
{
    // Opposite keys held together cancel out to 0; otherwise the value is -1 or 1.
    m_car->steer(int(m_keyRight) - int(m_keyLeft));
    m_road->accelerate(int(m_keyUp) - int(m_keyDown));
    m_road->tick();
    m_scoreLabel->tick();
    m_taskLabel->tick();
    repaint();
}

void Game3ItemW::on_fuelTimer_timeout()
{
    // The timer keeps running after the tank is empty, so endDrive can be called again each
    // second; it only sets two flags, and repeating that changes nothing.
    if (!m_fuel->consume(1))
        endDrive();
}

void Game3ItemW::endDrive()
{
    // Out of fuel the car rolls to a halt; a right answer met on the way
    // fills the tank and the drive goes on.
    m_road->stopping = true;
    m_keysEnabled = false;
}

void Game3ItemW::keyPressEvent(QKeyEvent *event)
{
    if (m_keysEnabled) {
        switch (event->key()) {
        case Qt::Key_Left:
            m_keyLeft = true;
            break;
        case Qt::Key_Up:
            m_keyUp = true;
            break;
        case Qt::Key_Right:
            m_keyRight = true;
            break;
        case Qt::Key_Down:
            m_keyDown = true;
            break;
        default:
            break;
        }
    }
    // Accepted even with the keys off, so the event doesn't travel on to a parent.
    event->accept();
}

void Game3ItemW::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats as release and press pairs: only the last release counts.
    if (!event->isAutoRepeat()) {
        // Releases count even while the keys are off. Otherwise a key let go after the fuel ran
        // out would still seem held when a right answer turns the keys on again.
        switch (event->key()) {
        case Qt::Key_Left:
            m_keyLeft = false;
            break;
        case Qt::Key_Up:
            m_keyUp = false;
            break;
        case Qt::Key_Right:
            m_keyRight = false;
            break;
        case Qt::Key_Down:
            m_keyDown = false;
            break;
        default:
            break;
        }
    }
    event->accept();
}

void Game3ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
}

// Undoes endDrive as well as scoring, so it works the same whether the car is driving or already
// rolling to a halt.
void Game3ItemW::rightAnswer()
{
    m_fuel->refill(m_fuelBonus);
    m_keysEnabled = true;
    m_road->stopping = false;
    ++m_score;
    m_scoreLabel->setText(QStringLiteral("Skóre: ") + QString::number(m_score));
}

// Costs fuel but no points, and can end the drive by itself when the penalty can't be paid.
void Game3ItemW::wrongAnswer()
{
    ++m_wrongAnswers;
    if (!m_fuel->consume(m_fuelPenalty))
        endDrive();
}

void Game3ItemW::showFinalScore()
{
    // The score travels to the middle, stays there three seconds and goes back.
    m_scoreLabel->moveTo(int(width() * 0.5 - m_scoreLabel->width() * 0.5),
                         int(height() * 0.5 - m_scoreLabel->height() * 0.5));
}

int Game3ItemW::rightLane() const
{
    const double laneWidth = m_road->laneWidth();
    if (laneWidth <= 0)
        return -1;
    const QList<Game3ItemRoadObject *> &objects = m_road->objects();
    // Searches from the end of the list, so with several right pickups the one added last decides.
    for (int i = objects.size() - 1; i >= 0; --i) {
        const auto *pickup = dynamic_cast<const Game3ItemPickup *>(objects.at(i));
        // Takes a pickup's x to lie a tenth of a lane inside its lane, then rounds to the nearest
        // lane. With the road at 100, lanes 50 wide and x = 205: (205 - 100 - 5) / 50 + 0.5 = 2.5,
        // so lane 2.
        if (pickup && pickup->isCorrect())
            return int(std::floor((pickup->x() - m_road->roadLeft() - 0.1 * laneWidth) / laneWidth + 0.5));
    }
    return -1;
}

int Game3ItemW::carLane() const
{
    const double laneWidth = m_road->laneWidth();
    if (laneWidth <= 0)
        return 0;
    const double middle = m_car->x() + m_car->width() * 0.5 - m_road->roadLeft();
    // A car beyond the road's edge counts in the outermost lane. With the road at 100, lanes 50
    // wide, and a car 30 wide at x = 160, the middle is 75 into the road: lane 1.
    return std::max(0, std::min(m_road->lanes() - 1, int(std::floor(middle / laneWidth))));
}

QString Game3ItemW::state() const
{
    if (!m_started)
        return QStringLiteral("menu");
    if (!m_road->stopping)
        return QStringLiteral("driving");
    return m_road->speed() > 0 ? QStringLiteral("stopping") : QStringLiteral("stopped");
}

QString Game3ItemW::describe() const
{
    QString wave = QStringLiteral("none");
    // The answers on the road, "<lane>:<text of its label>" by lane (blanks
    // of a text as "_").
    QMap<int, QString> answers;
    const double laneWidth = m_road->laneWidth();
    for (const Game3ItemRoadObject *object : m_road->objects()) {
        if (!dynamic_cast<const Game3ItemPickup *>(object))
            continue;
        // Only the "top" view has a waiting phase, which lasts until the road's answer time is up.
        const bool waiting = m_config->view == QLatin1String("top") && !m_road->answerTimeUp();
        wave = waiting ? QStringLiteral("waiting") : QStringLiteral("moving");
        const auto *text = qobject_cast<const Game3ItemScore *>(object->label);
        if (text && laneWidth > 0) {
            const int lane = int(std::lround((object->x() - m_road->roadLeft() - 0.1 * laneWidth) / laneWidth));
            // Blanks separate the fields of the line, so they are replaced here. The map sorts by
            // lane, whatever the order on the road; a second answer in the same lane replaces the
            // first.
            answers.insert(lane, QString(text->text()).replace(QLatin1Char(' '), QLatin1Char('_')));
        }
    }
    QStringList answerList;
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it)
        answerList << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    const QRect label = m_scoreLabel->geometry();
    // Each arg() fills the lowest marker left, so the calls must keep the order of the numbers.
    // The answers and the score text are appended with + because a "%" and digit in them could be
    // taken for a marker by a later arg().
    return QStringLiteral("size=%1,%2 state=%3 lanes=%4 rightLane=%5 carLane=%6 car=%7,%8 road=%9,%10 wave=%11 "
                          "score=%12 wrong=%13 fuel=%14/%15 scoreAt=%16,%17,%18,%19 scoreState=%20")
        .arg(width())
        .arg(height())
        .arg(state())
        .arg(m_lanes)
        .arg(rightLane())
        .arg(carLane())
        .arg(m_car->x())
        .arg(m_car->width())
        .arg(m_road->roadLeft())
        .arg(int(m_road->roadWidth()))
        .arg(wave)
        .arg(m_score)
        .arg(m_wrongAnswers)
        .arg(m_fuel->fuel())
        .arg(m_fuel->fuelMax())
        .arg(label.x())
        .arg(label.y())
        .arg(label.width())
        .arg(label.height())
        .arg(m_scoreLabel->state())
           + QStringLiteral(" answers=") + answerList.join(QLatin1Char(',')) + QStringLiteral(" scoreText=")
           + m_scoreLabel->text();
}

QList<Game3Answer> Game3ItemW::nextTask()
{
    bool arithmetic = false;
    // A question list that came out empty gives no question task.
    if (m_config->hasQuestions && !m_questions.isEmpty())
        arithmetic = m_config->hasMath && (qrand() & 1);
    else if (m_config->hasMath)
        arithmetic = true;
    else
        return {};
    m_taskLabel->moveTo(int(width() * 0.5 - m_taskLabel->width() * 0.5), int(height() * 0.2));
    return arithmetic ? mathTask() : questionTask();
}

QList<Game3Answer> Game3ItemW::questionTask()
{
    if (m_questions.isEmpty())
        return {};
    // Nothing remembers earlier draws, so the same question may come twice running. The answers
    // keep the order of the file.
    const Game3Question &question = m_questions.at(qrand() % m_questions.size());
    m_taskLabel->setText(question.text);
    return question.answers;
}

QList<Game3Answer> Game3ItemW::mathTask()
{
    // A reference, not a copy: the division branch writes a corrected bound back into the
    // settings.
    Game3Config &c = *m_config;
    const QString op = c.operations.isEmpty() ? QString() : c.operations.mid(qrand() % c.operations.size(), 1);
    // One wrong answer for each lane but the right one's. distinctValues may return fewer when the
    // range is small.
    const int wrongCount = m_lanes - 1;
    QString text;
    QString result;
    QList<double> wrong;
    if (op == QLatin1String("+")) {
        const qint64 a = game3RandomInRange(c.addMin, c.addMax);
        // Without over_ten, b stays below 10 - a. With min 1 and max 10, a = 7 gives b as 1 or 2;
        // a = 9 leaves the range empty, so b is 1 and the sum 10.
        const qint64 bound = c.addOverTen ? c.addMax : std::min<qint64>(c.addMax, 10 - a);
        const qint64 b = game3Random(c.addMin, bound);
        text = (qrand() & 1) ? QStringLiteral("%1 + %2 =").arg(b).arg(a) : QStringLiteral("%1 + %2 =").arg(a).arg(b);
        result = QString::number(a + b);
        wrong = distinctValues(c.addMin, c.addOverTen ? 2.0 * c.addMax : 10, wrongCount, double(a + b));
    } else if (op == QLatin1String("-")) {
        const qint64 a = game3RandomInRange(c.subFirstMin, c.subFirstMax);
        // Without negative results b is drawn below a: a = 8 and second_min = 1 give b from 1 to
        // 7.
        const qint64 b = c.subNegative ? game3RandomInRange(c.subSecondMin, c.subSecondMax)
                                       : game3Random(c.subSecondMin, a);
        text = QStringLiteral("%1 - %2 =").arg(a).arg(b);
        result = QString::number(a - b);
        // Spans the differences the bounds allow: first 5 to 10 and second 1 to 4 give candidates
        // 1 to 8. Working in double keeps the subtraction from overflowing an int.
        wrong = distinctValues(double(c.subFirstMin) - c.subSecondMax, double(c.subFirstMax) - c.subSecondMin,
                               wrongCount, double(a - b));
    } else if (op == QLatin1String("x")) {
        const qint64 a = game3RandomInRange(c.mulMin, c.mulMax);
        const qint64 b = game3RandomInRange(c.mulMin, c.mulMax);
        text = QStringLiteral("%1 x %2 =").arg(a).arg(b);
        // a and b are 64-bit, so the product of two int values can't overflow.
        result = QString::number(a * b);
        wrong = distinctValues(c.mulMin, double(c.mulMax) * c.mulMax, wrongCount, double(a * b));
    } else if (op == QLatin1String("/")) {
        // No division by zero: a divisor of 0 becomes 1.
        if (c.divSecondMin == 0)
            c.divSecondMin = 1;
        qint64 d = game3RandomInRange(c.divSecondMin, c.divSecondMax);
        // Zero can still be drawn when the range runs from a negative to a positive bound.
        if (d == 0)
            d = 1;
        const qint64 lowDivisor = c.divSecondMax == 0 ? 1 : c.divSecondMax;
        const qint64 highDivisor = c.divSecondMin;
        // Smallest dividend by largest divisor, and below it the reverse, in whole numbers: 10 to
        // 100 by 2 to 5 gives wrong answers from 2 up to 50.
        const double lo = double(c.divFirstMin / lowDivisor);
        const double hi = double(c.divFirstMax / highDivisor);
        if (c.divFloat) {
            const qint64 n = game3RandomInRange(c.divFirstMin, c.divFirstMax);
            const double q = game3RoundTo2(double(n) / d);
            text = QStringLiteral("%1 / %2 =").arg(n).arg(d);
            result = game3Number(q);
            // Distinct whole numbers, each given hundredths; a wrong lane
            // never shows the right answer: hundredths that would make it so
            // are drawn again.
            wrong = distinctValues(lo, hi, wrongCount, q);
            for (double &value : wrong) {
                int part = qrand() % 100;
                // For q = 2.33 and value 2 only part 33 is refused. One whole value can match with
                // just one of the 100 parts, so the loop ends.
                while (game3Hundredths(value + part / 100.0) == game3Hundredths(q))
                    part = qrand() % 100;
                value += part / 100.0;
            }
        } else {
            // Works backwards: the quotient is drawn and the dividend made from it, so there is
            // never a remainder. q = 7 and d = 4 show "28 / 4 =".
            qint64 q = game3Random(c.divFirstMin / d, c.divFirstMax / d);
            if (q == 0 && c.divFirstMin > 0)
                q = 1;
            text = QStringLiteral("%1 / %2 =").arg(q * d).arg(d);
            result = QString::number(q);
            wrong = distinctValues(lo, hi, wrongCount, double(q));
        }
    } else {
        // No operations, or a sign not handled above: no task, and the label's text stays
        // untouched.
        return {};
    }
    m_taskLabel->setText(text);
    QList<Game3Answer> answers;
    // The right answer always comes first; nothing is shuffled here, so whoever places the answers
    // must not take the position for a lane.
    answers.append(Game3Answer{result, true});
    for (const double value : qAsConst(wrong))
        answers.append(Game3Answer{game3Number(value), false});
    return answers;
}

QList<double> Game3ItemW::distinctValues(double lo, double hi, double count, double exclude)
{
    QList<double> values;
    // The candidates lo, lo + 1, ... (hi - lo truncated of them, within 64
    // bits) without the one equal to exclude; k of them drawn without
    // putting back: the drawn one changes place with the last remaining. The
    // list is never made: only the places that changed are kept.
    const double span = std::trunc(hi - lo);
    // Written as a negation so that a NaN span is refused too.
    if (!(span >= 1))
        return values;
    // The cap keeps the conversion inside the 64-bit range, beyond which it would be undefined.
    const qint64 n = span > 4e18 ? qint64(4e18) : qint64(span);
    qint64 skipped = -1;
    const double at = exclude - lo;
    // Only a value that is itself a candidate is left out: from lo = 2, exclude = 2.33 lies
    // between two steps and removes nothing.
    if (exclude != -99999 && at >= 0 && at < double(n) && std::floor(at) == at)
        skipped = qint64(at);
    qint64 remaining = skipped >= 0 ? n - 1 : n;
    const qint64 k = std::min<qint64>(count >= 1 ? qint64(std::min(count, 4e18)) : 0, remaining);
    QHash<qint64, qint64> moved;
    const auto offsetAt = [&moved, skipped](qint64 place) {
        const auto found = moved.constFind(place);
        if (found != moved.constEnd())
            return found.value();
        // Places from the excluded one on shift up by one. For lo = 1, hi = 6 and exclude = 3,
        // places 0 to 3 stand for 1, 2, 4 and 5.
        return skipped >= 0 && place >= skipped ? place + 1 : place;
    };
    for (qint64 drawn = 0; drawn < k; ++drawn) {
        const qint64 place = game3Random(0, remaining);
        values.append(lo + double(offsetAt(place)));
        // Must run before the count drops, as it needs the last remaining place. In the example
        // above, drawing place 1 gives 2 and moves 5 there; drawing place 1 again then gives 5.
        // Memory grows with the values drawn, not with the range.
        moved.insert(place, offsetAt(remaining - 1));
        --remaining;
    }
    return values;
}

} // namespace zt
