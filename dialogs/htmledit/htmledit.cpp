/*
 * Edits rich text in a WebKit page, which the toolbar changes by running scripts in editFrame.
 * Most changes to selected text follow one path: capture the selection as character offsets, run
 * the script, reparse the page, select the same characters again and refresh the controls.
 * notifyChanges is off meanwhile, so that the page's signals start no second round. At a bare
 * caret, a size, family or wavy underline is noted in pendingFormats, and normalizeAfterChange
 * puts it on the typed text. Two hidden pages serve as work space, and theobj carries strings
 * between C++ and the scripts.
 */
#include "dialogs/htmledit/htmledit.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/richtextmarkup.h"
#include "common/parsing/scriptstrings.h"
#include "common/tables/constanttables.h"
#include "common/webviews/fontaliases.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "common/webviews/richtextscripts.h"
#include "common/webviews/webselectionstyle.h"
#include "common/widgets/selsymb.h"
#include "config/debuglog.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/htmledit/htmleditspinbox.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "dialogs/htmledit/pagescripts.h"
#include "dialogs/mathml/mathmledit.h"
#include "dialogs/stylepreview/showstyles.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QWidgetAction>

namespace zt {

// Point size last seen by updatePreview in an active editor window. setContent gives it to a body
// without a size when the caller passed none, so a new editor goes on with the size used last.
int lastFontSize = 8;

namespace {

using namespace htmleditscripts;

QString htmleditScript(const char *script)
{
    return QString::fromUtf8(script);
}

// Pages of the editor run their own scripts only: no plug-ins, no reach into
// local files or the network.
void htmleditLockDown(QWebPage *page)
{
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    settings->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    // The page owns the manager as its parent. WebKit sends the page's requests through the
    // manager set here, so it also covers requests that the settings above do not concern.
    page->setNetworkAccessManager(new NoNetworkAccessManager(page));
}

// The line break gives the caret a line to stand in, and the div already meets the rule that
// normalizeTopLevelDivs keeps: children of the body are divs.
const char *const htmleditEmptyPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
    "<body><div><br></div></body></html>";
// setContent fills this div by setPlainText, so that characters such as "&" appear as typed
// instead of being parsed as markup.
const char *const htmleditPlainPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
    "<body><div></div></body></html>";

// A colour name for a body "bgcolor" as QColor reads it; invalid for none.
QColor htmleditColour(const QString &name)
{
    return name.isEmpty() ? QColor() : QColor(name);
}

} // namespace

// The order of the steps counts: the form comes before the frames taken from it, the connections
// that bind theobj come before setContent, whose scripts use it, and so does the style sheet. The
// page's change signals are connected last, so that loading the text is not taken for an edit.
HtmlEdit::HtmlEdit(const QString &text, bool plainText, QWidget *parent, const QString &fontFamilyName,
                   int fontSize, double lineHeight, bool replaceOnPaste)
    : CommonEdit(parent), helpFilter(QStringLiteral("pages/instxt.html"))
{
    // Has no parent, so the destructor deletes it. It is not shown; updateFromSelection uses it to
    // read a character format out of HTML.
    formatProbe = new QTextEdit;
    scratchPage = new QWebPage(this);
    closePageSockets(scratchPage);
    samplePage = new QWebPage(this);
    closePageSockets(samplePage);
    htmleditLockDown(scratchPage);
    htmleditLockDown(samplePage);

    buildForm();
    previewFrame = fontPrev->page()->mainFrame();
    previewFrame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    previewFrame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    connect(butCancel, SIGNAL(clicked()), this, SLOT(close()));
    setupDialogKeybButton(keybButton, false);

    fontFamilyArg = fontFamilyName;
    fontSizeArg = fontSize;
    lineHeightArg = lineHeight;
    // A start of -1 means that no no-break space of the editor's own is waiting to be recognised
    // by keepNbspRuns.
    nbspSelection.start = -1;

    butSave->hide();

    scratchPage->setContentEditable(true);
    samplePage->setContentEditable(true);
    view = new HtmlEditWV(this, replaceOnPaste);
    htmleditLockDown(view->page());
    findChild<QVBoxLayout *>(QStringLiteral("webViewLayout"))->addWidget(view);
    editFrame = view->page()->mainFrame();

    // Loading a document clears the script window object together with what was added to it, and
    // reparse loads one each time. These connections put theobj back before scripts ask for it, in
    // each of the three pages that need it.
    connect(editFrame, SIGNAL(javaScriptWindowObjectCleared()), this, SLOT(slot_wf_javaScriptWindowObjectCleared()));
    connect(scratchPage->mainFrame(), SIGNAL(javaScriptWindowObjectCleared()), this,
            SLOT(slot_wfTmp_javaScriptWindowObjectCleared()));
    connect(samplePage->mainFrame(), SIGNAL(javaScriptWindowObjectCleared()), this,
            SLOT(slot_wfAa_javaScriptWindowObjectCleared()));

    // The document's styles, with styled text kept selectable while editing.
    QString sheet;
    if (ScrivoFile *document = currentDocument())
        sheet = document->titleStyles();
    // The first group keeps the property name and colon as written and only the value is replaced:
    // "-webkit-user-select: none" becomes "-webkit-user-select: text".
    sheet.replace(QRegularExpression(QStringLiteral("(-webkit-user-select\\s*:\\s*)\\w+"),
                                     QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("\\1text"));
    formatProbe->document()->setDefaultStyleSheet(sheet);
    // The editor draws the families as the page does.
    const QUrl sheetUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                        + QString::fromLatin1((fontAliasRules() + sheet).toUtf8().toBase64()));
    // The helper pages get the same sheet as the editor, so that a format read or previewed there
    // matches the edited page. Base64 keeps quotes, percent signs and line breaks of the sheet
    // from disturbing the URL.
    for (QWebPage *page : {view->page(), scratchPage, samplePage, fontPrev->page()})
        page->settings()->setUserStyleSheetUrl(sheetUrl);

    fontFamily->addItems(QFontDatabase().families());

    // Paragraph styles: the classes that begin a line of the sheet.
    const QString lines = QStringLiteral("\n") + sheet;
    // The line break put in front lets a rule on the first line match too. ".note { text-align:
    // center }" yields "note" and the text between the braces; ".a .b {" does not match, because
    // only white space may stand between the name and the brace.
    const QRegularExpression classRule(QStringLiteral("[\\n\\r][.](\\w+)\\s*[{]([^}]*)[}]"));
    const QRegularExpression alignRule(QStringLiteral("text-align\\s*:\\s*(\\w+)"));
    for (auto it = classRule.globalMatch(lines); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        styles->addItem(match.captured(1));
        // Runs in step with the combo box: entry i has its alignment at i - 1, since entry 0 means
        // no style. A class without text-align adds an empty string, which keeps the two aligned.
        paragraphAlignments << alignRule.match(match.captured(2)).captured(1);
    }

    setContent(text, plainText);

    bgColor = htmleditColour(editFrame->findFirstElement(QStringLiteral("body")).attribute(QStringLiteral("bgcolor")));
    // An invalid colour stands for no background. The button then shows grey with an X, and
    // on_butReset_clicked leaves the attribute out.
    if (bgColor.isValid()) {
        bgCol->setStyleSheet(QStringLiteral("background: ") + bgColor.name());
    } else {
        bgCol->setStyleSheet(QStringLiteral("background: #777777"));
        bgCol->setText(QStringLiteral("X"));
    }

    notifyChanges = true;
    connect(view->page(), SIGNAL(selectionChanged()), this, SLOT(slot_selectionChanged()));
    connect(view->page(), SIGNAL(contentsChanged()), this, SLOT(slot_contentsChanged()));

    // Plain text has no formatting to offer, so the controls that buildForm and addToolButton
    // collected are hidden. The page and the bottom row stay.
    if (plainText) {
        for (QWidget *widget : topRowWidgets)
            widget->hide();
    }

    // The picker sits inside a menu by way of a widget action, so the button opens it like a menu;
    // slot_symbol_selected hides that menu after a choice.
    symbolPicker = new SelSymb(this);
    QMenu *symbolMenu = new QMenu(selSymBut);
    QWidgetAction *symbolAction = new QWidgetAction(symbolMenu);
    symbolAction->setDefaultWidget(symbolPicker);
    symbolMenu->addAction(symbolAction);
    selSymBut->setMenu(symbolMenu);
    connect(symbolPicker, SIGNAL(symbolChosen(QString)), this, SLOT(slot_symbol_selected(QString)));
}

HtmlEdit::~HtmlEdit()
{
    // Still null if the style preview was not opened, which delete accepts.
    delete stylePreview;
    delete formatProbe;
}

// Creates a button for one of the two tool rows and adds it to topRowWidgets, by which plain-text
// mode hides it. The name matters: connectSlotsByName binds on_name_clicked through it. An empty
// icon path leaves the button free for a text, as the colour buttons use it.
QPushButton *HtmlEdit::addToolButton(QHBoxLayout *row, const char *name, const QString &toolTip,
                                     const QString &icon, bool flat, int iconSize)
{
    QPushButton *button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(toolTip);
    button->setFlat(flat);
    button->setMaximumSize(26, 26);
    if (!icon.isEmpty()) {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(iconSize, iconSize));
    }
    // A click must not take the keyboard focus from the page, where the user goes on typing after
    // the command.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    topRowWidgets << button;
    return button;
}

