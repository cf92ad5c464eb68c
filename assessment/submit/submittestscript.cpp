/*
 * Assembles the text of a page script from fixed JavaScript fragments, the given rows and
 * translated messages. submitTestScript walks the rows twice: first for the right-answer string
 * and the colouring statements, later for the statements that collect a pupil's answers. The
 * generated script branches on login and role, and its result codes are turned into messages by
 * switch cases that the small helpers write. Messages are translated while the script is built, so
 * the script keeps the language of that moment.
 */
#include "assessment/submit/submittestscript.h"

#include "common/parsing/scriptstrings.h"

#include <QCoreApplication>

namespace zt {

namespace {

// The context names the dialog's class, so these texts share its translations; another string here
// would miss them.
QString submitTr(const char *text)
{
    return QCoreApplication::translate("zt::SubmitTest", text);
}

// Translation comes before quoting, because the lookup needs the plain source text.
QString submitQ(const char *text)
{
    return quoteJsString(submitTr(text));
}

// The label already brings its own "case", colon and line break. The alert appends soapCode, so
// the message has to end where the number is to follow.
QString connectionCase(const char *label, const char *message)
{
    return QStringLiteral("   ") + QLatin1String(label) + QStringLiteral("    alert(") + submitQ(message)
        + QStringLiteral(" + soapCode);\n") + QStringLiteral("    break;\n");
}

QString defaultCase()
{
    return QStringLiteral("   default:\n") + QStringLiteral("    alert(") + submitQ("Neznámá chyba:")
        + QStringLiteral(" + res);\n");
}

QString errorCase(int code, const char *message)
{
    return QStringLiteral("   case ") + QString::number(code) + QStringLiteral(":\n") + QStringLiteral("    alert(")
        + submitQ(message) + QStringLiteral(");\n") + QStringLiteral("    break;\n");
}

} // namespace

QString submitTestScript(const QList<SubmitTestRow> &rows)
{
    QString answers;
    QString marks;
    for (int i = 0; i < rows.size(); ++i) {
        const SubmitTestRow &r = rows.at(i);
        const QString id = QString::number(r.id);
        // Entries are joined as in "5:Praha#9:ano"; "#" is the separator, which is why a right
        // value must not contain it.
        if (i > 0)
            answers += QLatin1Char('#');
        answers += id + QLatin1Char(':') + r.rightValue;
        // The ids are filled in by arg() before the quoted value is appended, so a "%1" within the
        // value stays as it is. The first colour is for a right answer, the second for a wrong
        // one.
        if (r.singleChoice)
            marks += QStringLiteral(" q.setSingleChoiceBgCol(%1, q.getSingleChoiceValue(%1)").arg(id);
        else
            marks += QStringLiteral(" q.setTextFieldBgCol(%1, q.getTextField(%1) == ").arg(id)
                + quoteJsString(r.rightValue);
        marks += QStringLiteral(" ? \"#FF00FF00\" : \"#FFFF0000\");\n");
    }

    QString s;
    s += QStringLiteral("function markSendRes()\n{\n");
    s += marks;
    s += QStringLiteral("}\n\nfunction encodeHash(str)\n{\n return str.replace(/#/g, \"hash\");\n}\n\n"
                        "var res;\nvar soapCode;\n");
    s += QStringLiteral("if (!q.isLoggedIn()) {\n alert(") + submitQ("Pro zadání testu je třeba být přihlášen na síť.")
        + QStringLiteral(");\n");
    s += QStringLiteral("} else if (q.getUserRole() == \"teacher\") {\n res = q.pubTest(q.getTitleResource(), "
                        "q.getActPgOrd(),\n    ")
        + quoteJsString(answers) + QStringLiteral(",\n    q.getActPgName());\n");
    // Codes below -999999 carry two numbers. For res = -2000404 the script computes soapCode = 404
    // and res = -2000000, which then matches a case; an error such as -1002 goes to the second
    // switch unchanged. A teacher's result of 0 or more is a success.
    s += QStringLiteral(" if (res < 0) {\n  if (res < -999999) {\n   soapCode = (-res) % 1000000;\n"
                        "   res += soapCode;\n   switch (res) {\n");
    s += connectionCase("case -1000000:\n", "Nepodařilo se získat seznam skupin.\nSpojení nefunguje - chyba ");
    s += connectionCase("case -2000000:\n", "Test se nepodařilo zadat.\nSpojení nefunguje - chyba ");
    s += defaultCase();
    s += QStringLiteral("   }\n  } else {\n   switch (res) {\n");
    // QT_TRANSLATE_NOOP only marks the texts for extraction; errorCase translates them when the
    // cases are written.
    static const struct {
        int code;
        const char *message;
    } teacher[] = {
        {-1001, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nepodařilo se zjistit Vaši roli.")},
        {-1002, QT_TRANSLATE_NOOP("zt::SubmitTest", "Vaše role není učitel.")},
        {-1003, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nejste přihlášen(a) na server.")},
        {-1004, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nepodařilo se získat seznam skupin.")},
        {-1005, QT_TRANSLATE_NOOP("zt::SubmitTest", "Stornováno.")},
        {-1, QT_TRANSLATE_NOOP("zt::SubmitTest", "Neznámá chyba.")},
        {-2, QT_TRANSLATE_NOOP("zt::SubmitTest", "Chyba při zavírání databázového spojení.")},
        {-3, QT_TRANSLATE_NOOP("zt::SubmitTest", "Uživatel je neznámý nebo má jiné heslo.")},
        {-4, QT_TRANSLATE_NOOP("zt::SubmitTest", "Není nastaven povinný parametr.")},
        {-5, QT_TRANSLATE_NOOP("zt::SubmitTest", "Uživatel nenalezen.")},
        {-6, QT_TRANSLATE_NOOP("zt::SubmitTest", "Záznam se nepodařilo vložit.")},
        {-7, QT_TRANSLATE_NOOP("zt::SubmitTest", "Chyba kvůli duplicitě.")},
        {-8, QT_TRANSLATE_NOOP("zt::SubmitTest", "Vaše role není učitel.")},
        {-9, QT_TRANSLATE_NOOP("zt::SubmitTest", "Příliš dlouhé trvání testu.")},
        {-10, QT_TRANSLATE_NOOP("zt::SubmitTest", "Máte už příliš mnoho spuštěných testů.")},
    };
    for (const auto &c : teacher)
        s += errorCase(c.code, c.message);
    s += defaultCase();
    s += QStringLiteral("   }\n  }\n");
    s += QStringLiteral(" } else {\n  alert(") + submitQ("Úspěšně odesláno.") + QStringLiteral(");\n }\n");
    s += QStringLiteral("} else if (q.getUserRole() == \"student\") {\n if (q.getTestId() <= 0) {\n  alert(")
        + submitQ("Nemáte zadaný žádný test.")
        + QStringLiteral(");\n } else if (q.getTestPageOrd() != q.getActPgOrd()) {\n  alert(")
        + submitQ("Test je zadaný na jiné straně.") + QStringLiteral(");\n } else {\n  var results;\n");
    for (int i = 0; i < rows.size(); ++i) {
        const SubmitTestRow &r = rows.at(i);
        // The first row assigns and later ones append, since results starts out undefined in the
        // script. With ids 5 and 9 the lines begin with results = "5:" and results += "#9:".
        // encodeHash turns a "#" in an answer into "hash", so the separators stay unambiguous. A
        // single choice sends its text, as its right value is a text too.
        s += QStringLiteral("  ") + (i == 0 ? QStringLiteral("results = ") : QStringLiteral("results += "))
            + QLatin1Char('"') + (i == 0 ? QString() : QStringLiteral("#")) + QString::number(r.id)
            + QStringLiteral(":\" + encodeHash(")
            + (r.singleChoice ? QStringLiteral("q.getSingleChoiceText(") : QStringLiteral("q.getTextField("))
            + QString::number(r.id) + QStringLiteral("));\n");
    }
    s += QStringLiteral("  res = q.sendRes(results);\n  if (res < -999999) {\n   soapCode = (-res) % 1000000;\n"
                        "   res += soapCode;\n   switch (res) {\n");
    s += connectionCase("case -2000000:\n", "Test se nepodařilo odeslat.\nSpojení nefunguje - chyba ");
    s += defaultCase();
    s += QStringLiteral("   }\n  } else {\n   switch (res) {\n");
    // For a pupil only 0 is a success; a positive result falls to the default case. Marking stands
    // inside this case, so a failed sending colours nothing.
    s += QStringLiteral("   case 0:\n    q.resetTestId();\n    q.resetTestPageOrd();\n    markSendRes();\n    alert(")
        + submitQ("Úspěšně odesláno.") + QStringLiteral(");\n    break;\n");
    static const struct {
        int code;
        const char *message;
    } pupil[] = {
        {-1001, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nepodařilo se zjistit Vaši roli.")},
        {-1002, QT_TRANSLATE_NOOP("zt::SubmitTest", "Vaše role není student.")},
        {-1003, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nejste přihlášen(a) na server.")},
        {-1004, QT_TRANSLATE_NOOP("zt::SubmitTest", "Nemáte zadaný žádný test.")},
    };
    for (const auto &c : pupil)
        s += errorCase(c.code, c.message);
    s += defaultCase();
    s += QStringLiteral("   }\n  }\n }\n");
    s += QStringLiteral("} else {\n alert(") + submitQ("Testy mohou používat jen na síť přihlášení žáci a učitelé.")
        + QStringLiteral(");\n}\n");
    return s;
}

} // namespace zt
