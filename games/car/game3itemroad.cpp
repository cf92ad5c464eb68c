/*
 * Runs the road as one strip of coordinates that the tick moves and the painting reads. From
 * above, z is the y of the widget and objects come down towards the car; otherwise z is the
 * distance ahead, objects lose z, and projectF turns the place into pixels. Two single-shot timers
 * pace the waves: the pickup timer places the answers, the answer timer ends the five seconds for
 * reading them, and tick starts the pickup timer again once no pickup is left. resizeTo must run
 * before the lanes have a width, since setLanes divides the road width it sets.
 */
#include "games/car/game3itemroad.h"

#include "games/car/game3config.h"
#include "games/car/game3itemcar.h"
#include "games/car/game3itemroadobject.h"
#include "games/car/game3itemscore.h"
#include "games/car/game3itemw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

const QColor game3KerbA(QStringLiteral("#FFFFFFFF"));
const QColor game3KerbB(QStringLiteral("#FFFF0000"));
const QColor game3AsphaltA(QStringLiteral("#FF444444"));
const QColor game3AsphaltB(QStringLiteral("#FF555555"));
const QColor game3GrassA(QStringLiteral("#FF009900"));
const QColor game3GrassB(QStringLiteral("#FF008800"));

// Halves upwards.
int game3Nearest(double v)
{
    return int(std::floor(v + 0.5));
}

// Whether the label at rect meets the label of an object before index.
bool game3LabelMeetsEarlier(const QList<Game3ItemRoadObject *> &objects, int index, const QRect &rect)
{
    // The painting loops run from the last index down, so the labels tested here still stand where
    // they were before this paint.
    for (int j = 0; j < index; ++j) {
        const QWidget *other = objects.at(j)->label;
        if (other && other->geometry().intersects(rect))
            return true;
    }
    return false;
}

void game3DrawPointer(QPainter &painter, const QPoint &a, const QPoint &b, const QPoint &tip)
{
    painter.setPen(QPen(QColor(QStringLiteral("#000"))));
    painter.setBrush(QColor(QStringLiteral("#FFF")));
    painter.drawPolygon(QPolygon({a, b, tip}));
    // The callers paint their shapes without an outline, so the pen is taken away again.
    painter.setPen(Qt::NoPen);
}

} // namespace

Game3ItemRoad::Game3ItemRoad(Game3ItemW *widget) : m_widget(widget)
{
    m_pickupTimer = new QTimer(this);
    m_pickupTimer->setSingleShot(true);
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    connect(m_pickupTimer, &QTimer::timeout, this, &Game3ItemRoad::on_pickupTimer_timeout);
    connect(m_answerTimer, &QTimer::timeout, this, &Game3ItemRoad::on_answerTimer_timeout);
    m_car = new Game3ItemCar(widget);
    m_car->setParent(this);
    m_car->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_camX = m_car->x() + m_car->width() * 0.5;
    setFocusPolicy(Qt::StrongFocus);
    // The road width is still 0 here, so the lanes are 0 wide and setWidthKeepAspect leaves the
    // car at its picture's size until resizeTo.
    setLanes(3);
    m_pickupTimer->start(1000);
}

Game3ItemRoad::~Game3ItemRoad()
{
    // The labels are children of this widget but belong to the objects. Deleting the objects here,
    // before the QWidget destructor deletes the children, keeps a label from being deleted twice.
    qDeleteAll(m_objects);
}

bool Game3ItemRoad::isTop() const
{
    return m_widget && m_widget->config()->view == QLatin1String("top");
}

bool Game3ItemRoad::isBehind() const
{
    // A road without a game widget counts as seen from behind. A view with any other name moves
    // like this one but is not painted.
    return !m_widget || m_widget->config()->view == QLatin1String("behind");
}

