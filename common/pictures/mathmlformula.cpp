/*
 * Turns MathML text into a measured, paintable picture by way of an off-screen web page. The
 * setters only store their input and mark the layout stale; the work happens in layOut, which
 * sizeHint and render both call first, so the setters may come in any order. One page is created
 * on the first non-empty layout and reused for later ones. The measured size is kept in m_size,
 * and an empty size also tells render that there is nothing to draw.
 */
#include "common/pictures/mathmlformula.h"

#include "common/parsing/xmldepth.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QPainter>
#include <QTextStream>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <cmath>

namespace zt {

// The page holds a pointer to the manager. Members are destroyed in reverse order, so declaring
// the manager first keeps it alive until the page is gone.
struct MathMLFormula::Page {
    NoNetworkAccessManager network;
    QWebPage page;
};

MathMLFormula::MathMLFormula() = default;
// Defined here because unique_ptr needs the complete Page to delete it.
MathMLFormula::~MathMLFormula() = default;

bool MathMLFormula::setContent(const QString &text, QString *errorMessage, int *errorLine, int *errorColumn)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // Reset before either refusal, so that a refused text also drops the size of the previous
    // formula.
    m_laidOut = false;
    m_tooDeep = false;
    const int limit = xmlMaxDepth();
    if (!xmlDepthWithin(text, limit)) {
        m_content.clear();
        m_tooDeep = true;
        if (errorMessage)
            *errorMessage = QCoreApplication::translate("zt::MathMLFormula", "Matematický výraz je příliš hluboko "
                                                                             "vnořený (více než %1 úrovní) a nelze "
                                                                             "ho zobrazit.")
                                .arg(limit);
        if (errorLine)
            *errorLine = 0;
        if (errorColumn)
            *errorColumn = 0;
        return false;
    }
    if (!document.setContent(text, false, &message, &line, &column)) {
        m_content.clear();
        if (errorMessage)
            *errorMessage = message;
        if (errorLine)
            *errorLine = line;
        if (errorColumn)
            *errorColumn = column;
        return false;
    }
    // The markup as the reader understood it, so that nothing beside the
    // element (a document type, processing instructions) reaches the page.
    QDomElement root = document.documentElement();
    QString serialised;
    QTextStream stream(&serialised);
    // An indent of -1 adds no whitespace or line breaks to the markup.
    root.save(stream, -1);
    m_content = serialised;
    return true;
}

void MathMLFormula::setBaseFontPointSize(int points)
{
    if (points == m_pointSize)
        return;
    m_pointSize = points;
    m_laidOut = false;
}

void MathMLFormula::setColors(const QColor &background, const QColor &foreground)
{
    m_background = background;
    m_foreground = foreground;
    m_laidOut = false;
}

void MathMLFormula::layOut() const
{
    if (m_laidOut)
        return;
    // Set before the check for empty content, so an empty formula counts as laid out with an empty
    // size.
    m_laidOut = true;
    m_size = QSize();
    if (m_content.isEmpty())
        return;
    auto *self = const_cast<MathMLFormula *>(this);
    if (!self->m_page) {
        self->m_page = std::make_unique<Page>();
        QWebPage &page = self->m_page->page;
        closePageSockets(&page);
        page.setNetworkAccessManager(&self->m_page->network);
        QWebSettings *settings = page.settings();
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebSettings::PluginsEnabled, false);
        settings->setAttribute(QWebSettings::AutoLoadImages, false);
        page.mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
        page.mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    }
    // The four-argument arg() replaces all markers in one pass, so a "%1" inside the formula text
    // stays as it is. A point size of 0 or below becomes 1.
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
                       "html,body{margin:0;padding:0;background:%1;color:%2;}"
                       "#f{display:inline-block;padding:2px;font-size:%3pt;"
                       "font-family:'Latin Modern Math','DejaVu Math TeX Gyre',serif;}"
                       "math{color:%2;}</style></head><body><div id='f'>%4</div></body></html>")
            .arg(m_background.name(), m_foreground.name(), QString::number(std::max(1, m_pointSize)), m_content);
    QWebPage &page = m_page->page;
    // Gives the formula room to take its natural width; needed at each layout because render
    // shrinks the viewport.
    page.setViewportSize(QSize(4000, 1000));
    page.mainFrame()->setHtml(html, QUrl());
    // The box includes the 2px padding: a 100 x 30 formula measures 104 x 34.
    const QRect box = page.mainFrame()->findFirstElement(QStringLiteral("#f")).geometry();
    m_size = QSize(std::max(0, box.width()), std::max(0, box.height()));
}

QSize MathMLFormula::sizeHint() const
{
    layOut();
    return m_size;
}

void MathMLFormula::render(QPainter *painter) const
{
    layOut();
    if (!m_page || m_size.isEmpty())
        return;
    // m_size stays as measured, since m_laidOut remains true.
    m_page->page.setViewportSize(m_size);
    m_page->page.mainFrame()->render(painter, QWebFrame::ContentsLayer, QRegion(QRect(QPoint(0, 0), m_size)));
}

} // namespace zt
