#include "update/latestbuild.h"

#include "config/buildinfo.h"
#include "common/update/helpercall.h"
#include "config/prefs.h"
#include "net/service/service2.h"
#include "platform/elevation.h"
#include "update/updatequery.h"

#include <QCoreApplication>
#include <QStringList>

namespace zt {

namespace {

QString latestBuildTr(const char *text)
{
    return QCoreApplication::translate("zt::LatestBuild", text);
}

QString &latestBuildOwnLabelForTest()
{
    static QString label;
    return label;
}

} // namespace

bool UpdateOffer::usable() const
{
    return size > 0 && isMd5Text(md5);
}

QString whoUpdatesInProgram()
{
    return isProcessElevated() ? QStringLiteral("inZTa") : QStringLiteral("inZT");
}

QString whoUpdatesInUpdater(bool ignorePref)
{
    return ignorePref ? QStringLiteral("fromZT") : QStringLiteral("updater");
}

bool parseLatestBuildReply(UpdateOffer &offer, const QString &reply)
{
    const QString &forTest = latestBuildOwnLabelForTest();
    return parseLatestBuildReplyFor(offer, reply, forTest.isEmpty() ? buildLabel() : forTest);
}

void setOwnBuildLabelForTest(const QString &label)
{
    latestBuildOwnLabelForTest() = label;
}

bool parseLatestBuildReplyFor(UpdateOffer &offer, const QString &reply, const QString &ownLabel)
{
    if (reply.startsWith(QLatin1String("Error:")))
        return false;
    const QStringList parts = reply.split(QLatin1Char('#'));
    if (parts.size() < 6)
        return false;
    bool ok = false;
    const int installerBuild = parts.at(0).toInt(&ok);
    if (!ok || installerBuild <= 5999)
        return false;
    const int own = ownLabel.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    if (!ok) {
        offer.size = 0;
        return true;
    }
    bool viaInstaller = false;
    QString md5;
    QString sizeText;
    if (own < installerBuild) {
        viaInstaller = true;
        md5 = parts.at(2);
        sizeText = parts.at(4);
    } else {
        const int programBuild = parts.at(1).toInt(&ok);
        if (!ok)
            return false;
        if (own >= programBuild) {
            offer.size = 0;
            return true;
        }
        md5 = parts.at(3);
        sizeText = parts.at(5);
    }
    const qint64 size = sizeText.toLongLong(&ok);
    if (!ok)
        return false;
    offer.viaInstaller = viaInstaller;
    offer.size = size;
    offer.md5 = md5.toUtf8();
    return offer.usable();
}

bool readReportedBuilds(const QString &reply, QString &installerBuild, QString &programBuild)
{
    if (reply.startsWith(QLatin1String("Error:")))
        return false;
    const QStringList parts = reply.split(QLatin1Char('#'));
    if (parts.size() < 6)
        return false;
    installerBuild = parts.at(0);
    programBuild = parts.at(1);
    return true;
}

int queryLatestBuild(QString &errorText, UpdateOffer &offer, QWidget *parent)
{
    const QString waitText = latestBuildTr("Čekáme, až server vrátí informace o aktualizaci aplikace Quorvane.");
    const QString cancelText = latestBuildTr("Zrušit");
    const QString skipText = latestBuildTr("Pokračovat offline");
    const bool down = Service2::serverDown();
    Service2 call;
    call.calls.append(buildUpdateQueryParams(whoUpdatesInProgram(), prefs().flag(PrefUpdate), appendKnownUsers()));
    const bool ok = parent ? call.startAndWait(QString(), QString(), down ? 1000 : 5000, &waitText,
                                               down ? &cancelText : nullptr, down ? nullptr : &skipText, parent)
                           : call.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr);
    if (ok) {
        const QString reply = call.results.isEmpty() ? QString() : QString::fromUtf8(call.results.first());
        if (parseLatestBuildReply(offer, reply))
            return 0;
        errorText = reply.startsWith(QLatin1String("Error:"))
                        ? latestBuildTr("Server vrátil chybu:") + reply.mid(6)
                        : latestBuildTr("Server vrátil neplatná data.");
        return 1;
    }
    if (call.state() == 3 || call.state() == 4) {
        errorText = latestBuildTr("Volání serveru ukončeno uživatelem.");
        return 1;
    }
    errorText = call.errorText();
    return (call.state() == 5 || call.state() == 6) ? -1 : 1;
}

} // namespace zt