void Game3ItemRoad::resizeTo(int w, int h)
{
    setFixedSize(std::max(0, w), std::max(0, h));
    const double W = width();
    const double H = height();
    // From behind, the road has units of its own that do not depend on the widget's size: 3 lanes
    // give a width of 450, a middle of 225 and a car range from -200 to 650.
    if (isBehind()) {
        m_roadLeft = 0;
        m_segLen = 50;
        m_roadWidth = m_lanes * 150;
        m_kerbWidth = 20;
        m_camX = m_roadWidth * 0.5;
        m_dd = 2000;
        m_car->setXRange(-200, int(m_roadWidth + 200));
    } else {
        // At least a pixel, so that the stripes always advance.
        m_segLen = std::max(1, int(H * 0.0625));
        m_kerbWidth = W * 0.0125;
        // From above, a lane takes 15% of the height. For 1000 by 800 and 3 lanes the kerb is
        // 12.5, the road 3 * 120 - 12.5 = 347.5 and its left edge 326. Beyond 9 lanes the road
        // fills the width instead.
        m_roadWidth = m_lanes <= 9 ? m_lanes * (H * 0.15) - m_kerbWidth : W - m_kerbWidth;
        m_roadLeft = int(W * 0.5 - m_roadWidth * 0.5);
        m_dd = H;
        m_car->setXRange(m_roadLeft, int(m_roadLeft + m_roadWidth));
    }
    m_font.setPixelSize(std::max(1, int(H * 0.02)));
    // Needs the new road width, and places the car anew.
    setLanes(m_lanes);
    // updateCamera divides by m_camZ, so a value of 0 skips it here and in the slots.
    if (m_camZ != 0)
        updateCamera();
}

void Game3ItemRoad::setLanes(int n)
{
    // Never a lane of infinite width.
    m_lanes = std::max(1, n);
    // Divides the width set by the last resizeTo. Changing 3 lanes to 4 without another resizeTo
    // splits 450 into lanes of 112.5 and does not widen the road.
    m_laneWidth = m_roadWidth / m_lanes;
    m_markWidth = m_laneWidth * 0.06;
    // More than 5 lanes slow the road in proportion: a normal speed of 6 becomes 3 with 10 lanes.
    // setSpeeds puts the plain normal speed back, so the order of the two calls matters.
    m_speed = m_lanes <= 5 ? m_speedNormal : m_speedNormal * 5 / m_lanes;
    const int c = int(m_laneWidth * 0.8);
    // The car starts in the middle of the road.
    if (isTop()) {
        // Sized before it is moved, because the place is worked out from the new width and height.
        m_car->setWidthKeepAspect(c);
        m_car->move(int(m_roadLeft + m_roadWidth * 0.5 - m_car->width() * 0.5), int(height() - m_car->height() * 1.5));
    } else {
        m_car->setWidthKeepAspect(int(c * 0.8));
        m_car->move(int(m_roadWidth * 0.5 - m_car->width() * 0.5), int(m_nearZ + 50));
    }
}

void Game3ItemRoad::setSpeeds(int normal, int min, int max)
{
    m_speedNormal = normal;
    m_speedMin = min;
    m_speedMax = max;
    m_speed = normal;
}

void Game3ItemRoad::accelerate(int direction)
{
    // While the road runs out, tick alone lowers the speed; the keys must not work against it.
    if (stopping)
        return;
    if (direction > 0) {
        // A step may pass the limit by less than 0.1, and the next call puts the speed back on it:
        // with a limit of 6, 5.95 gives 6.05, then 6.
        if (m_speed < m_speedMax)
            m_speed += 0.1;
        else
            m_speed = m_speedMax;
    } else if (direction < 0) {
        if (m_speed > m_speedMin)
            m_speed -= 0.1;
        else
            m_speed = m_speedMin;
    } else if (m_speed > m_speedNormal + 0.1) {
        m_speed -= 0.1;
    } else if (m_speed < m_speedNormal - 0.1) {
        m_speed += 0.1;
    } else {
        // Within 0.1 of the normal speed it snaps to it, or it would swing around the value for
        // ever.
        m_speed = m_speedNormal;
    }
}