void HtmlEdit::buildForm()
{
    setObjectName(QStringLiteral("HtmlEdit"));
    resize(800, 600);
    setWindowTitle(tr("Psaní"));
    QVBoxLayout *main = new QVBoxLayout(this);
    QHBoxLayout *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    main->addLayout(top);

    fontPrev = new QWebView(this);
    closePageSockets(fontPrev->page());
    fontPrev->setObjectName(QStringLiteral("fontPrev"));
    fontPrev->setEnabled(false);
    // updatePreview centres its sample with the same 64; the two numbers have to change together.
    fontPrev->setFixedSize(64, 64);
    fontPrev->setToolTip(tr("Náhled"));
    htmleditLockDown(fontPrev->page());
    QPalette palette = fontPrev->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    fontPrev->setPalette(palette);
    fontPrev->page()->setPalette(palette);
    fontPrev->setUrl(QUrl(QStringLiteral("about:blank")));
    top->addWidget(fontPrev);
    topRowWidgets << fontPrev;

    QVBoxLayout *combos = new QVBoxLayout;
    QHBoxLayout *familyRow = new QHBoxLayout;
    fontFamily = new QComboBox(this);
    fontFamily->setObjectName(QStringLiteral("fontFamily"));
    fontFamily->setToolTip(tr("Rodina písma"));
    familyRow->addWidget(fontFamily);
    topRowWidgets << fontFamily;
    QHBoxLayout *sizeLayout = new QHBoxLayout;
    sizeLayout->setObjectName(QStringLiteral("fontSizeLayout"));
    fontSizeSpin = new HtmlEditSpinBox(this);
    fontSizeSpin->setObjectName(QStringLiteral("fontSize"));
    // setValue keeps to this range, so text of 4 points shows as 6 in the field.
    fontSizeSpin->setRange(6, 255);
    sizeLayout->addWidget(fontSizeSpin);
    topRowWidgets << fontSizeSpin;
    // Connected by hand: the slot's name does not begin with "on_", so connectSlotsByName passes
    // it over.
    connect(fontSizeSpin, SIGNAL(valueChanged(int)), this, SLOT(slot_fontSize_valueChanged(int)));
    familyRow->addLayout(sizeLayout);
    combos->addLayout(familyRow);
    styles = new QComboBox(this);
    styles->setObjectName(QStringLiteral("styles"));
    styles->setToolTip(tr("Seznam stylů"));
    // Entry 0 has to stay the one without a class: on_styles_currentIndexChanged treats an index
    // above 0 as a class, and updatePreview falls back to 0.
    styles->addItem(tr("Bez stylu"));
    combos->addWidget(styles);
    topRowWidgets << styles;
    top->addLayout(combos);

    QVBoxLayout *buttons = new QVBoxLayout;
    QHBoxLayout *first = new QHBoxLayout;
    QHBoxLayout *second = new QHBoxLayout;
    buttons->addLayout(first);
    buttons->addLayout(second);
    top->addLayout(buttons);
    const QString images = QStringLiteral(":/htmledit/resources/images/");
    selFont = addToolButton(first, "selFont", tr("Nastavit písmo"),
                            QStringLiteral(":/graphicstoolbox/resources/images/text.png"), false);
    fontBold = addToolButton(first, "fontBold", tr("Tučně"), images + QStringLiteral("bold.png"));
    fontItalic = addToolButton(first, "fontItalic", tr("Kurzíva"), images + QStringLiteral("italic.png"));
    fontUnderline = addToolButton(first, "fontUnderline", tr("Podtržené"), images + QStringLiteral("underline.png"));
    underlineWavy = addToolButton(first, "underlineWavy", tr("Podtržené vlnovkou"), images + QStringLiteral("wavy.png"));
    superscript = addToolButton(first, "superscript", tr("Horní index"), images + QStringLiteral("sup.png"));
    subscript = addToolButton(first, "subscript", tr("Dolní index"), images + QStringLiteral("sub.png"));
    QHBoxLayout *verticalLayout = new QHBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalAlignLayout"));
    verticalAlignSpin = new HtmlEditSpinBox(this);
    verticalAlignSpin->setObjectName(QStringLiteral("verticalAlign"));
    verticalAlignSpin->setRange(-9999, 9999);
    verticalAlignSpin->setToolTip(tr("Posun textu"));
    verticalAlignSpin->setFixedSize(50, 26);
    verticalLayout->addWidget(verticalAlignSpin);
    topRowWidgets << verticalAlignSpin;
    connect(verticalAlignSpin, SIGNAL(valueChanged(int)), this, SLOT(slot_verticalAlign_valueChanged(int)));
    first->addLayout(verticalLayout);
    fontCol = addToolButton(first, "fontCol", tr("Barva písma"), QString(), false);
    fontCol->setText(QStringLiteral("T"));
    QFont colourFont(QStringLiteral("Arial"), 14);
    colourFont.setBold(true);
    fontCol->setFont(colourFont);
    fontCol->setStyleSheet(QStringLiteral("background: black"));
    bgCol = addToolButton(first, "bgCol", tr("Barva pozadí"), QString(), false);
    bgCol->setStyleSheet(QStringLiteral("background: black"));
    insMathML = addToolButton(first, "insMathML", tr("Vložit MathML"), images + QStringLiteral("mathml.png"));
    first->addStretch();

    showStyles = addToolButton(second, "showStyles", tr("Náhled css stylů"),
                               QStringLiteral(":/general/resources/images/visible.png"));
    addToolButton(second, "alignLeft", tr("Doleva"), images + QStringLiteral("align_left.png"));
    addToolButton(second, "alignCenter", tr("Na střed"), images + QStringLiteral("align_center.png"));
    addToolButton(second, "alignRight", tr("Doprava"), images + QStringLiteral("align_right.png"));
    addToolButton(second, "alignJustify", tr("Na blok"), images + QStringLiteral("align_justify.png"));
    addToolButton(second, "dotList", tr("Seznam s odrážkami"), images + QStringLiteral("dot_list.png"));
    addToolButton(second, "numList", tr("Seznam číslovaný"), images + QStringLiteral("num_list.png"));
    insLink = addToolButton(second, "insLink", tr("Vložit odkaz"), images + QStringLiteral("weblink.png"));
    butReset = addToolButton(second, "butReset", tr("Reset formátování"),
                             QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), true, 22);
    selSymBut = addToolButton(second, "selSymBut", tr("Vložit spec. znak"),
                              QStringLiteral(":/general/resources/images/math.png"), true, 22);
    selSymBut->setMaximumSize(32, 26);
    second->addStretch();

    QVBoxLayout *webLayout = new QVBoxLayout;
    webLayout->setObjectName(QStringLiteral("webViewLayout"));
    main->addLayout(webLayout, 1);

    QHBoxLayout *bottom = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    bottom->addWidget(keybButton);
    bottom->addStretch();
    butSave = new QPushButton(tr("Uložit"), this);
    butSave->setObjectName(QStringLiteral("butSave"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setAutoDefault(false);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    bottom->addWidget(butSave);
    bottom->addWidget(butOK);
    bottom->addWidget(butCancel);
    main->addLayout(bottom);

    // Comes after the widgets have been created and named. The combo boxes are bound here as well,
    // so filling them later in the constructor already reaches their slots.
    QMetaObject::connectSlotsByName(this);
}

// Chooses the family for a body that names none. Tried in turn are the caller's family, Arial and
// an installed family beginning with "Sans"; if the list has none of them, the bare name Arial is
// returned and the page engine finds a substitute.
QString HtmlEdit::bodyFamily() const
{
    const auto firstStartingWith = [this](const QString &prefix) {
        for (int i = 0; i < fontFamily->count(); ++i) {
            // A prefix is enough, so "DejaVu Sans" also finds "DejaVu Sans Mono" when that is the
            // first entry beginning with it. An empty result means no match.
            if (fontFamily->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
                return fontFamily->itemText(i);
        }
        return QString();
    };
    QString family;
    if (!fontFamilyArg.isEmpty())
        family = firstStartingWith(fontFamilyArg);
    // Debian has no Arial; fontconfig maps the plain name to a metric twin.
    if (family.isEmpty())
        family = firstStartingWith(QStringLiteral("Arial"));
    // A "Sans" name must be a family installed under that name: an alias such as
    // "Sans Serif" is found by the fonts' own matching but not by the page
    // engine's, which then draws its standard serif face.
    if (family.isEmpty()) {
        for (int i = 0; i < fontFamily->count() && family.isEmpty(); ++i) {
            const QString name = fontFamily->itemText(i);
            if (name.startsWith(QStringLiteral("Sans"), Qt::CaseInsensitive)
                && QFontInfo(QFont(name)).family().compare(name, Qt::CaseInsensitive) == 0)
                family = name;
        }
    }
    if (family.isEmpty())
        family = QStringLiteral("Arial");
    return family;
}

// Loads an empty page, plain text or HTML, and then gives the body a size, family and line height
// where it has none of its own. The HTML branch undoes what getHtml adds for storing: the include
// block, the arrow block and the division into articles.
void HtmlEdit::setContent(const QString &text, bool plain)
{
    // Empty tells getHtml that no property was renamed; only the HTML branch sets it again.
    userSelectMarker.clear();
    if (text.isEmpty()) {
        editFrame->setHtml(QString::fromUtf8(htmleditEmptyPage));
    } else if (plain) {
        editFrame->setHtml(QString::fromUtf8(htmleditPlainPage));
        editFrame->findFirstElement(QStringLiteral("div")).setPlainText(text);
    } else {
        editFrame->setHtml(text);
        QWebElement head = editFrame->findFirstElement(QStringLiteral("head"));
        QString headXml = head.toInnerXml();
        // The alternatives with line breaks are needed because a plain dot stops at them. The
        // match is greedy and runs from the first begin comment to the last end comment.
        const QRegularExpression include(QStringLiteral("<!--include-begin-->(?:.|\\n|\\r)*<!--include-end-->"));
        if (headXml.contains(include)) {
            headXml.remove(include);
            head.setInnerXml(headXml);
        }
        QWebElement body = editFrame->findFirstElement(QStringLiteral("body"));
        QString bodyXml = body.toInnerXml();
        bodyXml.remove(QRegularExpression(QStringLiteral("<!--arrows-begin-->(?:.|\\n|\\r)*<!--arrows-end-->")));
        bodyXml = articlesToPageBreaks(bodyXml);
        body.setInnerXml(bodyXml);
        // Looks for a suffix that the text does not use yet: if "-webkit-user-selectXED0" occurs
        // in it, XED1 is tried next. The property renamed with the suffix is unknown to the
        // engine, so it cannot block selecting, and getHtml can tell it apart and restore it.
        for (int i = 0;; ++i) {
            const QString marker = QStringLiteral("XED%1").arg(i);
            if (!bodyXml.contains(QStringLiteral("-webkit-user-select") + marker, Qt::CaseInsensitive)) {
                userSelectMarker = marker;
                break;
            }
        }
        editFrame->evaluateJavaScript(htmleditScript(renameUserSelect).arg(userSelectMarker));
        normalizeTopLevelDivs();
        underlineWavySpansInU(editFrame);
        if (pageHasFormula(editFrame)) {
            inheritFormulaFont(editFrame);
            ensureFormulaPlaceholders(editFrame);
        }
    }
    // The family travels through theobj instead of being pasted into the script, so a quote in its
    // name cannot end the string there.
    theobj.setStringVariable(bodyFamily());
    editFrame->evaluateJavaScript(
        QStringLiteral("if(!document.body.style.fontSize) document.body.style.fontSize='%1pt';"
                       "if(!document.body.style.fontFamily) document.body.style.fontFamily=theobj.getStringVariable();")
            .arg(fontSizeArg ? fontSizeArg : lastFontSize));
    // A negative value means that the caller asked for no line height. The "%g" form drops
    // needless zeros: 1.50 is written as 1.5.
    if (lineHeightArg >= 0) {
        editFrame->evaluateJavaScript(
            QStringLiteral("if(!document.body.style.lineHeight) document.body.style.lineHeight='%1';")
                .arg(QString::asprintf("%g", lineHeightArg)));
    }
}

// Produces the HTML to be stored. Placeholders and renamed properties are cleared up in a copy on
// scratchPage, so the edited page keeps them. The division into articles is different: for a paged
// text it is written into the edited page first and copied from there.
QString HtmlEdit::getHtml()
{
    QWebElement body = editFrame->findFirstElement(QStringLiteral("body"));
    bool paged = false;
    const QString articles = pageBreaksToArticles(body.toInnerXml(), paged);
    if (paged)
        body.setInnerXml(articles);
    QWebFrame *scratch = scratchPage->mainFrame();
    scratch->setHtml(editFrame->toHtml());
    // Takes out the empty mtext placeholder that wrapMathML put at the end of a formula. The
    // element list is live and shrinks with each removal, so it is walked from the end.
    scratch->evaluateJavaScript(
        QStringLiteral("var a=document.getElementsByTagName('*');var i=a.length;var k=0;while((--i)>=0) "
                       "if(a[i].nodeName.toUpperCase()=='MATH') { var t=a[i].lastChild; if(t && "
                       "'MTEXT'==t.nodeName.toUpperCase() && !t.lastChild && t.getAttribute('id')=='")
        + mtextPlaceholder
        + QStringLiteral("') {  k++;  a[i].removeChild(t); }}k;"));
    const QString page = scratch->toHtml();
    // The second marker is made against the page plus the first one, so that the two also differ
    // from each other.
    const QString first = uniqueMarker(page);
    const QString second = uniqueMarker(page + first);
    scratch->evaluateJavaScript(htmleditScript(nbspRule).arg(first, second));
    if (!userSelectMarker.isEmpty())
        scratch->evaluateJavaScript(htmleditScript(restoreUserSelect).arg(userSelectMarker));
    // A paged text gets back the blocks that setContent removed. The include block is added only
    // if the head does not already hold both of its comments, so it does not appear twice.
    if (paged) {
        QWebElement head = scratch->findFirstElement(QStringLiteral("head"));
        const QString headXml = head.toInnerXml();
        if (!headXml.contains(QLatin1String("<!--include-begin-->"))
            || !headXml.contains(QLatin1String("<!--include-end-->")))
            head.setInnerXml(headXml + pageableIncludeBlock());
        scratch->findFirstElement(QStringLiteral("body")).prependInside(pageableArrowBlock());
    }
    return scratch->toHtml();
}

QString HtmlEdit::plainText() const
{
    return editFrame->toPlainText();
}

QPoint HtmlEdit::scrollPosition() const
{
    return editFrame->scrollPosition();
}

void HtmlEdit::setScrollPosition(const QPoint &position)
{
    editFrame->setScrollPosition(position);
}

// Loads the page from its own HTML, so that the tree is what the parser makes of the markup and
// not what the last script left behind. The selection is lost; callers restore it with
// selectCharRange or selectByNodes.
void HtmlEdit::reparse()
{
    editFrame->setHtml(editFrame->toHtml());
}

// Reparses, gives the page the focus and returns to the old scroll position. The selection is
// still the caller's to restore.
void HtmlEdit::reloadPage()
{
    const QPoint position = scrollPosition();
    reparse();
    view->setFocus();
    setScrollPosition(position);
}

void HtmlEdit::focusView()
{
    view->setFocus();
}

// The index counts from 0 over the math elements in document order. It has to name an existing
// one, since the script uses the element without a test.
void HtmlEdit::removeFormula(int index)
{
    editFrame->evaluateJavaScript(
        QStringLiteral("function getElementsMATH(){ var r=[]; var a=document.getElementsByTagName('*'); "
                       "for(var i=0; i<a.length; i++) if(a[i].nodeName.toUpperCase()=='MATH') r.push(a[i]); "
                       "return r;}var m=getElementsMATH()[%1];var k=0;m.parentNode.removeChild(m);k;")
            .arg(index));
    reparse();
}

void HtmlEdit::slot_wf_javaScriptWindowObjectCleared()
{
    editFrame->addToJavaScriptWindowObject(QStringLiteral("theobj"), &theobj);
}

void HtmlEdit::slot_wfTmp_javaScriptWindowObjectCleared()
{
    scratchPage->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("theobj"), &theobj);
}

void HtmlEdit::slot_wfAa_javaScriptWindowObjectCleared()
{
    samplePage->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("theobj"), &theobj);
}

