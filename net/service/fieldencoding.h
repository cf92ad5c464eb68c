#pragma once
// The one format of everything exchanged with the web service: an ordered list
// of byte fields joined with a quote byte s and the delimiter s + 1, nested by
// taking another quote byte on each level (1 the request and the reply, 3 a
// call record or a list result, 5 a list argument or the fields of a record).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

QByteArray encodeFields(const QList<QByteArray> &fields, char s);
QList<QByteArray> decodeFields(const QByteArray &bytes, char s);

// Four bytes, least significant first.
QByteArray int32Field(qint32 value);
// The value of a 4-byte field; another length gives 0 and clears ok.
qint32 readInt32(const QByteArray &field, bool &ok);
// A null text is the empty field, any other text "1" and its UTF-8 bytes.
QByteArray optionalTextField(const QString &text);
// 0x01 true, 0x00 false; anything else is false and clears ok.
bool readBool(const QByteArray &field, bool &ok);
// UTF-8 up to the first zero byte.
QString fieldText(const QByteArray &field);
// A level-3 list of texts.
QStringList decodeTextList(const QByteArray &field);

} // namespace zt
