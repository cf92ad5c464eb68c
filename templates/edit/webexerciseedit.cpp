#include "templates/edit/webexerciseedit.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/exercisefolder.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemtemplatepage.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageloader.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/uncover/tmpl13dialog.h"
#include "templates/secretquiz/tmpl14dialog.h"
#include "templates/numberline/tmpl15dialog.h"
#include "templates/animfill/tmpl17dialog.h"
#include "templates/numberline-examples/tmpl20dialog.h"
#include "templates/pathplan/tmpl22dialog.h"
#include "templates/blink/tmpl23dialog.h"
#include "templates/hangman/tmpl19dialog.h"
#include "templates/gaps/tmpl2dialog.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/pairs/tmpl7dialog.h"
#include "templates/scene/tmpl10dialog.h"
#include "templates/quiz/tmpl11dialog.h"
#include "templates/counting/tmpl21dialog.h"

#include <QCoreApplication>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace zt {

namespace {

QString webexerciseTr(const char *text)
{
    return QCoreApplication::translate("zt::WebItem", text);
}

struct WebexerciseTarget {
    bool home = false;
    QString folder;       // relative to the media base, "/" separators
    QString pageName;     // the template's player page
    QString configurator; // the template page whose configurator edits it
};

// The Flash players by the text their name holds, in the order they are
// told apart ("tmpl21.swf" holds no "tmpl2."), each with the template page
// whose configurator edits its exercise.
const char *const webexerciseFlashPlayers[] = {"tmpl8.",  "tmpl2.",  "tmpl7.",  "tmpl10.", "tmpl11.",
                                               "tmpl12.", "tmpl13.", "tmpl14.", "tmpl15.", "tmpl17.",
                                               "tmpl21.", "tmpl22.", "tmpl23.", "tmpl24."};

// The row's exercise: its home flag, folder and player page; pageName empty
// when the row is no exercise of a template.
WebexerciseTarget webexerciseTarget(const FileItem &row)
{
    WebexerciseTarget target;
    if (row.home) {
        target.home = true;
    } else {
        const int state = homeFolderState(row.createdBy);
        if (state < 0) {
            QString source = row.src;
            target.home = webItemFilesPresent(source, false, row.createdBy, row.id);
        } else {
            target.home = state != 0;
        }
    }
    QString source = row.src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    target.folder = slash < 0 ? QString() : source.left(slash);
    const QString fileName = QFileInfo(source).fileName();
    if (fileName == QLatin1String("swfplay.html")) {
        QFile page(mediaBaseDir(target.home) + source);
        if (page.size() < 10 * 1024 * 1024 && page.open(QIODevice::ReadOnly)) {
            const QString embed = extractEmbedSrc(QString::fromUtf8(page.readAll()));
            if (embed.contains(QRegularExpression(QStringLiteral("^tmpl.+[.]swf")))) {
                for (const char *player : webexerciseFlashPlayers) {
                    const QString name = QLatin1String(player);
                    if (embed.contains(name)) {
                        // tmpl8.swf plays what tmpl8.html plays.
                        target.pageName = embed.left(embed.size() - 3) + QStringLiteral("html");
                        target.configurator = name + QStringLiteral("html");
                        break;
                    }
                }
            }
        }
    } else if (isWebTemplatePage(fileName)) {
        target.pageName = fileName;
        target.configurator = fileName;
    }
    return target;
}

// Whether the signed-in user may change an exercise of that author; shows why not.
bool webexerciseOwned(const QString &author)
{
    if (author.isEmpty() || author == QLatin1String("Anonymous") || author == currentUser().login)
        return true;
    CurrentLogin owner;
    owner.login = author;
    modalServerText(dialogParentWindow(), webexerciseTr("Nelze měnit"),
                    webexerciseTr("Položka patří uživateli %1").arg(userDisplayName(owner)));
    return false;
}

// The configurator of a template's exercise folder.
template <typename Dialog>
QDialog *webexerciseMake(bool home, const QString &folder, const QString &page, QWidget *parent)
{
    return new Dialog(home, folder, page, parent);
}

QDialog *webexerciseQuiz24(bool home, const QString &folder, const QString &page, QWidget *parent)
{
    return new Tmpl11Dialog(home, folder, page, parent, true);
}

// The template pages that have a configurator, each with it.
const struct {
    const char *page;
    QDialog *(*make)(bool, const QString &, const QString &, QWidget *);
} webexerciseConfigurators[] = {
    {"tmpl13.html", webexerciseMake<Tmpl13Dialog>}, {"tmpl2.html", webexerciseMake<Tmpl2Dialog>},
    {"tmpl8.html", webexerciseMake<Tmpl8Dialog>},   {"tmpl12.html", webexerciseMake<Tmpl12Dialog>},
    {"tmpl7.html", webexerciseMake<Tmpl7Dialog>},   {"tmpl15.html", webexerciseMake<Tmpl15Dialog>},
    {"tmpl20.html", webexerciseMake<Tmpl20Dialog>},
    {"tmpl22.html", webexerciseMake<Tmpl22Dialog>},
    {"tmpl14.html", webexerciseMake<Tmpl14Dialog>},
    {"tmpl19.html", webexerciseMake<Tmpl19Dialog>},
    {"tmpl10.html", webexerciseMake<Tmpl10Dialog>},
    {"tmpl11.html", webexerciseMake<Tmpl11Dialog>}, {"tmpl24.html", webexerciseQuiz24},
    {"tmpl17.html", webexerciseMake<Tmpl17Dialog>},
    {"tmpl21.html", webexerciseMake<Tmpl21Dialog>},
    {"tmpl23.html", webexerciseMake<Tmpl23Dialog>},
};

} // namespace

