#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
#include "records/TextosFicha.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// The configuration of one record window: everything by which the customers, suppliers, staff, payment methods
// (and later articles, families, tax types and the treasury windows) differ, read by the one controller
// (ControladorFicha.h) and the one Qt base window (ui/FichaBase.h). See ControladorFicha.h for how they meet.
namespace fichas {

class ControladorFicha;
class VistaFicha;
struct FichaLeida;

// How a field goes from the record to its box and back. `guardar` may raise ErrorJurn (a date that is not one):
// the save then reports the field and stores nothing.
struct Conversion
{
    std::function<QString(const db::Variant&)> mostrar;
    std::function<db::Variant(const QString&)> guardar;
};
// Formato without a code / the text as typed.
Conversion ConvTexto();
// The stored text as it is (Null shows empty) / the text as typed.
Conversion ConvTal();
// Formato without a code / ValLargo, ValEntero, ValSimple (empty or no number gives 0).
Conversion ConvLargo();
Conversion ConvEntero();
Conversion ConvSimple();
// A price shown as ConvSimple shows it / the price typed rounded once to the figures a Single keeps (ValTecleado).
Conversion ConvPrecio();
// An amount in the company's money format (Formato with gTipoMoneda, "1.234,50") / the amount typed rounded once to
// what that format shows of a Single (ValTecleado with gTipoMoneda), so that 969494,74 is kept as the 969.494,70 it
// shows, not 969.494,80, and 1000,0045 as 1.000,00, not the 1.000,01 its seven figures 1000,005 would show.
Conversion ConvMoneda();
// "dd-mm-yyyy", empty for the zero date / ValFecha (empty gives the zero date; no date is refused).
Conversion ConvFecha();
// FormatoCodigoPostal (five digits, empty for the 0 an empty box stores) / ValLargo.
Conversion ConvCodigoPostal();
// Formato / ValEntero, where 0 (also an empty box) is stored as `minimo`.
Conversion ConvEnteroMinimo(int16_t minimo);

// The keys a box takes (FiltroTeclas.h).
enum class Filtro
{
    Ninguno,
    Entero,          // digits and control keys
    DecimalNegativos // digits, control keys, "-", one ","; "." becomes ","
};

// What leaving a box does, beside the code field's own rule.
enum class AlSalir
{
    Nada,
    Provincia,      // with "ComprobarProvincia" = "Si": the province of the postal code into box `destino`
    NIF,            // with "ComprobarNIF" = "Si": the NIF completed with its control letter
    DigitosControl, // with "ComprobarDC" = "Si": the control digits of the account boxes into its "DC" box
    Numero,         // a text that is not empty becomes the value its conversion stores, shown as a stored value
    Descuento,      // Numero, and a percentage beyond 100 (calculos::DescuentoAdmitido) refused, the focus kept
    Importe,        // Numero, and an amount beyond what the program takes (calculos::TecleadoEnLimite of the value
                    // typed) refused with calculos::RechazoImporte, the focus kept; its box is wide enough for any
                    // figure of them
    Fecha,          // ValidarFecha
    Imagen          // the picture of the file named is shown, or removed for an empty text
};

// One box `bdCampo(indice)` and the field of the table it shows.
struct CampoFicha
{
    int indice = 0;
    QString campo;     // field of the table; empty for a box the window computes, neither read nor stored
    QString titulo;    // caption of its label `etiCampo(etiqueta)`
    int etiqueta = -1; // index of that label when it is not the box's own
    QString ayuda;     // tooltip
    int limite = 0;    // most characters; 0 for a box of several lines without limit
    Conversion conversion = ConvTexto();
    Filtro filtro = Filtro::Ninguno;
    AlSalir alSalir = AlSalir::Nada;
    int destino = -1;     // box written by Provincia
    int pestana = -1;     // page of the tab control, -1 above it (or in a window of one page)
    bool derecha = false; // right-aligned
    // Whether the box is in use: a box that is not is stored as its conversion of the empty text.
    std::function<bool(const VistaFicha&)> enUso;
};

// A box of text typed as it is (the conversion and the rules may be changed afterwards).
CampoFicha Caja(int indice, const QString& campo, const QString& titulo, int limite, int pestana = -1);
// A box of a whole number, a code of the table or of another one: digit keys only, stored as ValLargo.
CampoFicha CajaEntera(int indice, const QString& campo, const QString& titulo, int limite, int pestana = -1);

// A selector whose entries stand for codes stored in one field ("Exento" "E", ...).
struct SelectorFicha
{
    QString control; // object name, "comImpuestos"
    QString campo;
    QString titulo;
    QStringList entradas;
    QStringList codigos;
    int predeterminada = 0; // the entry of a cleared window and of a new record
    int pestana = -1;
};

// A check box that stands for a Yes/No field: shown checked for True, stored as True or False.
struct CasillaFicha
{
    QString control; // object name, "chkNoAvisar"
    QString campo;
    QString titulo;
    int pestana = -1;
};

// A code box whose record's name is shown beside it in `etiNombre(indice)`, looked up on leaving the box with
// the offer to create a missing code, searched with F4 and the button `btnBuscar(indice)`, with the search hint
// written while the box has the focus.
struct CodigoRelacionado
{
    int indice = 0;
    QString tabla;       // "Formas de Pago"
    QString campoNombre; // "Nombre"
    QString campo1;      // the search dialog's two columns
    QString campo2;
    QString pista;      // "  F4 Buscar Forma de Pago "
    QString ayudaBoton; // tooltip of the button
};

// The boxes of a bank account: "IBAN" (country and check digits), "Entidad", "Sucursal", "DC", "Cuenta".
struct CuentaFicha
{
    int iban = -1;
    int entidad = -1;
    int sucursal = -1;
    int dc = -1;
    int cuenta = -1;
};

struct DescriptorFicha
{
    QString titulo;     // window caption, the title of its message boxes
    QString lugarCarga; // the place the common error message names when the load fails
    // The place it names when a record cannot be shown (its row, the rows that belong to it, the window's own reading,
    // its picture), however it came to be shown; never for a busy file, whose message says only that.
    QString lugarMostrar;
    int contextoAyuda = 0;
    Textos textos;
    QString mensajeModificado;
    QList<int32_t> codigosNoBorrables; // in the key field Textos(9)

