#pragma once
// Synchronisation identifiers of document rows (the sync_id columns): 8 symbols
// of a prefix made once per process from its start time and process id, then the
// digits of a counter that grows by 65536 with every identifier. Every symbol is
// a byte from 1 to 127. Merge and transfer match rows of two documents by them.

#include <QByteArray>
#include <QString>

namespace zt {

// The 8 prefix symbols of this process, made on first use.
QByteArray syncIdPrefix();

// A new identifier: the prefix followed by the counter digits. Two identifiers
// made by one process never coincide.
QByteArray newSyncId();

// The value an insert stores in its sync_id column: the given bytes when there
// are any (an identifier kept from another document), else a new identifier; read
// as Latin-1 up to the first zero byte. Statements bind it as a value.
QString syncIdText(const QByteArray &bytes);

} // namespace zt
