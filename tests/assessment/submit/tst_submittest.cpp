// "Odeslání testu": the page's answer items listed by id, the right-value
// editor's colour, the refusal of a "#", and the page script: compared with
// the text of the test page format written out here, and run in a web page
// against a script object that records what the script asks of it.
#include "assessment/submit/submittest.h"
#include "assessment/submit/submittestscript.h"
#include "assessment/submit/submittestviews.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scripting/generators/generatorwindowhost.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Stands in for the generator window and keeps the scripts handed to it. It registers itself as
// the global host on construction and clears that on destruction, so it must be created before the
// dialog generates and must outlive it.
struct RecordingGeneratorHost : GeneratorWindowHost {
    QStringList scripts;
    RecordingGeneratorHost() { setGeneratorWindowHost(this); }
    ~RecordingGeneratorHost() override { setGeneratorWindowHost(nullptr); }
    QWidget *window() override { return nullptr; }
    QGraphicsItem *insertImageItemAtCenter(QWidget *, int, const QImage &, const QString &, const QString &,
                                           const QString &) override
    {
        return nullptr;
    }
    int insertScriptItem(const QString &script, bool) override
    {
        scripts << script;
        // The count after appending serves as the item id: 1 for the first script, so the caller
        // gets a positive number.
        return scripts.size();
    }
    void showCurrentPage() override {}
    bool setupFloatKeybButton(QToolButton *, bool) override { return false; }
};

// The script run in a web page with a recording script object; what alert
// said, what pubTest and sendRes got and the colours set, joined by "|".
QString runScript(const QString &script, const QString &role, const QString &fieldText)
{
    QWebPage page;
    // The role is put between quotes, but the field text is spliced in as a raw JavaScript
    // expression, so callers pass a complete literal such as '4' with its own escapes. Replacing
    // alert keeps messages in the log and avoids a blocking message box. pubTest and sendRes
    // return 0, which the script takes as success.
    const QString setup = QStringLiteral(
        "var log = [];"
        "window.alert = function(m) { log.push('alert:' + m); };"
        "var q = {"
        " isLoggedIn: function() { return true; },"
        " getUserRole: function() { return '%1'; },"
        " getTitleResource: function() { return 'res'; },"
        " getActPgOrd: function() { return 3; },"
        " getActPgName: function() { return 'Test 1'; },"
        " pubTest: function(r, o, answers, n) { log.push('pubTest:' + answers); return 0; },"
        " getTestId: function() { return 0; },"
        " getTestPageOrd: function() { return 3; },"
        " getTextField: function(id) { return %2; },"
        " getSingleChoiceText: function(id) { return ''; },"
        " getSingleChoiceValue: function(id) { return false; },"
        " setTextFieldBgCol: function(id, c) { log.push('colour:' + id + ':' + c); },"
        " setSingleChoiceBgCol: function(id, c) { log.push('colour:' + id + ':' + c); },"
        " sendRes: function(r) { log.push('sendRes:' + r); return 0; },"
        " resetTestId: function() {}, resetTestPageOrd: function() {}"
        "};")
                              .arg(role, fieldText);
    // The script reads q as soon as it is evaluated, so the object must be there first.
    page.mainFrame()->evaluateJavaScript(setup);
    // The value of an evaluation is that of its last statement. A parse error or an uncaught
    // exception never gets to 'ran', so a broken script is reported instead of returning a log
    // that merely looks short.
    const QVariant ok = page.mainFrame()->evaluateJavaScript(script + QStringLiteral("\n'ran';"));
    if (ok.toString() != QLatin1String("ran"))
        return QStringLiteral("did not run");
    return page.mainFrame()->evaluateJavaScript(QStringLiteral("log.join('|')")).toString();
}

} // namespace

// Two tests work on the script text alone; the other two need a document, a user and a host, which
// they set up and take down themselves.
class TestSubmitTest : public QObject {
    Q_OBJECT
private slots:
    void scriptText();
    void scriptRuns();
    void listAndHash();
    void sendButton();
};