// A single user action can change the selection several times. updatePending stays set until the
// queued slot_changed has run, so a burst of signals costs one refresh.
void HtmlEdit::slot_selectionChanged()
{
    if (!notifyChanges || updatePending)
        return;
    updatePending = true;
    QMetaObject::invokeMethod(this, "slot_changed", Qt::QueuedConnection);
}

void HtmlEdit::slot_changed()
{
    updatePending = false;
    // Formats chosen at a bare caret hold for that place only, so a moved caret drops them. This
    // comes before updateFromSelection, which may set bits of its own for a formula.
    pendingFormats = 0;
    updateFromSelection();
    updatePreview();
}

void HtmlEdit::slot_contentsChanged()
{
    // Right after an undo the page is left as the engine restored it.
    if (!notifyChanges || view->page()->undoStack()->canRedo())
        return;
    // Normalising changes the page, which reports a change again; with the flag off that report is
    // ignored. The scroll position is put back only if something was altered.
    notifyChanges = false;
    const QPoint position = scrollPosition();
    if (normalizeAfterChange())
        setScrollPosition(position);
    notifyChanges = true;
}

void HtmlEdit::on_butOK_clicked()
{
    accept();
}

void HtmlEdit::on_butSave_clicked() {}

void HtmlEdit::keyPressEvent(QKeyEvent *event)
{
    // Return acts as OK when no child has consumed the key. The slot is queued, so the key event
    // is finished before the dialog closes. The keypad's Enter has its own key code and goes to
    // the base class.
    if (event->key() == Qt::Key_Return) {
        event->accept();
        QMetaObject::invokeMethod(this, "on_butOK_clicked", Qt::QueuedConnection);
        return;
    }
    CommonEdit::keyPressEvent(event);
}

void HtmlEdit::showEvent(QShowEvent *event)
{
    // The base class restores the window rectangle first; then the page gets the focus, so that
    // typing can begin at once.
    CommonEdit::showEvent(event);
    view->setFocus();
}

bool HtmlEdit::event(QEvent *event)
{
    if (helpFilter.handleEvent(event))
        return true;
    return CommonEdit::event(event);
}

// Keeps the rule that children of the body are divs. The script answers -1 for an empty body, 0 if
// the rule holds and 1 at the first other node, bare text included. The result is true if the page
// was changed; it has then been reloaded already.
bool HtmlEdit::normalizeTopLevelDivs()
{
    const int state = editFrame->evaluateJavaScript(
        QStringLiteral("var r=-1;var n=document.body.firstChild;if(n) { r=0; do {  if('DIV'!=n.nodeName) {   r=1;   "
                       "break;  } } while(n=n.nextSibling);}n=r;")).toInt();
    if (state == 0)
        return false;
    // An empty body, as after deleting everything, gets a div with a line break, and the caret
    // goes to its start.
    if (state < 0) {
        editFrame->evaluateJavaScript(QStringLiteral(
            "var d=document.createElement('div');document.body.appendChild(d);"
            "d.appendChild(document.createElement('br'));"));
        reloadPage();
        setCaretAtChar(editFrame, 0);
        return true;
    }
    // Taken before the wrapping and restored by character offsets, because the nodes of the
    // selection do not outlive the reload. A negative start means that there was nothing to
    // restore.
    SelectionRecord record;
    theobj.captureSelection(record, editFrame);
    editFrame->evaluateJavaScript(htmleditScript(wrapTopLevel));
    reloadPage();
    if (record.start >= 0)
        selectCharRange(editFrame, record);
    return true;
}

// The result tells whether the script changed the page. Callers either test it and reparse only
// then, or reparse in any case.
bool HtmlEdit::applyWavyUnderlines()
{
    return editFrame->evaluateJavaScript(htmleditScript(wavyUnderlines)).toBool();
}

// The script takes the family from theobj's first string, so callers have to set that immediately
// before.
void wrapSelectionFontFamily(QWebFrame *frame)
{
    frame->evaluateJavaScript(htmleditScript(wrapFamily));
}

// Repairs the page after an edit, in a fixed order: top-level divs, no-break spaces, wavy
// underlines, font sizes, pending formats and last a no-break space that waits for a deletion.
// Each step that reparses also restores the selection, on which the following ones work. The
// result is true if the page was altered.
bool HtmlEdit::normalizeAfterChange()
{
    bool changed = normalizeTopLevelDivs();
    SelectionRecord now;
    theobj.captureSelection(now, editFrame);
    if (keepNbspRuns(now)) {
        reloadPage();
        selectByNodes(editFrame, now);
        changed = true;
    }
    // The editor's own no-break space is recognised only by the edit that follows directly.
    // keepNbspRuns has read the record above, so it expires here.
    nbspSelection.start = -1;
    if (applyWavyUnderlines()) {
        reloadPage();
        selectCharRange(editFrame, now);
        changed = true;
    }
    // The script comes in two halves with the value of the size field between them; a true answer
    // means that it changed the page.
    if (editFrame->evaluateJavaScript(htmleditScript(pixelSizesA) + QString::number(fontSizeSpin->value())
                                      + htmleditScript(pixelSizesB))
            .toBool()) {
        reparse();
        selectByNodes(editFrame, now);
        changed = true;
    }
    // Pending formats apply only if the caret stands behind the place where they were chosen, with
    // nothing selected. Chosen at offset 10 with the caret now at 11, the typed range starts at 10
    // and has length 1.
    if ((pendingFormats & (PendingSize | PendingFamily | PendingWavy)) && now.length == 0
        && now.endNode == now.startNode && now.start - pendingStart > 0) {
        SelectionRecord typed = now;
        typed.start = pendingStart;
        typed.length = now.start - pendingStart;
        // The blocks below each reparse and so lose the selection; that is why each one selects
        // the typed range anew.
        if (pendingFormats & PendingSize) {
            selectCharRange(editFrame, typed);
            setSelectionFontSize(editFrame, fontSizeSpin->value());
            reparse();
        }
        if (pendingFormats & PendingFamily) {
            selectCharRange(editFrame, typed);
            theobj.setStringVariable(fontFamily->currentText());
            wrapSelectionFontFamily(editFrame);
            reparse();
        }
        if (pendingFormats & PendingWavy) {
            selectCharRange(editFrame, typed);
            // With wavyUnderline off, the wave was replaced by the underline button, whose command
            // ended the underline for new text. Running the command once more on the typed
            // characters gives them a straight one.
            if (wavyUnderline) {
                applyStyleToSelection(editFrame, QStringLiteral("text-decoration"), QStringLiteral("'underline'"), false);
                selectCharRange(editFrame, typed);
                applyStyleToSelection(editFrame, QStringLiteral("-webkit-text-decoration-style"),
                                      QStringLiteral("'wavy'"), false);
            } else {
                editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('underline',false,null);"));
            }
            reparse();
        }
        setCaretAtChar(editFrame, now.start);
        changed = true;
    }
    // Second half of insertNbsp on a selection: this change is the deletion it asked for, and the
    // space now goes in at the caret. The flag is cleared first, so that the insertion happens
    // once.
    if (nbspAfterDelete) {
        nbspAfterDelete = false;
        insertNbspAtCaret();
        return true;
    }
    return changed;
}

