#include "dialogs/imagemap/imagemapdialogundolog.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/undorecords.h"

namespace zt {

ImageMapDialogUndolog::ImageMapDialogUndolog(ImageMapDialogData *data, ImageMapDialog *window)
    : m_data(data), m_window(window), m_memory(kCapacity)
{
}

ImageMapDialogUndolog::~ImageMapDialogUndolog() = default;

int ImageMapDialogUndolog::regionCount() const
{
    int n = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next)
        ++n;
    return n;
}

QByteArray ImageMapDialogUndolog::indexText(const QList<ImageMapDialogCycle *> &cycles) const
{
    QList<QPair<int, int>> positions;
    for (ImageMapDialogCycle *cycle : cycles) {
        int r = 0;
        ImageMapDialogRegion *region = m_data->firstRegion;
        while (region && region != cycle->region) {
            region = region->next;
            ++r;
        }
        if (!region)
            return QByteArray();
        const int c = region->cycles.indexOf(cycle);
        if (c < 0)
            return QByteArray();
        positions << qMakePair(r, c);
    }
    return cycleIndexText(positions);
}

QList<ImageMapDialogCycle *> ImageMapDialogUndolog::cyclesFromIndexText(const QByteArray &text) const
{
    QList<QPair<int, int>> positions;
    if (!parseCycleIndexText(text, positions))
        return {};
    QList<ImageMapDialogCycle *> cycles;
    for (const auto &position : positions) {
        ImageMapDialogRegion *region = m_data->firstRegion;
        for (int i = 0; region && i < position.first; ++i)
            region = region->next;
        if (!region || position.second >= region->cycles.size())
            return {};
        cycles << region->cycles.at(position.second);
    }
    return cycles;
}

static QByteArray imagemapundologGeometry(const QList<ImageMapDialogCycle *> &cycles)
{
    QList<CycleSnapshot> snapshots;
    for (ImageMapDialogCycle *cycle : cycles)
        snapshots << cycle->snapshot();
    return cycleGeometryList(snapshots);
}

QByteArray ImageMapDialogUndolog::regionText(ImageMapDialogRegion *region) const
{
    return QByteArray(1, char(64 + region->kind)) + imagemapundologGeometry(region->cycles);
}

void ImageMapDialogUndolog::beginChange(const QList<ImageMapDialogCycle *> &cycles)
{
    if (m_creationMark >= 0) {
        bool allNew = true;
        for (ImageMapDialogCycle *cycle : cycles) {
            int index = 0;
            ImageMapDialogRegion *region = m_data->firstRegion;
            while (region && region != cycle->region) {
                region = region->next;
                ++index;
            }
            allNew = allNew && region && index >= m_creationMark;
        }
        if (allNew)
            return;
        flush();
    }
    const QByteArray indices = indexText(cycles);
    if (indices == m_pendingIndices || indices.isEmpty())
        return;
    flush();
    m_pendingIndices = indices;
    m_pendingBefore = imagemapundologGeometry(cycles);
    m_pendingAfter.clear();
    emit signal_changed();
}

void ImageMapDialogUndolog::updateChange(const QList<ImageMapDialogCycle *> &cycles)
{
    if (m_pendingIndices.isEmpty() || indexText(cycles) != m_pendingIndices)
        return;
    m_pendingAfter = imagemapundologGeometry(cycles);
}

void ImageMapDialogUndolog::flush()
{
    if (!m_pendingIndices.isEmpty()) {
        if (m_pendingAfter.isEmpty() || m_pendingAfter == m_pendingBefore) {
            m_pendingIndices.clear();
            return;
        }
        const QByteArray record = "c" + m_pendingIndices + ":" + m_pendingBefore + ":" + m_pendingAfter;
        m_memory.append(record.constData(), record.size());
        m_pendingIndices.clear();
        emit signal_changed();
        return;
    }
    if (m_creationMark < 0)
        return;
    QList<QByteArray> texts;
    int index = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next, ++index) {
        if (index >= m_creationMark)
            texts << regionText(r);
    }
    m_creationMark = -1;
    if (texts.isEmpty())
        return;
    const QByteArray record = "r" + texts.join('|');
    m_memory.append(record.constData(), record.size());
    emit signal_changed();
}

void ImageMapDialogUndolog::beginCreation()
{
    if (m_creationMark >= 0)
        return;
    flush();
    m_creationMark = regionCount();
    emit signal_changed();
}

