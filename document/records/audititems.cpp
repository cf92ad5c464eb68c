#include "document/records/audititems.h"

#include "common/parsing/packedtext.h"
#include "common/parsing/texthelpers.h"

#include <QDebug>

namespace zt {

QDateTime AuditItems::lastChangeTime() const
{
    return parseDbDateTime(updatedOn.isEmpty() ? createdOn : updatedOn);
}

bool AuditItems::changedBetween(const QDateTime &from, const QDateTime &to) const
{
    const QDateTime t = lastChangeTime();
    return !(t < from) && !(to < t);
}

bool AuditItems::createdAfterChangedBefore(const QDateTime &from, const QDateTime &to) const
{
    return from < parseDbDateTime(createdOn) && lastChangeTime() < to;
}

bool AuditItems::isSameRow(const AuditItems &other) const
{
    if (createdBy != other.createdBy)
        return false;
    if (!syncId.isEmpty())
        return syncId == other.syncId;
    if (!other.syncId.isEmpty())
        return false;
    return id == other.id && createdOn == other.createdOn;
}

void AuditItems::dump() const
{
    const int w = 22;
    dumpRecordLine(QStringLiteral("AuditItems::id"), w, QString::number(id));
    dumpRecordLine(QStringLiteral("AuditItems::createdBy"), w, dumpTextValue(createdBy));
    dumpRecordLine(QStringLiteral("AuditItems::createdOn"), w, dumpTextValue(createdOn));
    dumpRecordLine(QStringLiteral("AuditItems::updatedOn"), w, dumpTextValue(updatedOn));
    dumpRecordLine(QStringLiteral("AuditItems::syncId"), w,
                   dumpTextValue(QString::fromLatin1(packText6(syncId))));
}

void dumpRecordLine(const QString &label, int width, const QString &value)
{
    qDebug().noquote() << label.leftJustified(width, QLatin1Char(' ')) + value;
}

QString dumpTextValue(const QString &text)
{
    return textSummary(text);
}

QString dumpFlagValue(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace zt