namespace {

// While editing, WebKit exchanges ordinary and no-break spaces next to the caret to keep them from
// collapsing. A run that touches an ordinary space therefore does not show which kind was meant,
// and the two functions below call it unusable.
const QChar htmleditSp(0x20);
const QChar htmleditNb(0xa0);
// The answer of a side check: a run length, or unusable.
constexpr int htmleditUnusable = -1;

// The no-break spaces ending at p that the edit may have touched (LEFT).
int htmleditLeftRun(const QString &t, int p)
{
    // For "a", two no-break spaces and "b" with p = 3, the loop stops at the "a" and the run is 2.
    // At the start of the text there is nothing to count.
    if (p == 0)
        return 0;
    int run = 0;
    bool skipRight = false;
    const QChar before = t.at(p - 1);
    if (before == htmleditSp)
        return htmleditUnusable;
    if (before == htmleditNb) {
        int i = p - 1;
        while (i >= 0 && t.at(i) == htmleditNb)
            --i;
        run = p - 1 - i;
        if (i >= 0 && t.at(i) == htmleditSp)
            return htmleditUnusable;
        // A run that reaches back to the start of the text is accepted without a look at what
        // follows p.
        if (i < 0)
            skipRight = true;
    }
    // The right side is only tested, not counted: an ordinary space at p, or behind the no-break
    // spaces there, makes the place unusable.
    if (!skipRight && p < t.size()) {
        if (t.at(p) == htmleditSp)
            return htmleditUnusable;
        if (t.at(p) == htmleditNb) {
            int i = p;
            while (i < t.size() && t.at(i) == htmleditNb)
                ++i;
            if (i < t.size() && t.at(i) == htmleditSp)
                return htmleditUnusable;
        }
    }
    return run;
}

// The no-break spaces starting at q (RIGHT).
int htmleditRightRun(const QString &t, int q)
{
    // The counterpart to the right: for "a", two no-break spaces and "b" with q = 1, the loop
    // stops at 3 and the run is 2. A run that reaches the end of the text is returned without a
    // look to the left.
    if (q >= t.size())
        return 0;
    int run = 0;
    if (t.at(q) == htmleditSp)
        return htmleditUnusable;
    if (t.at(q) == htmleditNb) {
        int i = q;
        while (i < t.size() && t.at(i) == htmleditNb)
            ++i;
        run = i - q;
        if (i >= t.size())
            return run;
        if (t.at(i) == htmleditSp)
            return htmleditUnusable;
    }
    // Looks back over no-break spaces in front of q; an ordinary space before them belongs to the
    // same mixed stretch and makes the run unusable.
    int i = q - 1;
    while (i >= 0 && t.at(i) == htmleditNb)
        --i;
    if (i >= 0 && t.at(i) == htmleditSp)
        return htmleditUnusable;
    return run;
}

} // namespace

// Compares the text before the edit, in currentSelection, with the text after it, in record, and
// restores no-break spaces next to the edit that became ordinary ones. It works at a bare caret
// only and returns false whenever the change does not fit the expected pattern. After true the
// caller has to reload the page and restore the selection.
bool HtmlEdit::keepNbspRuns(const SelectionRecord &record)
{
    if (record.length != 0)
        return false;
    const QString &t0 = currentSelection.textAll;
    const QString &t1 = record.textAll;
    const int s0 = currentSelection.start;
    const int s1 = record.start;
    // d is how many characters the text has lost, adv how far the caret has moved. Typing one
    // letter at offset 5 gives d = -1 and adv = 1; Backspace at 5 gives d = 1 and adv = -1.
    const int d = t0.size() - t1.size();
    const int adv = s1 - s0;
    int regionStart = 0;
    QString replacement;
    // A deletion. The remaining text continues at s1 now and at s1 + d in the old text: after
    // Backspace at 5 these are 4 and 5. The runs on both sides of the gap are counted in the old
    // text and expected to stand joined in the new one.
    if (adv < 1) {
        if (s1 < 0 || s1 + d < 0)
            return false;
        const int left = htmleditLeftRun(t0, s1);
        const int right = htmleditRightRun(t0, s1 + d);
        if (left == htmleditUnusable || right == htmleditUnusable || (left == 0 && right == 0))
            return false;
        regionStart = s1 - left;
        replacement = QString(left + right, htmleditNb);
    } else {
        // An insertion must have replaced exactly the old selection. One letter typed over 3
        // selected characters gives d = 2 and adv = 1, together 3. Another sum means that more was
        // changed than this function can follow.
        if (s0 < 0 || d + adv != currentSelection.length)
            return false;
        const QString typed = t1.mid(s0, adv);
        bool onlySpaces = true;
        for (const QChar c : typed)
            onlySpaces = onlySpaces && (c == htmleditSp || c == htmleditNb);
        // If only spaces were typed, the engine's arrangement of them is left alone.
        if (onlySpaces)
            return false;
        bool startsWithSp = false;
        // No-break spaces at the edge are looked through: typed text of a no-break space, an
        // ordinary one and "x" counts as starting with an ordinary space. The end is examined in
        // the same spirit below.
        for (const QChar c : typed) {
            if (c == htmleditSp)
                startsWithSp = true;
            else if (c != htmleditNb)
                break;
        }
        QString trimmed = typed;
        while (trimmed.endsWith(htmleditNb))
            trimmed.chop(1);
        const bool endsWithSp = trimmed.endsWith(htmleditSp);
        if (startsWithSp && endsWithSp)
            return false;
        int left = 0;
        int right = 0;
        // A side where the typed text has an ordinary space is not restored. If neither side has
        // one, a single unusable side counts as 0, and the attempt ends only when both are
        // unusable.
        if (!startsWithSp) {
            left = htmleditLeftRun(t0, s0);
            if (endsWithSp) {
                if (left == htmleditUnusable)
                    return false;
            } else {
                right = htmleditRightRun(t0, s1 + d);
                if (right == htmleditUnusable) {
                    if (left == htmleditUnusable)
                        return false;
                    right = 0;
                } else if (left == htmleditUnusable) {
                    left = 0;
                }
            }
        } else {
            right = htmleditRightRun(t0, s1 + d);
            if (right == htmleditUnusable)
                return false;
        }
        // One no-break space at the end of a text node is the engine's own
        // trailing space, unless the editor put it there itself.
        if (left == 1 && record.startOffset == record.startNodeLength && record.startOffset != 0) {
            // insertNbspAtCaret recorded caret and text after putting its space in. If both still
            // match the state before this edit, the space to the left is that one and is kept.
            if (nbspSelection.start != s0 || nbspSelection.textAll != t0)
                left = 0;
        }
        if (left < 1 && right < 1)
            return false;
        // The region in the new text is the left run, the typed text and the right run. With s0 =
        // 4, a left run of 2, one typed letter and no right run, it begins at 2 and is 3 long.
        regionStart = s0 - left;
        replacement = QString(left, htmleditNb) + typed + QString(right, htmleditNb);
    }
    // Compare with what the page holds now: outside the whole region the
    // texts before and after the edit agree.
    const int wholeEnd = regionStart + replacement.size();
    if (regionStart < 0 || wholeEnd > t1.size() || wholeEnd + d < 0)
        return false;
    if (t1.left(regionStart) != t0.left(regionStart) || t1.mid(wholeEnd) != t0.mid(wholeEnd + d))
        return false;
    int regionEnd = wholeEnd;
    // Cuts off what the page already has right, first at the end and then at the front, so that
    // only the differing middle is written. If nothing is left, the engine kept the spaces and
    // there is nothing to do.
    while (!replacement.isEmpty() && replacement.back() == t1.at(regionEnd - 1)) {
        replacement.chop(1);
        --regionEnd;
    }
    if (replacement.isEmpty())
        return false;
    while (!replacement.isEmpty() && replacement.front() == t1.at(regionStart)) {
        replacement.remove(0, 1);
        ++regionStart;
    }
    // The two texts may differ here only by one kind of space standing for the other. Any other
    // difference shows that the region is not the expected text, and the page stays untouched.
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar want = replacement.at(i);
        const QChar have = t1.at(regionStart + i);
        if (want != have && !((want == htmleditSp && have == htmleditNb) || (want == htmleditNb && have == htmleditSp)))
            return false;
    }
    // The replacement is handed over through theobj. It is as long as the stretch it covers, so
    // character offsets taken before stay valid.
    theobj.setStringVariable(replacement);
    replaceTextAt(editFrame, regionStart);
    return true;
}

void HtmlEdit::insertNbspAtCaret()
{
    editFrame->evaluateJavaScript(htmleditScript(nbspAtCaret));
    // The record is taken after the insertion and has two uses: it brings the caret back after the
    // reload below, and it lets keepNbspRuns recognise this space at the next edit.
    theobj.captureSelection(nbspSelection, editFrame);
    reloadPage();
    selectByNodes(editFrame, nbspSelection);
}

