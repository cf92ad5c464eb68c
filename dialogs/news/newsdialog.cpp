/*
 * Splits a service reply into news pages and shows them one at a time, starting with the last in
 * the list. Pages steer their display through data attributes on their anchors: how often to show,
 * which address to load, how large a window to ask for. Each page that is left is reported to the
 * service and counted; a negative count means the box against showing it again was ticked. For
 * anonymous users the constructor reads the counts from the settings and the destructor writes
 * them back. The window only grows, never shrinks, to fit a page.
 */
#include "dialogs/news/newsdialog.h"

#include "dialogs/news/newsnetworkaccess.h"
#include "dialogs/news/newswebpage.h"

#include "common/parsing/markupscan.h"
#include "common/richtext/documentrichtext.h"
#include "common/webviews/pagesockets.h"
#include "config/scrivosettings.h"
#include "net/service/service2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebView>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

namespace {

// A reply longer than this is no news the service would send.
constexpr int newsdialogMaxReplyBytes = 4 << 20;

struct NewsdialogTag {
    QList<QByteArray> names; // lower-cased
    QList<QString> values;   // character references read; null without a value
};

// The opening anchor tags of the page in text order.
QList<NewsdialogTag> newsdialogAnchors(const QByteArray &html)
{
    QList<NewsdialogTag> tags;
    int pos = 0;
    while ((pos = html.indexOf('<', pos)) >= 0 && pos + 2 < html.size()) {
        const char name = html.at(pos + 1);
        const char after = html.at(pos + 2);
        // White space after the letter keeps out longer names that begin with a, such as abbr. A
        // bare tag is skipped too, having no attributes to read.
        if ((name == 'a' || name == 'A')
            && (after == ' ' || after == '\t' || after == '\n' || after == '\f' || after == '\r')) {
            QList<QByteArray> names;
            QList<int> starts;
            QList<int> lengths;
            const int base = pos + 2;
            // The starts and the returned end count from base, not from the start of the page; a
            // negative start marks an attribute without a value.
            const int end = parseTagAttributes(names, starts, lengths, html.constData() + base, html.size() - base);
            NewsdialogTag tag;
            for (int i = 0; i < names.size(); ++i) {
                tag.names << names.at(i).toLower();
                tag.values << (starts.at(i) < 0 ? QString()
                                                : decodeCharacterReferences(QString::fromUtf8(
                                                      html.mid(base + starts.at(i), lengths.at(i)))));
            }
            tags << tag;
            // Going on behind the whole tag keeps a less-than sign inside a quoted value from
            // being read as a new tag. Without a usable end, the step past the letter still moves
            // the search forward.
            pos = end > 0 ? base + end : pos + 2;
        } else {
            ++pos;
        }
    }
    return tags;
}

// The first value of the attribute that the check accepts: tags in text
// order, within a tag its last occurrence first.
template <typename Check>
bool newsdialogAttribute(const QList<NewsdialogTag> &tags, const QByteArray &name, Check check)
{
    // The check both judges and stores: it writes to its caller's variable when it returns true,
    // and false sends the search on. An unusable value thus does not hide a later good one.
    for (const NewsdialogTag &tag : tags)
        for (int i = tag.names.size() - 1; i >= 0; --i)
            if (tag.names.at(i) == name && !tag.values.at(i).isNull() && check(tag, tag.values.at(i)))
                return true;
    return false;
}

QString newsdialogHref(const NewsdialogTag &tag)
{
    for (int i = tag.names.size() - 1; i >= 0; --i)
        if (tag.names.at(i) == "href" && !tag.values.at(i).isEmpty())
            return tag.values.at(i);
    return QString();
}

} // namespace

