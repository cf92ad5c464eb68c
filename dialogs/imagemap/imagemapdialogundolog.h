#pragma once
// The image map editor's own undo and redo history: the creation of regions,
// changes of the geometry of cycles and the deletion of cycles, each one text
// record in an UndologMemory. A replay that would touch a kind the window hides
// is refused with a message, and the record stays where it was.

#include "document/history/undologmemory.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace zt {

class ImageMapDialog;
class ImageMapDialogCycle;
class ImageMapDialogData;
class ImageMapDialogRegion;

class ImageMapDialogUndolog : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 0x40000;

    ImageMapDialogUndolog(ImageMapDialogData *data, ImageMapDialog *window);
    ~ImageMapDialogUndolog() override;

    void beginChange(const QList<ImageMapDialogCycle *> &cycles);
    void updateChange(const QList<ImageMapDialogCycle *> &cycles);
    void flush();
    void beginCreation();
    void recordDeletion(const QList<ImageMapDialogCycle *> &cycles);
    void undo();
    void redo();
    // Bit 0: undo possible; bit 1: redo possible.
    int state() const;
    bool hasPendingChange() const;
    void clear();

    // The index text of the cycles: region position and cycle position, empty
    // when one of them is not in the list.
    QByteArray indexText(const QList<ImageMapDialogCycle *> &cycles) const;
    QList<ImageMapDialogCycle *> cyclesFromIndexText(const QByteArray &text) const;
    UndologMemory &memory() { return m_memory; }

signals:
    void signal_changed();

private:
    int regionCount() const;
    QByteArray regionText(ImageMapDialogRegion *region) const;
    bool replay(const QByteArray &record, bool undo);
    bool replayChange(const QByteArray &record, bool undo);
    bool undoCreation(const QByteArray &record);
    bool redoCreation(const QByteArray &record);
    bool replayDeletion(const QByteArray &record, bool undo);
    bool hiddenCycleKinds(const QList<ImageMapDialogCycle *> &cycles, QList<int> &kinds) const;
    void reportHidden(const QString &message, const QList<int> &kinds);

    ImageMapDialogData *m_data;
    ImageMapDialog *m_window;
    UndologMemory m_memory;
    // Regions before the creation mark; -1 when no creation is pending.
    int m_creationMark = -1;
    QByteArray m_pendingIndices;
    QByteArray m_pendingBefore;
    QByteArray m_pendingAfter;
};

} // namespace zt
