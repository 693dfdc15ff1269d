/*
 * Builds the payment method window, whose boxes 3 to 26 hold up to twelve instalments: days in box
 * 2k + 1 and percentage in box 2k + 2. The count in box 1 rules the rest. Reading a record or
 * leaving that box opens and closes rows through habilitar_pagos, and a save runs ComprobarPagos
 * before anything is written. The enUso test of each instalment box then decides whether its text
 * or an empty one is stored.
 */
#include "records/ControladorFicha.h"
#include "records/Fichas.h"

#include "common/FormatoValores.h"

#include <algorithm>

namespace fichas {

namespace {

constexpr int kPagos = 12;

// Out-of-range counts are pulled to the nearest bound, so "15" gives 12 and "-1" gives 0.
int Pagos(const QString& texto)
{
    return std::clamp<int>(ValEntero(texto), 0, kPagos);
}

CampoFicha Caja(int indice, const QString& campo, const QString& titulo, int limite, Conversion conversion,
                Filtro filtro)
{
    // The qualified name is needed: this function hides the outer Caja from an unqualified call.
    CampoFicha c = fichas::Caja(indice, campo, titulo, limite);
    c.conversion = std::move(conversion);
    c.filtro = filtro;
    return c;
}

QStringList Porcentajes(const VistaFicha& v)
{
    QStringList p;
    for (int k = 1; k <= kPagos; ++k)
        p << v.texto(2 * k + 2);
    return p;
}

bool ComprobarPagos(ControladorFicha& c)
{
    VistaFicha& v = c.vista();
    const int n = ValEntero(v.texto(1));
    // The count is tested as typed, not through Pagos, which would turn 13 into 12 and let it
    // pass.
    if (n < 0 || n > kPagos) {
        c.mensaje(QStringLiteral("El número de pagos ha de estar entre 0 y 12."), dlg::Icono::Informacion);
        v.enfocar(1);
        return false;
    }
    if (!porcentajes_correctos(v.texto(1), Porcentajes(v))) {
        c.mensaje(QStringLiteral("Los porcentajes de los pagos han de sumar el 100%."), dlg::Icono::Critico);
        v.enfocar(1);
        return false;
    }
    return true;
}

} // namespace

void habilitar_pagos(VistaFicha& vista, int n)
{
    n = std::clamp(n, 0, kPagos);
    // With n = 3 the last open box is 8, the percentage of instalment 3; with n = 0 it is 2, so
    // every instalment box closes.
    const int ultimo = 2 * n + 2;
    for (int i = 3; i <= 2 * kPagos + 2; ++i) {
        const bool abierta = i <= ultimo;
        if (!abierta)
            vista.ponerTexto(i, QString());
        vista.habilitarCampo(i, abierta);
        vista.habilitarControl(QStringLiteral("etiCampo_%1").arg(i), abierta);
    }
    // These labels count from 0, so Label23_0 belongs to instalment 1.
    for (int j = 0; j < kPagos; ++j)
        vista.habilitarControl(QStringLiteral("Label23_%1").arg(j), j < n);
}

bool porcentajes_correctos(const QString& numeroPagos, const QStringList& porcentajes)
{
    if (ValSimple(numeroPagos) == 0.0f)
        return true;
    const int n = Pagos(numeroPagos);
    float total = 0.0f;
    for (int k = 0; k < n && k < porcentajes.size(); ++k)
        total = total + ValSimple(porcentajes[k]);
    // 50 + 25 + 25 passes; 33.33 three times stays at about 99.99 and is refused.
    return total == 100.0f;
}

DescriptorFicha DescriptorFormasPago()
{
    DescriptorFicha d = NuevoDescriptor(QStringLiteral("Formas de Pago"), QStringLiteral("forma de pago "), true, 2007);
    // the instalments are one schedule: their percentages add up to 100 and the number of payments says which count
    QStringList plazos{QStringLiteral("Numero Pagos")};
    d.campos << Caja(0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 2, ConvLargo(), Filtro::Entero)
             << Caja(1, QStringLiteral("Numero Pagos"), QStringLiteral("Num. Pagos:"), 2, ConvEntero(), Filtro::Entero)
             << Caja(2, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, ConvTexto(), Filtro::Ninguno);
    for (int k = 1; k <= kPagos; ++k) {
        // the instalments past the number of payments are stored as 0, whatever their boxes hold
        const auto enUso = [k](const VistaFicha& v) { return k <= Pagos(v.texto(1)); };
        CampoFicha dias = Caja(2 * k + 1, QStringLiteral("Dias Pago %1").arg(k), QStringLiteral("Dias Pago %1:").arg(k),
                               3, ConvEntero(), Filtro::Entero);
        dias.enUso = enUso;
        CampoFicha porcentaje =
            Caja(2 * k + 2, QStringLiteral("Porcentaje Pago %1").arg(k), QStringLiteral("Porcentaje Pago %1:").arg(k),
                 6, ConvSimple(), Filtro::DecimalNegativos);
        porcentaje.alSalir = AlSalir::Numero;
        porcentaje.enUso = enUso;
        d.campos << dias << porcentaje;
        plazos << dias.campo << porcentaje.campo;
    }
    // A change to one of these 25 fields makes the save of a stored record write them all.
    d.camposUnidos = {plazos};
    d.requeridos = {1, 2};
    d.posicionCampoBusqueda = 2;
    d.ultimo = 2 * kPagos + 2;
    d.comprobar = &ComprobarPagos;
    // The count is copied into the returned function, which therefore does not depend on the
    // record read still existing when it runs.
    d.alLeer = [](ControladorFicha&, const FichaLeida& l) {
        return [pagos = ValEntero(l.texto(1))](ControladorFicha& c) { habilitar_pagos(c.vista(), pagos); };
    };
    d.alSalirCampo = [](ControladorFicha& c, int indice) {
        // An empty count leaves the rows and their texts as they are.
        if (indice == 1 && !c.vista().texto(1).isEmpty())
            habilitar_pagos(c.vista(), ValEntero(c.vista().texto(1)));
    };
    return d;
}

} // namespace fichas
