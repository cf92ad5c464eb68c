#include "common/webviews/fontaliases.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace zt {

namespace {

QString fontaliasesQuoted(QString name)
{
    name.remove(QLatin1Char('"'));
    name.remove(QLatin1Char('\\'));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString fontaliasesRules()
{
    static const char *const names[] = {"Arial", "Times New Roman", "Courier New", "Sans Serif"};
    QString rules;
    for (const char *name : names) {
        const QString family = QString::fromLatin1(name);
        const QString face = QFontInfo(QFont(family)).family();
        if (face.isEmpty() || face.compare(family, Qt::CaseInsensitive) == 0)
            continue;
        // One rule serves every weight and style: the engine asks the face
        // for the bold and italic it needs.
        rules += QStringLiteral("@font-face{font-family:%1;src:local(%2);}\n")
                     .arg(fontaliasesQuoted(family), fontaliasesQuoted(face));
    }
    return rules;
}

} // namespace

QString fontAliasRules()
{
    static const QString rules = fontaliasesRules();
    return rules;
}

} // namespace zt
