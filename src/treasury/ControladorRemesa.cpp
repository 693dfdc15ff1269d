/*
 * Drives the window that sends customer receipts to the bank, working through the VistaRemesa
 * interface. Form_Load fills the creditor's data from the settings and Form_Unload saves them. The
 * receipts read for a state and a range of due dates are kept in ListaRecibos, one row below their
 * place in the view, whose row 0 is the heading. The marked ones go through leerMarcados, which
 * checks them against the database, and then through grabar, which writes the file and lists the
 * receipts again. The SEPA and the CSB 19 runs share these two steps and differ in their records
 * and checks.
 */
#include "treasury/ControladorRemesa.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "treasury/BIC.h"
#include "treasury/Csb19.h"
#include "treasury/FicheroBanco.h"
#include "treasury/Sepa1914.h"
#include "treasury/normaBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace remesa {

using banco::DatosRecibo;

namespace {

const QString kOpciones = QStringLiteral("Opciones");
const QString kEmpresa = QStringLiteral("Empresa");
const QString kCasilla = QStringLiteral("chkIdentificadorAcreedor");
const QString kIdentificador = QStringLiteral("txtIdentificadorAcreedor");
const QString kCodigo = QStringLiteral("txtCodigoComercialAcreedor");
const QString kTodos = QStringLiteral("Todos");

// The settings of the window: section, key and the control they are kept in.
struct Ajuste
{
    const char* seccion;
    const char* clave;
    const char* control;
};
// Form_Load and Form_Unload both walk this table, so a row added here is loaded and saved alike.
// The commercial code and the identifier are left out because their values depend on the check
// box.
const Ajuste kAjustes[] = {
    {"Empresa", "CarpetaBanco", "bdCampo"},
    {"Opciones", "ibanRemesaRecibos", "txtIban"},
    {"Opciones", "EntidadRemesaRecibos", "txtEntidad"},
    {"Opciones", "SucursalRemesaRecibos", "txtSucursal"},
    {"Opciones", "DCRemesaRecibos", "txtDC"},
    {"Opciones", "CuentaRemesaRecibos", "txtCuenta"},
};

QString Ceros(const QString& texto, int ancho)
{
    // Only pads: "49" at width 4 gives "0049", and a longer text comes back whole.
    return texto.rightJustified(ancho, u'0');
}

QString Derecha(const QString& texto, int ancho)
{
    // A text wider than its column is not cut, so it pushes the rest of its row to the right.
    return texto.rightJustified(ancho, u' ');
}

QString Izquierda(const QString& texto, int ancho)
{
    return texto.leftJustified(ancho, u' ');
}

// A message that stops a run before anything is written.
void Avisar(const QString& texto)
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
}

// The BIC of the bank `entidad` for a debtor without one of its own: many debtors share a bank, whose BIC is
// looked up once a run and kept in `bics`.
QString BicDeEntidad(QHash<QString, QString>& bics, const QString& entidad, bool rellenarConX)
{
    // The key is the bank alone, so `rellenarConX` must stay the same for as long as `bics` lives.
    // A bank without a row is remembered too, with its empty or filler answer.
    auto bic = bics.constFind(entidad);
    if (bic == bics.constEnd())
        bic = bics.insert(entidad, bic::ObtenerBIC(entidad, rellenarConX));
    return *bic;
}

// The progress bar for the time of a run or a filling.
class Progreso
{
public:
    // The bar shows from here until the object is destroyed, so an early return or an exception
    // hides it as well.
    Progreso(VistaRemesa& v, size_t total) : v_(v), total_(total) { v_.progreso(true, 0); }
    ~Progreso() { v_.progreso(false); }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;
    // Whole percentages: 50 of 200 gives 25. An empty total counts as 100, which avoids dividing
    // by zero.
    void paso(size_t hecho) { v_.progreso(true, total_ == 0 ? 100 : int(hecho * 100 / total_)); }

private:
    VistaRemesa& v_;
    size_t total_;
};

} // namespace

QString CabeceraLista()
{
    return QStringLiteral(
        "N. Recibo  Estado        Importe   Cliente  Vencimiento   Factura          Número de cuenta");
}

QString FilaRecibo(const DatosRecibo& d)
{
    // the amount to the cent, as the file carries it (a Single would show 1.234.567,89 as 1.234.568,00)
    const QString importe = Formato(db::Variant(ValDoble(d.Importe)), gTipoMoneda);
    // The widths and gaps put the account after 71 characters (9+2+9+12+2+8+2+11+2+8+6). A change
    // to one of them needs the same change in CabeceraLista.
    return Derecha(d.NumeroRecibo, 9) + QStringLiteral("  ") + Izquierda(d.Estado, 9) + Derecha(importe, 12) +
           QStringLiteral("  ") + Derecha(d.Cliente, 8) + QStringLiteral("  ") + Derecha(d.Vencimiento, 11) +
           QStringLiteral("  ") + Derecha(d.Factura, 8) + QString(6, u' ') + d.Iban + d.Entidad + d.Sucursal + d.DC +
           d.Cuenta;
}

