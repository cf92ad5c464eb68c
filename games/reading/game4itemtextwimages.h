#pragma once
// One text of the reading game: white words on the dark board, broken into
// lines at "#", with small pictures among the words ("\image" and a file name
// of the game folder), laid out as a block as wide as its widest line and
// centred in the area the game gives it.

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

namespace zt {

// The absolute path of a picture the text names relative to the game folder;
// empty when it lies outside the media folder (nothing is drawn then).
using Game4PictureResolver = std::function<QString(const QString &name)>;

struct TextToken {
    bool isImage = false;
    QString text;
    QPixmap pixmap;
};

// The widest line of a text estimated for choosing the font size: pictures
// scaled to the line height, the blanks around "#" and "\image" counted.
int measurePartWidth(const QString &part, const QFont &font, const Game4PictureResolver &resolve);

class Game4ItemTextWImages : public QWidget {
    Q_OBJECT
public:
    explicit Game4ItemTextWImages(QWidget *parent);
    Game4ItemTextWImages(const QString &part, const Game4PictureResolver &resolve, QWidget *parent);
    ~Game4ItemTextWImages() override;

    void setText(const QString &part, const Game4PictureResolver &resolve);
    int widestLineWidth() const;
    // Centres the block in the area from (x1, y1) to (x2, y2), both included.
    void setArea(int x1, int y1, int x2, int y2);
    QRect blockRect() const { return m_blockRect; }
    int lineCount() const { return m_lines.size(); }
    const QList<QList<TextToken>> &lines() const { return m_lines; }

    void setTextFont(const QFont &font);
    // Only a size above 0 applies.
    void setTextPixelSize(int pixelSize);
    QFont textFont() const { return m_font; }

    // The size a picture token takes in a line of height lineHeight.
    static QSize pictureSize(const QPixmap &pixmap, int lineHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int tokenWidth(const TextToken &token) const;

    QList<QList<TextToken>> m_lines;
    QRect m_blockRect;
    QFont m_font;
};

} // namespace zt