// At a bare caret the space goes in directly. A selection has to be deleted first, so a Delete key
// press is posted to the page, and the change it causes makes normalizeAfterChange insert the
// space.
void HtmlEdit::insertNbsp()
{
    SelectionRecord record;
    theobj.captureSelection(record, editFrame);
    if (record.length < 1) {
        insertNbspAtCaret();
        return;
    }
    nbspAfterDelete = true;
    // Posted events belong to the event queue, which deletes them, so the event is allocated and
    // not freed here.
    QApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier,
                                                QString(QChar(0x7f)), false, 1));
}

// Reads the state at the selection into currentSelection, charFormat and wavyUnderline. The format
// takes a detour: a copy of the page is reduced to a sample by a script, the text edit parses that
// sample, and the format found at its letter "A" is taken over. What this misses is added from the
// page itself.
void HtmlEdit::updateFromSelection()
{
    theobj.captureSelection(currentSelection, editFrame);
    const SelectionRecord &n = currentSelection;
    // A selection over several formulas can neither be formatted nor take a
    // formula: the formula button would replace all of them by a new one.
    insMathML->setEnabled(n.mathExpr >= 0);
    // mathExpr is 0 without a formula and otherwise the formula's number counted from 1; the text
    // controls stay usable only in the first case.
    const bool plainText = n.mathExpr == 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{fontFamily, styles, selFont, fontBold, fontItalic,
                                                            fontUnderline, underlineWavy, superscript, subscript,
                                                            insLink, selSymBut})
        widget->setEnabled(plainText);
    verticalAlignSpin->setEnabled(n.length != 0 || (n.startsEndsInMathJax & 0x3));

    // Climbs from the start of the selection to the nearest span with a shift in whole points, so
    // "-3pt" yields "-3". Without one the result is an empty string, which toInt reads as 0.
    const QString shift = editFrame->evaluateJavaScript(QStringLiteral(
        "function f() { var v; for(var n=window.getSelection().getRangeAt(0).startContainer; n; n=n.parentNode) {  "
        "if('SPAN'==n.nodeName && (v=n.style.verticalAlign) && v.search(/^[-]{0,1}\\d+pt$/)==0) {   "
        "return v.slice(0,-2);  } } return '';}f();")).toString();
    {
        // The value handlers ignore this change.
        const bool ready = controlsReady;
        controlsReady = false;
        verticalAlignSpin->clear();
        verticalAlignSpin->setValue(shift.toInt());
        controlsReady = ready;
    }

    QWebFrame *sample = samplePage->mainFrame();
    sample->setHtml(editFrame->toHtml());
    selectByNodes(sample, currentSelection);
    sample->evaluateJavaScript(htmleditScript(reduceSample));
    formatProbe->setHtml(sample->toHtml());
    // If the letter is not found, an empty format is used, so that the format of the previous
    // selection does not linger.
    if (formatProbe->find(QStringLiteral("A"), QTextDocument::FindCaseSensitively))
        charFormat = formatProbe->textCursor().charFormat();
    else
        charFormat = QTextCharFormat();
    QFont font = charFormat.font();
    QString family = font.family();
    // CSS writes names with spaces in quotes; 'Times New Roman' has to lose them to match an entry
    // of the family box.
    if (family.size() >= 2 && family.startsWith(QLatin1Char('\'')) && family.endsWith(QLatin1Char('\''))) {
        font.setFamily(family.mid(1, family.size() - 2));
        charFormat.setFont(font);
    }
    // Bit 1 means struck out, bit 2 wavy, bit 4 another underline style. The test of 6 lets only
    // the innermost span with a style decide, so a straight underline inside a wavy one is not
    // taken for wavy.
    const int decorations = editFrame->evaluateJavaScript(QStringLiteral(
        "var r=0;for(var n=window.getSelection().getRangeAt(0).startContainer; n; n=n.parentNode) { var v; "
        "if('STRIKE'==n.nodeName) {  r|=1; } else if('SPAN'==n.nodeName && !(r&6) && "
        "(v=n.style['-webkit-text-decoration-style'])) {  r|=(v=='wavy')?2:4; }}r=r;")).toInt();
    if (decorations & 1) {
        font = charFormat.font();
        font.setStrikeOut(true);
        charFormat.setFont(font);
    }
    // A wavy style alone draws nothing; it counts only where an underline is in effect too.
    wavyUnderline = (decorations & 2) && charFormat.font().underline();

    // With this bit set, size and colour come from the span around formula mathExprBefore,
    // provided the formula is its first child. Both strings are emptied before, so an empty one
    // afterwards means that the span does not set the value.
    if (n.startsEndsInMathJax & 0x1) {
        QWebFrame *scratch = scratchPage->mainFrame();
        scratch->setHtml(editFrame->toHtml());
        theobj.setStringVariable(QString());
        theobj.setStringVariable2(QString());
        scratch->evaluateJavaScript(
            QStringLiteral("function getElementsMATH(){ var r=[]; var a=document.getElementsByTagName('*'); "
                           "for(var i=0; i<a.length; i++) if(a[i].nodeName.toUpperCase()=='MATH') r.push(a[i]); "
                           "return r;}var n=getElementsMATH()[%1];if(!n.previousSibling) { n=n.parentNode; "
                           "if('SPAN'==n.nodeName) {  if(n.style.fontSize) theobj.setStringVariable(n.style.fontSize);  "
                           "if(n.style.color) theobj.setStringVariable2(n.style.color); }}")
                .arg(n.mathExprBefore - 1));
        const QString size = theobj.getStringVariable();
        bool ok = false;
        // "12pt" yields 12. Other units are passed over, and "12.5pt" is too, since toInt rejects
        // the fraction.
        if (size.size() > 2 && size.endsWith(QLatin1String("pt"))) {
            const int points = size.left(size.size() - 2).toInt(&ok);
            if (ok) {
                font = charFormat.font();
                font.setPointSize(points);
                charFormat.setFont(font);
                pendingFormats |= PendingFormulaSize;
            }
        }
        const QString colour = theobj.getStringVariable2();
        if (colour.size() > 9 && colour.startsWith(QLatin1String("rgb(")) && colour.endsWith(QLatin1Char(')'))) {
            // From "rgb(255, 0, 0)", 14 characters long, the 9 characters after the bracket are
            // taken and split into three numbers. A part that is not a number leaves the colour as
            // it was.
            const QStringList parts = colour.mid(4, colour.size() - 5).split(QLatin1Char(','));
            int v[3] = {0, 0, 0};
            bool all = parts.size() == 3;
            for (int i = 0; all && i < 3; ++i)
                v[i] = parts.at(i).trimmed().toInt(&all);
            if (all) {
                pendingFormats |= PendingColour;
                const bool inRange = v[0] >= 0 && v[0] <= 255 && v[1] >= 0 && v[1] <= 255 && v[2] >= 0 && v[2] <= 255;
                charFormat.setForeground(QBrush(inRange ? QColor(v[0], v[1], v[2]) : QColor()));
            }
        }
    }
}