void ImageMapDialogUndolog::recordDeletion(const QList<ImageMapDialogCycle *> &cycles)
{
    flush();
    const QByteArray indices = indexText(cycles);
    if (indices.isEmpty())
        return;
    for (ImageMapDialogCycle *cycle : cycles)
        cycle->setHidden(true);
    const QByteArray record = "d" + indices;
    m_memory.append(record.constData(), record.size());
    emit signal_changed();
}

bool ImageMapDialogUndolog::replay(const QByteArray &record, bool undo)
{
    if (record.isEmpty())
        return false;
    switch (record.at(0)) {
    case 'c': return replayChange(record, undo);
    case 'r': return undo ? undoCreation(record) : redoCreation(record);
    case 'd': return replayDeletion(record, undo);
    default: return false;
    }
}

void ImageMapDialogUndolog::undo()
{
    flush();
    int length = 0;
    const char *payload = m_memory.undo(length);
    if (!payload)
        return;
    if (replay(QByteArray(payload, length), true)) {
        emit signal_changed();
        return;
    }
    // A refused record stays the next one to undo.
    m_memory.redo(length);
}

void ImageMapDialogUndolog::redo()
{
    if (hasPendingChange())
        return;
    int length = 0;
    const char *payload = m_memory.redo(length);
    if (!payload)
        return;
    if (replay(QByteArray(payload, length), false)) {
        emit signal_changed();
        return;
    }
    m_memory.undo(length);
}

bool ImageMapDialogUndolog::hiddenCycleKinds(const QList<ImageMapDialogCycle *> &cycles, QList<int> &kinds) const
{
    kinds.clear();
    for (ImageMapDialogCycle *cycle : cycles) {
        if (m_window && m_window->kindVisibility(cycle->region->kind) == 0)
            kinds << cycle->region->kind;
    }
    return !kinds.isEmpty();
}

void ImageMapDialogUndolog::reportHidden(const QString &message, const QList<int> &kinds)
{
    modalWarning(m_window, tr("Nelze provést"), hiddenKindsMessage(message, kinds));
}

bool ImageMapDialogUndolog::replayChange(const QByteArray &record, bool undo)
{
    const QByteArray body = record.mid(1);
    const int first = body.indexOf(':');
    if (first < 0)
        return false;
    const QByteArray indices = body.left(first);
    const QByteArray rest = body.mid(first + 1);
    const int second = rest.indexOf(':');
    if (second < 0)
        return false;
    const QList<CycleSnapshot> snapshots = parseCycleGeometryList(undo ? rest.left(second) : rest.mid(second + 1));
    if (snapshots.isEmpty())
        return false;
    const QList<ImageMapDialogCycle *> cycles = cyclesFromIndexText(indices);
    if (cycles.size() != snapshots.size())
        return false;
    QList<int> kinds;
    if (hiddenCycleKinds(cycles, kinds)) {
        const QString what = undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
        reportHidden(kinds.size() == 1 ? tr("%1 neproběhlo, protože cyklus je skrytý.").arg(what)
                                       : tr("%1 neproběhlo, protože cykly jsou skryté.").arg(what),
                     kinds);
        return false;
    }
    m_data->deselectAll();
    for (int i = cycles.size() - 1; i >= 0; --i) {
        ImageMapDialogCycle *cycle = cycles.at(i);
        const CycleSnapshot &snapshot = snapshots.at(i);
        cycle->firstFlag = snapshot.firstFlag;
        cycle->secondFlag = snapshot.secondFlag;
        m_data->setCyclePointCount(cycle, snapshot.points.size());
        const QList<ImageMapDialogPoint *> points = cycle->walk();
        for (int j = 0; j < points.size() && j < snapshot.points.size(); ++j) {
            points.at(j)->setPos(snapshot.points.at(j).x, snapshot.points.at(j).y);
            points.at(j)->setSelected(snapshot.points.at(j).selected ? 1 : 0);
        }
        cycle->updateLines();
    }
    return true;
}

