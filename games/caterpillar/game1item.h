#pragma once
// The caterpillar game on a page or in a game window: the game item that
// hosts the playing widget, keeps the header line, the worm's pictures and the
// grid the drawing needs, draws the whole game, and offers "Upravit hru...".

#include "games/items/gameitem.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPixmap>
#include <QString>

class QDir;
class QPainter;

namespace zt {

class Game1ItemW;

class Game1Item : public GameItem {
    Q_OBJECT
public:
    Game1Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game1Item() override;

    void addTypeMenuEntries() override;
    void paintGame(QPaintEvent *event) override;

    Game1ItemW *gameWidget() const { return m_widget; }

    // The caterpillar's configurator on the folder, over the main window;
    // positive grid numbers preset its grid fields (the file's grid wins).
    // Through the item it runs for, when given. The dialog's result.
    static int runConfigurator(const QDir &folder, int gridWidth, int gridHeight,
                               GraphicsFileItem *runFor = nullptr);

    // The header line: size is its height in pixels (0 or less: no header);
    // the older files give a point size and the height follows from it.
    void setHeader(const QString &headerTemplate, const QString &fontFamily, int size, const QString &textColour,
                   const QString &backgroundColour);
    void setHeaderV1(const QString &headerTemplate, const QString &fontFamily, int pointSize,
                     const QString &textColour, const QString &backgroundColour);
    // The older files' background: "#aarrggbb" or a picture of the game folder.
    void setBackgroundV1(const QString &text);
    void setGrid(int cellWidth, int cellHeight, bool shown);
    void setLegsShown(bool shown) { m_legsShown = shown; }
    int headerHeight() const { return m_headerHeight; }

    QString headerTemplate() const { return m_headerTemplate; }
    QFont headerFont() const { return m_headerFont; }
    QColor headerTextColour() const { return m_headerTextColour; }
    QColor headerBackground() const { return m_headerBackground; }
    bool legsShown() const { return m_legsShown; }
    bool gridLinesShown() const { return m_gridShown; }
    // The header line as drawn for the current word.
    QString headerText() const;
    // The grid the configurator is preset with: columns and rows.
    int presetGridColumns() const;
    int presetGridRows() const;

public slots:
    void slot_configurator();

private:
    void setHeaderLook(const QString &headerTemplate, const QString &fontFamily, const QString &textColour,
                       const QString &backgroundColour);
    // A picture scaled for the view's zoom, made once per zoom and size.
    QPixmap scaledOnce(const QString &key, const QPixmap &picture, int width, int height, bool smooth);
    double viewScale() const;
    void paintStartScreen(QPainter &painter);
    void paintWorm(QPainter &painter, double s);
    void paintFinal(QPainter &painter);
    void paintSelection(QPainter &painter);

    Game1ItemW *m_widget = nullptr;
    QColor m_headerBackground = QColor(0xFF, 0xFF, 0xFF, 0xFF);
    QColor m_headerTextColour = QColor(0, 0, 0, 0xFF);
    QString m_headerTemplate = QStringLiteral("@w");
    QFont m_headerFont;
    int m_headerHeight = 0;
    QPixmap m_headImage;
    QPixmap m_bodyImage;
    QPixmap m_tailImage;
    QPixmap m_legsImage1;
    QPixmap m_legsImage2;
    int m_gridCellWidth = 0;
    int m_gridCellHeight = 0;
    bool m_gridShown = false;
    bool m_legsShown = false;
    QString m_gameFolder;
    struct Scaled {
        qint64 source = 0;
        QSize size;
        QPixmap picture;
    };
    QMap<QString, Scaled> m_scaled;
};

} // namespace zt
