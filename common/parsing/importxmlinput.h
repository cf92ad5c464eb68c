#pragma once
// Reading an XML page file from outside as if its stray bytes had been
// mended, without touching the file: a read-only device over the file that
// puts each correction's bytes in place of its one source byte and, in tilde
// mode, shows every control byte XML forbids as "~".

#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace zt {

// True for the bytes 1 to 31 other than TAB, LF and CR: XML allows them in no
// context. NUL and every byte from 32 on count as legal here.
bool isIllegalXmlByte(unsigned char byte);

// One correction of one byte of the source file, with up to 30 bytes of the
// source on either side for showing it to the user.
class ImportXMLCorrectionItem
{
public:
    ImportXMLCorrectionItem(const char *beforeBytes, int beforeCount, qint64 position, int sourceByte,
                            const char *replacementText, const char *afterBytes, int afterCount);

    qint64 position() const { return m_position; }
    int sourceByte() const { return m_sourceByte; }

    // What stands in the corrected stream for the source byte; empty drops it.
    QByteArray replacement;
    QByteArray before;
    QByteArray after;

private:
    int m_sourceByte;
    qint64 m_position;
};

using ImportXMLCorrections = QList<ImportXMLCorrectionItem *>;

// The corrected view of `source`. The list must be sorted by position, hold
// each position once and only positions inside the file; it is shared, not
// copied, and must not change while the device is in use (build a new one
// after a change: the size is computed here). The source stays open and
// seekable for the device's life; closing the device leaves it open.
class ImportXMLInput : public QIODevice
{
public:
    ImportXMLInput(QIODevice *source, const ImportXMLCorrections *corrections, bool tildeMode);
    ~ImportXMLInput() override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 readSource(char *buffer, qint64 count);

    QIODevice *m_source;
    const ImportXMLCorrections *m_corrections;
    bool m_tildeMode;
    qint64 m_size;
};

} // namespace zt
