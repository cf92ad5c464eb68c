#pragma once
// Whether newer versions of installed titles exist: one chkTitleListUpdate for
// a set of titles and their installed versions, the answers kept program-wide
// for two hours and later checks served from them without a request.

#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace zt {

class Service2;

class ChkTitleUpdateCall : public QEventLoop {
    Q_OBJECT
public:
    // titles: title id to its installed version ("yyyy-MM-dd hh:mm:ss" or a
    // leading part of it).
    ChkTitleUpdateCall(const QString &login, const QString &passwordDigest, const QHash<QString, QString> &titles);
    ~ChkTitleUpdateCall() override;

    // True while a request is under way; false for no titles, when the fresh
    // cache answered every title (answers() is then complete), or when nothing
    // could be sent.
    bool start();
    // Runs the loop until the request has finished.
    void waitForFinished();
    const QHash<QString, QString> &answers() const { return m_answers; }
    // The titles this check asks about (id to installed version).
    const QHash<QString, QString> &titles() const { return m_titles; }

    // The text sent for a title: the id, "#" and the version's digits.
    static QString queryText(const QString &id, const QString &version);
    // Test seam: the clock of the cache (milliseconds since the epoch).
    static void setClockForTest(qint64 (*nowMs)());
    static void clearCacheForTest();

signals:
    void finished();

private slots:
    void slot_finished();

private:
    QString m_login;
    QString m_passwordDigest;
    QHash<QString, QString> m_titles;
    QHash<QString, QString> m_answers;
    Service2 *m_service = nullptr;
    qint64 m_startTime = 0;
    QList<QPair<QString, QString>> m_queried;
};

// The cached answer of a title while the cache is fresh.
bool cachedTitleUpdateAnswer(const QString &titleId, QString &answer);
// An answer as 14 characters of title id and version, compared as text with
// an installed version stamp; false for an answer that names no title.
bool checkTitleId(const QString &answer, QString &normalised);

} // namespace zt
