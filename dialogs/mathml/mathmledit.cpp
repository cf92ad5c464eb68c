/*
 * Runs a formula editor whose text field is the one place the formula lives: the preview is
 * redrawn from it on every change, and the edit buttons parse the field, change the document and
 * write the text back. Insert buttons put a fragment at the cursor and then reformat the whole
 * text. Text that does not parse is left as typed, and only OK complains about it. On OK the
 * cleaned code goes back to the field, where mathML() reads it.
 */
#include "dialogs/mathml/mathmledit.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/xmldepth.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "common/widgets/codetextedit.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/mathml/mathmltext.h"
#include "dialogs/widgets/editorstatus.h"

#include <QAction>
#include <QComboBox>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace zt {

namespace {

const char *const mathmleditDefault = "<math><mtext>X</mtext></math>";

// Every element of the tag name in the document.
QList<QDomElement> mathmleditElements(const QDomDocument &document, const QString &tag)
{
    // The node list is live: an element that gets another tag name drops out of it and the rest
    // move up. Copying the handles first lets callers rename elements while looping.
    QList<QDomElement> found;
    const QDomNodeList list = document.elementsByTagName(tag);
    for (int i = 0; i < list.count(); ++i)
        found << list.at(i).toElement();
    return found;
}

} // namespace

