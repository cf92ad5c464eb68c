#pragma once
// Content blocks: areas of a title's pages that a teacher hides from the pupils
// assigned to them. The blocks come from the web service; the main window keeps
// the last delivered list here and every shown page gets one dark translucent
// rectangle over each of its blocked areas. The rectangles are plain scene items
// that never reach the document; their z value marks them for removal.
//
// Drawing goes into a QGraphicsScene, so the page scene (which derives from it)
// passes itself unchanged.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QGraphicsScene;

namespace zt {

// One block as one record of the block list brings it.
struct ContentBlock {
    int number0 = 0;
    int number1 = 0;
    QString text2;
    QString teacher;     // login of the teacher who set the block
    QString text4;
    QString titleKey;    // the title's folder name, "/", the file name
    QByteArray pageKey;  // the page's key in the 64-symbol packing
    QString area;        // corner points "x,y;x,y;...": the first and third are opposite

    // The fields of a record from the network are not trusted: a text or byte
    // field longer than this is refused before it is converted.
    static constexpr int maxFieldBytes = 1 << 16;
    static constexpr int fieldCount = 8;

    // Reads one record of the block list: eight fields (more are ignored) in the
    // order of the members above; numbers exactly four bytes, least significant
    // first; texts UTF-8 up to the first zero byte; the page key as it comes.
    // False, with the block left as it was, for fewer fields, a number of another
    // length or an oversized field.
    static bool fromFields(const QList<QByteArray> &fields, ContentBlock &block);
};

class ContentBlocks {
public:
    // The z value of the overlay rectangles, above the layers of page items.
    static constexpr double overlayZ = 111.75;

    // Keeps the login the blocks were fetched for and a copy of the list (the
    // title path is not needed: every block names its title).
    void set(const QString &login, const QString &titlePath, const QList<ContentBlock> &blocks);
    void clear();

    QString login() const { return m_login; }
    const QList<ContentBlock> &blocks() const { return m_blocks; }

    // The teachers of the title's blocks in block order, a teacher not repeated
    // directly after itself.
    QStringList teachersForTitle(const QString &titleKey) const;

    // Draws the rectangles of the open document's page that apply to the signed-in
    // user: for a pupil those of the selected teacher (the first block's teacher
    // becomes the selected one while none is), for everybody else the user's own.
    void drawOnPage(QGraphicsScene *scene, int pageId) const;

private:
    QString m_login;
    QList<ContentBlock> m_blocks;
};

// Deletes every item of the scene whose z value is exactly the overlay's.
void removeBlockOverlays(QGraphicsScene *scene);

} // namespace zt
