#include "common/resources/resourceslist.h"

#include "common/files/deviceio.h"
#include "common/parsing/utcdatetime.h"
#include "common/tables/constanttables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

namespace {

const QByteArray &resourceslistBuildHead()
{
    static const QByteArray head("#define HGBUILDNO \"");
    return head;
}

bool resourceslistBlank(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 9 && u <= 13) || u == 32 || u == 133 || u == 160 || c.isSpace();
}

int resourceslistHex(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// A path that stays below the folder it is read under.
bool resourceslistConfined(const QString &path)
{
    for (const QChar c : path)
        if (c.unicode() < 32 || c.unicode() == 127 || c == QLatin1Char(':'))
            return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

bool parseResourceHostHeader(const QByteArray &header, ResourceHostTable &hosts)
{
    hosts.clear();
    int at = 0;
    const auto fail = [&hosts] {
        hosts.clear();
        return false;
    };
    while (true) {
        if (header.mid(at, 6) != "Host: ")
            return fail();
        const int hostEnd = header.indexOf('\n', at + 6);
        if (hostEnd < 0 || hostEnd == at + 6)
            return fail();
        const QString host = QString::fromUtf8(header.mid(at + 6, hostEnd - at - 6));
        const int timeAt = hostEnd + 1;
        if (header.mid(timeAt, 15) != "Last-Modified: ")
            return fail();
        const int timeEnd = header.indexOf('\n', timeAt + 15);
        const QByteArray timeText =
            header.mid(timeAt + 15, timeEnd < 0 ? -1 : timeEnd - timeAt - 15);
        const QDateTime time = parseDateTimeUtc(timeText);
        if (!time.isValid())
            return fail();
        const auto known = hosts.constFind(host);
        if (known == hosts.constEnd() || known.value() < time)
            hosts.insert(host, time);
        if (timeEnd < 0)
            return true;
        at = timeEnd + 1;
    }
}

void ResourcesList::parse(bool home, const QByteArray &text, qint64 timeMs)
{
    hosts.clear();
    buildBlock.clear();
    body.clear();
    stamp = ResourceStamp();
    const qint64 byteCount = text.size();
    if (byteCount == 0)
        return;
    QByteArray t = text;
    t.replace("\r\n", "\n");
    int blockAt = 0;
    if (t.startsWith('\n')) {
        blockAt = 1;
    } else {
        const int gap = t.indexOf("\n\n");
        if (gap <= 0 || !parseResourceHostHeader(t.left(gap), hosts) || hosts.isEmpty()) {
            hosts.clear();
            return;
        }
        blockAt = gap + 2;
    }
    const QByteArray &head = resourceslistBuildHead();
    const int lineEnd = t.indexOf('\n', blockAt + head.size());
    const int blockEnd = lineEnd < 0 ? -1 : t.indexOf("\n\n", lineEnd);
    if (t.mid(blockAt, head.size()) != head || lineEnd < 0 || lineEnd - blockAt <= 28 || t.at(lineEnd - 1) != '"'
        || blockEnd < 0) {
        hosts.clear();
        return;
    }
    const QString label = QString::fromUtf8(t.mid(blockAt + head.size(), lineEnd - 1 - blockAt - head.size()));
    stamp.setFromList(home, byteCount, timeMs, BuildVersion::parse(label));
    if (!stamp.isValid()) {
        hosts.clear();
        return;
    }
    buildBlock = t.mid(blockAt, blockEnd - blockAt);
    body = t.mid(blockEnd + 2);
}

QByteArray ResourcesList::toBytes() const
{
    QByteArray out;
    for (auto it = hosts.constBegin(); it != hosts.constEnd(); ++it)
        out += "Host: " + it.key().toUtf8() + "\nLast-Modified: " + formatDateTimeUtc(it.value()) + '\n';
    out += '\n';
    out += buildBlock;
    out += "\n\n";
    out += body;
    return out;
}

bool ResourcesList::write(QIODevice &device) const
{
    const QByteArray bytes = toBytes();
    return writeAll(device, bytes.constData(), bytes.size());
}

bool ResourcesList::mergeHosts(const ResourcesList &other)
{
    bool stored = false;
    for (auto it = other.hosts.constBegin(); it != other.hosts.constEnd(); ++it) {
        if (!it.value().isValid())
            continue;
        const auto own = hosts.constFind(it.key());
        if (own == hosts.constEnd() || !own.value().isValid() || own.value() < it.value()) {
            hosts.insert(it.key(), it.value());
            stored = true;
        }
    }
    return stored;
}

bool ResourceFileEntry::parseLine(const QString &line)
{
    const int m = line.size();
    if (m < 36 || line.at(m - 33) != QLatin1Char(' '))
        return false;
    int i = m - 34;
    int digits = 0;
    qint64 value = 0;
    qint64 scale = 1;
    while (i > 0 && line.at(i) >= QLatin1Char('0') && line.at(i) <= QLatin1Char('9')) {
        if (++digits > 17)
            return false;
        value += scale * (line.at(i).unicode() - '0');
        scale *= 10;
        --i;
    }
    if (digits == 0 || i < 1 || line.at(i) != QLatin1Char(' '))
        return false;
    const QString p = line.left(i);
    if (p.startsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('/')) || resourceslistBlank(p.front())
        || resourceslistBlank(p.back()) || p.contains(QLatin1Char('\\')) || p.contains(QLatin1String("//"))
        || !resourceslistConfined(p))
        return false;
    QByteArray digest(16, '\0');
    for (int k = 0; k < 16; ++k) {
        const int high = resourceslistHex(line.at(m - 32 + 2 * k));
        const int low = resourceslistHex(line.at(m - 31 + 2 * k));
        if (high < 0 || low < 0)
            return false;
        digest[k] = char((high << 4) | low);
    }
    path = p;
    size = value;
    md5 = digest;
    localPath.clear();
    modified = QDateTime();
    return true;
}

bool ResourceFileEntry::setFromBuiltIn(const QString &fullPath)
{
    if (fullPath.contains(QLatin1Char('\\')) || fullPath.contains(QLatin1String("//")))
        return false;
    const QString marker = QStringLiteral("/resources/");
    const int at = fullPath.indexOf(marker);
    if (at <= 0 || !fullPath.startsWith(QLatin1Char(':')))
        return false;
    const QFileInfo info(fullPath);
    const QString rest = fullPath.mid(at + marker.size());
    if (!info.exists() || rest.isEmpty())
        return false;
    path = rest;
    localPath = fullPath;
    size = info.size();
    modified = info.lastModified();
    md5.clear();
    return true;
}

bool resourceFileMatches(const QString &filePath, qint64 expectedSize, const QByteArray &expectedMd5)
{
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != expectedSize)
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return false;
    return hash.result() == expectedMd5;
}

