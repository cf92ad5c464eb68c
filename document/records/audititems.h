#pragma once
// The audit fields that item rows share with item groups and the other
// synchronised rows: id, author, creation and change times, sync id.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zt {

struct AuditItems {
    int id = -1;            // -1 for a record not stored yet
    QString createdBy;
    QString createdOn;      // "yyyy-MM-dd hh:mm:ss" as SQLite's datetime('now') writes it
    QString updatedOn;
    QByteArray syncId;      // the column's text, one byte per character

    // updatedOn, or createdOn when it is empty, as a date-time.
    QDateTime lastChangeTime() const;
    // The last change lies in from..to, both ends included.
    bool changedBetween(const QDateTime &from, const QDateTime &to) const;
    // Created after from and last changed before to.
    bool createdAfterChangedBefore(const QDateTime &from, const QDateTime &to) const;

    // Both records denote the same row: the same author and, when this record has a
    // sync id, the same sync id; without one, no sync id on the other either and the
    // same id and creation time.
    bool isSameRow(const AuditItems &other) const;

    // The highest index of a record in the list that isSameRow reports; -1 when none.
    // The list holds pointers to records that start with an audit part.
    template <typename T>
    int indexOfSameRow(const QList<T *> &list) const
    {
        for (int i = list.size() - 1; i >= 0; --i)
            if (isSameRow(*static_cast<const AuditItems *>(list.at(i))))
                return i;
        return -1;
    }

    // One debug message per field.
    void dump() const;
};

// The highest index of a record with that id; -1 when none.
template <typename T>
int indexOfAuditId(const QList<T *> &list, int id)
{
    for (int i = list.size() - 1; i >= 0; --i)
        if (static_cast<const AuditItems *>(list.at(i))->id == id)
            return i;
    return -1;
}

// Helpers of the debug dumps of the row records: the label padded with blanks to
// width, followed by the value text.
void dumpRecordLine(const QString &label, int width, const QString &value);
QString dumpTextValue(const QString &text);
QString dumpFlagValue(bool flag);

} // namespace zt
