#include "common/parsing/html5animimport.h"

#include "common/parsing/markupscan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

static void html5animimportRegisterResources()
{
    Q_INIT_RESOURCE(html5anim);
}

namespace zt {

namespace {

QString html5animimportTr(const char *text)
{
    return QCoreApplication::translate("Html5AnimImport", text);
}

bool html5animimportIsBlank(char b)
{
    return b == ' ' || b == '\t' || b == '\n' || b == '\f' || b == '\r';
}

// The bytes at p spell the tag name (its letters in either case) after '<'.
bool html5animimportTagAt(const QByteArray &html, int p, const char *name)
{
    if (html.at(p) != '<')
        return false;
    for (int i = 0; name[i]; ++i) {
        const int at = p + 1 + i;
        if (at >= html.size())
            return false;
        char c = html.at(at);
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != name[i])
            return false;
    }
    return true;
}

} // namespace

QString html5AnimRuntimeFolder()
{
    static const bool registered = (html5animimportRegisterResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/html5/anim/resources/web/html5/anim/");
}

bool html5AnimRuntimeExists(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // A plain file of the folder only: ".." and folder names name none.
    if (!QFileInfo(folder + name).isFile())
        return false;
    QFile file(folder + name);
    return file.open(QIODevice::ReadOnly);
}

QByteArray html5AnimViewScript()
{
    return QByteArrayLiteral(
        "<script>document.body.style.WebkitUserSelect=\"none\";document.body.style.overflow=\"hidden\";</script>");
}

QByteArray injectHtml5AnimViewScript(const QByteArray &html)
{
    QList<QByteArray> names;
    QList<int> starts, lengths;
    const int length = html.size();
    for (int p = 0; p < length - 5; ++p) {
        if (!html5animimportTagAt(html, p, "body"))
            continue;
        const char next = html.at(p + 5);
        int insertAt = -1;
        if (next == '>') {
            insertAt = p + 6;
        } else if (html5animimportIsBlank(next)) {
            const int end = parseTagAttributes(names, starts, lengths, html.constData() + p + 6, length - p - 6);
            if (end < 0)
                continue;
            insertAt = p + 6 + end;
        } else {
            continue;
        }
        QByteArray out = html;
        out.insert(insertAt, html5AnimViewScript());
        return out;
    }
    return html;
}

Html5AnimRewrite rewriteHtml5Animation(const QByteArray &html,
                                       const std::function<bool(const QString &)> &runtimeExists)
{
    static const QRegularExpression edgeRuntime(QStringLiteral(
        "^(?:|edge_includes/)edge[.][0123456789]+[.][0123456789]+[.][0123456789]+[.]min[.]js$"));
    Html5AnimRewrite result;
    result.html = injectHtml5AnimViewScript(html);
    QByteArray &out = result.html;
    QStringList libraries;
    QList<QByteArray> names;
    QList<int> starts, lengths;
    for (int p = 0; p < out.size() - 14; ++p) {
        if (!html5animimportTagAt(out, p, "script") || !html5animimportIsBlank(out.at(p + 7)))
            continue;
        const int base = p + 8;
        const int end = parseTagAttributes(names, starts, lengths, out.constData() + base, out.size() - base);
        if (end < 0)
            continue;
        int delta = 0;
        // From the last attribute to the first: a replacement moves only what
        // follows it.
        for (int i = names.size() - 1; i >= 0; --i) {
            if (names.at(i).toLower() != "src" || starts.at(i) < 0)
                continue;
            const int at = base + starts.at(i);
            const QByteArray value = out.mid(at, lengths.at(i));
            if (!value.contains("://")) {
                const QString local = QString::fromUtf8(value);
                // Only a runtime the program holds replaces the page's own copy;
                // otherwise the copy beside the page stays in use.
                const QString runtime = local.mid(local.lastIndexOf(QLatin1Char('/')) + 1);
                if (edgeRuntime.match(local).hasMatch() && runtimeExists && runtimeExists(runtime)) {
                    if (local == QLatin1String("edge.5.0.1.min.js"))
                        result.edgeFlags |= Html5AnimEdge501;
                    else if (local == QLatin1String("edge.6.0.0.min.js"))
                        result.edgeFlags |= Html5AnimEdge600;
                    libraries << local;
                }
                continue;
            }
            const QByteArray fileName = value.mid(value.lastIndexOf('/') + 1);
            if (!fileName.isEmpty()) {
                const QString name = QString::fromUtf8(fileName);
                if (runtimeExists && runtimeExists(name))
                    libraries << name;
                else
                    result.warnings << html5animimportTr("JS knihovna %1 nebyla v resources nalezena.").arg(name);
            }
            out.replace(at, value.size(), fileName);
            delta += fileName.size() - value.size();
        }
        // The loop's step moves one further.
        p = base + end + delta - 1;
    }
    result.libraries = libraries.join(QLatin1Char('#'));
    return result;
}

Html5AnimCompanions html5AnimCompanions(const QDir &folder, const QString &htmlName, int edgeFlags)
{
    Html5AnimCompanions companions;
    companions.files = folder.entryList(QDir::Files, QDir::Name);
    companions.files.removeAll(htmlName);
    if (edgeFlags & Html5AnimEdge501)
        companions.files.removeAll(QStringLiteral("edge.5.0.1.min.js"));
    if (edgeFlags & Html5AnimEdge600)
        companions.files.removeAll(QStringLiteral("edge.6.0.0.min.js"));
    companions.folders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return companions;
}

QString html5AnimCopyQuestion(const Html5AnimCompanions &companions)
{
    QString text = html5animimportTr("Zkopírovat také ");
    if (!companions.files.isEmpty()) {
        text += companions.files.size() == 1 ? html5animimportTr("soubor") : html5animimportTr("soubory");
        for (const QString &file : companions.files)
            text += QLatin1Char('\n') + file;
    }
    if (!companions.files.isEmpty() && !companions.folders.isEmpty())
        text += html5animimportTr("\na ");
    if (!companions.folders.isEmpty()) {
        text += companions.folders.size() == 1 ? html5animimportTr("podadresář") : html5animimportTr("podadresáře");
        for (const QString &folder : companions.folders)
            text += QLatin1Char('\n') + folder;
    }
    return text + QStringLiteral(" ?");
}

} // namespace zt
