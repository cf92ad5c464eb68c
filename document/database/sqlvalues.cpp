#include "document/database/sqlvalues.h"

namespace zt {

QString intOrNullText(qint64 value, qint64 nullValue)
{
    return value == nullValue ? QStringLiteral("null") : QString::number(value);
}

QVariant intOrNullValue(qint64 value, qint64 nullValue)
{
    return value == nullValue ? QVariant(QVariant::LongLong) : QVariant(value);
}

int variantInt(const QVariant &value, int defaultValue)
{
    if (value.isNull())
        return defaultValue;
    bool ok = false;
    int n = value.toInt(&ok);
    return ok ? n : 0;
}

int penWidthValue(const QVariant &value, const QString &type)
{
    bool ok = false;
    int n = value.toString().toInt(&ok, 10);
    if (ok)
        return n;
    return type == QLatin1String("ocr") ? 4 : 0;
}

} // namespace zt