// Takes the form id#text#id#text, with an optional # at the end. For 12#A#11#B# the marker #11#
// closes page 12 with text A, and the rest, B without its last #, becomes page 11. Each page is
// put in front, so the result is 11, 12: the reverse of the reply. A reply that is too long or
// does not begin with a positive id gives an empty list.
QList<NewsPage> NewsDialog::parseReply(const QByteArray &reply)
{
    QList<NewsPage> pages;
    if (reply.size() > newsdialogMaxReplyBytes)
        return pages;
    const QString text = QString::fromUtf8(reply);
    const int first = text.indexOf(QLatin1Char('#'));
    if (first <= 0)
        return pages;
    bool ok = false;
    int id = text.left(first).toInt(&ok, 10);
    if (!ok || id <= 0)
        return pages;
    static const QRegularExpression marker(QStringLiteral("#(\\d+)#"));
    // Markers are found one after the other from the "#" that ends the id.
    int pageStart = first + 1;
    int from = first;
    while (true) {
        const QRegularExpressionMatch match = marker.match(text, from);
        if (!match.hasMatch())
            break;
        from = match.capturedEnd();
        bool numberOk = false;
        const int next = match.captured(1).toInt(&numberOk, 10);
        if (!numberOk || next <= 0)
            continue; // a marker of 0 is part of the page's text
        NewsPage page;
        page.id = id;
        // In 12#11#B the marker begins at the # that ends the id, one before pageStart. The
        // maximum turns the length of -1 into 0, because mid would take -1 to mean the whole rest;
        // page 12 is then empty.
        page.html = text.mid(pageStart, std::max(0, match.capturedStart() - pageStart)).toUtf8();
        pages.prepend(page);
        id = next;
        pageStart = match.capturedEnd();
    }
    QString rest = text.mid(pageStart);
    if (rest.endsWith(QLatin1Char('#')))
        rest.chop(1);
    NewsPage last;
    last.id = id;
    last.html = rest.toUtf8();
    pages.prepend(last);
    return pages;
}

// Without a usable value a page is shown once. Infinity sets no limit; negative or unreadable
// numbers are passed over for the next candidate.
double NewsDialog::showCount(const QByteArray &html)
{
    double count = 1;
    newsdialogAttribute(newsdialogAnchors(html), "data-show-count", [&](const NewsdialogTag &, const QString &value) {
        if (value.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0) {
            count = std::numeric_limits<double>::infinity();
            return true;
        }
        bool ok = false;
        const double read = QLocale::c().toDouble(value, &ok);
        if (!ok || !std::isfinite(read) || read < 0)
            return false;
        count = read;
        return true;
    });
    return count;
}

// Flag and address must sit on the same anchor. The result is an empty address when no anchor
// qualifies, and showPage then shows the page's own text.
QUrl NewsDialog::showTarget(const QByteArray &html)
{
    QUrl target;
    newsdialogAttribute(newsdialogAnchors(html), "data-show-target", [&](const NewsdialogTag &tag, const QString &value) {
        if (value != QLatin1String("1"))
            return false;
        const QUrl url(newsdialogHref(tag), QUrl::StrictMode);
        if (!url.isValid() || url.isEmpty())
            return false;
        target = url;
        return true;
    });
    return target;
}

NewsPageExtent NewsDialog::windowExtent(const QByteArray &html, bool height)
{
    NewsPageExtent extent;
    newsdialogAttribute(newsdialogAnchors(html), height ? "data-window-height" : "data-window-width",
                        [&](const NewsdialogTag &, const QString &value) {
                            // 80% gives 80 with percent set; 600px and 600 both give 600 without
                            // it. The conversion to pixels is left to enlargeToPage.
                            QString number = value.trimmed();
                            bool percent = false;
                            if (number.endsWith(QLatin1Char('%'))) {
                                percent = true;
                                number.chop(1);
                            } else if (number.endsWith(QLatin1String("px"))) {
                                number.chop(2);
                            }
                            bool ok = false;
                            const double read = QLocale::c().toDouble(number.trimmed(), &ok);
                            if (!ok || !std::isfinite(read))
                                return false;
                            extent.valid = true;
                            extent.percent = percent;
                            extent.value = read;
                            return true;
                        });
    return extent;
}

