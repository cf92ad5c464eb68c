#pragma once
// What every program test needs around the running program besides the X
// server: the staged program tree, the state file the window writes for tests
// (ZT_STATE_PROBE, "key=value" lines), the command file it reads
// (ZT_TEST_COMMANDS), colours looked up on a screen picture, and the rows of
// fixture and saved documents.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>

class QProcess;

namespace zt::xtest {

// The folder the build staged the program tree in (ZT_STAGE_DIR).
QString stageDir();

// The staged program's file below stageDir(): "zt3/zt3" or "launcher".
QString stagedProgram(const QString &relativePath = QStringLiteral("zt3/zt3"));

// A program tree of the test's own in the folder tree: the staged zt3 (linked, or copied across file systems), a copy
// of the staged template document and zt.ini, and a zt_data.txt that names
// dataRoot as the data store. The path of its zt3 (for startStaged), empty when it could not be made.
QString programTreeWithDataRoot(const QString &tree, const QString &dataRoot);
// The same in fresh folders of the test ("program" and "uloziste"): the tests
// that need titles in a data store put them below *dataRoot, never into the
// staged tree. The path of its zt3, empty when it could not be made.
QString programTreeWithOwnDataStore(QString *dataRoot);

// Whether startStaged lets the program open its preview dock at start (off:
// the tests of other features see the window as before the dock existed).
extern bool startWithPreviewDock;
// Whether startStaged lets the program show its account chooser at start (off:
// the tests of other features start as the anonymous user, nobody asked).
extern bool startWithAccountChooser;

// Starts the staged program in its own folder with the arguments, its state
// written to probePath (ZT_STATE_PROBE) and, when commandsPath is given, its
// commands read from there (ZT_TEST_COMMANDS); its error output goes to the
// test's. Whether it started within 10 s; the probe tells when its start is done.
// An absolute program path starts that file instead (a program tree of the test's own).
bool startStaged(QProcess &process, const QStringList &arguments, const QString &probePath,
                 const QString &commandsPath = QString(), const QString &program = QStringLiteral("zt3/zt3"));

// The user setting suppressWarningWinAdmin=1 ($XDG_CONFIG_HOME/Harbek/Quorvane.conf):
// the program runs as root here, and its warning for administrators after an
// open is not what the tests are about.
void suppressAdminWarning();

// The state the window wrote last; empty while there is none.
QMap<QString, QString> readProbe(const QString &path);
// Reads the state until key has the value or timeoutMs passed; the last state read.
QMap<QString, QString> waitForProbe(const QString &path, const QString &key, const QString &value,
                                    int timeoutMs = 20000);

// Reads the state until the start is done and the shown page's items are
// counted (startDone=1, pageItems set) or timeoutMs passed; the last state read.
QMap<QString, QString> waitForShownPage(const QString &path, int timeoutMs = 60000);

// Appends one command line ("invoke <slot>" or "invoke <slot> <int>") for the window.
bool appendCommand(const QString &path, const QByteArray &line);
// Where an entry of the open menu (by its text) or a widget of the dialog or
// list panel in front, else of the main window (by its object name) lies on
// the screen, asked through the command file ("locate") until it is there;
// empty when it did not come within timeoutMs. "box/name" is the widget of
// that name inside the shown widget named box (cells that repeat per grid).
QRect locateOnScreen(const QString &commandsPath, const QString &name, int timeoutMs = 20000);

// The bounding rectangle of the pixels whose channels all lie less than
// tolerance away from the colour; empty when there are none.
QRect findColour(const QImage &screen, const QColor &colour, int tolerance = 6);

// A rectangle written as "x,y,w,h" (an empty one for anything else), and the
// place of a navigation panel button by its object name ("navigButtons").
QRect probeRect(const QString &text);
QRect navigButtonRect(const QMap<QString, QString> &probe, const QString &name);
// The cells of a page strip of the navigation panel ("pageScroll",
// "subPageScroll", "assocPageScroll") as the window reports them: the label,
// with "*" before the highlighted one, and the cell's screen rectangle, in
// order; the labels alone joined by blanks; the rectangle of the cell of
// that label (highlighted or not), empty when the strip shows none.
QList<QPair<QString, QRect>> stripCells(const QMap<QString, QString> &probe, const QString &strip);
QString stripLabels(const QMap<QString, QString> &probe, const QString &strip);
QRect stripCell(const QMap<QString, QString> &probe, const QString &strip, const QString &label);

class XClient;

// Looks at the screen until the colour's bounding rectangle is there and
// differs from old (an empty old: until it is there), at most timeoutMs; the
// rectangle found last.
QRect waitForColourChange(XClient &x, const QColor &colour, const QRect &old, int timeoutMs);
// Looks at the screen until the colour is there (present) or gone (not
// present), within 10 per channel; whether that came within timeoutMs.
bool waitForColourPresence(XClient &x, const QColor &colour, bool present, int timeoutMs = 15000);
// A left click at the screen point, the pointer coming from aside as a hand
// moves (so the page sees it enter) and the screen still before the press.
bool clickAsAHand(XClient &x, const QPoint &at);

// Looks at the screen until two looks a moment apart show the same picture (the
// window has finished painting), at most timeoutMs; the picture seen last.
QImage waitForStillScreen(XClient &x, int timeoutMs = 10000);

// The screen rectangles of the navigation panel's shown buttons, by name,
// from the state's "navigButtons".
QMap<QString, QRect> navigationButtons(const QMap<QString, QString> &probe);

// The items rows of a saved document (opened read-only), in id order, each as
// column name to value; and the same by type (the last row of a type wins).
QList<QVariantMap> readItemRows(const QString &documentPath);
// The rows of any select on a saved document (opened read-only), each as
// column name to value.
QList<QVariantMap> readRows(const QString &documentPath, const QString &sql);
// Runs the statements on a document that no program has open, in order; false
// (with the failed statement warned about) at the first that fails.
bool execStatements(const QString &documentPath, const QStringList &statements);
QMap<QString, QVariantMap> readItemsByType(const QString &documentPath);

// A fixture rectangle on a page ('rect' row in layer 65, pen width 0): its
// place in page units, brush and pen as "#AARRGGBB". The row's id, or -1 with
// the driver's error in *error.
int addRectRow(const QSqlDatabase &db, int pageId, const QRect &place, const QString &brush, const QString &pen,
               QString *error = nullptr);

// Fixture rows written into a document the program has not open: the insert
// with the values bound in order; an items row from its columns by name; and
// an items row on a page of that type, src and place (page units) in the
// layer, with the further columns of more ("group_id", "prev_img"). The new
// row's id, or -1 with the driver's error warned about.
int insertRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
int insertItemRow(const QSqlDatabase &db, const QVariantMap &columns);
int addItemRow(const QSqlDatabase &db, int pageId, const QString &type, const QString &src, const QRect &place,
               int layer, const QVariantMap &more = QVariantMap());

class XClient;
class Keyboard;

// Where the page lies on the screen and at which zoom: page units to pixels.
struct PageOnScreen {
    double scale = 0;
    QPointF origin;
    bool isValid() const { return scale > 0; }
    QPoint at(double x, double y) const { return (origin + QPointF(x, y) * scale).toPoint(); }
};

// Finds the page by a square of the colour that it shows at `place` (page
// units), looking at the screen until it appears or timeoutMs passed; invalid
// when it did not.
PageOnScreen findPageOnScreen(XClient &x, const QColor &colour, const QRect &place, int timeoutMs = 20000);

// The points of a mouse drag from one point to another in steps, as a hand
// moves (the start is not among them).
QList<QPoint> handPath(const QPoint &from, const QPoint &to, int steps = 12);

// A click of the pointer button at the screen point.
bool clickOnScreen(XClient &x, const QPoint &at, unsigned int button = 1);
// The same at the centre of a rectangle found on the screen (a located
// widget, a row's icon); false when the rectangle is empty (not found).
bool clickCentre(XClient &x, const QRect &rect, unsigned int button = 1);
// The rest of the first described line that starts with prefix
// ("combo:mode="); empty when there is none.
QString describedValue(const QStringList &lines, const QString &prefix);

// The start of a program test: the staged program is there, the X display
// takes typed keys (requireStageAndKeyboard) or, through the test's client,
// also pointer moves (requireStageAndPointer, false when a check failed), and
// the administrator warning is off. A check that fails fails the running test.
void requireStageAndKeyboard();
bool requireStageAndPointer(XClient &x);

// A program test with a state file and a command file of its own, and the two
// calls most tests make on them.
class ProgramTest : public QObject {
protected:
    QString probePath;
    QString commandsPath;

