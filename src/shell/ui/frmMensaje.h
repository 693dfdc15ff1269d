#pragma once

#include <QDialog>

class QLabel;

// The wait box: "Espere un momento por favor ..." and the text of the work under way. One shared instance,
// shown without being modal.
class frmMensaje : public QDialog
{
    Q_OBJECT
public:
    explicit frmMensaje(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    // The shared instance; nullptr while it is not loaded.
    static frmMensaje* Instancia();
};

// Hourglass pointer, the text in the wait box and the box shown and painted at once, so that it is seen while
// the caller works without yielding.
void MostrarEspera(const QString& texto);
// Default pointer and the wait box closed.
void OcultarEspera();
