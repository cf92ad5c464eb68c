#pragma once
// "Průvodce kontejnery": the containers exercise page by page. Pages 0 First,
// 1 Name, 2 one container, 3 "Nový kontejner", 4 one item, 5 "Nová položka",
// 6 Finish (colours and fonts for all, "Zarovnat"), 7 Optional (only with
// "Všechny volby"), 8 Last. Leaving page 2 or 4 with Next appends the form as
// a record; Back onto it takes the last record away again, so the form edits
// it anew. The file is the configurator's, with the transparencies of the
// spin boxes giving the colours' digits.

#include "common/widgets/fileselect.h"
#include "templates/frame/configwizardframe.h"
#include "templates/frame/wizardpages.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <functional>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zt {

class Tmpl8Wizard;

struct Tmpl8WizardContainer {
    QRect rect;
    bool visible = true;
    QColor colour;
    QString image;
    QString label;
    QFont font;
    int transparency = 0;
};

struct Tmpl8WizardItem {
    QRect rect;
    QString okSound;
    QString errSound;
    QString image;
    QString label;
    QColor colour;
    QFont font;
    // The container's index; the number of containers: none.
    int container = 0;
    int transparency = 0;
};

// What the container and the item page share: the colour with its
// transparency, the picture and the label with its font.
class Tmpl8WizardBoxPage : public QWizardPage {
    Q_OBJECT
public:
    void setColor(const QColor &colour);

protected:
    // The rows "Barva", "Průhlednost", "Obrázek" and "Popis" beside the picture.
    Tmpl8WizardBoxPage(const QDir &exerciseDir, int picture, QWidget *parent);
    // The colour, picture, label and font of a new record.
    void clearBox();
    QFormLayout *form = nullptr;
    QColor colour;
    QFont font;
    QDir exerciseDir;
    FileSelectValue imageValue;
    QSpinBox *transparency = nullptr;
    FileSelect *image = nullptr;
    QLineEdit *label = nullptr;

private slots:
    void on_btnColor_clicked();
    void on_btnFont_clicked();

private:
    QPushButton *btnColor = nullptr;
};

class Tmpl8WizardPageConts : public Tmpl8WizardBoxPage {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageConts(const QDir &exerciseDir, QWidget *parent = nullptr);
    ~Tmpl8WizardPageConts() override;

    void setDefaultColor();
    void clearForm();
    bool validatePage() override;
    QList<Tmpl8WizardContainer *> &containers() { return list; }

private:
    QList<Tmpl8WizardContainer *> list;
    QCheckBox *visible = nullptr;
};

class Tmpl8WizardPageItems : public Tmpl8WizardBoxPage {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageItems(Tmpl8Wizard *wizard, QWidget *parent = nullptr);
    ~Tmpl8WizardPageItems() override;

    void setDefaultColor();
    void clearForm();
    bool validatePage() override;
    QList<Tmpl8WizardItem *> &items() { return list; }

private:
    FileSelectValue okValue;
    FileSelectValue errValue;
    Tmpl8Wizard *wizard;
    QList<Tmpl8WizardItem *> list;
    QComboBox *container = nullptr;
    FileSelect *okSound = nullptr;
    FileSelect *errSound = nullptr;
};

// Pages 3 and 5: a button that starts the next container or item.
class Tmpl8WizardPageAdded : public QWizardPage {
    Q_OBJECT
protected:
    Tmpl8WizardPageAdded(const QString &title, const QString &subTitle, const QString &button,
                         std::function<void()> start, QWidget *parent);
private slots:
    void on_btnNew_clicked();
private:
    std::function<void()> start;
};

class Tmpl8WizardPageContsDone : public Tmpl8WizardPageAdded {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageContsDone(Tmpl8Wizard *wizard, QWidget *parent = nullptr);
};

class Tmpl8WizardPageItemsDone : public Tmpl8WizardPageAdded {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageItemsDone(Tmpl8Wizard *wizard, QWidget *parent = nullptr);
};

class Tmpl8WizardPageFinish : public QWizardPage {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageFinish(Tmpl8Wizard *wizard, QWidget *parent = nullptr);

    static QList<QRect> placeUnplacedBoxes(const QList<QRect> &rects, bool containerBand);

private slots:
    void on_btnBoxes_clicked();
    void on_btnContColor_clicked();
    void on_btnContFont_clicked();
    void on_btnItemColor_clicked();
    void on_btnItemFont_clicked();

private:
    Tmpl8Wizard *wizard;
    QPushButton *btnContColor = nullptr;
    QPushButton *btnItemColor = nullptr;
};

class Tmpl8WizardPageOptional : public WizardPageOptional {
    Q_OBJECT
public:
    explicit Tmpl8WizardPageOptional(const QDir &exerciseDir, QWidget *parent = nullptr);

    int transparency() const;
    int containerMode() const;
    bool showDropArea() const;
    bool clickMode() const;

private:
    QSpinBox *bgTransparency = nullptr;
    QComboBox *mode = nullptr;
    QComboBox *dropArea = nullptr;
    QComboBox *selection = nullptr;
};

class Tmpl8Wizard : public ConfigWizardFrame {
    Q_OBJECT
public:
    Tmpl8Wizard(bool homeMode, const QString &relDir, const QString &playerPage, QWidget *parent = nullptr);

    QList<Tmpl8WizardContainer *> &containers() { return contsPage->containers(); }
    QList<Tmpl8WizardItem *> &items() { return itemsPage->items(); }
    void newContainer();
    void newItem();
    // The background the optional page names (bg1.png until changed).
    QString background() const;
    // Gives every container and item without a place its place.
    void placeAll();

    QString buildConfig();
    bool buildConfigXml(QString &text) override;
    bool writeConfig() { return writeConfigFile(); }

protected:
    QDialog *createConfigurator() override;

private slots:
    void nextClicked();
    void backClicked();

private:
    WizardPageName *namePage = nullptr;
    Tmpl8WizardPageConts *contsPage = nullptr;
    Tmpl8WizardPageItems *itemsPage = nullptr;
    Tmpl8WizardPageOptional *optionalPage = nullptr;
};

} // namespace zt