    // The record toolbar: the keys of its buttons in order, the empty text for a separator; an empty list is the
    // bar of the master windows (BarraEstandar). Besides the keys of that bar a window may have "imprimir" (a
    // button with a menu of the table's print formats, Ctrl+I) and "actualizar" (the table read again, Ctrl+Z);
    // any other key is a button of the window's own, which the window connects ("duplicar").
    QStringList barra;
    // Tooltips of single buttons by key, in place of those of the master windows.
    QHash<QString, QString> ayudas;
    // The function keys act as well: F2 add, F3 search, F7 delete, F8 exit, F9 save, F10 cancel, Page Up and
    // Page Down previous and next.
    bool teclasFuncion = false;
    // The search dialog lists every row at once (`Actualiza` True) instead of waiting for a text.
    bool buscarListando = false;
    // The load shows the first record rather than the last.
    bool cargarPrimero = false;

    QList<CampoFicha> campos; // in the order they are shown and stored
    QList<SelectorFicha> selectores;
    QList<CasillaFicha> casillas;
    // Whether a check box (by its object name) is in use: one that is not is stored as False, whatever its tick.
    // Every one is when this is not set.
    std::function<bool(const QString& casilla)> casillaEnUso;
    QList<CodigoRelacionado> relacionados;
    // Boxes besides the key and the related codes that hold a code a scanner reads or a clerk pastes (an article's
    // supplier reference, the bar code its labels carry): never cut, like the key.
    QList<int> otrosCodigos;
    // The box that stands for the name: required, focused on activation, cancelled by Esc while not adding,
    // second half of the delete question. Box 1 in every window.
    int campoNombre = 1;
    // Required on every save, in order, after the code (required only when adding).
    QList<int> requeridos{1};
    // Position of the field of the table that the search preselects (its first two fields are listed).
    int posicionCampoBusqueda = 1;

    // Pages of the tab control (empty for a window of one page); the first and last box of each page in the
    // focus order. The first box of page 1 carries the tag "PRIMERO1", of page 2 "PRIMERO2".
    QStringList pestanas;
    QList<int> primerCampo;
    QList<int> ultimoCampo;
    int ultimo = -1; // box tagged "ULTIMO": Enter there asks to save
    QList<int> pestanasSinAltaRapida;

