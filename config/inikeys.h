#pragma once
// The keys of zt.ini that the program reads, each with its built-in default and
// one line of meaning: the one table the readers take their defaults from and
// the default zt.ini (resources/ini/zt.ini) lists, a commented line per key.

#include <QList>
#include <QString>

namespace zt {

struct IniKey {
    const char *key;
    // The value the program uses when zt.ini has none, as zt.ini would spell
    // it; empty: nothing (the reader's meaning says what that does).
    const char *defaultValue;
    const char *meaning;
    // A built-in key: its default is not written into zt.ini.
    bool secret = false;
};

// Every key, in the order the default zt.ini lists them.
const QList<IniKey> &iniKeys();

// The key's default from the table; empty for a key the table lacks.
QString iniDefault(const QString &key);
// The key's value in zt.ini (as iniValue reads it), or its default when it
// has none.
QString iniValueOrDefault(const QString &key);
// The key's whole-number default.
int iniDefaultInt(const QString &key);

} // namespace zt