void Game3ItemRoad::tick()
{
    const bool top = isTop();
    if (top) {
        m_scroll += m_speed;
        // The stripes repeat after two segments, so taking off that length changes nothing in the
        // picture: with segments of 50, 103 becomes 3. One correction is enough as long as the
        // speed is below two segments.
        if (m_scroll > 2 * m_segLen)
            m_scroll -= 2 * m_segLen;
    } else {
        m_scroll -= m_speed;
        if (m_scroll < 0)
            m_scroll += 2 * m_segLen;
    }
    if (stopping) {
        // Takes off 0.05 a tick, so a speed of 4 needs about 80 ticks. The last step sets exactly
        // 0, which fails both tests from then on, so the final score is asked for once.
        if (m_speed > 0.05) {
            m_speed -= 0.05;
        } else if (m_speed > 0) {
            m_speed = 0;
            if (m_widget)
                m_widget->showFinalScore();
        }
    }
    // Cut to a whole number, so a part of a pixel counts as a full one: 150 less 0.5 leaves 149.
    m_columnCountdown = int(m_columnCountdown - m_speed);
    if (m_columnCountdown <= 0) {
        m_columnCountdown = 1000;
        spawnColumns();
    }
    // From above, a new wave waits just over the upper edge, with its labels in sight, until the
    // answer timer has run out. The scrolling above goes on meanwhile.
    if (top && !m_answerTimeUp)
        return;
    // Seen from behind, the car's y stands for its z on the road, so this rectangle can be
    // compared with those of the pickups in both views.
    const QRect carRect = m_car->hitRect();
    bool metPickup = false;
    // Runs from the end because removeObject shifts the later indexes down.
    for (int i = m_objects.size() - 1; i >= 0; --i) {
        Game3ItemRoadObject *object = m_objects.at(i);
        if (top) {
            object->setPos(object->x(), object->z() + m_speed);
            if (object->z() > height()) {
                removeObject(i);
                return;
            }
        } else {
            object->setPos(object->x(), object->z() - m_speed);
            if (object->z() < m_nearZ) {
                removeObject(i);
                return;
            }
        }
        auto *pickup = dynamic_cast<Game3ItemPickup *>(object);
        // Signs and columns move along but cannot be hit.
        if (!pickup)
            continue;
        metPickup = true;
        if (m_collisionsOn && pickup->hitRect().intersects(carRect)) {
            // Read before removeObject, which deletes the pickup.
            const bool correct = pickup->isCorrect();
            removeObject(i);
            // One answer counts per wave: the other pickups pass through the car until the road
            // has none left.
            m_collisionsOn = false;
            if (m_widget) {
                if (correct)
                    m_widget->rightAnswer();
                else
                    m_widget->wrongAnswer();
            }
        }
    }
    // With both timers idle and no pickup met, the wave is over. A request for a task that brought
    // no answers also ends here, and is repeated after a second.
    if (!metPickup && !m_pickupTimer->isActive() && !m_answerTimer->isActive()) {
        m_pickupTimer->start(1000);
        m_collisionsOn = true;
    }
}

void Game3ItemRoad::removeObject(int index)
{
    delete m_objects.takeAt(index);
}

