/*
 * Builds the complete HTML answers that the browser gets at the end of a sign-in or registration
 * step. localServerResultPage writes the frame and fills it with either the registration form or
 * one coloured message, chosen by the kind. signInFailureMessage turns a failed hand-over step
 * into plain text, which the connection passes back in as the text of kind 0. Texts from outside
 * go through signinpagesText, which escapes them, before they are joined to the markup.
 */
#include "net/localserver/signinpages.h"

#include "common/parsing/texthelpers.h"
#include "config/sitesettings.h"

#include <QCoreApplication>
#include <QString>

namespace zt {

namespace {

// Free functions have no tr() of their own, so the context is named here. Without a matching
// translation Qt returns the source text itself, read as UTF-8.
QString signinpagesTr(const char *text)
{
    return QCoreApplication::translate("zt::LocalServer", text);
}

// A text of the record or the form: UTF-8 up to its first 0 byte, escaped.
QString signinpagesText(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return xmlEscape(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
}

// Inserts the html as it is, so the caller must have escaped any foreign text in it.
QString signinpagesColoured(const QString &colour, const QString &html)
{
    return QStringLiteral("<span style=\"color:") + colour + QStringLiteral("\">") + html
        + QStringLiteral("</span>");
}

QString signinpagesForm(const QByteArray &text, const QByteArray &state)
{
    // value() gives an empty text for a missing part, so a record with fewer '#' signs still
    // yields a form with blank fields.
    const QList<QByteArray> parts = text.split('#');
    const QString email = signinpagesText(parts.value(0));
    const QString name = signinpagesText(parts.value(1));
    // Everything after the second '#' belongs to the surname: "a#b#c#d" gives the e-mail a, the
    // name b and the surname "c#d".
    const QString surname = signinpagesText(parts.size() > 2 ? parts.mid(2).join('#') : QByteArray());
    // The four texts must go in through one arg() call, which replaces the places in a single
    // pass. With chained calls, a "%3" typed inside a name would itself be taken for a place to
    // fill.
    const QString row = QStringLiteral("<tr><td>%1</td><td><input type=\"text\" name=\"%2\" size=\"30\" "
                                       "value=\"%3\"%4></td></tr>");
    QString html = QStringLiteral("<body style=\"font-family:Arial; font-size:1.2em\">"
                                  "<form method=\"post\" action=\"/\" accept-charset=\"UTF-8\">"
                                  "<input type=\"hidden\" name=\"reg_state\" value=\"")
        + signinpagesText(state) + QStringLiteral("\"><table>");
    // The address comes back with the form and is compared with the one offered for this state; a
    // different one gets 404. The field is therefore read-only, while the names may be edited.
    html += row.arg(QStringLiteral("E-mail:"), QStringLiteral("email"), email, QStringLiteral(" readonly"));
    html += row.arg(QStringLiteral("Jméno:"), QStringLiteral("name"), name, QString());
    html += row.arg(QStringLiteral("Příjmení:"), QStringLiteral("surname"), surname, QString());
    // The button starts disabled and follows the checkbox through its script. The checkbox has no
    // name attribute, so the browser does not post it; the role arrives as "student" or "teacher".
    html += QStringLiteral("</table><p>"
                           "<label><input type=\"radio\" name=\"role\" value=\"student\" checked>Student</label> "
                           "<label><input type=\"radio\" name=\"role\" value=\"teacher\">Učitel</label></p>"
                           "<p style=\"font-size:80%\"><input type=\"checkbox\" id=\"agrchk\" "
                           "onclick=\"document.getElementById('regbtn').disabled=!this.checked;\"> "
                           "Založením účtu vyjadřuji souhlas s <a href=\"")
        + xmlEscape(licenceAgreementUrl())
        + QStringLiteral("\" target=\"agr\">Licenční smlouvou</a> a potvrzuji seznámení se zveřejněnými "
                         "informacemi o zpracování osobních údajů <a href=\"")
        + xmlEscape(privacyInformationUrl())
        + QStringLiteral("\" target=\"agr\">Tavik+ a GDPR</a> společnosti ") + xmlEscape(publisherCompanyName())
        + QStringLiteral("</p><p><button type=\"submit\" id=\"regbtn\" style=\"font-size:2em\" disabled>"
                         "&nbsp;Zaregistrovat se&nbsp;</button></p></form>");
    // The body element is still open here; localServerResultPage closes it for the form and the
    // messages alike.
    return html;
}

QString signinpagesMessage(int kind, const QByteArray &text)
{
    const QString escaped = signinpagesText(text);
    const QString red = QStringLiteral("red");
    switch (kind) {
    case 128:
        return signinpagesColoured(QStringLiteral("green"), QStringLiteral("Přihlášení úspěšně proběhlo."));
    case 70:
        return signinpagesColoured(QStringLiteral("green"), QStringLiteral("Registrace proběhla úspěšně."));
    case 64:
        return QStringLiteral("Přihlášení bylo zrušeno.");
    case 0:
        return signinpagesColoured(red, escaped);
    case 71:
        return signinpagesColoured(red, QStringLiteral("Registrace skončila chybou: ") + escaped);
    case 72:
        return signinpagesColoured(red, QStringLiteral("Registrace skončila chybou ") + escaped
                                            + QLatin1Char('.'));
    case 73:
        return signinpagesColoured(red, QStringLiteral("Registrace skončila chybou vzdáleného serveru: ")
                                            + escaped);
    case 74:
        // The blank belongs to the text, so an empty one gives "chybou." and not "chybou .".
        return signinpagesColoured(red, QStringLiteral("Přihlášení pomocí Google skončilo chybou")
                                            + (escaped.isEmpty() ? QString() : QLatin1Char(' ') + escaped)
                                            + QLatin1Char('.'));
    case 65:
        return signinpagesColoured(red, signinpagesTr("Došlo k chybě při komunikaci s naším serverem."));
    case 66:
        return signinpagesColoured(red, signinpagesTr("Přihlášení nebylo ověřeno serverem."));
    default:
        // Codes without a message of their own show their number, for example 67.
        return signinpagesColoured(red, signinpagesTr("Přihlášení skončilo chybou %1.").arg(kind));
    }
}

} // namespace

QByteArray localServerResultPage(int kind, const QByteArray &text, const QByteArray &state)
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\">"
                                  "<title>Přihlášení pomocí Googlu</title></head>");
    if (kind == 69)
        html += signinpagesForm(text, state);
    else
        html += QStringLiteral("<body style=\"font-family:Arial; font-size:2em\">") + signinpagesMessage(kind, text)
            + QStringLiteral("<br>Toto okno můžete zavřít.");
    html += QStringLiteral("</body></html>");
    return html.toUtf8();
}

