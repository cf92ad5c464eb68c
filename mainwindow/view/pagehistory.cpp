/*
 * Keeps the list of shown page ids and a position in it: record appends after the position, back
 * steps down, and resetTo and prune bring list and position into line with the document.
 */
#include "mainwindow/view/pagehistory.h"

namespace zt {

void PageHistory::clear()
{
    m_ids.clear();
    m_index = -1;
}

void PageHistory::record(int pageId)
{
    if (m_index < 0) {
        m_index = 0;
        m_ids.clear();
    } else {
        if (m_index < m_ids.size() && m_ids.at(m_index) == pageId)
            return;
        // With 5, 6, 7 and the position on 6, recording 9 drops 7 and leaves 5, 6, 9.
        ++m_index;
        while (m_ids.size() > m_index)
            m_ids.removeLast();
        // After pruning the position may lie beyond the list's end.
        m_index = m_ids.size();
    }
    m_ids.append(pageId);
}

int PageHistory::back()
{
    if (m_index < 1 || m_ids.isEmpty())
        return -1;
    m_index = qMin(m_index, m_ids.size()) - 1;
    return m_ids.at(m_index);
}

void PageHistory::resetTo(int currentPageId)
{
    if (m_ids.isEmpty()) {
        m_ids.append(currentPageId);
        m_index = 0;
        return;
    }
    if (m_ids.last() != currentPageId)
        m_ids.append(currentPageId);
    m_index = m_ids.size() - 1;
}

void PageHistory::prune(const std::function<bool(int pageId)> &pageExists)
{
    // Running from the end keeps the indexes still to visit valid after a removal.
    for (int i = m_ids.size() - 1; i >= 0; --i) {
        if (pageExists(m_ids.at(i)))
            continue;
        m_ids.removeAt(i);
        if (i <= m_index)
            --m_index;
    }
    if (m_ids.isEmpty())
        m_index = -1;
}

} // namespace zt