// With 5 as last id and counts of 2 for page 7 and -1 for page 9 the text is 5#7:2#9:-1. Counts up
// to the last id are left out, as the constructor drops those pages whatever their count.
QString NewsDialog::shownCountsText(int lastShownId, const QMap<int, double> &counts)
{
    QString text = QString::number(lastShownId);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() > lastShownId)
            text += QLatin1Char('#') + QString::number(it.key()) + QLatin1Char(':')
                    + QLocale::c().toString(it.value(), 'g', 6);
    return text;
}

// Reverse of shownCountsText. An unreadable or negative head gives 0 and no counts; a bad entry
// costs only itself. Both outputs are reset first, so a failed read leaves no old values.
void NewsDialog::readShownCounts(const QString &text, int &lastShownId, QMap<int, double> &counts)
{
    lastShownId = 0;
    counts.clear();
    const int hash = text.indexOf(QLatin1Char('#'));
    bool ok = false;
    const int last = (hash < 0 ? text : text.left(hash)).toInt(&ok, 10);
    if (!ok || last < 0)
        return;
    lastShownId = last;
    if (hash < 0)
        return;
    for (const QString &entry : text.mid(hash + 1).split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool idOk = false;
        bool countOk = false;
        const int id = entry.left(colon).toInt(&idOk, 10);
        const double count = QLocale::c().toDouble(entry.mid(colon + 1), &countOk);
        if (idOk && id > 0 && countOk)
            counts.insert(id, count);
    }
}

NewsDialog::NewsDialog(const NewsKey &key, const QByteArray &reply, bool *hasPages, QWidget *parent)
    : QDialog(parent), m_key(key)
{
    m_pages = parseReply(reply);
    if (m_key.anonymous) {
        ScrivoSettings *store = settings();
        readShownCounts(store ? store->value(QStringLiteral("newsShownCnt")).toString() : QString(), m_lastShownId,
                        m_counts);
        for (int i = m_pages.size() - 1; i >= 0; --i)
            if (m_pages.at(i).id <= m_lastShownId || countOf(m_pages.at(i).id) < 0)
                m_pages.removeAt(i);
    }
    // Pages shown as often as they allow stay at the front (they come last);
    // the others follow, the most often shown first, so that the least shown
    // is the first one the window shows.
    QList<NewsPage> kept;
    QList<NewsPage> moved;
    for (const NewsPage &page : qAsConst(m_pages))
        (showCount(page.html) <= countOf(page.id) ? kept : moved) << page;
    // With counts 3 and 0, both below their limits, the page seen 3 times comes first and the
    // unseen one last, where the display starts. The stable sort keeps equal counts in list order,
    // so of those the one named first in the reply is shown first.
    std::stable_sort(moved.begin(), moved.end(),
                     [this](const NewsPage &a, const NewsPage &b) { return countOf(a.id) > countOf(b.id); });
    m_pages = kept + moved;
    if (hasPages)
        *hasPages = !m_pages.isEmpty();
    if (m_pages.isEmpty())
        return;
    buildForm();
    showPage(m_pages.size() - 1);
}

NewsDialog::~NewsDialog()
{
    // Counts are stored locally only for anonymous users; for others there are just the reports
    // that leaveCurrentPage sends.
    if (m_key.anonymous && m_countsChanged) {
        if (ScrivoSettings *store = settings()) {
            store->setValue(QStringLiteral("newsShownCnt"), shownCountsText(m_lastShownId, m_counts));
            store->sync();
        }
    }
}

void NewsDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewsDialog"));
    resize(455, 75);
    setWindowTitle(tr("Důležité sdělení"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    // The label opens its links itself, through the program's one rule for
    // outside addresses (a news page comes from the network).
    m_label->setOpenExternalLinks(false);
    m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_label, &QLabel::linkActivated, this, [this](const QString &link) { emit linkOpened(QUrl(link)); });
    layout->addWidget(m_label, 1);
    m_webView = new QWebView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setPage(new NewsWebPage(m_webView));
    closePageSockets(m_webView->page());
    connect(m_webView, &QWebView::linkClicked, this, &NewsDialog::linkOpened);
    connect(m_webView, &QWebView::loadFinished, this, &NewsDialog::slot_webView_loadFinished);
    m_webView->hide();
    layout->addWidget(m_webView, 1);
    // One row: the check box, then the page buttons and "Zavřít" on the right.
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_dontShow = new QCheckBox(tr("Tuto zprávu příště nezobrazovat"), this);
    m_dontShow->setObjectName(QStringLiteral("cbDontShowNextTime"));
    m_newer = new QPushButton(tr("< Novější"), this);
    m_newer->setObjectName(QStringLiteral("butNewer"));
    m_newer->setAutoDefault(false);
    m_older = new QPushButton(tr("Starší >"), this);
    m_older->setObjectName(QStringLiteral("butOlder"));
    m_older->setAutoDefault(false);
    m_close = new QPushButton(tr("Zavřít"), this);
    m_close->setObjectName(QStringLiteral("butClose"));
    buttons->addWidget(m_dontShow);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_newer);
    buttons->addWidget(m_older);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_newer, &QPushButton::clicked, this, &NewsDialog::on_butNewer_clicked);
    connect(m_older, &QPushButton::clicked, this, &NewsDialog::on_butOlder_clicked);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void NewsDialog::showPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    // Read before the index changes. The page being left must likewise be counted while m_index
    // and the check box still belong to it, so leaveCurrentPage comes before both are set anew.
    const bool firstPage = m_index < 0;
    leaveCurrentPage();
    m_index = index;
    const NewsPage &page = m_pages.at(index);
    const QUrl target = showTarget(page.html);
    if (!target.isEmpty() && NewsNetworkAccess::isAllowed(target)) {
        m_label->hide();
        if (firstPage)
            connect(m_webView, &QWebView::loadFinished, this, &NewsDialog::firstPageReady, Qt::UniqueConnection);
        else
            m_webView->setHtml(QStringLiteral("<html><body></body></html>"));
        m_webView->load(target);
        m_webView->show();
    } else {
        // Anything but a secure target shows the page's own text.
        m_webView->hide();
        m_label->setText(DocumentRichText::labelMarkupOf(QString::fromUtf8(page.html)));
        m_label->show();
        // Queued because the constructor shows the first page, before its caller can connect to
        // the signal.
        if (firstPage)
            QMetaObject::invokeMethod(this, &NewsDialog::firstPageReady, Qt::QueuedConnection);
    }
    if (m_firstShown)
        enlargeToPage();
    const double count = countOf(page.id);
    if (m_key.anonymous && page.id <= m_lastShownId) {
        m_dontShow->hide();
    } else {
        m_dontShow->setChecked(count < 0);
        // Leaving the page will raise its count by one. Anonymous users get the box only if the
        // page could come back after that: with limit 3 and count 1, 3 > 2 shows it; with limit 1
        // and count 0, 1 > 1 does not.
        m_dontShow->setVisible(!m_key.anonymous || showCount(page.html) > std::fabs(count) + 1);
    }
    m_newer->setEnabled(index < m_pages.size() - 1);
    m_older->setEnabled(index > 0);
}

void NewsDialog::leaveCurrentPage()
{
    if (m_index < 0 || m_index >= m_pages.size())
        return;
    const NewsPage &page = m_pages.at(m_index);
    const bool checked = m_dontShow->isChecked();
    // The request has no parent, so it can outlive the dialog. It is deleted when finished, or
    // here if it never started.
    auto *service = new Service2;
    service->calls.append(Service2::op_updateNews(m_key.anonymous, page.id, checked));
    if (service->start(m_key.passwordDigest, m_key.login))
        connect(service, &Service2::finished, service, &QObject::deleteLater, Qt::QueuedConnection);
    else
        delete service;
    // The sign carries the tick, the size the number of showings: -2 becomes 3 with the box clear
    // and -3 with it ticked.
    const double count = std::fabs(countOf(page.id)) + 1;
    m_counts.insert(page.id, checked ? -count : count);
    m_countsChanged = true;
}