QByteArray signInFailureMessage(int step)
{
    const char *text = nullptr;
    switch (step) {
    case 0: text = "Přihlášení neproběhlo protože se změnil jeho kontext."; break;
    case 1: text = "Přihlášení neproběhlo protože byl stav vynulován dřívějším voláním."; break;
    case 2: text = "Přihlášení neproběhlo protože došlo k interní chybě při komunikaci s aplikací."; break;
    case 3: text = "Přihlášení bylo stornováno jiným požadavkem."; break;
    case 4: text = "Přihlášení bylo nečekaně zrušeno při přebírání dat."; break;
    case 5: text = "Přihlášení bylo aplikací nečekaně zrušeno."; break;
    case 8: text = "Přihlášení neproběhlo protože se změnil parametr state."; break;
    case 9: text = "Toto přihlášení bylo nahrazeno jiným požadavkem."; break;
    case 10: text = "Přihlášení skončilo interní chybou při komunikaci s aplikací."; break;
    case 21: text = "Tento požadavek na přihlášení je duplicitní."; break;
    case 22: text = "Tento požadavek na přihlášení je duplicitní, přihlášení už proběhlo."; break;
    default:
        // Steps without a text of their own, such as 11, are reported by number. This return also
        // means that text is set whenever the last line is reached.
        return signinpagesTr("Přihlášení skončilo interní chybou %1.").arg(step).toUtf8();
    }
    // The result is not escaped yet; that happens when it is placed in a page as the text of kind
    // 0.
    return signinpagesTr(text).toUtf8();
}

} // namespace zt
