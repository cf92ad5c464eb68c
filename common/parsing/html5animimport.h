#pragma once
// Preparing an exported HTML5 animation for a page's web view, on its bytes
// (the page is never decoded into text): a script after the body tag turns off
// text selection and scroll bars, and every script source on the internet is
// cut to its bare file name, so that the web item supplies the runtime from
// the program's own copies beside the page. What the rewrite learns (the
// runtimes to supply, the Edge runtimes the page loads locally, the libraries
// the program lacks) comes back with the bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QDir;

namespace zt {

// The resource folder of the animation runtimes (CreateJS builds; the Edge
// Animate runtimes are looked up there as well).
QString html5AnimRuntimeFolder();
// True when the folder (ending in "/") holds a readable file of that name.
bool html5AnimRuntimeExists(const QString &folder, const QString &name);

// Edge runtime flags of a rewritten page.
enum Html5AnimEdgeFlag {
    Html5AnimEdge501 = 1, // a local source "edge.5.0.1.min.js"
    Html5AnimEdge600 = 2  // a local source "edge.6.0.0.min.js"
};

struct Html5AnimRewrite {
    QByteArray html;
    // Library file names joined by "#": stored in the row's script column.
    QString libraries;
    int edgeFlags = 0;
    // "JS knihovna … nebyla v resources nalezena." per missing runtime.
    QStringList warnings;
};

// The view script inserted behind the first body start tag.
QByteArray html5AnimViewScript();
// The bytes with the view script behind the first valid body start tag; a page
// without one comes back unchanged.
QByteArray injectHtml5AnimViewScript(const QByteArray &html);
// Both passes: the view script, then the script sources. runtimeExists answers
// whether the program holds a runtime file of the given name. A page that loads
// an Edge runtime from its own folder keeps that copy unless the program holds
// the runtime (only then is it listed and flagged).
Html5AnimRewrite rewriteHtml5Animation(const QByteArray &html,
                                       const std::function<bool(const QString &)> &runtimeExists);

// The files and subfolders of the animation's folder offered for copying: the
// plain files sorted by name without the page itself and without the Edge
// runtimes the flags say come from the program.
struct Html5AnimCompanions {
    QStringList files;
    QStringList folders;
    bool isEmpty() const { return files.isEmpty() && folders.isEmpty(); }
};
Html5AnimCompanions html5AnimCompanions(const QDir &folder, const QString &htmlName, int edgeFlags);
// The copy question: "Zkopírovat také soubor\nname ?" and its plural forms.
QString html5AnimCopyQuestion(const Html5AnimCompanions &companions);

} // namespace zt
