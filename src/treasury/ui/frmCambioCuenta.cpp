/*
 * Asks for the four parts of a receipt's bank account and stores them when accepted. The opener
 * sets the receipt number and fills the boxes before running the dialog, since nothing is loaded
 * here. Accepting checks the control digits where they apply, then stores, and closes only when
 * both have succeeded; otherwise the dialog stays open with what was typed.
 */
#include "treasury/ui/frmCambioCuenta.h"

#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/iban.h"
#include "platform/Error.h"
#include "records/ui/CuentaBancariaCajas.h"
#include "treasury/CambioCuenta.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a digits-only box with its label and appends both to the row. The maximum width follows
// the length: 4 digits give 4 * 11 + 14 = 58 pixels, 10 give 124.
QLineEdit* Caja(QWidget* padre, QHBoxLayout* fila, const char* nombre, const char* titulo, int largo,
                const char* inicial)
{
    auto* eti = new QLabel(QString::fromUtf8(titulo), padre);
    auto* caja = new QLineEdit(QString::fromLatin1(inicial), padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setMaxLength(largo);
    caja->setMaximumWidth(largo * 11 + 14);
    eti->setBuddy(caja);
    InstalarFiltroEntero(caja);
    fila->addWidget(eti);
    fila->addWidget(caja);
    return caja;
}

// Pads on the left only: "49" at width 4 becomes "0049" and an empty box "0000". Longer text is
// not cut, the box's maximum length sees to that.
QString Ceros(const QLineEdit* caja, int ancho)
{
    return caja->text().rightJustified(ancho, u'0');
}

} // namespace

frmCambioCuenta::frmCambioCuenta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCambioCuenta"));
    setWindowTitle(QStringLiteral("Cambio de número de cuenta"));
    auto* v = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("&Datos Bancarios"), this);
    marco->setObjectName(QStringLiteral("frmDatosBancarios"));
    auto* fila = new QHBoxLayout(marco);
    txtEntidadFila = Caja(marco, fila, "txtEntidadFila", "Entidad", 4, "0000");
    txtSucursalFila = Caja(marco, fila, "txtSucursalFila", "Sucursal", 4, "0000");
    txtDCFila = Caja(marco, fila, "txtDCFila", "DC", 2, "00");
    txtCuentaFila = Caja(marco, fila, "txtCuentaFila", "Cuenta", 10, "0000000000");
    // The first argument is the place of the IBAN box, which this dialog does not have.
    CuentaBancariaCajas::Agrupar(nullptr, txtEntidadFila, txtSucursalFila, txtDCFila, txtCuentaFila);
    v->addWidget(marco);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    v->addLayout(botones);
    connect(btnAceptar, &QPushButton::clicked, this, &frmCambioCuenta::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCambioCuenta::btnAceptar_Click()
{
    try {
        // Spain's control digits are checked or written for Spain's account only: a foreign one is stored as typed
        if (CuentaEspanola(banco::IbanRecibo(recibo_)) &&
            !ComprobarDC(txtDCFila, Ceros(txtEntidadFila, 4) + Ceros(txtSucursalFila, 4), Ceros(txtCuentaFila, 10)))
            return;
        // The boxes are read after the check because ComprobarDC() receives the DC box itself and
        // may have written the digits into it. The texts go as typed, without the zeros added for
        // the check.
        banco::GuardarCuentaRecibo(recibo_, txtEntidadFila->text(), txtSucursalFila->text(), txtDCFila->text(),
                                   txtCuentaFila->text());
    } catch (const ErrorJurn& e) {
        // A failure in reading the IBAN, in the check or in storing ends here, before accept(), so
        // the user can correct the boxes and try again.
        MostrarError(e);
        return;
    }
    accept();
}
