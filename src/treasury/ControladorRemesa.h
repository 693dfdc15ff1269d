#pragma once

#include "common/iban.h"
#include "platform/os/Reloj.h"
#include "treasury/DatosRecibo.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace banco {
class DestinoFichero;
class LectorBanco;
struct MarcasRecibos;
} // namespace banco

// The remittance of customer receipts for the bank: the state and every operation of the window
// frmEmisionRecibos, which only holds the controls. It selects receipts of "Recibos de Clientes" by state and due
// date into its list, keeps the marks and their count and sum, the creditor data and their settings, corrects
// the account of a receipt through the account dialog, and writes the SEPA 19-14 file (cmdProcesar_Click) or the
// CSB 19 file (genera_csb19) of the marked receipts, which it then marks "Pagado" or "Remesa" by their numbers. A
// receipt changed since the list showed it (its amount, state, due date, account, customer or invoice) or deleted is
// never sent with its old figures nor marked over the change: the run writes nothing, names it and lists the receipts
// anew, each receipt still listed marked or not as the clerk had it. A file carries only accounts a bank takes: a
// creditor's account or a marked receipt's that is not one (as the file would write it: no valid IBAN in the SEPA
// file, no valid domestic account in the CSB 19 file) stops the run before anything is written, the receipts named;
// so does a file without what its bank needs from the company (the SEPA creditor identifier, the CSB 19 presenter's
// tax number), naming what is missing.
//
// The tests drive it over a view of plain texts; the dialogs go through platform/ui.
namespace remesa {

// The window's controls as the controller sees them, by their names: the text boxes and lists ("cmbFormato",
// "comEstado", "bdCampo", "txtIdentificadorAcreedor", "txtCodigoComercialAcreedor", "txtNombreAcreedor",
// "txtIban", "txtEntidad", "txtSucursal", "txtDC", "txtCuenta", "txtNumeroMarcados", "txtImporteMarcados"), the
// check boxes ("chkIdentificadorAcreedor", "chk_RellenarBic"), the date pickers ("txtFechaInicio",
// "txtFechaFin", "txtFechaVencimiento"), the receipt list "lstResultados", the progress bar "pbListados" and
// the summary grid "gridListados". What the controller writes raises no change event of the window: the
// controller applies the change rules itself.
class VistaRemesa
{
public:
    virtual ~VistaRemesa() = default;

    virtual QString texto(const QString& control) const = 0;
    virtual void ponerTexto(const QString& control, const QString& texto) = 0;
    virtual bool marcado(const QString& casilla) const = 0;
    virtual void ponerMarcado(const QString& casilla, bool marcado) = 0;
    virtual QDate fecha(const QString& control) const = 0;
    virtual void ponerFecha(const QString& control, const QDate& fecha) = 0;
    virtual void habilitar(const QString& control, bool habilitado) = 0;

    // The receipt list: its rows (row 0 is the heading) and which are selected.
    virtual void vaciarLista() = 0;
    virtual void anadirFila(const QString& texto) = 0;
    virtual int filas() const = 0;
    virtual bool seleccionada(int fila) const = 0;
    virtual void seleccionar(int fila, bool seleccionada) = 0;

    // The progress bar: shown with a value from 0 to 100, or hidden.
    virtual void progreso(bool visible, int valor = 0) = 0;
    // The summary grid, replaced by these rows of cells.
    virtual void ponerRejilla(const QList<QStringList>& filas) = 0;

    // The account dialog frmCambioCuenta, modal, for receipt `recibo` with its four boxes.
    virtual void cambiarCuenta(int32_t recibo, const QString& entidad, const QString& sucursal, const QString& dc,
                               const QString& cuenta) = 0;
};

// The heading row of the list, with its blanks.
QString CabeceraLista();
// The row of a receipt: number (9, right), 2 blanks, state (9, left), the amount in the money format (12, right),
// 2 blanks, customer (8, right), 2 blanks, due date (11, right), 2 blanks, invoice (8, right), 6 blanks and the
// account (IBAN, entity, office, control digits, account) joined; a longer piece is written whole.
QString FilaRecibo(const banco::DatosRecibo& d);

class ControladorRemesa
{
public:
    explicit ControladorRemesa(VistaRemesa& vista);
    ~ControladorRemesa();
    ControladorRemesa(const ControladorRemesa&) = delete;
    ControladorRemesa& operator=(const ControladorRemesa&) = delete;

    // The window's state.
    std::vector<banco::DatosRecibo> ListaRecibos; // entry k − 1 belongs to list row k
    int32_t NumeroMarcados = 0;
    // The sum of the marked receipts in cents, each as the file carries it (banco::CentimosSepa).
    int64_t CentimosMarcados = 0;
    bool HayFilasSinMarcar = false;
    bool FormularioCargado = false;