void NewsDialog::on_butNewer_clicked()
{
    if (m_index < m_pages.size() - 1)
        showPage(m_index + 1);
}

void NewsDialog::on_butOlder_clicked()
{
    if (m_index > 0)
        showPage(m_index - 1);
}

void NewsDialog::done(int result)
{
    // The close box, "Zavřít" and Escape all end here: the page shown is left.
    leaveCurrentPage();
    // Cleared so that a second call does not count and report the same page again.
    m_index = -1;
    QDialog::done(result);
}

void NewsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_firstShown || m_pages.isEmpty())
        return;
    // Set before the two calls, since enlarge moves the window and the load slot acts only once it
    // is set. The slot is called by hand because a page that finished loading before the window
    // was shown was not measured then.
    m_firstShown = true;
    enlargeToPage();
    slot_webView_loadFinished(true);
}

// Negative amounts count as 0, and growth stops where the frame would exceed the free screen area.
// If neither axis can grow, the position stays as well.
void NewsDialog::enlarge(int dw, int dh)
{
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect avail = where->availableGeometry();
    const QRect frame = frameGeometry();
    const int newWidth = std::min(frame.width() + std::max(dw, 0), avail.width());
    const int newHeight = std::min(frame.height() + std::max(dh, 0), avail.height());
    const int growX = std::max(0, newWidth - frame.width());
    const int growY = std::max(0, newHeight - frame.height());
    if (growX == 0 && growY == 0)
        return;
    if (m_firstShown) {
        // Each axis: an offset left of the centred one stays; otherwise the far
        // edge stays, but never past the centred offset.
        const auto axis = [](int availStart, int availSize, int oldPos, int oldSize, int newSize) {
            // On a screen 1000 wide, a window of 300 at 600 growing to 400 moves to 500 and keeps
            // its right edge at 900. One of 400 at 300 growing to 600 stops at the centred offset
            // 200, not at 100.
            const int centred = (availSize - newSize) / 2;
            const int offset = oldPos - availStart;
            if (offset < centred)
                return oldPos;
            return availStart + std::max(offset + oldSize - newSize, centred);
        };
        move(axis(avail.left(), avail.width(), frame.left(), frame.width(), newWidth),
             axis(avail.top(), avail.height(), frame.top(), frame.height(), newHeight));
    }
    resize(width() + growX, height() + growY);
}

void NewsDialog::enlargeToPage()
{
    if (m_index < 0)
        return;
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect avail = where->availableGeometry();
    const QByteArray &html = m_pages.at(m_index).html;
    const auto wanted = [&](bool height) {
        const NewsPageExtent extent = windowExtent(html, height);
        const double base = height ? avail.height() : avail.width();
        // A percentage counts against the free screen area: 80 percent of 1000 pixels gives 800.
        // The cap below comes before the conversion to int, which a huge number would overflow.
        double value = extent.valid ? (extent.percent ? base * extent.value / 100.0 : extent.value) : 0;
        value = std::min(std::round(value), 32000.0);
        // Without a usable size a page in the label takes the size hint. A web page yields 0, a
        // negative growth that enlarge ignores, and grows by its scroll bars once loaded.
        if (value <= 0) {
            const QSize hint = sizeHint();
            return m_label->isVisible() ? (height ? hint.height() : hint.width()) : 0;
        }
        return int(value);
    };
    enlarge(wanted(false) - width(), wanted(true) - height());
}

void NewsDialog::slot_webView_loadFinished(bool ok)
{
    Q_UNUSED(ok)
    if (!m_firstShown || !m_webView || !m_webView->isVisible())
        return;
    QWebFrame *frame = m_webView->page()->mainFrame();
    // A scroll bar's maximum is the number of pixels that do not fit, which is just what the
    // window has to gain.
    const int horizontal = frame->scrollBarMaximum(Qt::Horizontal);
    const int vertical = frame->scrollBarMaximum(Qt::Vertical);
    if (horizontal > 0)
        enlarge(horizontal, std::max(vertical, 0));
    else if (vertical > 0)
        enlarge(0, vertical);
}

} // namespace zt