QPoint Game3ItemRoad::project(double x, double z) const
{
    const QPointF p = projectF(x, z);
    // Rounded down rather than towards zero, so that points left of or above the widget are
    // treated like the others: -0.5 becomes -1.
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPointF Game3ItemRoad::projectF(double x, double z) const
{
    // The scale is 1 at z = 0 and shrinks with distance: with m_camY at 150, z = 150 gives 0.5, so
    // a point 100 to the right of m_camX lands 50 pixels right of the middle. The lower bound on z
    // keeps the divisor at 1 or more.
    const double s = m_camY / (m_camY + std::max(1 - m_camY, z));
    return QPointF(width() * 0.5 + s * (x - m_camX), height() * 0.5 + s * m_camZ);
}

QPointF Game3ItemRoad::rotatePoint(double x, double z) const
{
    // Turns around the car's middle at z = 0. With an angle of 0 the point comes back unchanged.
    const double c = m_car->x() + m_car->width() * 0.5;
    const double a = m_angle * M_PI / 180.0;
    return QPointF(c + (x - c) * std::cos(a) - z * std::sin(a), (x - c) * std::sin(a) + z * std::cos(a));
}

void Game3ItemRoad::updateCamera()
{
    // The horizon is the height at which the farthest stripe lands. With m_camY 150, m_camZ 75, a
    // distance of 2000 and a height of 800 it is 400 + 75 * 150 / 2150, cut to 405.
    m_horizonY = project(0, int(m_dd)).y();
    m_nearZ = (height() * 0.5) / (m_camZ * m_camY) - m_camY;
    m_car->move(m_car->x(), int(m_nearZ));
}

void Game3ItemRoad::spawnPickup(int lane, const Game3Answer &answer)
{
    const int p = int(width() * 0.005);
    auto *label = new Game3ItemScore(this);
    label->resize(QFontMetrics(m_font).width(answer.text) + 2 * p, int(height() * 0.04));
    label->setText(answer.text);
    label->setFont(m_font);
    label->setInset(p);
    // For 132 the label centres its text.
    label->setAlignment(132);
    // A child made after its parent was shown stays hidden until it is shown itself.
    label->show();
    auto *pickup = new Game3ItemPickup(label);
    pickup->setAnswer(answer);
    const int s = int(m_laneWidth * 0.8);
    // The size must be set before makePixmap, which draws at that size and may change the height
    // for an image; the place below uses the final height.
    pickup->setSize(s, s);
    if (m_widget) {
        const Game3Config *config = m_widget->config();
        pickup->makePixmap(config->itemType, config->itemColor, config->itemImage);
    }
    // The pickup fills 80% of the lane with a tenth free on each side: in lanes of 150, lane 1
    // starts at 165 and its pickup ends at 285.
    pickup->setPos(m_roadLeft + 0.1 * m_laneWidth + lane * m_laneWidth,
                   isTop() ? -pickup->height() : m_dd + pickup->height());
    m_objects.append(pickup);
}

void Game3ItemRoad::spawnSign()
{
    if (isTop())
        return;
    auto *sign = new Game3ItemRoadObject;
    sign->pixmap = QPixmap(QStringLiteral(":/games/game3/resources/images/game3/sign.png"));
    const int w = int(m_roadWidth + 100);
    // Overhangs the road by 50 on both sides: a road of 450 gives a sign of 550 by 412.
    sign->setSize(w, 3 * w / 4);
    sign->setPos(m_roadLeft - 50, m_dd + sign->height());
    // Added after the pickups of its wave and farther away than they are, so the painting, which
    // starts at the end of the list, puts it behind them.
    m_objects.append(sign);
}

void Game3ItemRoad::spawnColumns()
{
    if (isTop())
        return;
    const QPixmap column(QStringLiteral(":/games/game3/resources/images/game3/column.png"));
    // One column on each side, starting 50 outside the road's edges.
    for (const double x : {m_roadLeft - 50.0, m_roadLeft + m_roadWidth + 50}) {
        auto *object = new Game3ItemRoadObject;
        object->pixmap = column;
        object->setSize(25, 50);
        object->setPos(x, m_dd + 50);
        m_objects.append(object);
    }
}

void Game3ItemRoad::clear()
{
    qDeleteAll(m_objects);
    m_objects.clear();
    stopping = false;
    // Starting a running timer sets it back to the full second.
    m_pickupTimer->start(1000);
}

void Game3ItemRoad::on_pickupTimer_timeout()
{
    if (stopping || !m_widget)
        return;
    QList<Game3Answer> answers = m_widget->nextTask();
    if (answers.isEmpty())
        return;
    for (int n = m_lanes - 1; n >= 0 && !answers.isEmpty(); --n) {
        // Of the n + 1 lanes still open, this one gets an answer when the draw falls below the
        // number left, so a random choice of lanes stays empty. With 2 answers for 3 lanes, an
        // empty lane 2 leaves both for lanes 1 and 0, where no draw can miss. Answers beyond the
        // number of lanes are dropped.
        const int i = qrand() % (n + 1);
        if (i < answers.size())
            spawnPickup(n, answers.takeAt(i));
    }
    spawnSign();
    m_answerTimeUp = false;
    m_answerTimer->start(5000);
}

void Game3ItemRoad::on_answerTimer_timeout()
{
    m_answerTimeUp = true;
}

void Game3ItemRoad::slot_camY(int val)
{
    m_camY = val;
    if (m_camZ != 0)
        updateCamera();
}

void Game3ItemRoad::slot_camZ(int val)
{
    m_camZ = val;
    if (m_camZ != 0)
        updateCamera();
}

void Game3ItemRoad::slot_dd(int val)
{
    // Holds until the next resizeTo, which sets the distance again.
    m_dd = val;
    if (m_camZ != 0)
        updateCamera();
}

void Game3ItemRoad::angleChange(int a)
{
    m_angle = a;
}

QPolygon Game3ItemRoad::bandPolygon(double z, double depth) const
{
    // The height on screen depends on z alone, so the band runs level across the widget and
    // ignores the angle.
    const int y1 = project(0, int(z)).y();
    const int y2 = project(width(), int(z + depth - 1)).y();
    return QPolygon({QPoint(0, y1), QPoint(width(), y1), QPoint(width(), y2), QPoint(0, y2)});
}

QPolygon Game3ItemRoad::quadPolygon(int x1, int z1, int x2, int z2) const
{
    QPolygon polygon;
    // The corners go round the edge in order, so the outline does not cross itself; they are
    // turned first and projected afterwards.
    for (const QPoint &corner : {QPoint(x1, z1), QPoint(x2, z1), QPoint(x2, z2), QPoint(x1, z2)}) {
        const QPointF turned = rotatePoint(corner.x(), corner.y());
        polygon << project(turned.x(), turned.y());
    }
    return polygon;
}

void Game3ItemRoad::paintEvent(QPaintEvent *event)
{
    if (isTop())
        paintTop(event);
    else if (isBehind())
        paintPerspective();
}

void Game3ItemRoad::paintPerspective()
{
    const int W = width();
    // Follows the car at each paint, so the car stays in the middle and the road shifts sideways.
    m_camX = m_car->x() + m_car->width() * 0.5;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    auto fill = [&painter](const QPolygon &polygon, const QColor &colour) {
        painter.setBrush(colour);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    };
    double offset = m_scroll;
    bool kindA = false;
    // The scroll covers two stripes, so its upper half means one whole stripe plus a rest. With
    // segments of 50, 70 gives an offset of 20 and starts with the other colour; the loop flips
    // the colour before its first use.
    if (m_scroll > m_segLen) {
        offset = m_scroll - m_segLen;
        kindA = true;
    }
    const int kerbLeft = int(m_roadLeft - m_kerbWidth);
    const int kerbRight = int(m_roadLeft + m_roadWidth);
    const int kw = int(m_kerbWidth);
    const int rw = int(m_roadWidth);
    const int mw = int(m_markWidth);
    // Goes from far to near, until a stripe lies wholly before the near edge.
    for (int t = int(m_dd); t >= m_nearZ - m_segLen - offset; t -= m_segLen) {
        const double zf = t + offset;
        kindA = !kindA;
        const int z1 = int(zf);
        const int z2 = z1 + m_segLen;
        // One deeper than the segment, so that the bands meet without a gap.
        fill(bandPolygon(zf, m_segLen + 1), kindA ? game3GrassA : game3GrassB);
        fill(quadPolygon(kerbLeft, z1, kerbLeft + kw - 1, z2), kindA ? game3KerbA : game3KerbB);
        fill(quadPolygon(kerbRight, z1, kerbRight + kw - 1, z2), kindA ? game3KerbA : game3KerbB);
        fill(quadPolygon(m_roadLeft, z1, m_roadLeft + rw - 1, z2), kindA ? game3AsphaltA : game3AsphaltB);
        // Marks on every second stripe make a dashed line, and starting at 1 leaves the road's
        // left edge bare: 3 lanes get 2 lines.
        if (kindA) {
            for (int i = 1; i < m_lanes; ++i) {
                const int m = int(i * m_laneWidth + m_roadLeft);
                fill(quadPolygon(m, z1, m + mw - 1, z2), Qt::white);
            }
        }
    }
    const Game3Config *config = m_widget ? m_widget->config() : nullptr;
    if (config) {
        painter.setBrush(config->backgroundColor);
        // Painted after the road, to cover what reaches above the horizon.
        painter.drawRect(QRect(0, 0, W, int(m_horizonY)));
        const QPixmap &sky = config->backgroundImage;
        if (!sky.isNull() && sky.width() > 0) {
            // Stretched to the widget's width in proportion, its lower edge on the horizon: 800 by
            // 200 on a width of 400 becomes 100 high.
            const int s = int(double(sky.height()) / sky.width() * W);
            painter.drawPixmap(QRect(0, int(m_horizonY - s), W, s), sky);
        }
    }

    // The objects beyond the car, far ones first; the nearer ones after it.
    const int c = m_car->y();
    QList<Game3ItemRoadObject *> nearer;
    for (int i = m_objects.size() - 1; i >= 0; --i) {
        Game3ItemRoadObject *object = m_objects.at(i);
        const QPointF turned = rotatePoint(object->x(), object->z());
        const int q = int(turned.y());
        // At the car's own depth an object counts as nearer and is painted over the car.
        if (!(c < q)) {
            nearer << object;
            continue;
        }
        const QPointF pL = projectF(turned.x(), q);
        const QPointF pR = projectF(turned.x() + object->width(), q);
        // Pixels for one unit of the road at this depth. The height uses the same scale, so the
        // picture stands up from its point on the ground: 120 by 120 at a scale of 0.5 covers
        // about 60 by 60.
        const double L = object->width() > 0 ? (pR.x() - pL.x()) / object->width() : 0;
        const double top = pL.y() - object->height() * L;
        const int left = game3Nearest(pL.x());
        const int right = game3Nearest(pR.x());
        const int topR = game3Nearest(top);
        const int bottom = game3Nearest(pR.y());
        painter.drawPixmap(QRect(left, topR, right - left + 1, bottom - topR + 1), object->pixmap);
        auto *label = qobject_cast<Game3ItemScore *>(object->label);
        if (!label)
            continue;
        QFont font = m_font;
        // The text grows as the object comes nearer: a font of 16 pixels at a scale of 0.5 becomes
        // 16 * 0.5 * 2 + 4 = 20.
        font.setPixelSize(std::max(1, int(m_font.pixelSize() * L * 2 + 4)));
        label->setFont(font);
        // Measures with the font just set, and lx and ly below need the new size.
        label->fitToText();
        const int lx = int(left + ((right - left + 1) - label->width()) * 0.5);
        int ly = topR - label->height() - 6;
        // Raised at least once, and on until it is clear of the earlier labels.
        for (int step = 0; step < 1000; ++step) {
            ly = int(ly - label->height() * 0.2);
            if (!game3LabelMeetsEarlier(m_objects, i, QRect(QPoint(lx, ly), label->size())))
                break;
        }
        // Also ends any flight of the label, so it stays with its object.
        label->setHome(lx, ly);
        const int cx = (left + right) / 2;
        const int lb = ly + label->height() - 1;
        game3DrawPointer(painter, QPoint(cx - 5, lb), QPoint(cx + 5, lb), QPoint(cx, topR));
    }

    const double X = m_roadLeft + m_car->x();
    const double Z = m_car->y();
    const QPoint p1 = project(X, Z);
    const QPoint p2 = project(X + m_car->width(), Z);
    const int w = p2.x() - p1.x();
    if (m_car->width() > 0) {
        // The car is scaled like the objects, from its ground line upwards.
        const int top = int(p1.y() - double(w) / m_car->width() * m_car->height());
        painter.drawPixmap(QRect(p1.x(), top, w + 1, p2.y() - top + 1), m_car->pixmap());
    }

    for (Game3ItemRoadObject *object : qAsConst(nearer)) {
        const QPointF turned = rotatePoint(object->x(), object->z());
        const QPoint q1 = project(turned.x(), turned.y());
        const QPoint q2 = project(turned.x() + object->width(), turned.y());
        const int ww = q2.x() - q1.x();
        if (object->width() <= 0)
            continue;
        const int top = int(q1.y() - double(object->height()) * ww / object->width());
        painter.drawPixmap(QRect(q1.x(), top, ww + 1, q2.y() - top + 1), object->pixmap);
    }
}

void Game3ItemRoad::paintTop(QPaintEvent *event)
{
    {
        // The block ends the painter before the base class gets the event, since a widget takes
        // one active painter at a time.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        const int H = height();
        bool kindA = true;
        // Starts two segments above the edge because the scroll can reach that far: with segments
        // of 50 and a scroll of 100 the first stripe begins at 0.
        for (int y = -2 * m_segLen; y <= H - 1; y += m_segLen, kindA = !kindA) {
            const int r = int(y + m_scroll);
            const QColor &kerb = kindA ? game3KerbA : game3KerbB;
            painter.fillRect(QRect(int(m_roadLeft - m_kerbWidth), r, int(m_kerbWidth), m_segLen), kerb);
            painter.fillRect(QRect(int(m_roadLeft + m_roadWidth), r, int(m_kerbWidth), m_segLen), kerb);
            painter.fillRect(QRect(m_roadLeft, r, int(m_roadWidth), m_segLen), kindA ? game3AsphaltA : game3AsphaltB);
            if (kindA) {
                for (int i = 1; i < m_lanes; ++i)
                    painter.fillRect(QRect(int(i * m_laneWidth + m_roadLeft), r, int(m_markWidth), m_segLen),
                                     Qt::white);
            }
        }
        for (int i = m_objects.size() - 1; i >= 0; --i) {
            Game3ItemRoadObject *object = m_objects.at(i);
            painter.drawPixmap(QRect(int(object->x()), int(object->z()), object->width(), object->height()),
                               object->pixmap);
            QWidget *label = object->label;
            if (!label)
                continue;
            const int lx = int(std::floor(object->x()) + (object->width() - label->width()) * 0.5);
            // Hangs 12 below the object, the gap the pointer spans. For a waiting pickup at z =
            // -height this gives y = 12, inside the widget.
            int ly = int(std::floor(object->z())) + object->height() + 12;
            // The limit ends the search even if no free place is found.
            for (int step = 0; step < 1000; ++step) {
                if (!game3LabelMeetsEarlier(m_objects, i, QRect(QPoint(lx, ly), label->size())))
                    break;
                ly += label->height() + 6;
            }
            label->move(lx, ly);
            const int cx = int(object->width() * 0.5 + object->x());
            game3DrawPointer(painter, QPoint(cx - 5, ly), QPoint(cx + 5, ly),
                             QPoint(cx, int(object->z() + object->height())));
        }
        const QPixmap &picture = m_car->pixmap();
        if (!picture.isNull()) {
            const QPixmap turned =
                picture.transformed(QTransform().rotate(m_car->steerRatio()), Qt::FastTransformation);
            painter.drawPixmap(m_car->geometry(), turned, QRect(0, 0, picture.width(), picture.height()));
        }
    }
    QWidget::paintEvent(event);
}

} // namespace zt