    // Index of the box that names a picture file (-1: none), the object name of its picture box and its tooltip.
    int campoImagen = -1;
    QString controlImagen;
    QString ayudaImagen = QStringLiteral("Vista previa de la imagen del cliente");
    // What the two order buttons order by, in their tooltips and hints ("Orden por código (Ctrl+O)").
    QString ordenCodigo = QStringLiteral("código");
    QString ordenNombre = QStringLiteral("nombre");
    CuentaFicha cuenta;
    // Boxes opened by double click: "mailto:" + the text, or the text as an address.
    int campoCorreo = -1;
    int campoWeb = -1;

    // The code proposed for a new record, and again after "Este código ya existe.": SiguienteCodigo of the
    // table when not set. May raise ErrorJurn.
    std::function<QString()> siguienteCodigo;
    // A new record's values after the next code (boxes, selectors).
    std::function<void(VistaFicha&)> predeterminados;
    // A box's text changed, whoever wrote it (the user, or the controller showing or clearing a record), before
    // the change marks the record modified.
    std::function<void(ControladorFicha&, int indice)> alCambiarCampo;
    // The window's own checks of a save after the required boxes; false stops the save (it has said why).
    std::function<bool(ControladorFicha&)> comprobar;
    // The window's own reading of a record to show (the rate of an article's price with IVA, a format's elements):
    // run with the record set on the record once its boxes are read (`leida`, the texts they will show) and before
    // anything of it is written, so that a record is shown whole or not at all. It gives the step that shows what it
    // read, run once the boxes are filled; the step writes only, it reads nothing. A failure it raises is one of the
    // record's readings: one that meets a busy file shows nothing of the record; any other is reported once the record
    // is shown, without the step.
    std::function<std::function<void(ControladorFicha&)>(ControladorFicha&, const FichaLeida& leida)> alLeer;
    // Leaving a box, after its AlSalir rule.
    std::function<void(ControladorFicha&, int indice)> alSalirCampo;
    // The rows of other tables that belong to the record (a print format's elements), kept with it in one
    // transaction: written after the record's row is stored, and deleted before the row is. `clave` is the key
    // field's value. Each raises ErrorJurn, which rolls the whole save or delete back.
    std::function<void(ControladorFicha&, const db::Variant& clave)> guardarDependientes;
    std::function<void(ControladorFicha&, const db::Variant& clave)> eliminarDependientes;
    // The rows guardarDependientes writes over, as a record set on them in an order of their key: read with the record
    // and compared with the file by its save as its own row is, for the save replaces them with what the window shows
    // and would drop another copy's change of them as surely as one of the row. A record with such rows is written and
    // compared whole, its row and those rows, every field: what its rows hold goes with what its row says (a format's
    // elements with its kind). Raises ErrorJurn.
    std::function<db::Recordset(const db::Variant& clave)> abrirDependientes;
    // Fields whose figures the window works out from one another: a description and the short one its change writes;
    // a price and the price with IVA beside it at the rate of the tax type, which typed gives the price back; and
    // fields that say one thing together: a receipt's amount and its state, what was paid of what. A save over a
    // stored record writes the fields its clerk changed, and a change to a field of a group counts as a change of
    // each of them: written with it, and the save refused when another copy changed any of them since the record was
    // shown, for the figures the clerk saw would no longer hold. The controller adds the groups of its own rules: a
    // postal code with the province it writes, and the boxes of the bank account (CuentaFicha).
    QList<QStringList> camposUnidos;

    const CampoFicha* campo(int indice) const;
};

// The start of every window's descriptor: the caption and table `tabla`, the text table of its noun ("cliente ",
// ending with a blank) and gender, the question "El cliente actual ha sufrido modificaciones. ¿Desea guardar los
// cambios?" ("La ..." for a feminine noun) and code 0 undeletable.
DescriptorFicha NuevoDescriptor(const QString& tabla, const QString& sustantivo, bool femenino, int contextoAyuda);

// The toolbar of the master windows: save and cancel, add and delete, the four moves, search, the two orders,
// help and exit, with separators between the groups.
QStringList BarraEstandar();

} // namespace fichas
