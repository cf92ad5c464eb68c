#pragma once
// The two small dialogs of the scene editor: the rotation settings of a
// picture ("Nastavení rotace") and the properties of a path ("Vlastnosti cesty").

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QPointF>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zt {

class Tmpl10ImgOpts : public QDialog {
    Q_OBJECT
public:
    Tmpl10ImgOpts(double centreX, double centreY, double clickX, double clickY, QWidget *parent = nullptr);

    bool isRotationOn() const;
    QPointF centre() const;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butSet_clicked();
    void on_checkBox_stateChanged(int state);
    void on_rot_dx_textChanged(const QString &text);
    void on_rot_dy_textChanged(const QString &text);
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    void updateOk();

    HelpPageFilter m_help;
    QCheckBox *checkBox;
    QLineEdit *rot_dx;
    QLineEdit *rot_dy;
    QPushButton *butSet;
    QPushButton *butOK;
    QPointF m_clicked;
    bool m_xValid = true;
    bool m_yValid = true;
};

class Tmpl10PathOpts : public QDialog {
    Q_OBJECT
public:
    // role: 0 the point starts the path, 1 it ends it, -1 no choice.
    Tmpl10PathOpts(int speed, int role, QWidget *parent = nullptr);

    int speed() const { return m_speed; }
    int role() const { return m_role; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    HelpPageFilter m_help;
    QComboBox *comboBoxSpeed;
    QRadioButton *rbStart;
    QRadioButton *rbEnd;
    int m_speed = 1;
    int m_role = -1;
};

} // namespace zt