void TestSubmitTest::scriptText()
{
    // Compared character by character, including the one-space indentation and the final newline.
    // Right values are joined as id:value with # between them, which is why encodeHash replaces a
    // # in a pupil's answer. Codes below -999999 carry two numbers: for -2000007, soapCode is
    // 2000007 % 1000000 = 7, and adding it back gives -2000000, the case to report. fromUtf8 is
    // needed for the accented messages.
    const QString expected = QString::fromUtf8(R"(function markSendRes()
{
 q.setTextFieldBgCol(12, q.getTextField(12) == "4" ? "#FF00FF00" : "#FFFF0000");
 q.setSingleChoiceBgCol(15, q.getSingleChoiceValue(15) ? "#FF00FF00" : "#FFFF0000");
}

function encodeHash(str)
{
 return str.replace(/#/g, "hash");
}

var res;
var soapCode;
if (!q.isLoggedIn()) {
 alert("Pro zadání testu je třeba být přihlášen na síť.");
} else if (q.getUserRole() == "teacher") {
 res = q.pubTest(q.getTitleResource(), q.getActPgOrd(),
    "12:4#15:ano",
    q.getActPgName());
 if (res < 0) {
  if (res < -999999) {
   soapCode = (-res) % 1000000;
   res += soapCode;
   switch (res) {
   case -1000000:
    alert("Nepodařilo se získat seznam skupin.\nSpojení nefunguje - chyba " + soapCode);
    break;
   case -2000000:
    alert("Test se nepodařilo zadat.\nSpojení nefunguje - chyba " + soapCode);
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  } else {
   switch (res) {
   case -1001:
    alert("Nepodařilo se zjistit Vaši roli.");
    break;
   case -1002:
    alert("Vaše role není učitel.");
    break;
   case -1003:
    alert("Nejste přihlášen(a) na server.");
    break;
   case -1004:
    alert("Nepodařilo se získat seznam skupin.");
    break;
   case -1005:
    alert("Stornováno.");
    break;
   case -1:
    alert("Neznámá chyba.");
    break;
   case -2:
    alert("Chyba při zavírání databázového spojení.");
    break;
   case -3:
    alert("Uživatel je neznámý nebo má jiné heslo.");
    break;
   case -4:
    alert("Není nastaven povinný parametr.");
    break;
   case -5:
    alert("Uživatel nenalezen.");
    break;
   case -6:
    alert("Záznam se nepodařilo vložit.");
    break;
   case -7:
    alert("Chyba kvůli duplicitě.");
    break;
   case -8:
    alert("Vaše role není učitel.");
    break;
   case -9:
    alert("Příliš dlouhé trvání testu.");
    break;
   case -10:
    alert("Máte už příliš mnoho spuštěných testů.");
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  }
 } else {
  alert("Úspěšně odesláno.");
 }
} else if (q.getUserRole() == "student") {
 if (q.getTestId() <= 0) {
  alert("Nemáte zadaný žádný test.");
 } else if (q.getTestPageOrd() != q.getActPgOrd()) {
  alert("Test je zadaný na jiné straně.");
 } else {
  var results;
  results = "12:" + encodeHash(q.getTextField(12));
  results += "#15:" + encodeHash(q.getSingleChoiceText(15));
  res = q.sendRes(results);
  if (res < -999999) {
   soapCode = (-res) % 1000000;
   res += soapCode;
   switch (res) {
   case -2000000:
    alert("Test se nepodařilo odeslat.\nSpojení nefunguje - chyba " + soapCode);
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  } else {
   switch (res) {
   case 0:
    q.resetTestId();
    q.resetTestPageOrd();
    markSendRes();
    alert("Úspěšně odesláno.");
    break;
   case -1001:
    alert("Nepodařilo se zjistit Vaši roli.");
    break;
   case -1002:
    alert("Vaše role není student.");
    break;
   case -1003:
    alert("Nejste přihlášen(a) na server.");
    break;
   case -1004:
    alert("Nemáte zadaný žádný test.");
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  }
 }
} else {
 alert("Testy mohou používat jen na síť přihlášení žáci a učitelé.");
}
)");
    // A row is an item id, whether it is a choice, and the right value. The flag selects the
    // calls: field 12 is compared with its text, while choice 15 is coloured by its checked state
    // and its "ano" appears only in the published answers.
    const QString script = submitTestScript({{12, false, "4"}, {15, true, "ano"}});
    QCOMPARE(script, expected);

    // Without rows: an empty markSendRes, an empty answer list, results unassigned.
    const QString empty = submitTestScript({});
    QVERIFY(empty.startsWith("function markSendRes()\n{\n}\n"));
    // The answer list stays as an empty string literal, so pubTest still gets its four arguments.
    QVERIFY(empty.contains("q.getActPgOrd(),\n    \"\",\n    q.getActPgName());"));
    QVERIFY(empty.contains("  var results;\n  res = q.sendRes(results);\n"));
}

void TestSubmitTest::scriptRuns()
{
    // A pupil with today's script object has no test: told so, nothing sent.
    const QString plain = submitTestScript({{12, false, "4"}});
    QCOMPARE(runScript(plain, "student", "'4'"), QStringLiteral("alert:Nemáte zadaný žádný test."));

    // A right value with a quote, a backslash and a line break parses and
    // arrives as typed, in the published answers and in the check.
    const QString typed = QStringLiteral("a\"b\\c\nd");
    const QString tricky = submitTestScript({{12, false, typed}});
    // The teacher branch ignores the pupil's field 'x'. The stub returns 0, so the script goes on
    // to the success message.
    const QString teacher = runScript(tricky, "teacher", "'x'");
    QCOMPARE(teacher, QStringLiteral("pubTest:12:") + typed + QStringLiteral("|alert:Úspěšně odesláno."));
    // The stub's test id of 0 keeps the pupil branch from reaching markSendRes, so it is called by
    // hand after a role that matches neither branch. After C++ and JavaScript unescaping the field
    // holds a, a quote, b, a backslash, c, a line break and d, equal to the right value, hence the
    // green colour.
    const QString marked = runScript(tricky + "\nmarkSendRes();", "nobody", "'a\"b\\\\c\\nd'");
    QCOMPARE(marked, QStringLiteral("alert:Testy mohou používat jen na síť přihlášení žáci a učitelé.|colour:12:#FF00FF00"));
    // Just the first log entry is compared, leaving out the success message after it.
    QCOMPARE(runScript(plain, "teacher", "''").section('|', 0, 0), QStringLiteral("pubTest:12:4"));
}

void TestSubmitTest::listAndHash()
{
    TestEnv::clearSettings();
    prefs().load();
    setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    auto doc = std::make_unique<ScrivoFile>(TestEnv::freshDir("list") + "/submit.zt", DocumentRecord());
    setCurrentDocument(doc.get());
    const int page = doc->actPageId();
    // Inserted in the order 15 (choice), then 12 (field): listed by id.
    QSqlQuery q(doc->connection());
    // Each string fills two columns, id and type, and the page id follows as the third.
    for (const char *row : {"15, 'singlechoice'", "12, 'textfield'"})
        QVERIFY2(q.exec(QString("insert into items(id, type, pg_id, src, left, top, width, height, layer) "
                                "values(%1, %2, '', 0, 0, 10, 10, 112)").arg(QLatin1String(row)).arg(page)),
                 qPrintable(q.lastError().text()));
    // Declared outside the block below, so the dialog is destroyed before the host, and both
    // before the document is released.
    RecordingGeneratorHost host;
    {
        SubmitTest dialog(false);
        // A choice is listed under its negated id, a field under its plain one. The order goes by
        // the id without the sign, since by plain value -15 would come before 12.
        QCOMPARE(dialog.rowIds(), (QList<int>{12, -15}));
        QCOMPARE(dialog.table()->model()->data(dialog.table()->model()->index(1, 1)).toInt(), -15);
        // Items not on the shown page's scene: unchecked and empty; the
        // choice's editor is never editable, the field's follows its box.
        QVERIFY(!dialog.useBox(1)->isChecked());
        QVERIFY(!dialog.editor(1)->isEnabled());
        QVERIFY(!dialog.editor(0)->isEnabled());
        dialog.useBox(0)->setChecked(true);
        QVERIFY(dialog.editor(0)->isEnabled());

        SubmitTestLE *editor = dialog.editor(0);
        // Taken before typing, so the later check proves that the editor returns to its own colour
        // whatever the platform's palette is.
        const QColor normal = editor->palette().color(QPalette::Active, QPalette::Text);
        // Typed as key events, so the editor reacts as it does to a user; the text is now "a#" and
        // turns red.
        QTest::keyClicks(editor, "a#");
        QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        QStringList said;
        {
            // The answerer must exist before the click, because the click returns only once the
            // warning is closed. It lives for this one click, as the second one must succeed
            // without a message.
            ModalAnswerer answer([&said](QWidget *m) {
                auto *box = qobject_cast<QMessageBox *>(m);
                said << box->windowTitle() << box->text();
                box->accept();
            });
            dialog.show();
            dialog.findChild<QPushButton *>("butGen")->click();
        }
        QCOMPARE(said, (QStringList{"Nepoužitelná hodnota", "Správná hodnota nesmí obsahovat znak #."}));
        // The refusal inserts nothing and keeps the dialog open, so the user can correct the
        // value.
        QVERIFY(host.scripts.isEmpty());
        QVERIFY(dialog.isVisible());
        // Removes the # and leaves "a", the value looked for in the generated script.
        editor->backspace();
        QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Text), normal);
        dialog.findChild<QPushButton *>("butGen")->click();
        QCOMPARE(host.scripts.size(), 1);
        QVERIFY(host.scripts.first().contains("q.getTextField(12) == \"a\""));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The global pointer is cleared before the document goes, and the user is reset for the next
    // test.
    setCurrentDocument(nullptr);
    doc.reset();
    setCurrentUser(CurrentLogin());
}

void TestSubmitTest::sendButton()
{
    TestEnv::clearSettings();
    prefs().load();
    setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    auto doc = std::make_unique<ScrivoFile>(TestEnv::freshDir("button") + "/submit.zt", DocumentRecord());
    setCurrentDocument(doc.get());
    const int page = doc->actPageId();
    // Gives the page a known size, from which the expected corner position is worked out below.
    doc->setPageSize(page, 700, 500, 0);
    RecordingGeneratorHost host;
    {
        // With true the dialog places a send button on the page itself; the previous test passes
        // false and gets its script through the host.
        SubmitTest dialog(true);
        dialog.findChild<QPushButton *>("butGen")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Not through the window's script insertion: a button of the picture's
    // size in the page's bottom-right corner.
    QVERIFY(host.scripts.isEmpty());
    const QString picture = QStringLiteral(":/general/resources/images/btn_send.png");
    const QSize button = QImage(picture).size();
    // An image that cannot be loaded has an empty size, and the corner check would then compare
    // nothing of use.
    QVERIFY(!button.isEmpty());
    // The button is read back from the document as an item of type script, so this covers what was
    // stored and not just what the dialog held.
    const QList<FileItem> rows = ScrivoFile::findItems(-1, page, QStringLiteral("script"), QString(), QString());
    QCOMPARE(rows.size(), 1);
    const FileItem &row = rows.first();
    // The button touches the right and bottom edges: a picture of 60 by 20, for example, would be
    // placed at 640, 480.
    QCOMPARE(QRect(row.left, row.top, row.width, row.height),
             QRect(700 - button.width(), 500 - button.height(), button.width(), button.height()));
    QCOMPARE(row.layer, 112);
    QCOMPARE(row.prevImg, picture);
    QVERIFY(row.visible);
    // The page has no answer items, so the stored script begins with the empty function that
    // scriptText expects for no rows.
    QVERIFY(row.src.startsWith("function markSendRes()\n{\n}\n"));
    setCurrentDocument(nullptr);
    doc.reset();
    setCurrentUser(CurrentLogin());
}

ZT_TEST_MAIN(TestSubmitTest)
#include "tst_submittest.moc"