// Brings the controls into line with charFormat and draws the sample. For a pending size or family
// the control leads and the font follows, since the page does not have the value yet; otherwise
// the font sets the control. controlsReady is off throughout, so that these changes are not taken
// for the user's.
void HtmlEdit::updatePreview()
{
    controlsReady = false;
    QFont font = charFormat.font();
    if (pendingFormats & PendingSize)
        font.setPointSize(fontSizeSpin->value());
    else
        fontSizeSpin->setValue(font.pointSize());
    if (pendingFormats & PendingFamily)
        font.setFamily(fontFamily->currentText());
    charFormat.setFont(font);
    // Only the window in use decides the size for new pages; an editor that refreshes in the
    // background does not.
    if (isActiveWindow())
        lastFontSize = font.pointSize();
    const QColor colour = charFormat.foreground().color();
    charFormat.setForeground(QBrush(colour));
    // The preview begins with the reduced sample page, which shows the format at the selection.
    // The code below adds what is pending and not yet in the page.
    previewFrame->setHtml(samplePage->mainFrame()->toHtml());

    QString sample = QStringLiteral("Aa");
    // Collects script conditions for pending formats that were switched off. Wrapping can add a
    // format but not take one away, so the elements found by these conditions are dissolved around
    // the sample.
    QString tests;
    if (pendingFormats) {
        if (wavyUnderline)
            sample = QStringLiteral("<span style='text-decoration:underline; -webkit-text-decoration-style:wavy'>")
                     + sample + QStringLiteral("</span>");
        if (pendingFormats & (PendingUnderline | PendingWavy)) {
            if (font.underline())
                sample = QStringLiteral("<u>") + sample + QStringLiteral("</u>");
            else
                tests += QStringLiteral("||'U'==n.nodeName");
        }
        if (pendingFormats & PendingStrike) {
            if (font.strikeOut())
                sample = QStringLiteral("<strike>") + sample + QStringLiteral("</strike>");
            else
                tests += QStringLiteral("||'STRIKE'==n.nodeName");
        }
        if (pendingFormats & PendingBold) {
            if (font.weight() >= 58)
                sample = QStringLiteral("<b>") + sample + QStringLiteral("</b>");
            else
                tests += QStringLiteral("||'B'==n.nodeName");
        }
        if (pendingFormats & PendingItalic) {
            if (font.italic())
                sample = QStringLiteral("<i>") + sample + QStringLiteral("</i>");
            else
                tests += QStringLiteral("||'I'==n.nodeName");
        }
        if (pendingFormats & PendingScript) {
            const QTextCharFormat::VerticalAlignment align = charFormat.verticalAlignment();
            if (align == QTextCharFormat::AlignSuperScript)
                sample = QStringLiteral("<sup>") + sample + QStringLiteral("</sup>");
            else if (align == QTextCharFormat::AlignSubScript)
                sample = QStringLiteral("<sub>") + sample + QStringLiteral("</sub>");
            else
                tests += QStringLiteral("||'SUP'==n.nodeName||'SUB'==n.nodeName");
        }
        if (pendingFormats & PendingColour)
            sample = QStringLiteral("<span style='color:rgb(%1,%2,%3)'>")
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue())
                     + sample + QStringLiteral("</span>");
        if (pendingFormats & (PendingSize | PendingFormulaSize))
            sample = QStringLiteral("<span style='font-size:%1pt'>").arg(font.pointSizeF(), 0, 'g') + sample
                     + QStringLiteral("</span>");
    }
    sample = QStringLiteral("<br><br><br>") + sample + QStringLiteral("<br><br><br>&nbsp;");
    if (pendingFormats & PendingFamily)
        sample = QStringLiteral("<span>") + sample + QStringLiteral("</span>");
    QString script = htmleditScript(previewStart) + quoteJsString(sample) + QStringLiteral(";");
    // Set by script on the span added above and quoted as a script string, because a family name
    // with quotes would break a style attribute.
    if (pendingFormats & PendingFamily)
        script += QStringLiteral("n.firstChild.style.fontFamily=") + quoteJsString(font.family()) + QStringLiteral(";");
    // mid(2) drops the leading "||"; with bold and italic switched off the condition reads
    // 'B'==n.nodeName||'I'==n.nodeName. On its way up to the body the script moves the children of
    // a matching element in front of it and then removes the element.
    if (!tests.isEmpty())
        script += QStringLiteral("while(document.body!=n) { a=n.parentNode; if(%1) {  do a.insertBefore(n.firstChild,n); "
                                 "while(n.firstChild);  a.removeChild(n); } n=a;}")
                      .arg(tests.mid(2));
    // Half of the difference goes above the sample and centres it. A body taller than the view
    // gives a negative margin, for a height of 200 (64 - 200) / 2 = -68, which pushes the extra
    // line breaks out of sight.
    script += QStringLiteral("document.body.style.marginTop=(64-document.body.getBoundingClientRect().height)/2;");
    previewFrame->evaluateJavaScript(script);

    slot_setFontFamilyComboBox(font.family());
    fontCol->setStyleSheet(QStringLiteral("background: ") + colour.name());

    theobj.setStringVariable(QString());
    // The class reaches C++ through theobj. A class that the sheet does not list, or none, shows
    // as entry 0; if the script finds no paragraph, the box is disabled.
    const bool found = editFrame->evaluateJavaScript(htmleditScript(paragraphClass)).toBool();
    if (found) {
        styles->setEnabled(true);
        const int index = styles->findText(theobj.getStringVariable(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        styles->setCurrentIndex(index > 0 ? index : 0);
    } else {
        styles->setEnabled(false);
        styles->setCurrentIndex(0);
    }
    controlsReady = true;
}

// Takes a comma-separated list as CSS writes it and selects the first family that the box has.
// Each name is tried exactly, then ignoring case, then by its twin. If none fits, the box keeps
// its entry, and the debug log, when on, receives the families there are.
void HtmlEdit::slot_setFontFamilyComboBox(QString f)
{
    const QStringList parts = f.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        int index = fontFamily->findText(part, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = fontFamily->findText(part, Qt::MatchFixedString);
        // Texts written on Windows name its families; here their metric twins
        // of fonts-liberation draw them, and the combo shows the twin.
        if (index < 0) {
            static const struct {
                const char *windows, *twin;
            } twins[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                         {"Courier New", "Liberation Mono"}};
            for (const auto &t : twins)
                if (part.compare(QLatin1String(t.windows), Qt::CaseInsensitive) == 0)
                    index = fontFamily->findText(QLatin1String(t.twin), Qt::MatchFixedString);
        }
        if (index >= 0) {
            // A changed index runs on_fontFamily_currentIndexChanged. updatePreview prevents that
            // by controlsReady, while slot_symbol_selected depends on it to make the family
            // pending.
            fontFamily->setCurrentIndex(index);
            return;
        }
    }
    if (!isDebugLogOn())
        return;
    debugLog(QStringLiteral("HtmlEdit::setFontFamilyComboBox() family=\"%1\" cnt=").arg(f)
             + QString::number(fontFamily->count()) + QStringLiteral(" currentIndex=")
             + QString::number(fontFamily->currentIndex()));
    for (int i = 0; i < fontFamily->count(); ++i)
        debugLogRaw(QStringLiteral("\"%1\"").arg(fontFamily->itemText(i)));
}

// Takes the same path as a choice in the box: the new index runs on_styles_currentIndexChanged. An
// unknown class changes nothing.
void HtmlEdit::cssStyleSelected(QString style)
{
    if (!styles->isEnabled())
        return;
    const int index = styles->findText(style, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        styles->setCurrentIndex(index);
}

// The common path for bold, italic and the two scripts. Selected text is changed, reloaded,
// selected again and read back. At a bare caret the engine keeps the command for the next typed
// text, and a reload would lose it; there only charFormat is changed by hand and the bit set, so
// that the preview shows the coming format.
void HtmlEdit::toggleCommand(const QString &script, int bit)
{
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    editFrame->evaluateJavaScript(script);
    if (n.length != 0) {
        applyWavyUnderlines();
        reloadPage();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        QFont font = charFormat.font();
        switch (bit) {
        case PendingBold:
            font.setWeight(font.weight() < 58 ? QFont::Bold : QFont::Normal);
            charFormat.setFont(font);
            break;
        case PendingItalic:
            font.setItalic(!font.italic());
            charFormat.setFont(font);
            break;
        default:
            break;
        }
        pendingFormats |= bit;
        focusView();
    }
    updatePreview();
    notifyChanges = true;
}

void HtmlEdit::on_fontBold_clicked()
{
    toggleCommand(QStringLiteral("document.execCommand('bold',false,null);"), PendingBold);
}

void HtmlEdit::on_fontItalic_clicked()
{
    toggleCommand(QStringLiteral("document.execCommand('italic',false,null);"), PendingItalic);
}

void HtmlEdit::on_superscript_clicked()
{
    // toggleCommand has no case of its own for the scripts, so at a bare caret the expected
    // alignment is set here, before it draws the preview. Choosing the active one again goes back
    // to normal.
    if (currentSelection.length == 0)
        charFormat.setVerticalAlignment(charFormat.verticalAlignment() == QTextCharFormat::AlignSuperScript
                                            ? QTextCharFormat::AlignNormal
                                            : QTextCharFormat::AlignSuperScript);
    toggleCommand(QStringLiteral("document.execCommand('superscript',false,null);"), PendingScript);
}

void HtmlEdit::on_subscript_clicked()
{
    // As for superscript; at a bare caret, subscript directly replaces a superscript.
    if (currentSelection.length == 0)
        charFormat.setVerticalAlignment(charFormat.verticalAlignment() == QTextCharFormat::AlignSubScript
                                            ? QTextCharFormat::AlignNormal
                                            : QTextCharFormat::AlignSubScript);
    toggleCommand(QStringLiteral("document.execCommand('subscript',false,null);"), PendingScript);
}

namespace {
const char *const htmleditUnderline = "document.execCommand('underline',false,null);";
}

// Differs from toggleCommand by the wavy underline, which this button turns into a straight one
// instead of removing it. That takes a second command, because the first one removes the underline
// together with its wave.
void HtmlEdit::on_fontUnderline_clicked()
{
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
    if (n.length != 0) {
        applyWavyUnderlines();
        reloadPage();
        selectCharRange(editFrame, n);
        if (wavyUnderline) {
            // The command took the wavy underline away; a straight one stays.
            editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            reloadPage();
            selectCharRange(editFrame, n);
        }
        updateFromSelection();
    } else {
        if (wavyUnderline) {
            // The command above ended the underline for the coming text. PendingWavy with
            // wavyUnderline off makes normalizeAfterChange run it again on what is typed after
            // n.start, which yields a straight underline.
            pendingFormats |= PendingWavy;
            wavyUnderline = false;
            pendingStart = n.start;
        } else {
            QFont font = charFormat.font();
            font.setUnderline(!font.underline());
            charFormat.setFont(font);
            pendingFormats |= PendingUnderline;
        }
        focusView();
    }
    updatePreview();
    notifyChanges = true;
}

void HtmlEdit::on_underlineWavy_clicked()
{
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    if (n.length != 0) {
        // Removing the wave is the plain underline command, which switches the underline off.
        // Setting it takes more steps, since execCommand knows straight underlines only: underline
        // first, then add the style.
        if (wavyUnderline) {
            editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            applyWavyUnderlines();
        } else {
            // A straight underline is switched off first, so that the command after it switches
            // one on instead of off.
            if (charFormat.font().underline())
                editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            applyStyleToSelection(editFrame, QStringLiteral("text-decoration"), QStringLiteral("'underline'"), false);
            // The styling rebuilds the text nodes; the next one needs the selection again.
            selectCharRange(editFrame, n);
            applyStyleToSelection(editFrame, QStringLiteral("-webkit-text-decoration-style"), QStringLiteral("'wavy'"),
                                  false);
        }
        reloadPage();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        QFont font = charFormat.font();
        if (wavyUnderline) {
            wavyUnderline = false;
            editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            font.setUnderline(false);
            pendingFormats |= PendingUnderline;
        } else {
            // The wave cannot be set in advance at a caret, so only the underline is switched on
            // now, unless it is on already. The wave is added once text from pendingStart on has
            // been typed.
            pendingFormats |= PendingWavy;
            wavyUnderline = true;
            pendingStart = n.start;
            if (!font.underline()) {
                editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
                font.setUnderline(true);
            }
        }
        charFormat.setFont(font);
        focusView();
    }
    updatePreview();
    notifyChanges = true;
}

// Commands for whole paragraphs need no reselecting here. notifyChanges stays on, so
// slot_contentsChanged normalises the result, for instance a list that ended up directly in the
// body.
void HtmlEdit::runEditCommand(const QString &command)
{
    editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('") + command
                                  + QStringLiteral("',false,null);"));
    focusView();
}

void HtmlEdit::on_alignLeft_clicked()
{
    runEditCommand(QStringLiteral("justifyLeft"));
}

void HtmlEdit::on_alignCenter_clicked()
{
    runEditCommand(QStringLiteral("justifyCenter"));
}

void HtmlEdit::on_alignRight_clicked()
{
    runEditCommand(QStringLiteral("justifyRight"));
}

void HtmlEdit::on_alignJustify_clicked()
{
    runEditCommand(QStringLiteral("justifyFull"));
}

void HtmlEdit::on_dotList_clicked()
{
    runEditCommand(QStringLiteral("insertUnorderedList"));
}

void HtmlEdit::on_numList_clicked()
{
    runEditCommand(QStringLiteral("insertOrderedList"));
}

void HtmlEdit::slot_fontSize_valueChanged(int i)
{
    if (!controlsReady)
        return;
    notifyChanges = false;
    const QPoint position = scrollPosition();
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    // Formulas add nothing to the character count, so a selected formula has length 0; mathExpr
    // lets the size reach it all the same.
    if (n.length != 0 || n.mathExpr != 0) {
        setSelectionFontSize(editFrame, i);
        applyWavyUnderlines();
        reparse();
        // While the number is being typed into the field, the focus stays there; otherwise the
        // second digit of 12 would land in the page.
        if (!fontSizeSpin->textEdited)
            focusView();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        // Nothing is selected, so the size waits: normalizeAfterChange gives it to the characters
        // typed from this offset on.
        pendingFormats |= PendingSize;
        pendingStart = n.start;
        if (!fontSizeSpin->textEdited)
            focusView();
    }
    updatePreview();
    setScrollPosition(position);
    notifyChanges = true;
}

// Has no pending case: the style is applied through applyStyleToSelection whatever the length is.
// A value of -3 is written as '-3pt', the form that updateFromSelection reads back into the field.
void HtmlEdit::slot_verticalAlign_valueChanged(int i)
{
    if (!controlsReady)
        return;
    notifyChanges = false;
    const QPoint position = scrollPosition();
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    applyStyleToSelection(editFrame, QStringLiteral("verticalAlign"), QStringLiteral("'%1pt'").arg(i), true);
    applyWavyUnderlines();
    reparse();
    if (!verticalAlignSpin->textEdited)
        focusView();
    selectCharRange(editFrame, n);
    setScrollPosition(position);
    notifyChanges = true;
}

void HtmlEdit::on_fontFamily_currentIndexChanged(QString text)
{
    if (!controlsReady)
        return;
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    if (n.length != 0) {
        theobj.setStringVariable(text);
        wrapSelectionFontFamily(editFrame);
        applyWavyUnderlines();
        reloadPage();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        // The family waits like a pending size; going back to the page lets the user type at once.
        pendingFormats |= PendingFamily;
        pendingStart = n.start;
        focusView();
    }
    updatePreview();
    notifyChanges = true;
}

// Applies only the style differences between the chosen and the old font, because the commands
// toggle: running "bold" on bold text would remove it. Family and size are set to a value and not
// toggled, so a selection gets them without comparison.
void HtmlEdit::on_selFont_clicked()
{
    const QFont old = charFormat.font();
    QFont chosen = old;
    if (!chooseFont(chosen, this, true, true, true, true)) {
        focusView();
        return;
    }
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    // Both weights are first reduced to bold or not, so a change from 75 to 80 does not run the
    // command.
    const bool boldChanged = (chosen.weight() > 57) != (old.weight() > 57);
    if (n.length != 0) {
        theobj.setStringVariable(chosen.family());
        wrapSelectionFontFamily(editFrame);
        const QPoint position = scrollPosition();
        reparse();
        selectCharRange(editFrame, n);
        // Each command works on a freshly parsed page with the selection set again, since the
        // reparse before it dropped the selection.
        const auto step = [this, &n](const QString &command) {
            editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('%1',false,null);").arg(command));
            reparse();
            selectCharRange(editFrame, n);
        };
        if (chosen.strikeOut() != old.strikeOut())
            step(QStringLiteral("strikeThrough"));
        if (boldChanged)
            step(QStringLiteral("bold"));
        if (chosen.italic() != old.italic())
            step(QStringLiteral("italic"));
        if (chosen.underline() != old.underline()) {
            editFrame->evaluateJavaScript(QString::fromLatin1(htmleditUnderline));
            applyWavyUnderlines();
            reparse();
            selectCharRange(editFrame, n);
        }
        setSelectionFontSize(editFrame, chosen.pointSize());
        applyWavyUnderlines();
        reparse();
        setScrollPosition(position);
        focusView();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        charFormat.setFont(chosen);
        const auto step = [this](const QString &command, int bit) {
            editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('%1',false,null);").arg(command));
            pendingFormats |= bit;
        };
        if (chosen.strikeOut() != old.strikeOut())
            step(QStringLiteral("strikeThrough"), PendingStrike);
        if (boldChanged)
            step(QStringLiteral("bold"), PendingBold);
        if (chosen.italic() != old.italic())
            step(QStringLiteral("italic"), PendingItalic);
        if (chosen.underline() != old.underline())
            step(QStringLiteral("underline"), PendingUnderline);
        // The boxes are set with their slots held off; the pending bits and the start offset are
        // noted here instead, and only for what really differs.
        controlsReady = false;
        if (chosen.pointSize() != old.pointSize()) {
            fontSizeSpin->setValue(chosen.pointSize());
            pendingFormats |= PendingSize;
            pendingStart = n.start;
        }
        if (chosen.family() != old.family()) {
            slot_setFontFamilyComboBox(chosen.family());
            pendingFormats |= PendingFamily;
            pendingStart = n.start;
        }
        controlsReady = true;
        focusView();
    }
    updatePreview();
    notifyChanges = true;
}

void HtmlEdit::on_fontCol_clicked()
{
    QColor initial = charFormat.foreground().color();
    // Without a brush the text has no colour of its own, and the dialog opens on black.
    if (charFormat.foreground().style() == Qt::NoBrush)
        initial = Qt::black;
    const QColor colour = modalGetColor(initial, this, QString());
    // An invalid colour means that the dialog was cancelled; nothing has been changed by then.
    if (!colour.isValid())
        return;
    const QString name = colour.name();
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    if (n.length != 0 || n.mathExpr != 0) {
        editFrame->evaluateJavaScript(htmleditScript(fontToSpan));
        setSelectionColor(editFrame, name);
        applyWavyUnderlines();
        reloadPage();
        selectCharRange(editFrame, n);
        updateFromSelection();
    } else {
        editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('foreColor',false,\"%1\");").arg(name));
        pendingFormats |= PendingColour;
        charFormat.setForeground(QBrush(colour));
        focusView();
    }
    updatePreview();
    // updatePreview has just coloured the button from charFormat. The chosen colour is set again,
    // so that it shows even if the text read back gives another one.
    fontCol->setStyleSheet(QStringLiteral("background: ") + name);
    notifyChanges = true;
}

void HtmlEdit::on_bgCol_clicked()
{
    const QColor colour = modalGetColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    if (colour.isValid()) {
        QWebElement body = editFrame->findFirstElement(QStringLiteral("body"));
        // A fully transparent colour is the way to choose no background: the attribute is emptied,
        // which the constructor reads as no colour. For other choices only name() is stored,
        // "#rrggbb" without the transparency.
        if (colour.alpha() != 0) {
            bgColor = colour;
            bgCol->setStyleSheet(QStringLiteral("background: ") + colour.name());
            bgCol->setText(QString());
            body.setAttribute(QStringLiteral("bgcolor"), colour.name());
        } else {
            bgColor = QColor();
            bgCol->setStyleSheet(QStringLiteral("background: #777777"));
            bgCol->setText(QStringLiteral("X"));
            body.setAttribute(QStringLiteral("bgcolor"), QStringLiteral(""));
        }
    }
    focusView();
}

void HtmlEdit::on_insLink_clicked()
{
    notifyChanges = false;
    // Emptied first, so that a selection without a link leaves no address from an earlier call and
    // the default is proposed.
    theobj.setStringVariable(QString());
    editFrame->evaluateJavaScript(htmleditScript(linkAtSelection));
    QString proposed = theobj.getStringVariable();
    if (proposed.isEmpty())
        proposed = QStringLiteral("https://");
    bool ok = false;
    const QString answer = modalGetText(this, tr("Odkaz"), tr("URL:"), QLineEdit::Normal, proposed, &ok);
    if (ok) {
        // An empty answer removes the link, while a cancelled question leaves it as it is.
        if (answer.isEmpty()) {
            editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('unlink',false,null);"));
        } else {
            // The address goes into a script string in double quotes. The backslash comes first,
            // or those added for the other characters would be doubled. U+2028 and U+2029 count as
            // line ends in script source and would cut the string off.
            QString literal = answer;
            literal.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                .replace(QLatin1Char('"'), QLatin1String("\\\""))
                .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                .replace(QChar(0x2028), QLatin1String("\\u2028"))
                .replace(QChar(0x2029), QLatin1String("\\u2029"));
            editFrame->evaluateJavaScript(QStringLiteral("document.execCommand('createLink',false,\"%1\");")
                                              .arg(literal));
        }
        if (applyWavyUnderlines()) {
            SelectionRecord n;
            theobj.captureSelection(n, editFrame);
            reparse();
            selectCharRange(editFrame, n);
        }
    }
    updateFromSelection();
    updatePreview();
    focusView();
    notifyChanges = true;
}

// Drops the formatting by loading the page's plain text as a new plain page. The background
// belongs to the page and not to the text, so it is put back from bgColor. The selection returns
// by character offsets.
void HtmlEdit::on_butReset_clicked()
{
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    setContent(plainText(), true);
    if (bgColor.isValid())
        editFrame->findFirstElement(QStringLiteral("body")).setAttribute(QStringLiteral("bgcolor"), bgColor.name());
    focusView();
    selectCharRange(editFrame, n);
    updateFromSelection();
    updatePreview();
    notifyChanges = true;
}

void HtmlEdit::on_styles_currentIndexChanged(QString text)
{
    if (!controlsReady)
        return;
    notifyChanges = false;
    SelectionRecord n;
    theobj.captureSelection(n, editFrame);
    const int index = styles->currentIndex();
    // Entry 0 passes two empty strings, meaning no class and no alignment. For a class, its
    // alignment is at index - 1, because entry 0 has none in the list.
    if (index > 0) {
        theobj.setStringVariable(text);
        theobj.setStringVariable2(paragraphAlignments.value(index - 1));
    } else {
        theobj.setStringVariable(QString());
        theobj.setStringVariable2(QString());
    }
    editFrame->evaluateJavaScript(htmleditScript(paragraphStyle));
    reloadPage();
    selectCharRange(editFrame, n);
    notifyChanges = true;
    // The reload has ended what was waiting at the caret, so the pending bits go too, before the
    // controls are read anew.
    pendingFormats = 0;
    updateFromSelection();
    updatePreview();
}

void HtmlEdit::on_showStyles_clicked()
{
    // Built on first use and then kept. It gets the document's sheet as stored, without the change
    // to selecting that the editor makes for its own pages.
    if (!stylePreview) {
        QString sheet;
        if (ScrivoFile *document = currentDocument())
            sheet = document->titleStyles();
        stylePreview = new ShowStyles(sheet, this);
    }
    stylePreview->show();
    stylePreview->raise();
}

namespace {

const char *const htmleditGetMath =
    "function getElementsMATH(){ var r=[]; var a=document.getElementsByTagName('*'); for(var i=0; i<a.length; i++) "
    "if(a[i].nodeName.toUpperCase()=='MATH') r.push(a[i]); return r;}";

// Runs the formula editor modally, as every modal dialog of the program runs.
int htmleditRunFormulaEditor(MathMLEdit *editor)
{
    // The editor is registered as an open window and stay-on-top is suspended for exactly as long
    // as exec runs; both are undone whatever the result. The editor still belongs to the caller,
    // who reads the formula and deletes it.
    const quint64 call = suspendStayOnTop();
    OpenWindowStack.append(editor);
    const int result = editor->exec();
    OpenWindowStack.removeAll(editor);
    resumeStayOnTop(call);
    return result;
}

} // namespace

// Lets the scratch page parse the formula and returns its markup, with an empty mtext placeholder
// at the end if the formula has no mtext of its own. getHtml takes the placeholder out again.
QString HtmlEdit::wrapMathML(const QString &mml)
{
    QWebFrame *scratch = scratchPage->mainFrame();
    scratch->setHtml(QStringLiteral("<html><head></head><body>") + mml.trimmed() + QStringLiteral("</body></html>"));
    // Emptied first, so that input whose first element is not a formula gives an empty result,
    // which the callers take as nothing to insert.
    theobj.setStringVariable(QString());
    scratch->evaluateJavaScript(
        QStringLiteral("function containsNodeCaseInsensitive(nodeArr, nodeName){ var "
                       "nodeNameUpperCase=nodeName.toUpperCase(); var i=nodeArr.length; while(--i>=0) "
                       "if(nodeArr[i].nodeName.toUpperCase()==nodeNameUpperCase) return true; return false;}var "
                       "m=document.body.children[0];if(m && m.nodeName.toUpperCase()=='MATH') { var "
                       "s=document.createElement('span'); s.appendChild(m); "
                       "if(!containsNodeCaseInsensitive(m.getElementsByTagName('*'), 'MTEXT')) {  var "
                       "t=document.createElement('mtext');  t.id='")
        + mtextPlaceholder
        + QStringLiteral("';  m.appendChild(t); } theobj.setStringVariable(s.innerHTML);}"));
    return theobj.getStringVariable();
}

// Searches the body from its end. A line break or text found first needs nothing and gives 1; a
// formula found first gets a line break behind it with the caret there and gives -1, so that
// typing can go on after the formula. True means that a break was added.
bool HtmlEdit::ensureBreakAfterFormula()
{
    const QVariant value = editFrame->evaluateJavaScript(QStringLiteral(
        "function f(p){ var c=p.childNodes; var i=c.length; while((--i)>=0) {  var n=c[i];  if('BR'==n.nodeName || "
        "('#text'==n.nodeName && n.data.length)) return 1;  if('MATH'==n.nodeName.toUpperCase() || "
        "('SCRIPT'==n.nodeName && n.type=='math/mml')) {   var t=document.createElement('br');   if(n.nextSibling) "
        "p.insertBefore(t,n.nextSibling); else p.appendChild(t);   var range=document.createRange();   "
        "range.setStart(t,0);   range.setEnd(t,0);   var selection=window.getSelection();   "
        "selection.removeAllRanges();   selection.addRange(range);   return -1;  }  var r=f(n);  if(r) return r; } "
        "return 0;}f(document.body);"));
    return value.toInt() < 0;
}

// Edits the formula at the selection or inserts a new one. The page stays as it is until the
// formula editor was accepted; both cancelled paths delete the editor, turn notifyChanges on again
// and return.
void HtmlEdit::on_insMathML_clicked()
{
    notifyChanges = false;
    const QPoint position = scrollPosition();
    int k = currentSelection.mathExpr;
    // For a bare caret with this bit set, the formula numbered mathExprAfter is opened instead of
    // a new one being inserted.
    if (k == 0 && (currentSelection.startsEndsInMathJax & 0x20) && currentSelection.length == 0)
        k = currentSelection.mathExprAfter;
    bool changed = false;
    MathMLEdit *editor = nullptr;
    if (k >= 1) {
        const int i = k - 1;
        QWebFrame *scratch = scratchPage->mainFrame();
        scratch->setHtml(editFrame->toHtml());
        theobj.setStringVariable(QString());
        // The formula is cut out in the scratch copy, so cancelling leaves the edited page alone.
        // An empty placeholder at its end is taken off before the markup is read, so that the
        // formula editor does not show it.
        scratch->evaluateJavaScript(
            QString::fromUtf8(htmleditGetMath)
            + QStringLiteral("var s=document.createElement('span');var m=getElementsMATH()[%1];s.appendChild(m);var "
                             "t=m.lastChild;var k=0;if(t) { if('MTEXT'==t.nodeName.toUpperCase() && !t.lastChild && "
                             "t.getAttribute('id')=='")
                  .arg(i)
            + mtextPlaceholder
            + QStringLiteral("') {  k=1;  m.removeChild(t); } else {  k=2;  t=null; }}"
                             "theobj.setStringVariable(s.innerHTML);if(t) m.appendChild(t);k;"));
        editor = new MathMLEdit(theobj.getStringVariable(), dialogParentWindow());
        if (htmleditRunFormulaEditor(editor) != QDialog::Accepted) {
            delete editor;
            notifyChanges = true;
            focusView();
            return;
        }
        const QString m = editor->mathML().trimmed();
        // The editor takes only one math element, so a formula emptied of
        // its content is a math element with nothing inside.
        static const QRegularExpression emptyMath(QStringLiteral("^<math\\s*/>$|^<math\\s*>\\s*</math>$"));
        // A formula that comes back empty is removed from the page, as an empty element would
        // leave nothing to see or to select.
        if (m.isEmpty() || emptyMath.match(m).hasMatch()) {
            removeFormula(i);
            currentSelection.mathExprBefore = 0;
            changed = true;
        } else {
            const QString h = wrapMathML(m);
            if (!h.isEmpty()) {
                theobj.setStringVariable(h);
                // The new markup is parsed inside a temporary span; its first child then moves to
                // the old formula's place and the span is removed.
                editFrame->evaluateJavaScript(
                    QString::fromUtf8(htmleditGetMath)
                    + QStringLiteral("var m=getElementsMATH()[%1];var p=m.parentNode;var "
                                     "s=document.createElement('span');p.insertBefore(s,m);var "
                                     "k=0;p.removeChild(m);k++;s.innerHTML=theobj.getStringVariable();"
                                     "p.insertBefore(s.children[0],s);p.removeChild(s);k;")
                          .arg(i));
                reparse();
                changed = true;
            }
        }
    } else {
        editor = new MathMLEdit(QString(), dialogParentWindow());
        if (htmleditRunFormulaEditor(editor) != QDialog::Accepted) {
            delete editor;
            notifyChanges = true;
            focusView();
            return;
        }
        const QString h = wrapMathML(editor->mathML());
        if (!h.isEmpty()) {
            // The body's style is set aside while the marker is inserted and the body rebuilt, and
            // it is put back as an attribute near the end.
            const QString css = detachBodyStyle(editFrame, 0);
            const QString page = editFrame->toHtml();
            reparse();
            selectByNodes(editFrame, currentSelection);
            theobj.setStringVariable(h);
            // The marker is text that does not occur in the page, so the search for it finds the
            // place where it was just inserted. The formula itself could not be typed in this way,
            // because insertText takes text and not markup.
            theobj.setStringVariable2(uniqueMarker(page));
            // The formula replaces the marker as it stands, cut in by position:
            // the page's replace expands "$&", "$'" and "$$" of the formula
            // (this engine does so even for a replacement function).
            editFrame->evaluateJavaScript(QStringLiteral(
                "var x=theobj.getStringVariable2();\n"
                "document.execCommand('insertText',false,x);var b=document.body.innerHTML;var i=b.indexOf(x);"
                "if(i>=0) document.body.innerHTML=b.substring(0,i)+theobj.getStringVariable()+b.substring(i+x.length);"));
            ensureBreakAfterFormula();
            inheritFormulaFont(editFrame);
            if (!css.isEmpty())
                editFrame->findFirstElement(QStringLiteral("body")).setAttribute(QStringLiteral("style"), css);
            reparse();
            changed = true;
        }
    }
    // Reached after an accepted editor in both branches; the cancelled ones have deleted theirs
    // before returning.
    delete editor;
    if (changed) {
        // Character offsets do not count formulas: the caret or selection
        // returns to the same text.
        selectCharRange(editFrame, currentSelection);
        updateFromSelection();
        updatePreview();
        setScrollPosition(position);
    }
    notifyChanges = true;
    focusView();
}

void HtmlEdit::slot_symbol_selected(QString s)
{
    // The first group is greedy, so the last colon that fits separates font and code:
    // "Symbol:&alpha;" gives the font "Symbol" and the code "&alpha;", while ":2022" has no font
    // and names U+2022 in hexadecimal.
    static const QRegularExpression entry(QStringLiteral("(.*):(\\S*)"));
    const QRegularExpressionMatch match = entry.match(s);
    const QString font = match.captured(1);
    const QString code = match.captured(2);
    // The chooser reports the value as the symbol file writes it, "&nbsp;";
    // read as rich text it would turn into an ordinary space.
    if (code == QLatin1String("&nbsp") || code == QLatin1String("&nbsp;")) {
        insertNbsp();
    } else {
        QString character;
        if (code.startsWith(QLatin1Char('&'))) {
            // A text document decodes the entity by parsing it as HTML, so "&alpha;" comes out as
            // the one letter.
            QTextDocument entity;
            entity.setHtml(code);
            character = entity.toPlainText();
        } else {
            bool ok = false;
            const uint point = code.toUInt(&ok, 16);
            // A code that does not read types nothing.
            if (ok && point > 0 && point <= 0x10ffff)
                character = QString::fromUcs4(&point, 1);
        }
        if (!character.isEmpty()) {
            QString previous;
            if (!font.isEmpty()) {
                // Remembered only when the symbol asks for a font of its own, so that the box can
                // return to the text's family afterwards.
                previous = charFormat.font().family();
                slot_setFontFamilyComboBox(font);
            }
            // Delivered at once, so that the family chosen for it is still
            // pending when the page reports the change.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character, false, 1);
            // The key code is 0 and the text carries the character, so the page treats it as typed
            // input. sendEvent returns after the event was handled, which is why it may live on
            // the stack.
            QApplication::sendEvent(view, &press);
            // Queued, so the earlier family returns to the box only after this slot has ended, and
            // the symbol's font serves this one character.
            if (!previous.isEmpty())
                QMetaObject::invokeMethod(this, "slot_setFontFamilyComboBox", Qt::QueuedConnection,
                                          Q_ARG(QString, previous));
        }
    }
    if (selSymBut->menu())
        selSymBut->menu()->hide();
    focusView();
}

} // namespace zt
