#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash shown at start: the product's name and description and its version. It closes by itself after
// 5000 ms, or at once on a click or on a key that produces a character.
class frmInicio : public QDialog
{
    Q_OBJECT
public:
    explicit frmInicio(QWidget* parent = nullptr);

    // The time the splash stays up (tests shorten it); 0 or less puts back the 5000 ms.
    static void EstablecerIntervalo(int milisegundos);

    QTimer* Timer1 = nullptr;
    QLabel* Label8 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cerrar();
};