MathMLEdit::MathMLEdit(const QString &text, QWidget *parent) : QDialog(parent)
{
    buildForm();
    // Cancel and reformat have no slot named after them, so connectSlotsByName in buildForm does
    // not reach them.
    connect(butCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(reformatBut, SIGNAL(clicked(bool)), this, SLOT(slot_reformat()));
    setupDialogKeybButton(keybButton, false);

    QWebPage *page = m_webView->page();
    QWebSettings *settings = page->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // The formula is rendered by the engine itself: no script, no reach out.
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    page->setNetworkAccessManager(new NoNetworkAccessManager(page));

    // Both entries call the one slot, which tells them apart by their data: 0 for the square root,
    // 1 for the n-th root.
    QMenu *rootMenu = new QMenu(insRootBut);
    QAction *square = rootMenu->addAction(tr("Druhá odmocnina"), this, SLOT(on_insRootBut_clicked()));
    square->setData(0);
    QAction *nth = rootMenu->addAction(tr("N-tá odmocnina"), this, SLOT(on_insRootBut_clicked()));
    nth->setData(1);
    insRootBut->setMenu(rootMenu);

    QString start;
    // Empty input starts from the default formula; a bare fragment gets its math element before
    // parsing. If parsing still fails, the field shows the text as given, for the user to correct.
    const QString given = text.isEmpty() ? QString::fromLatin1(mathmleditDefault) : wrapInMathTag(text);
    QDomDocument document;
    if (parseMathText(given, document)) {
        cleanMathDocument(document);
        start = document.toString(2);
    } else {
        start = text;
    }
    m_codeWidget->setPlainText(start);
    // Connected after the first text is set, so the preview is filled once, by the direct call
    // below.
    connect(m_codeWidget, SIGNAL(textChanged()), this, SLOT(slot_contentsChanged()));
    slot_applyToWebView(start);

    fontFamily->addItem(QString());
    fontFamily->addItems(QFontDatabase().families());
    // Connected last: the first item added to an empty combo box becomes current, which would
    // otherwise ask the font question while the dialog is being built.
    connect(fontFamily, SIGNAL(currentIndexChanged(QString)), this, SLOT(slot_setFontFamily(QString)));
}

MathMLEdit::~MathMLEdit() = default;

// Object names matter here: connectSlotsByName matches them with the slots named after the
// buttons, so a renamed button loses its action without a build error.
void MathMLEdit::buildForm()
{
    setObjectName(QStringLiteral("MathMLEdit"));
    setWindowTitle(tr("Editor MathML"));
    resize(838, 530);
    setMinimumSize(400, 300);
    auto *main = new QVBoxLayout(this);

    auto *buttonsLayout = new QHBoxLayout;
    buttonsLayout->setObjectName(QStringLiteral("buttonsLayout"));
    const auto pushButton = [this](QHBoxLayout *row, const char *name, const QString &label,
                                   const QString &tip) {
        auto *button = new QPushButton(label, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    insFractionBut = pushButton(buttonsLayout, "insFractionBut", tr("Zlomek"), tr("Vloží zlomek na pozici kurzoru"));
    insRootBut = new QToolButton(this);
    insRootBut->setObjectName(QStringLiteral("insRootBut"));
    insRootBut->setText(tr("Odmocnina"));
    insRootBut->setToolTip(tr("Vloží odmocninu na pozici kurzoru."));
    insRootBut->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insRootBut->setArrowType(Qt::DownArrow);
    insRootBut->setFocusPolicy(Qt::StrongFocus);
    insRootBut->setPopupMode(QToolButton::InstantPopup);
    buttonsLayout->addWidget(insRootBut);
    insRoundBracketBut = pushButton(buttonsLayout, "insRoundBracketBut", tr("Závorka kul."),
                                    tr("<html><head/><body><p>Vloží kulatou závorku na pozici kurzoru.</p></body></html>"));
    insSquareBracketBut = pushButton(buttonsLayout, "insSquareBracketBut", tr("Závorka hr."),
                                     tr("<html><head/><body><p>Vloží hranatou závorku na pozici kurzoru.</p></body></html>"));
    insCurlyBracketBut = pushButton(buttonsLayout, "insCurlyBracketBut", tr("Závorka sl."),
                                    tr("<html><head/><body><p>Vloží složenou závorku na pozici kurzoru.</p></body></html>"));
    insTextBut = pushButton(buttonsLayout, "insTextBut", tr("Text"), QString());
    main->addLayout(buttonsLayout);

    auto *second = new QHBoxLayout;
    second->setObjectName(QStringLiteral("horizontalLayout_2"));
    butMnToText = pushButton(second, "butMnToText", tr("mn na text"), QString());
    fontFamily = new QComboBox(this);
    fontFamily->setObjectName(QStringLiteral("fontFamily"));
    second->addWidget(fontFamily);
    second->addStretch();
    reformatBut = pushButton(second, "reformatBut", tr("Přeformátovat kód"), QString());
    reformatBut->setIcon(QIcon(QStringLiteral(":/htmledit/resources/images/align_left.png")));
    second->addStretch();
    insNewLineBut = pushButton(second, "insNewLineBut", tr("Odřádkování"), QString());
    main->addLayout(second);

    m_codeWidget = new CodeTextEdit(this);
    m_codeWidget->setObjectName(QStringLiteral("codeWidget"));
    main->addWidget(m_codeWidget, 1);
    m_webView = new QWebView(this);
    closePageSockets(m_webView->page());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setMinimumSize(100, 100);
    m_webView->setMaximumHeight(200);
    m_webView->setAcceptDrops(false);
    main->addWidget(m_webView);

    auto *bottom = new QHBoxLayout;
    addEditorStatusLabels(this, bottom, posLabel, statusLabel, 1);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    bottom->addWidget(keybButton);
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setAutoDefault(false);
    bottom->addWidget(butOK);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    bottom->addWidget(butCancel);
    main->addLayout(bottom);

    // Has to come after the buttons are created and named, because it looks through the children
    // that exist at this moment.
    QMetaObject::connectSlotsByName(this);
}

// Parses the field afresh at each call and leaves it unchanged. After OK the field already holds
// the cleaned code, so this gives it back.
QString MathMLEdit::mathML() const
{
    const QString code = m_codeWidget->toPlainText();
    QDomDocument document;
    if (!parseMathText(code, document))
        return code.simplified();
    cleanMathDocument(document);
    return document.toString(-1);
}

// The text goes into the body unescaped, so that its tags are rendered and not shown. The percent
// signs of the style are no place markers for arg, as no digit follows them.
void MathMLEdit::slot_applyToWebView(QString src)
{
    m_webView->setHtml(QStringLiteral("<html style=\"position: relative;margin: 0px auto;\"><head></head><body "
                                      "style=\"width: 95%;position: absolute;top: 40%;text-align: center;\">%1"
                                      "</body></html>")
                           .arg(src),
                       QUrl());
}

void MathMLEdit::slot_contentsChanged()
{
    slot_applyToWebView(m_codeWidget->toPlainText());
}

void MathMLEdit::setCode(const QString &text)
{
    m_codeWidget->setPlainText(text);
}

void MathMLEdit::slot_reformat()
{
    QDomDocument document;
    // Leaves the field alone when the text does not parse, so half-typed code is not lost.
    // Otherwise a bare fragment gains its math element and the tree is indented by two.
    if (!parseMathText(wrapInMathTag(m_codeWidget->toPlainText()), document))
        return;
    cleanMathDocument(document);
    setCode(document.toString(2));
}

// The fragment goes in before the whole text is parsed. If the surrounding code is broken, the
// fragment still stays where it was put, only unformatted.
void MathMLEdit::insertFragment(const QString &fragment)
{
    m_codeWidget->insertPlainText(fragment);
    slot_reformat();
}

void MathMLEdit::on_insFractionBut_clicked()
{
    insertFragment(QStringLiteral("<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>"));
}

void MathMLEdit::on_insRootBut_clicked()
{
    auto *action = qobject_cast<QAction *>(sender());
    // A sender that is no menu action falls to the square root. An mroot takes the base first and
    // the degree second: Y stands under the root, X is the degree.
    if (action && action->data().toInt() == 1)
        insertFragment(QStringLiteral("<mroot><mtext>Y</mtext><mtext>X</mtext></mroot>"));
    else
        insertFragment(QStringLiteral("<msqrt><mtext>X</mtext></msqrt>"));
}

void MathMLEdit::on_insRoundBracketBut_clicked()
{
    // Round brackets are the mfenced default. The empty separators attribute stops the commas that
    // mfenced would otherwise put between several children.
    insertFragment(QStringLiteral("<mfenced separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insSquareBracketBut_clicked()
{
    insertFragment(QStringLiteral("<mfenced open=\"[\" close=\"]\" separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insCurlyBracketBut_clicked()
{
    insertFragment(QStringLiteral("<mfenced open=\"{\" close=\"}\" separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insTextBut_clicked()
{
    insertFragment(QStringLiteral("<mtext>X</mtext>"));
}

void MathMLEdit::on_insNewLineBut_clicked()
{
    insertFragment(QStringLiteral("<mspace linebreak='newline' />"));
}

void MathMLEdit::on_butMnToText_clicked()
{
    QDomDocument document;
    // Parsed without wrapping: two mn elements side by side have no common root, fail to parse and
    // stay as they are.
    if (!parseMathText(m_codeWidget->toPlainText(), document))
        return;
    for (QDomElement element : mathmleditElements(document, QStringLiteral("mn")))
        element.setTagName(QStringLiteral("mtext"));
    setCode(document.toString(1));
}

void MathMLEdit::slot_setFontFamily(QString family)
{
    // The empty entry stands for removing the attribute, a family name for setting it. Nothing
    // changes until the user answers Yes and the text parses.
    const bool set = !family.isEmpty();
    const QString question = set ? tr("Nastavit font pro mtext elementy?") : tr("Zrušit font pro mtext elementy?");
    const QMessageBox::StandardButton answer =
        modalWarning(this, tr("Font"), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Moving the box to entry 0 fires this slot again with an empty family, hence the second
    // question. Refusing that one just returns, so it ends there.
    if (answer != QMessageBox::Yes) {
        // Back to the empty entry, which asks whether to drop the font.
        if (set)
            fontFamily->setCurrentIndex(0);
        return;
    }
    QDomDocument document;
    if (!parseMathText(m_codeWidget->toPlainText(), document))
        return;
    for (QDomElement element : mathmleditElements(document, QStringLiteral("mtext"))) {
        if (set)
            element.setAttribute(QStringLiteral("font-family"), family);
        else
            element.removeAttribute(QStringLiteral("font-family"));
    }
    setCode(document.toString(1));
}

void MathMLEdit::on_butOK_clicked()
{
    const QString code = m_codeWidget->toPlainText();
    QDomDocument document;
    bool tooDeep = false;
    const bool parsed = parseMathText(code, document, &tooDeep);
    // Too deep nesting and a syntax error both make the parse fail; the flag tells them apart, so
    // it is looked at first.
    if (tooDeep) {
        modalWarning(nullptr, tr("Chyba"),
                     tr("Výraz je příliš hluboko vnořený (více než %1 úrovní).").arg(xmlMaxDepth()),
                     QMessageBox::Ok);
        return;
    }
    QString result = code;
    if (parsed) {
        cleanMathDocument(document);
        result = wrapInMathTag(document.toString(-1));
    }
    // A parse that stopped at an error may still have built one math root
    // (an unclosed formula, or two side by side): that is not one formula.
    if (parsed && hasSingleMathRoot(document)) {
        // The field gets the cleaned one-line code even though the dialog is closing, since the
        // caller reads mathML() afterwards.
        accept();
        setCode(result);
        return;
    }
    modalWarning(nullptr, tr("Chyba"), tr("Výraz musí obsahovat právě jeden tag math."), QMessageBox::Ok);
}

} // namespace zt
