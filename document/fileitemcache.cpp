/*
 * Fills the record from five values in one step and writes it out field by field through shared
 * dump helpers.
 */
#include "document/fileitemcache.h"

#include "document/audititems.h"

namespace zt {

// The parameters hide the members of the same name: in each initializer the outer name is the
// member, the inner one the argument.
FileItemCache::FileItemCache(const QString &type, const QString &src, const QString &highresImg,
                             const QString &prevImg, bool home)
    : type(type), src(src), highresImg(highresImg), prevImg(prevImg), home(home)
{
}

void FileItemCache::dump() const
{
    const int w = 26;
    dumpRecordLine(QStringLiteral("FileItemCache::type"), w, dumpTextValue(type));
    dumpRecordLine(QStringLiteral("FileItemCache::src"), w, dumpTextValue(src));
    dumpRecordLine(QStringLiteral("FileItemCache::highresImg"), w, dumpTextValue(highresImg));
    dumpRecordLine(QStringLiteral("FileItemCache::prevImg"), w, dumpTextValue(prevImg));
    dumpRecordLine(QStringLiteral("FileItemCache::home"), w, dumpFlagValue(home));
}

} // namespace zt