bool ImageMapDialogUndolog::undoCreation(const QByteArray &record)
{
    const int n = record.count('|') + 1;
    const int m = regionCount();
    if (m < n) {
        modalCritical(m_window, tr("Chyba"), tr("Má se zrušit vytvoření %1 regionů, existuje jich ale jen %2!").arg(n).arg(m));
        return false;
    }
    QList<ImageMapDialogRegion *> last;
    int index = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next, ++index) {
        if (index >= m - n)
            last << r;
    }
    QList<int> kinds;
    for (ImageMapDialogRegion *r : last) {
        if (m_window && m_window->kindVisibility(r->kind) == 0)
            kinds << r->kind;
    }
    if (!kinds.isEmpty()) {
        reportHidden(kinds.size() == 1 ? tr("Undo vytvoření neproběhlo, protože region je skrytý.")
                                       : tr("Undo vytvoření neproběhlo, protože regiony jsou skryté."),
                     kinds);
        return false;
    }
    m_data->deselectAll();
    ImageMapDialogRegion **link = &m_data->firstRegion;
    for (int i = 0; i < m - n; ++i)
        link = &(*link)->next;
    *link = nullptr;
    for (ImageMapDialogRegion *r : last) {
        r->removeLabels();
        delete r;
    }
    return true;
}

bool ImageMapDialogUndolog::redoCreation(const QByteArray &record)
{
    QList<QPair<int, QList<CycleSnapshot>>> pieces;
    for (const QByteArray &piece : record.mid(1).split('|')) {
        if (piece.isEmpty() || uchar(piece.at(0)) < 64)
            return false;
        const QList<CycleSnapshot> snapshots = parseCycleGeometryList(piece.mid(1));
        if (snapshots.isEmpty())
            return false;
        pieces << qMakePair(int(uchar(piece.at(0))) - 64, snapshots);
    }
    m_data->deselectAll();
    for (const auto &piece : pieces) {
        ImageMapDialogRegion *region = nullptr;
        for (const CycleSnapshot &snapshot : piece.second) {
            const PointSnapshot &first = snapshot.points.first();
            ImageMapDialogCycle *cycle = nullptr;
            if (!region) {
                region = m_data->addRegion(piece.first, -1, -1, QPointF(first.x, first.y));
                cycle = region->cycles.last();
            } else {
                cycle = m_data->addCycle(-1, -1, region, QPointF(first.x, first.y));
            }
            ImageMapDialogPoint *point = cycle->firstPoint;
            point->setSelected(first.selected ? 1 : 0);
            for (int i = 1; i < snapshot.points.size(); ++i) {
                const PointSnapshot &p = snapshot.points.at(i);
                point = m_data->insertPointAfter(point, QPointF(p.x, p.y));
                point->setSelected(p.selected ? 1 : 0);
            }
        }
    }
    return true;
}

bool ImageMapDialogUndolog::replayDeletion(const QByteArray &record, bool undo)
{
    const QList<ImageMapDialogCycle *> cycles = cyclesFromIndexText(record.mid(1));
    if (cycles.isEmpty())
        return false;
    QList<int> kinds;
    if (hiddenCycleKinds(cycles, kinds)) {
        if (undo)
            reportHidden(kinds.size() == 1 ? tr("Undo smazání neproběhlo, protože cyklus je skrytý.")
                                           : tr("Undo smazání neproběhlo, protože cykly jsou skryté."),
                         kinds);
        else
            reportHidden(kinds.size() == 1 ? tr("Redo smazání neproběhlo, protože cyklus je skrytý.")
                                           : tr("Redo smazání neproběhlo, protože cykly jsou skryté."),
                         kinds);
        return false;
    }
    if (undo) {
        m_data->deselectAll();
        for (ImageMapDialogCycle *cycle : cycles)
            cycle->setHidden(false);
    } else {
        for (ImageMapDialogCycle *cycle : cycles)
            cycle->setHidden(true);
    }
    return true;
}

bool ImageMapDialogUndolog::hasPendingChange() const
{
    if (!m_pendingIndices.isEmpty())
        return !m_pendingAfter.isEmpty() && m_pendingAfter != m_pendingBefore;
    return m_creationMark >= 0 && regionCount() > m_creationMark;
}

int ImageMapDialogUndolog::state() const
{
    if (hasPendingChange())
        return 1;
    return m_memory.state();
}

void ImageMapDialogUndolog::clear()
{
    m_creationMark = -1;
    m_pendingIndices.clear();
    m_memory.clear();
    ImageMapDialogRegion **link = &m_data->firstRegion;
    while (*link) {
        ImageMapDialogRegion *region = *link;
        if (region->purgeHiddenCycles()) {
            *link = region->next;
            region->removeLabels();
            delete region;
        } else {
            link = &region->next;
        }
    }
    emit signal_changed();
}

} // namespace zt