QDialog *TemplateExerciseEditor::configuratorFor(const QString &pageName, bool home, const QString &folder,
                                                 QWidget *parent, const QString &playerPage)
{
    for (const auto &configurator : webexerciseConfigurators) {
        if (pageName == QLatin1String(configurator.page))
            return configurator.make(home, folder, playerPage.isEmpty() ? pageName : playerPage, parent);
    }
    return nullptr;
}

bool TemplateExerciseEditor::hasConfigurator(const QString &pageName)
{
    for (const auto &configurator : webexerciseConfigurators) {
        if (pageName == QLatin1String(configurator.page))
            return true;
    }
    return false;
}

bool TemplateExerciseEditor::canEditExercise(const FileItem &row)
{
    const WebexerciseTarget target = webexerciseTarget(row);
    return !target.configurator.isEmpty() && hasConfigurator(target.configurator);
}

void TemplateExerciseEditor::editWebExercise(const FileItem &row, GraphicsFileItem *item)
{
    const WebexerciseTarget target = webexerciseTarget(row);
    if (target.configurator.isEmpty())
        return;
    if (confinedExerciseFolder(mediaBaseDir(target.home), target.folder).isEmpty()) {
        modalWarning(dialogParentWindow(), webexerciseTr("Nelze editovat"),
                     webexerciseTr("Cvičení neleží ve složce cvičení dokumentu."));
        return;
    }
    const bool flash = QFileInfo(row.src).fileName() == QLatin1String("swfplay.html");
    const QString author = flash ? ScrivoFile::itemCreatedBy(row.id) : row.createdBy;
    if (!webexerciseOwned(author))
        return;
    std::unique_ptr<QDialog> dialog(configuratorFor(target.configurator, target.home, target.folder,
                                                    dialogParentWindow(), target.pageName));
    if (!dialog)
        return;
    const int result = item && !flash ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
    dialog.reset();
    // A configurator left without "OK" (Escape, "Zrušit", the window's
    // close button) wrote nothing: the document stays as it was.
    if (result != QDialog::Accepted)
        return;
    if (ScrivoFile *document = currentDocument()) {
        if (!flash && row.script.isEmpty())
            document->setItemScript(row.id, QStringLiteral("jquery.js"));
        else
            document->touchItem(row.id);
        // The number line with examples, the counting exercise, the path
        // planning and the blinking text keep their proportions on the page.
        static const QStringList keepAspect = {QStringLiteral("tmpl20.html"), QStringLiteral("tmpl21.html"),
                                               QStringLiteral("tmpl22.html"), QStringLiteral("tmpl23.html")};
        if (!flash && keepAspect.contains(target.pageName))
            document->setItemKeepAspectRatio(row.id, true);
        // The page is shown again once the menu that asked for the edit has
        // returned: showing it deletes the item, and with it that menu.
        const int pageId = row.pgId;
        QTimer::singleShot(0, [pageId]() {
            if (ScrivoFile *shown = currentDocument()) {
                if (shown->actPageId() == pageId)
                    showActPage();
            }
        });
    }
}

void installExerciseEditor()
{
    static TemplateExerciseEditor editor;
    setExerciseEditor(&editor);
}

} // namespace zt
