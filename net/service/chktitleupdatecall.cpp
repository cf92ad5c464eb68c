#include "net/service/chktitleupdatecall.h"

#include "net/service/fieldencoding.h"
#include "net/service/service2.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zt {

namespace {

const qint64 kTitleUpdateCacheMs = 7200000;

qint64 (*g_titleUpdateClock)() = nullptr;

qint64 titleUpdateNow()
{
    return g_titleUpdateClock ? g_titleUpdateClock() : QDateTime::currentMSecsSinceEpoch();
}

struct TitleUpdateCache {
    qint64 time = 0;
    QHash<QString, QPair<QString, QString>> entries; // id -> (version sent, answer)
};

TitleUpdateCache &titleUpdateCache()
{
    static TitleUpdateCache cache;
    return cache;
}

bool titleUpdateCacheFresh()
{
    return titleUpdateNow() <= titleUpdateCache().time + kTitleUpdateCacheMs;
}

} // namespace

ChkTitleUpdateCall::ChkTitleUpdateCall(const QString &login, const QString &passwordDigest,
                                       const QHash<QString, QString> &titles)
    : m_login(login), m_passwordDigest(passwordDigest), m_titles(titles)
{
}

ChkTitleUpdateCall::~ChkTitleUpdateCall()
{
    delete m_service;
}

void ChkTitleUpdateCall::setClockForTest(qint64 (*nowMs)())
{
    g_titleUpdateClock = nowMs;
}

void ChkTitleUpdateCall::clearCacheForTest()
{
    titleUpdateCache() = TitleUpdateCache();
}

QString ChkTitleUpdateCall::queryText(const QString &id, const QString &version)
{
    QString text = id;
    if (version.size() > 9)
        text += QLatin1Char('#') + version.mid(0, 4) + version.mid(5, 2) + version.mid(8, 2);
    if (version.size() > 18)
        text += version.mid(11, 2) + version.mid(14, 2) + version.mid(17, 2);
    return text;
}

bool ChkTitleUpdateCall::start()
{
    if (m_service)
        return true;
    m_answers.clear();
    if (m_titles.isEmpty())
        return false;
    m_startTime = titleUpdateNow();
    TitleUpdateCache &cache = titleUpdateCache();
    if (titleUpdateCacheFresh()) {
        for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it) {
            if (!cache.entries.contains(it.key())) {
                m_answers.clear();
                break;
            }
            m_answers.insert(it.key(), cache.entries.value(it.key()).second);
        }
        if (!m_answers.isEmpty())
            return false;
    } else {
        cache.entries.clear();
    }
    // One request refreshes the whole cache.
    m_queried.clear();
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it)
        m_queried.append(qMakePair(it.key(), it.value()));
    for (auto it = cache.entries.cbegin(); it != cache.entries.cend(); ++it) {
        if (!m_titles.contains(it.key()))
            m_queried.append(qMakePair(it.key(), it.value().first));
    }
    QStringList texts;
    for (const auto &pair : m_queried)
        texts.append(queryText(pair.first, pair.second));
    m_service = new Service2;
    m_service->calls.append(Service2::op_chkTitleListUpdate(texts));
    if (m_service->start(m_passwordDigest, m_login)) {
        connect(m_service, &Service2::finished, this, &ChkTitleUpdateCall::slot_finished, Qt::QueuedConnection);
        return true;
    }
    delete m_service;
    m_service = nullptr;
    return false;
}

void ChkTitleUpdateCall::waitForFinished()
{
    if (!m_service)
        return;
    const QMetaObject::Connection quitting =
        connect(this, &ChkTitleUpdateCall::finished, this, &QEventLoop::quit, Qt::QueuedConnection);
    exec();
    disconnect(quitting);
}

void ChkTitleUpdateCall::slot_finished()
{
    if (!m_service)
        return;
    if (m_service->state() == 9 && !m_service->results.isEmpty()) {
        const QStringList answers = decodeTextList(m_service->results.first());
        if (answers.size() == m_queried.size()) {
            TitleUpdateCache &cache = titleUpdateCache();
            cache.entries.clear();
            cache.time = m_startTime;
            for (int i = m_queried.size() - 1; i >= 0; --i) {
                const QString &id = m_queried.at(i).first;
                cache.entries.insert(id, qMakePair(m_queried.at(i).second, answers.at(i)));
                if (m_titles.contains(id))
                    m_answers.insert(id, answers.at(i));
            }
        }
    }
    m_service->deleteLater();
    m_service = nullptr;
    emit finished();
}

bool cachedTitleUpdateAnswer(const QString &titleId, QString &answer)
{
    const TitleUpdateCache &cache = titleUpdateCache();
    if (!titleUpdateCacheFresh() || !cache.entries.contains(titleId))
        return false;
    answer = cache.entries.value(titleId).second;
    return true;
}

bool checkTitleId(const QString &answer, QString &normalised)
{
    normalised.clear();
    if (answer.isEmpty())
        return true;
    static const QRegularExpression title(QStringLiteral("^2[0123456789]{7,7}(?:$|#.*)"));
    if (!title.match(answer).hasMatch())
        return false;
    normalised = answer.left(8);
    static const QRegularExpression version(QStringLiteral("^[012][0123456789]{5,5}(?:$|#.*)"));
    if (answer.size() > 14 && version.match(answer.mid(9)).hasMatch())
        normalised += answer.mid(9, 6);
    else
        normalised += QStringLiteral("000000");
    return true;
}

} // namespace zt
