/*
 * Loads the stored SVG text drawing that lies beside a page and holds the one conversion function
 * that the whole process shares.
 */
#include "document/content/svgtextsymbols.h"

#include <QFile>
#include <QFileInfo>

namespace zt {

namespace {

constexpr qint64 svgtextsymbolsMaxBytes = 500LL * 1024 * 1024;

SvgTextBuilder &svgtextsymbolsBuilder()
{
    // Built on first use, so it exists even when setSvgTextBuilder runs during static
    // initialisation.
    static SvgTextBuilder builder;
    return builder;
}

} // namespace

QByteArray readSvgTextSymbols(const QString &path)
{
    QFile file(QFileInfo(path).absolutePath() + QStringLiteral("/SVGTEXT"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const qint64 size = file.size();
    if (size > svgtextsymbolsMaxBytes)
        return QByteArray();
    const QByteArray data = file.read(size);
    // A short read gives nothing rather than part of a drawing.
    if (data.size() != size)
        return QByteArray();
    return data;
}

void setSvgTextBuilder(const SvgTextBuilder &builder)
{
    svgtextsymbolsBuilder() = builder;
}

const SvgTextBuilder &svgTextBuilder()
{
    return svgtextsymbolsBuilder();
}

} // namespace zt