bool ResourceFileEntry::locate(const QStringList &roots)
{
    QStringList candidates;
    for (const QString &prefix : resourcePrefixes)
        candidates << QLatin1Char(':') + prefix + QStringLiteral("/resources/") + path;
    for (const QString &root : roots) {
        if (root.isEmpty())
            continue;
        // A root's copy counts only when it really lies below its "resources"
        // folder once links are resolved.
        const QString base = QDir(root + QStringLiteral("/resources")).canonicalPath();
        const QString candidate = root + QStringLiteral("/resources/") + path;
        const QString real = QFileInfo(candidate).canonicalFilePath();
        if (base.isEmpty() || real.isEmpty() || !real.startsWith(base + QLatin1Char('/')))
            continue;
        candidates << candidate;
    }
    for (const QString &candidate : candidates) {
        if (resourceFileMatches(candidate, size, md5)) {
            localPath = candidate;
            modified = QFileInfo(candidate).lastModified();
            return true;
        }
    }
    return false;
}

std::unique_ptr<QFile> ResourceFileEntry::open() const
{
    auto file = std::make_unique<QFile>(localPath);
    if (!file->open(QIODevice::ReadOnly) || file->size() != size || QFileInfo(localPath).lastModified() != modified)
        return nullptr;
    return file;
}

} // namespace zt
