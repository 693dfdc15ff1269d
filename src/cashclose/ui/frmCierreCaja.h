#pragma once

#include "cashclose/MovimientosCaja.h"
#include "common/VentanaLista.h"

#include <QDate>

#include <map>
#include <optional>

class QLabel;
class QPushButton;

// The cash-close window ("Cierre de Caja"): the day's movements and totals (F5), the close into sales invoices
// ("Facturar Cierre y Salir"), the close reports and the list printed (F8, F9). It works on the date it was
// opened on. Every rule is in the cash-close rules (cashclose/); the window shows their results and runs them
// as busy work, so that nothing else of it runs meanwhile.
class frmCierreCaja : public VentanaLista
{
    Q_OBJECT
    Q_PROPERTY(int modelo MEMBER modelo)

public:
    explicit frmCierreCaja(QWidget* padre = nullptr);
    ~frmCierreCaja() override;

    // Written by an opener; nothing reads it.
    int modelo = 0;

    // The movements of the last fill, as the close carries them; nothing before a fill or after a failed one.
    const std::optional<cierre::Movimientos>& ultimaCarga() const { return carga_; }

    void CargarMovimientos();
    // False when the close was refused (a ticket changed since the fill) or failed (the file busy): nothing is
    // written and the window stays open with its fill.
    bool RealizarCierre();
    void ImprimirCierreCaja(bool soloTotales);
    void ImprimirDiarioCaja(bool soloTotales, bool completo);
    void ImprimirDiarioVentas();
    void GuardarListadoFichero();
    using VentanaLista::CambiarFuente;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Llenar() override { CargarMovimientos(); }

private:
    void construir();
    void btnCierre_Click(int indice);
    void ComprobarCierreExistente();
    void vaciarPanel();
    void ponerPanel(const cierre::PanelCaja& panel);
    cierre::PanelCaja panel() const;

    QDate dia_;
    QString aviso_;
    std::optional<cierre::Movimientos> carga_;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnCierre;
};