ControladorRemesa::ControladorRemesa(VistaRemesa& vista) : vista_(vista) {}

ControladorRemesa::~ControladorRemesa() = default;

// ---- load and close

void ControladorRemesa::Form_Load()
{
    // While this is false comEstado_Click returns at once, so setting the state below cannot start
    // a query before the dates are filled in.
    FormularioCargado = false;
    QString nombreEmpresa;
    // A company that cannot be read is reported, but the window still loads, with an empty
    // creditor name.
    try {
        const banco::EmpresaBanco e = banco::LeerEmpresaBanco();
        nifEmpresa_ = e.nif;
        nombreEmpresa = e.nombre;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    vista_.habilitar(kIdentificador, false);
    vista_.habilitar(QStringLiteral("cmdProcesar"), false);
    // The box is set before any creditor field because the handlers called further down behave
    // differently when it is ticked.
    if (settings::GetSetting(kOpciones, kCasilla) == QLatin1String("1")) {
        vista_.ponerMarcado(kCasilla, true);
        chkIdentificadorAcreedor_Click();
    }
    for (const Ajuste& a : kAjustes) {
        QString valor = settings::GetSetting(QString::fromLatin1(a.seccion), QString::fromLatin1(a.clave));
        // Only the bank folder has a fallback, the folder of the executable; the account fields
        // stay empty when nothing was saved.
        if (valor.isEmpty() && QLatin1String(a.control) == QLatin1String("bdCampo"))
            valor = QCoreApplication::applicationDirPath();
        vista_.ponerTexto(QString::fromLatin1(a.control), valor);
    }
    // This comes after the table above because, with the box unticked, setting the code also
    // computes the identifier, which takes its country from txtIban.
    ponerCodigoComercial(
        settings::GetSetting(kOpciones, QStringLiteral("CodigoComercialAcreedor"), QStringLiteral("000")));
    vista_.ponerTexto(QStringLiteral("comEstado"), QStringLiteral("Pendiente"));
    FormularioCargado = true;
    const QDate hoy = os::Hoy();
    for (const char* f : {"txtFechaInicio", "txtFechaFin", "txtFechaVencimiento"})
        vista_.ponerFecha(QString::fromLatin1(f), hoy);
    const bool aMano = vista_.marcado(kCasilla);
    // A saved identifier goes in after the commercial code, because its change handler replaces
    // the code with the one inside the identifier.
    ponerIdentificador(aMano ? settings::GetSetting(kOpciones, QStringLiteral("IdentificadorAcreedor"))
                             : IdentificadorCalculado());
    // A saved account that lacks only its IBAN prefix makes the window ask for the country while
    // it loads. With a typed identifier the question is left out.
    if (!aMano && vista_.texto(QStringLiteral("txtIban")).isEmpty() &&
        !vista_.texto(QStringLiteral("txtSucursal")).isEmpty())
        cmdCalculoIban_Click();
    vista_.ponerTexto(QStringLiteral("txtNombreAcreedor"),
                      normaBanco::LimpiarTexto(nombreEmpresa.left(70), 0, QString(), QStringLiteral("ÑNñnÇCçc")));
}

void ControladorRemesa::Form_Unload()
{
    // The first setting that cannot be saved is reported and the remaining ones are skipped; the
    // error does not reach the caller.
    try {
        const bool aMano = vista_.marcado(kCasilla);
        settings::SaveSetting(kOpciones, kCasilla, aMano ? QStringLiteral("1") : QStringLiteral("0"));
        for (const Ajuste& a : kAjustes)
            settings::SaveSetting(QString::fromLatin1(a.seccion), QString::fromLatin1(a.clave),
                                  vista_.texto(QString::fromLatin1(a.control)));
        settings::SaveSetting(kOpciones, QStringLiteral("CodigoComercialAcreedor"), vista_.texto(kCodigo));
        // A calculated identifier is worked out again at each load, so it is not saved. The last
        // typed one stays in the settings and returns if the box is loaded ticked.
        if (aMano)
            settings::SaveSetting(kOpciones, QStringLiteral("IdentificadorAcreedor"), vista_.texto(kIdentificador));
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// ---- the creditor

QString ControladorRemesa::IdentificadorCalculado() const
{
    // The country is the first two characters of the IBAN piece: "ES91" gives "ES". A change to
    // that piece therefore calls for a new identifier.
    return normaBanco::IdentificadorAcreedor(nifEmpresa_, vista_.texto(kCodigo),
                                             vista_.texto(QStringLiteral("txtIban")).left(2), true);
}

void ControladorRemesa::ponerCodigoComercial(const QString& texto)
{
    // Sets the text and then runs the change handler itself, so that the identifier follows a code
    // put in by the program. Code in this class should come through here rather than write the
    // control directly.
    vista_.ponerTexto(kCodigo, texto);
    txtCodigoComercialAcreedor_Change();
}

void ControladorRemesa::ponerIdentificador(const QString& texto)
{
    vista_.ponerTexto(kIdentificador, texto);
    txtIdentificadorAcreedor_Change();
}

void ControladorRemesa::chkIdentificadorAcreedor_Click()
{
    // Ticking keeps the calculated identifier as a starting text and only opens it for editing.
    if (vista_.marcado(kCasilla)) {
        vista_.habilitar(kIdentificador, true);
        return;
    }
    vista_.habilitar(kCodigo, true);
    // Unticking drops what was typed: the code goes back to "000" and the identifier is computed
    // from it.
    ponerCodigoComercial(QStringLiteral("000"));
    vista_.habilitar(kIdentificador, false);
    ponerIdentificador(IdentificadorCalculado());
}

void ControladorRemesa::txtCodigoComercialAcreedor_Change()
{
    // The code drives the identifier only while the box is unticked, and the identifier drives the
    // code only while it is ticked. These opposite conditions keep the two handlers from calling
    // each other without end.
    if (!vista_.marcado(kCasilla))
        ponerIdentificador(IdentificadorCalculado());
}

void ControladorRemesa::txtIdentificadorAcreedor_Change()
{
    if (!vista_.marcado(kCasilla))
        return;
    // The code sits at positions 4 to 6, so at least seven characters are needed: a cleaned
    // "ES21001X" gives "001". A shorter text, still being typed, leaves the code alone.
    const QString limpio = normaBanco::LimpiarTexto(vista_.texto(kIdentificador), 3, QStringLiteral(" -/"), QString());
    // after the country and the two check digits comes the commercial code
    if (limpio.size() > 6)
        ponerCodigoComercial(limpio.mid(4, 3));
}

void ControladorRemesa::txtCuenta_LostFocus()
{
    // Spain's digits of Spain's account: a foreign creditor's pieces are kept as typed
    if (!CuentaEspanola(vista_.texto(QStringLiteral("txtIban"))))
        return;
    // The zeros are added only for the calculation, bank and branch together as eight digits and
    // the account as ten; the three controls keep what was typed.
    vista_.ponerTexto(QStringLiteral("txtDC"), DigitosControl(Ceros(vista_.texto(QStringLiteral("txtEntidad")), 4) +
                                                                  Ceros(vista_.texto(QStringLiteral("txtSucursal")), 4),
                                                              Ceros(vista_.texto(QStringLiteral("txtCuenta")), 10)));
}

void ControladorRemesa::cmdCalculoIban_Click()
{
    const QString pais = dlg::InputBox(QStringLiteral("Codigo Del pais España = ES"), QStringLiteral("Calculo IBAN"),
                                       QStringLiteral("ES"));
    QString motivo;
    const auto iban =
        PrefijoIBAN(vista_.texto(QStringLiteral("txtEntidad")), vista_.texto(QStringLiteral("txtSucursal")),
                    vista_.texto(QStringLiteral("txtDC")), vista_.texto(QStringLiteral("txtCuenta")), pais, &motivo);
    // Without a prefix the fields stay as they were; a message appears only if a reason was given.
    if (!iban) {
        if (!motivo.isEmpty())
            dlg::MsgBox(motivo, dlg::Icono::Informacion, dlg::Botones::Aceptar, QStringLiteral("Calculo IBAN"));
        return;
    }
    vista_.ponerTexto(QStringLiteral("txtIban"), *iban);
    // The new prefix may bring another country, which is part of a calculated identifier; a typed
    // one is left alone.
    if (!vista_.marcado(kCasilla))
        ponerIdentificador(IdentificadorCalculado());
}

void ControladorRemesa::cmdExaminar_Click()
{
    const QString elegido =
        dlg::BuscarCarpeta(QStringLiteral("Seleccione una carpeta:"), vista_.texto(QStringLiteral("bdCampo")));
    if (!elegido.isEmpty())
        vista_.ponerTexto(QStringLiteral("bdCampo"), elegido);
    // Done after a cancelled choice too, so that the folder visited in the dialog does not stay as
    // the current directory of the program.
    if (!gCarpetaPrograma.isEmpty())
        QDir::setCurrent(gCarpetaPrograma);
}

// ---- the list

std::vector<DatosRecibo> ControladorRemesa::leerRecibos() const
{
    AsegurarBDEmpresa();
    const QString estado = vista_.texto(QStringLiteral("comEstado"));
    QString sql = banco::SelectConHuella() + QStringLiteral("WHERE ");
    std::vector<db::Variant> valores;
    if (estado != kTodos) {
        sql += QStringLiteral("[Estado] = ? AND");
        valores.emplace_back(estado);
    }
    sql += QStringLiteral(" [Vencimiento] BETWEEN ? AND ?");
    valores.emplace_back(vista_.fecha(QStringLiteral("txtFechaInicio")));
    valores.emplace_back(vista_.fecha(QStringLiteral("txtFechaFin")));
    std::vector<DatosRecibo> recibos;
    db::Recordset rs = gBD->openRecordset(sql, db::TipoRecordset::Snapshot, valores);
    for (; !rs.eof(); rs.moveNext())
        recibos.push_back(banco::LeerDatosRecibo(rs));
    return recibos;
}

void ControladorRemesa::vaciar()
{
    // The view's rows, ListaRecibos and the totals are emptied together, because rows and receipts
    // are matched by position alone. The closing contar writes the zeros to the window.
    vista_.vaciarLista();
    ListaRecibos.clear();
    NumeroMarcados = 0;
    CentimosMarcados = 0;
    HayFilasSinMarcar = false;
    contar();
}

void ControladorRemesa::cmdMostrar_Click()
{
    // Emptied before reading, so that a failed query leaves no rows from the previous search under
    // the new conditions.
    vaciar();
    std::vector<DatosRecibo> recibos;
    try {
        recibos = leerRecibos();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    mostrar(recibos);
}

void ControladorRemesa::mostrarTrasGuardar(const Eleccion& eleccion)
{
    // no row of the receipts as they stood before stays to be sent again
    vaciar();
    std::vector<DatosRecibo> recibos;
    // When the reading does not succeed the list stays empty.
    if (LeerTrasGuardar([&] { recibos = leerRecibos(); }))
        mostrar(recibos, eleccion);
}

void ControladorRemesa::mostrar(const std::vector<DatosRecibo>& recibos, const Eleccion& eleccion)
{
    // Not even the heading is added, so an empty result leaves the view with no rows.
    if (recibos.empty())
        return;
    {
        // The bar ends with this block, before the warning below waits for the user.
        Progreso progreso(vista_, recibos.size());
        // The heading takes row 0, which puts receipt i in row i + 1; the other methods rely on
        // that shift.
        vista_.anadirFila(CabeceraLista());
        for (size_t i = 0; i < recibos.size(); ++i) {
            progreso.paso(i);
            const DatosRecibo& d = recibos[i];
            ListaRecibos.push_back(d);
            vista_.anadirFila(FilaRecibo(d));
            const bool conBanco = !(d.Iban.isEmpty() && d.Entidad.isEmpty() && d.Sucursal.isEmpty() && d.DC.isEmpty() &&
                                    d.Cuenta.isEmpty());
            // A choice carried over from before wins. Otherwise a receipt is marked when it has at
            // least one piece of an account, so one with only an IBAN piece starts marked.
            const bool marcado = eleccion.value(d.NumeroRecibo, conBanco);
            vista_.seleccionar(int(i) + 1, marcado);
            // Counts only rows left out for lack of bank details; one that the user had unmarked
            // but that has an account does not raise the warning.
            if (!conBanco && !marcado)
                HayFilasSinMarcar = true;
        }
    }
    contar();
    if (HayFilasSinMarcar)
        dlg::MsgBox(QStringLiteral("ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS "
                                   "DATOS BANCARIOS INCOMPLETOS."),
                    dlg::Icono::Informacion, dlg::Botones::Aceptar, QStringLiteral("Aviso"));
    vista_.habilitar(QStringLiteral("cmdProcesar"), true);
}

void ControladorRemesa::comEstado_Click()
{
    if (!FormularioCargado)
        return;
    // The listing sets its own marks first, and the loop below replaces them with a stricter rule:
    // a receipt with an IBAN piece but an empty Cuenta was marked there and is unmarked here.
    cmdMostrar_Click();
    const QString estado = vista_.texto(QStringLiteral("comEstado"));
    for (size_t k = 0; k < ListaRecibos.size(); ++k) {
        const DatosRecibo& d = ListaRecibos[k];
        vista_.seleccionar(int(k) + 1, (d.Estado == estado || estado == kTodos) && !d.Cuenta.isEmpty());
    }
    contar();
}

void ControladorRemesa::lstResultados_Click()
{
    contar();
}

void ControladorRemesa::contar()
{
    // The heading can be selected like any row, so it is unselected here; Marcados skips it in any
    // case.
    if (vista_.filas() > 0 && vista_.seleccionada(0))
        vista_.seleccionar(0, false);
    NumeroMarcados = 0;
    CentimosMarcados = 0;
    // each amount in cents as the file writes it, added as whole numbers: Singles added one by one drift by a cent
    for (const DatosRecibo& d : Marcados()) {
        ++NumeroMarcados;
        CentimosMarcados += banco::CentimosSepa(d.Importe);
    }
    vista_.ponerTexto(QStringLiteral("txtNumeroMarcados"), QString::number(NumeroMarcados));
    vista_.ponerTexto(QStringLiteral("txtImporteMarcados"), banco::TextoCentimos(CentimosMarcados));
}

ControladorRemesa::Eleccion ControladorRemesa::eleccion() const
{
    Eleccion e;
    // Keyed by receipt number and not by row, so the marks still fit after a new reading gives
    // other rows or another order. Unmarked receipts are kept too, as false.
    for (size_t k = 0; k < ListaRecibos.size(); ++k)
        e.insert(ListaRecibos[k].NumeroRecibo, vista_.seleccionada(int(k) + 1));
    return e;
}

std::vector<DatosRecibo> ControladorRemesa::Marcados() const
{
    std::vector<DatosRecibo> marcados;
    // Starts after the heading, and the size check guards the access should the view hold more
    // rows than there are receipts.
    for (int k = 1; k < vista_.filas(); ++k)
        if (vista_.seleccionada(k) && size_t(k) <= ListaRecibos.size())
            marcados.push_back(ListaRecibos[size_t(k) - 1]);
    return marcados;
}

void ControladorRemesa::lstResultados_DblClick(int fila)
{
    // A double click on the heading, or on a row without a receipt, does nothing.
    if (fila < 1 || size_t(fila) > ListaRecibos.size())
        return;
    const DatosRecibo& d = ListaRecibos[size_t(fila) - 1];
    auto o = [](const QString& t, const char* vacio) { return t.isEmpty() ? QString::fromLatin1(vacio) : t; };
    // Empty pieces are offered as zeros of the full length, such as "0000" for the bank.
    vista_.cambiarCuenta(ValLargo(d.NumeroRecibo), o(d.Entidad, "0000"), o(d.Sucursal, "0000"), o(d.DC, "00"),
                         o(d.Cuenta, "0000000000"));
    // `d` points into ListaRecibos, which this call empties, so it must not be used afterwards.
    // The list is read again whatever the user did in the account window, and the marks return to
    // their defaults.
    mostrarTrasGuardar();
}

void ControladorRemesa::carga_relacion()
{
    // One row for the heading, one for each marked receipt and one for the total: three receipts
    // make five rows. NumeroMarcados must be up to date, as contar leaves it.
    QList<QStringList> filas(NumeroMarcados + 2, QStringList(7));
    filas[0] = QStringList{QStringLiteral("N. recibo"),       QStringLiteral("Estado"),      QStringLiteral("Importe"),
                           QStringLiteral("Cliente"),         QStringLiteral("Vencimiento"), QStringLiteral("Factura"),
                           QStringLiteral("Número de cuenta")};
    if (vista_.filas() >= 2) {
        int fila = 1;
        // The limit keeps the last row free for the total, should there be more marked receipts
        // than were counted.
        for (const DatosRecibo& d : Marcados())
            if (fila <= NumeroMarcados)
                filas[fila++] = QStringList{d.NumeroRecibo,
                                            d.Estado,
                                            d.Importe,
                                            d.Cliente,
                                            d.Vencimiento,
                                            d.Factura,
                                            d.Entidad + d.Sucursal + d.DC + d.Cuenta};
        filas.back() = QStringList{QStringLiteral("Total Recibos: ") + QString::number(NumeroMarcados),
                                   QString(),
                                   QStringLiteral("Total Importe: ") + banco::TextoCentimos(CentimosMarcados),
                                   QString(),
                                   QString(),
                                   QString(),
                                   QString()};
    }
    vista_.ponerRejilla(filas);
}

// ---- the bank files

std::optional<QList<int32_t>> ControladorRemesa::leerMarcados(const std::vector<DatosRecibo>& marcados,
                                                              const Toma& tomar, const CuentaValida& cuentaValida,
                                                              bool iban)
{
    // The result holds the receipt numbers in the order of `marcados`, or nothing once a message
    // has told the user why the run stops. Receipts that no longer exist are reported first, then
    // the reason given by `tomar`, then the invalid accounts.
    QList<int32_t> numeros;
    numeros.reserve(qsizetype(marcados.size()));
    QList<int32_t> borrados;
    QList<int32_t> noValidas;
    QList<int32_t> digitosControl;
    std::optional<QString> motivo;
    {
        // The bar and the transaction live only inside this block. Reasons are collected in the
        // lists above and shown after it.
        Progreso progreso(vista_, marcados.size());
        // the rows are read in one go, as they stand when the run starts
        db::Transaccion lectura(*gBD);
        QList<int32_t> recibos;
        QList<int32_t> clientes;
        for (const DatosRecibo& d : marcados) {
            recibos << banco::EnteroDeTexto(d.NumeroRecibo);
            clientes << banco::EnteroDeTexto(d.Cliente);
        }
        banco::LectorBanco lector;
        // Receipts and customers are fetched together here; the loops below only look them up by
        // number.
        lector.leer(recibos, clientes);
        for (int32_t numero : recibos)
            if (!lector.existeRecibo(numero))
                borrados << numero;
        // One deleted receipt is enough to skip this loop entirely, so `tomar` then collects
        // nothing.
        for (size_t i = 0; i < marcados.size() && borrados.isEmpty(); ++i) {
            progreso.paso(i);
            // `tomar` both checks a receipt and adds it to the caller's records, and its first
            // reason ends the loop. An invalid account does not, so the records may hold receipts
            // of a run that is then refused.
            motivo = tomar(marcados[i], lector);
            if (motivo)
                break;
            // every such receipt is named at once, so that the clerk corrects them all before the next run
            const ValidezIBAN validez = cuentaValida(marcados[i]);
            if (validez != ValidezIBAN::Valido)
                noValidas << recibos[qsizetype(i)];
            // A receipt with wrong account check digits is in both lists, since the second one
            // only adds detail to the message.
            if (validez == ValidezIBAN::DigitosControlCuenta)
                digitosControl << recibos[qsizetype(i)];
            numeros << recibos[qsizetype(i)];
        }
        // nothing was written: the commit only ends the read (a rollback would do the same, since the read changed
        // no schema and the connection keeps its statements and table definitions either way)
        lectura.commit();
    }
    // said once the read is over: a message left open must not keep the other copies of the program from writing
    if (!borrados.isEmpty()) {
        // The marks are copied first because mostrarTrasGuardar empties the list they are read
        // from. The receipts that still exist come back as they were marked.
        const Eleccion elegidos = eleccion();
        Avisar(banco::RechazoCambiados(borrados));
        mostrarTrasGuardar(elegidos);
        return std::nullopt;
    }
    if (motivo) {
        Avisar(*motivo);
        return std::nullopt;
    }
    if (!noValidas.isEmpty()) {
        Avisar(banco::RechazoCuentas(noValidas, iban, digitosControl));
        return std::nullopt;
    }
    return numeros;
}

void ControladorRemesa::grabar(const QString& nombre, const QStringList& registros, const banco::MarcasRecibos& marcas)
{
    // Taken before the writing, while the rows still show what the user marked.
    const Eleccion elegidos = eleccion();
    // A refusal lists the receipts again with the same marks, and a finished file with the default
    // ones. With neither, the list stays as it is.
    const banco::Grabacion g = banco::GrabarFicheroBanco(
        banco::RutaFichero(vista_.texto(QStringLiteral("bdCampo")), nombre), registros, marcas, destino);
    // after a refusal the list shows the receipts as they now stand, each still listed marked as the clerk left it,
    // which the clerk then sends or not
    if (g.rechazada)
        mostrarTrasGuardar(elegidos);
    else if (g.hecha)
        mostrarTrasGuardar();
}

QString ControladorRemesa::identificadorFichero() const
{
    // A typed identifier is used as written apart from the cleaning, and it is not computed from
    // the tax number; faltaIdentificador checks it afterwards.
    if (vista_.marcado(kCasilla))
        return normaBanco::LimpiarTexto(vista_.texto(kIdentificador), 3, QStringLiteral(" -/"), QString());
    return normaBanco::IdentificadorAcreedor(nifEmpresa_, vista_.texto(kCodigo),
                                             vista_.texto(QStringLiteral("txtIban")).left(2), false);
}

std::optional<QString> ControladorRemesa::faltaIdentificador(const QString& identificador) const
{
    const QString nada = QStringLiteral(" No se ha generado el fichero ni se ha marcado ningún recibo.");
    const QString aMano = QStringLiteral("«Identificador Personalizado», en Configuración");
    // Returns nothing when the identifier can be used, or else the full message. A typed
    // identifier and a calculated one fail for different causes, so each has its own checks and
    // advice.
    if (vista_.marcado(kCasilla)) {
        if (identificador.isEmpty())
            return QStringLiteral("Falta el identificador del acreedor, que el banco necesita: «Identificador "
                                  "Personalizado» está marcado y no se ha escrito ninguno. Escríbalo en «Identificador "
                                  "del Acreedor» (Configuración) o desmarque la casilla para calcularlo del NIF de la "
                                  "empresa.") +
                   nada;
        if (!normaBanco::IdentificadorAcreedorValido(identificador))
            return QStringLiteral("El identificador del acreedor escrito, «%1», no es válido: lleva el país, dos "
                                  "dígitos de control, el código comercial de tres letras o cifras y el NIF, y sus "
                                  "dígitos de control son los de ese país y ese NIF. Corríjalo en «Identificador del "
                                  "Acreedor» (Configuración) o desmarque «Identificador Personalizado» para calcularlo "
                                  "del NIF de la empresa.")
                       .arg(vista_.texto(kIdentificador)) +
                   nada;
        return std::nullopt;
    }
    // a tax number of blanks or dashes alone cleans to nothing: the identifier computed from it names no one
    if (normaBanco::LimpiarTexto(nifEmpresa_, 0, normaBanco::kQuitarNIF, QString()).isEmpty())
        return QStringLiteral("Falta el identificador del acreedor, que el banco necesita: la empresa no tiene NIF del "
                              "que calcularlo. Escriba el NIF de la empresa en «Datos de Empresa» o el identificador a "
                              "mano (%1).")
                   .arg(aMano) +
               nada;
    // From here on the identifier is known to be invalid, and the rest only finds out which field
    // to name.
    if (normaBanco::IdentificadorAcreedorValido(identificador))
        return std::nullopt;
    // the commercial code stands between the check digits and the tax number: one of another length shifts the rest
    const QString codigo = vista_.texto(kCodigo);
    QString letrasYCifras;
    normaBanco::AnadirPiezaCuenta(letrasYCifras, codigo);
    // Both the text as typed and what AnadirPiezaCuenta takes from it must be three characters
    // long, so a code of three characters that loses one there is refused too.
    if (codigo.size() != 3 || letrasYCifras.size() != 3)
        return QStringLiteral("No se puede calcular el identificador del acreedor, que el banco necesita, con el "
                              "código comercial «%1»: lleva tres letras o cifras. Corríjalo en «Codigo Comercial "
                              "Acreedor» (Configuración).")
                   .arg(codigo) +
               nada;
    // With an empty tax number and a wrong code ruled out above, the message names the tax number
    // as the cause.
    return QStringLiteral("No se puede calcular el identificador del acreedor, que el banco necesita, del NIF de la "
                          "empresa «%1»: un NIF lleva solo letras sin acento y cifras, no más de 28. Corríjalo en "
                          "«Datos de Empresa» o escriba el identificador a mano (%2).")
               .arg(nifEmpresa_, aMano) +
           nada;
}

void ControladorRemesa::cmdProcesar_Click()
{
    // Read once, so that the whole file carries the same moment even if the user takes long over
    // the questions.
    const QDateTime ahora = reloj();
    const QString guardado = settings::GetSetting(kOpciones, QStringLiteral("NombreRemesa"));
    const QString propuesto = guardado.isEmpty() ? QStringLiteral("Remesa") : guardado;
    const QString nombre =
        dlg::InputBox(QStringLiteral("Nombre de la Remesa"), QStringLiteral("Nombre Remesa"), propuesto);
    // Cancelling and leaving the name empty both end the run here.
    if (nombre.isEmpty())
        return;
    if (const auto motivo = banco::ComprobarNombreFichero(nombre)) {
        Avisar(*motivo);
        return;
    }
    try {
        // each save writes the settings file to disk
        if (nombre != guardado)
            settings::SaveSetting(kOpciones, QStringLiteral("NombreRemesa"), nombre);
        banco::AcreedorSepa a;
        // Read again for each run, since the company's data may have changed while the window was
        // open.
        const banco::EmpresaBanco e = banco::LeerEmpresaBanco();
        a.version = banco::VersionSepa(vista_.texto(QStringLiteral("cmbFormato")));
        if (a.version.isEmpty()) {
            dlg::MsgBox(QStringLiteral("Seleccione un formato"), dlg::Icono::Ninguno, dlg::Botones::Aceptar,
                        settings::TituloAplicacion());
            return;
        }
        // Must come before identificadorFichero, which computes the identifier from this member
        // and not from `e`.
        nifEmpresa_ = e.nif;
        a.identificador = identificadorFichero();
        a.nombre = vista_.texto(QStringLiteral("txtNombreAcreedor"));
        a.iban = vista_.texto(QStringLiteral("txtIban"));
        a.entidad = vista_.texto(QStringLiteral("txtEntidad"));
        a.sucursal = vista_.texto(QStringLiteral("txtSucursal"));
        a.dc = vista_.texto(QStringLiteral("txtDC"));
        a.cuenta = vista_.texto(QStringLiteral("txtCuenta"));
        a.codigoComercial = vista_.texto(kCodigo);
        a.nif = e.nif;
        a.domicilio = e.domicilio;
        a.codigoPostal = e.codigoPostal;
        a.poblacion = e.poblacion;
        a.provincia = e.provincia;
        a.fechaCobro = vista_.fecha(QStringLiteral("txtFechaVencimiento"));
        // The creditor's own account is checked before any receipt is read, so a wrong one stops
        // the run at once.
        if (const ValidezIBAN validez = ValidarIBAN(banco::CuentaAcreedorSepa(a)); validez != ValidezIBAN::Valido) {
            Avisar(QStringLiteral("La cuenta del acreedor (IBAN, entidad, sucursal, D.C. y cuenta) no es un IBAN "
                                  "válido: no se ha generado el fichero ni se ha marcado ningún recibo.") +
                   (validez == ValidezIBAN::DigitosControlCuenta
                        ? QStringLiteral(" Su D.C. no es el de su entidad, sucursal y cuenta.")
                        : QString()));
            return;
        }
        // the identifier takes its country from the creditor's IBAN, checked just above
        if (const auto motivo = faltaIdentificador(a.identificador)) {
            Avisar(*motivo);
            return;
        }

        // The same copy serves the checks and the writing, so the file is made from the receipts
        // as the list showed them.
        const std::vector<DatosRecibo> marcados = Marcados();
        const bool rellenarConX = vista_.marcado(QStringLiteral("chk_RellenarBic"));
        std::vector<banco::ReciboSepa> recibos;
        recibos.reserve(marcados.size());
        banco::TotalFichero total;
        QHash<QString, QString> bics;
        const auto numeros = leerMarcados(
            marcados,
            [&](const DatosRecibo& d, banco::LectorBanco& lector) -> std::optional<QString> {
                // An unknown customer stops the run, because the SEPA record needs the customer's
                // data.
                auto cliente = lector.cliente(banco::EnteroDeTexto(d.Cliente));
                if (!cliente)
                    return QStringLiteral("El cliente %1 del recibo nº %2 no existe.\nNo se ha generado el fichero.")
                        .arg(d.Cliente, d.NumeroRecibo);
                // a SEPA debit goes to an IBAN: a blank country and a bare account would be refused by the bank
                if (d.Iban.trimmed().isEmpty())
                    return QStringLiteral("El recibo nº %1 del cliente %2 (%3) no tiene IBAN, que el fichero SEPA "
                                          "necesita.\nNo se ha generado el fichero.")
                        .arg(d.NumeroRecibo, d.Cliente, cliente->razonSocial);
                // Adds the amount to the running total of the file and stops the run if the total
                // gives a reason against it.
                if (auto motivo = total.sumar(d.NumeroRecibo, banco::CentimosSepa(d.Importe)))
                    return motivo;
                // The customer's own BIC comes first; only an empty one is looked up by the first
                // four characters of the receipt's bank.
                if (cliente->bic.isEmpty())
                    cliente->bic = BicDeEntidad(bics, d.Entidad.left(4), rellenarConX);
                // The customer is moved into the list, so `cliente` must not be read after this
                // line.
                recibos.push_back({d, std::move(*cliente)});
                return std::nullopt;
            },
            [](const DatosRecibo& d) { return ValidarIBAN(banco::CuentaDeudorSepa(d)); }, true);
        // leerMarcados has already shown the reason, so no message is added here.
        if (!numeros)
            return;
        const QString nota = QStringLiteral("Inlcuido en la remesa del día: ") +
                             a.fechaCobro.toString(QStringLiteral("dd-MM-yyyy")) +
                             QStringLiteral(" Con el nombre de fichero: '") + nombre + u'\'';
        // The records are built in full before grabar starts, so an error while building them
        // reaches the catch with no file begun.
        grabar(nombre, banco::RegistrosSepa(a, recibos, ahora), {*numeros, nota, marcados, true});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorRemesa::genera_csb19()
{
    // Follows the same course as the SEPA run, but with a fixed file name and the domestic account
    // alone, without an identifier, a format or a BIC.
    try {
        const banco::EmpresaBanco e = banco::LeerEmpresaBanco();
        banco::OrdenanteCsb19 o;
        // Currency type 1 makes the file in pesetas; the flag also goes into the check of each
        // receipt.
        o.pesetas = gTipoMoneda == 1;
        o.nif = e.nif;
        o.nombre = e.nombre;
        o.entidad = vista_.texto(QStringLiteral("txtEntidad"));
        o.sucursal = vista_.texto(QStringLiteral("txtSucursal"));
        o.dc = vista_.texto(QStringLiteral("txtDC"));
        o.cuenta = vista_.texto(QStringLiteral("txtCuenta"));
        o.hoy = reloj().date();
        o.cargo = vista_.fecha(QStringLiteral("txtFechaVencimiento"));
        // The tax number and the account of the sender are checked before the receipts, so that a
        // fault in them is reported once and not per receipt.
        if (const auto motivo = banco::FaltaPresentadorCsb19(o.nif, true)) {
            Avisar(*motivo);
            return;
        }
        if (!banco::CuentaValidaCsb19(o.entidad, o.sucursal, o.dc, o.cuenta)) {
            Avisar(QStringLiteral("La cuenta del ordenante (entidad, sucursal, D.C. y cuenta) no es una cuenta "
                                  "bancaria válida: no se ha generado el fichero ni se ha marcado ningún recibo."));
            return;
        }

        const std::vector<DatosRecibo> marcados = Marcados();
        std::vector<banco::ReciboCsb19> recibos;
        recibos.reserve(marcados.size());
        banco::TotalFichero total;
        const auto numeros = leerMarcados(
            marcados,
            [&](const DatosRecibo& d, banco::LectorBanco& lector) -> std::optional<QString> {
                banco::ReciboCsb19 r;
                r.numero = d.NumeroRecibo;
                r.entidad = d.Entidad;
                r.sucursal = d.Sucursal;
                r.dc = d.DC;
                r.cuenta = d.Cuenta;
                r.importe = ValSimple(d.Importe);
                r.cliente = banco::EnteroDeTexto(d.Cliente);
                r.factura = d.Factura.trimmed();
                // `total` is shared by all the receipts of the run, so it must be created outside
                // this function and not once per receipt.
                if (auto motivo = banco::ComprobarReciboCsb19(r, o.pesetas, total))
                    return motivo;
                // Unlike in the SEPA run, a customer that does not exist is no reason to stop; the
                // name simply stays empty.
                if (const auto cliente = lector.cliente(r.cliente))
                    r.razonSocial = cliente->razonSocial;
                recibos.push_back(r);
                return std::nullopt;
            },
            [](const DatosRecibo& d) {
                // The check answers only yes or no, so the list of wrong check digits stays empty
                // for this format.
                return banco::CuentaValidaCsb19(d.Entidad, d.Sucursal, d.DC, d.Cuenta) ? ValidezIBAN::Valido
                                                                                       : ValidezIBAN::NoValido;
            },
            false);
        if (!numeros)
            return;
        // the CSB 19 record carries the domestic account alone: a change of the IBAN leaves the debit as it was
        grabar(banco::kFicheroCsb19, banco::RegistrosCsb19(o, recibos), {*numeros, QString(), marcados, false});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

} // namespace remesa
