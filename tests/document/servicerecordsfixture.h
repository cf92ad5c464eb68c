#pragma once
// Records of the web service's lists as test fixtures: tests/data/notes/*.json
// hold each record as a JSON array whose numbers become four-byte integers (least
// significant byte first), whose strings become UTF-8 texts and whose objects
// {"hex": "..."} become raw bytes, the fields one record of a list carries.

#include "support/testenv.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtTest/QtTest>

namespace servicerecordsfixture {

inline QByteArray int32Field(qint32 value)
{
    const quint32 v = quint32(value);
    QByteArray field(4, '\0');
    for (int i = 0; i < 4; ++i)
        field[i] = char((v >> (8 * i)) & 0xFF);
    return field;
}

inline QList<QByteArray> fieldsOf(const QJsonArray &record)
{
    QList<QByteArray> fields;
    for (const QJsonValue &value : record) {
        if (value.isDouble())
            fields << int32Field(qint32(value.toInt()));
        else if (value.isString())
            fields << value.toString().toUtf8();
        else
            fields << QByteArray::fromHex(value.toObject().value(QStringLiteral("hex")).toString().toLatin1());
    }
    return fields;
}

inline QJsonObject load(const QString &name)
{
    QFile file(zt::test::TestEnv::dataDir() + QStringLiteral("/notes/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The records of one list of the fixture.
inline QList<QList<QByteArray>> records(const QJsonObject &fixture, const QString &list)
{
    QList<QList<QByteArray>> result;
    for (const QJsonValue &record : fixture.value(list).toArray())
        result << fieldsOf(record.toArray());
    return result;
}

} // namespace servicerecordsfixture
