#pragma once
// The items rows of the document open in the window (currentDocument()), read
// through its own connection, for tests that drive the window's commands.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace zt::test {

// The rows that match the condition (SQL after "where", its "?" bound to the
// values in order), each as column name to value.
QList<QVariantMap> currentItemRows(const QString &where, const QVariantList &values = {});
// The first of them; empty when there is none.
QVariantMap currentItemRow(const QString &where);
// How many there are; -1 when the count cannot be read.
int currentItemCount(const QString &where);

} // namespace zt::test