    // The clock of the runs (one reading each) and where their files go; the tests fix both.
    std::function<QDateTime()> reloj = [] { return os::Ahora(); };
    banco::DestinoFichero* destino = nullptr;

    // Load: the settings into the controls, the state "Pendiente", today in the three dates, the creditor
    // identifier, the IBAN prefix when it is missing (as "Calcular IBAN"), the creditor name from the company.
    void Form_Load();
    // Closing: the settings saved from the controls.
    void Form_Unload();

    // The user's changes of the creditor controls.
    void chkIdentificadorAcreedor_Click();
    void txtCodigoComercialAcreedor_Change();
    void txtIdentificadorAcreedor_Change();
    void txtCuenta_LostFocus();
    void cmdCalculoIban_Click();
    // "...": the folder of the bank files.
    void cmdExaminar_Click();

    // Fills the list again from the state and the due-date range, marking every receipt that has bank data.
    void cmdMostrar_Click();
    // A choice in the state list: the list filled again, then the receipts of that state (every one with
    // "Todos") that have an account marked.
    void comEstado_Click();
    // The marks changed (a click on the list): the heading is never marked; count and sum again.
    void lstResultados_Click();
    // A double click on a receipt row: the account dialog, then the list filled again (mostrarTrasGuardar).
    void lstResultados_DblClick(int fila);
    // The list filled again once a change is stored (a run, an account), or a run refused: emptied first, so that no
    // row of the receipts as they stood before is left to be sent again; a busy file is tried once more and then left,
    // the list empty until "Mostrar" fills it. A receipt of `eleccion` (the marks of the clerk, by receipt number)
    // keeps its mark; the others are marked as "Mostrar" marks them.
    using Eleccion = QHash<QString, bool>;
    void mostrarTrasGuardar(const Eleccion& eleccion = {});

    // "&Procesar": the SEPA 19-14 file of the marked receipts.
    void cmdProcesar_Click();
    // The CSB 19 file of the marked receipts (no control calls it).
    void genera_csb19();
    // The summary grid of the marked receipts (no control calls it).
    void carga_relacion();

    // The receipts of the marked rows, in list order.
    std::vector<banco::DatosRecibo> Marcados() const;
    // Whether each listed receipt is marked, by its number.
    Eleccion eleccion() const;
    // The creditor identifier the window shows while it is not typed by hand: hyphenated, from the company's
    // tax number, the commercial code and the country of the IBAN prefix.
    QString IdentificadorCalculado() const;

private:
    void ponerCodigoComercial(const QString& texto);
    void ponerIdentificador(const QString& texto);
    void contar();
    void vaciar();
    // The receipts of the state and due-date range, in one reading. Raises ErrorJurn.
    std::vector<banco::DatosRecibo> leerRecibos() const;
    void mostrar(const std::vector<banco::DatosRecibo>& recibos, const Eleccion& eleccion = {});
    QString identificadorFichero() const;
    // Why a SEPA file cannot carry `identificador` (identificadorFichero) as its creditor's: none typed by hand, a
    // company without a tax number to compute it from, a commercial code or a tax number it cannot be computed from,
    // or one typed by hand that a bank refuses. The message names what is missing; nothing when a bank takes it.
    std::optional<QString> faltaIdentificador(const QString& identificador) const;
    // Reads the marked receipts for a run, in one read transaction: each one must still exist (else the run is
    // refused naming every one gone, and the list is shown again keeping the clerk's marks), and `tomar` takes it
    // with the reader or gives the message of why the run stops. Then its account, as the file would write it, must
    // be one a bank takes (`cuentaValida`): the run is refused naming every receipt taken whose account is not
    // (banco::RechazoCuentas, an IBAN when `iban`, and those whose Spanish control digits are wrong). The messages are
    // shown once the read is over. The numbers of the receipts taken, or nothing when the run stops.
    using Toma = std::function<std::optional<QString>(const banco::DatosRecibo&, banco::LectorBanco&)>;
    using CuentaValida = std::function<ValidezIBAN(const banco::DatosRecibo&)>;
    std::optional<QList<int32_t>> leerMarcados(const std::vector<banco::DatosRecibo>& marcados, const Toma& tomar,
                                               const CuentaValida& cuentaValida, bool iban);
    // Writes the file `nombre` of the bank-file folder with the marks of the receipts the list showed (each compared
    // with its stored row as the marks are made), then fills the list again unless nothing took effect and nothing
    // changed; after a refusal, with the clerk's marks.
    void grabar(const QString& nombre, const QStringList& registros, const banco::MarcasRecibos& marcas);

    VistaRemesa& vista_;
    QString nifEmpresa_;
};

} // namespace remesa