    // waitForProbe on the test's state file.
    QMap<QString, QString> waitForProbe(const QString &key, const QString &value, int timeoutMs = 30000)
    {
        return zt::xtest::waitForProbe(probePath, key, value, timeoutMs);
    }
    // Appends the line to the test's command file; a failed write fails the test.
    void command(const QByteArray &line);
    // The non-empty lines the window writes into fileName (in the commands'
    // folder) for the command line + " " + that path, once it is there.
    QStringList answeredLines(const QByteArray &line, const QString &fileName, const QByteArray &tail = QByteArray());
    // Commands sent so far that the window counts once run (stateNow, and
    // those a test sends without waiting).
    int commandsSent = 0;
    // The state once every command sent so far has run.
    QMap<QString, QString> stateNow();
    // Saves through the window's command; the state once the save has run.
    QMap<QString, QString> saveNow();
    // Closes the window whose document has changes since its save: the
    // question about saving is answered "Ano", and the program must end by
    // itself, normally and with code 0; false when something did not come.
    static bool closeSavingChanges(XClient &x, QProcess &program, unsigned long window);
    // Closes the window whose document is as saved: the program ends by
    // itself, normally and with code 0, without asking about saving; false
    // when it asked or did not end.
    static bool closeUnchanged(XClient &x, QProcess &program, unsigned long window);
    // stateNow until the state holds or timeoutMs passed; the state read last.
    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds,
                                     int timeoutMs = 20000);
    // What is in front as the window describes it into describedPath
    // ("describe-modal": the dialog's title, labels, buttons and focused field,
    // "popup" and the entries of an open menu, or "-"), once a line equals
    // text; the last description when none did within timeoutMs.
    QStringList waitForDescribedFront(const QString &describedPath, const QString &text, int timeoutMs = 20000);
    // The lines "describe-games" writes for the game widgets of the shown
    // pages, one per widget; empty when none came within 10 s.
    QStringList describedGames();
    // The first of them; empty when there is none.
    QString describedGame();
    // The first shown page that answers script through "eval-pages": its
    // place on the screen (x, y), its scale and the answer, or empty.
    QStringList evaluatedOnPages(const QByteArray &script);
    // The game as parse reads describedGame(), asked until it is valid and
    // holds or timeoutMs passed; the view read last.
    template <typename View>
    View describedGameWhen(View (*parse)(const QString &), const std::function<bool(const View &)> &holds,
                           int timeoutMs)
    {
        View view;
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            view = parse(describedGame());
            if (view.valid && holds(view))
                return view;
            QThread::msleep(50);
        }
        return view;
    }
    // The newest window titled title once the description says it is in front;
    // 0 when it did not come.
    unsigned long describedWindow(XClient &x, const QString &describedPath, const QString &title);
    // "Nový...": the new document's properties taken as they stand (Return),
    // then its file typed into "Uložení nového souboru Quorvanu" (Return);
    // false when a dialog did not come.
    bool newDocumentThroughDialogs(XClient &x, Keyboard &keys, const QString &describedPath, const QString &path);
    // Tab in the dialog titled title until the description says the named
    // field has the keyboard; whether it came (the fields passed are warned of
    // when not).
    bool tabToField(Keyboard &keys, unsigned long dialog, const QString &describedPath, const QString &title,
                    const QString &name);
    // tabToField, then the field's text replaced by the text (selected first
    // with Ctrl+A), for the dialogs whose fields are reached by the keyboard;
    // false when the field did not come.
    bool retypeIntoTabbed(Keyboard &keys, unsigned long dialog, const QString &describedPath, const QString &title,
                          const QString &name, const QString &text);
    // Where an entry of the open menu (by its text) or a widget of the dialog
    // in front (by its object name) lies on the screen ("locate"), once it is
    // there; empty when it did not come within timeoutMs.
    QRect locateOnScreen(const QString &name, int timeoutMs = 20000);
    // A right click at the screen point, then the entry of the menu that
    // opens chosen with the keyboard; false when no menu came or it has no
    // such entry.
    bool chooseFromContextMenu(XClient &x, const QString &describedPath, const QPoint &screenPoint,
                               const QString &entry);
    // A click on the centre of the named widget or menu entry of the window in
    // front, or a left click on the indicator of the named check box or radio
    // button (which takes clicks only there and on its text); false when it
    // is not on the screen.
    bool clickNamed(XClient &x, const QString &name, unsigned int button = 1);
    bool clickIndicator(XClient &x, const QString &name);
    // A left click as a hand gives it (clickAsAHand) on the named widget of
    // the window in front, at the point of its screen rectangle that place
    // picks (the centre when none); with settle, the screen is waited for
    // until it is still after the click (a configurator over the page marks
    // what it took there). False when the widget is not on the screen.
    bool clickNamedAsAHand(XClient &x, const QString &name, bool settle = false,
                           const std::function<QPoint(const QRect &)> &place = nullptr);
    // A click into the named field of the dialog, once the description says it
    // has the keyboard, then the text typed there; false when it did not come.
    bool typeIntoNamed(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                       const QString &name, const QString &text);
    // The named combo box's list opened with a click, steps entries down
    // (up when negative) and Return; whether the description then shows the
    // expected entry chosen ("combo:name=expected").
    bool chooseInCombo(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                       const QString &name, int steps, const QString &expected);
    // The same with the field's text selected first (Ctrl+A), so that the
    // typed text replaces it.
    bool retypeIntoNamed(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                         const QString &name, const QString &text);
    // Starts the staged program on the document with a fresh state file,
    // command file and description file (folders named after tag), waits
    // until it started and its window titled title shows, fitted to the
    // screen as it asks when fit is set (and returned once the page view lies
    // where it lay before a still screen, so that places read from the
    // program next are those of the fitted window); the window, or 0 with the
    // test failed.
    // program: as startStaged takes it (a program tree of the test's own).
    unsigned long startOnDocument(XClient &x, QProcess &program, const QString &path, const QString &title,
                                  QString &describedPath, const QString &tag, bool fit,
                                  const QString &programPath = QStringLiteral("zt3/zt3"));
    // "Upravit cvičení..." chosen from the page's menu on the exercise that
    // covers the page; false when the view or the command is not there.
    bool choosePageExerciseEdit(XClient &x, const QString &describedPath);
    // The same, then the configurator titled dialogTitle it opens, or 0 with
    // the test failed.
    unsigned long editPageExercise(XClient &x, const QString &describedPath, const QString &dialogTitle);
    // The command of the page's menu under "Vložit" (the submenu, then the
    // entry) chosen in the middle of the view: the window titled
    // dialogTitle it opens, or 0 with the test failed.
    unsigned long insertFromPageMenu(XClient &x, const QString &describedPath, const QString &submenu,
                                     const QString &entry, const QString &dialogTitle);
    // The free describedValue below, for the tests' own members.
    static QString describedValue(const QStringList &lines, const QString &prefix);
    // The same through submenus: each entry of the path in the submenu the
    // one before opened; false when one is missing or disabled.
    bool chooseFromContextMenu(XClient &x, const QString &describedPath, const QPoint &screenPoint,
                               const QStringList &path);
};

} // namespace zt::xtest
