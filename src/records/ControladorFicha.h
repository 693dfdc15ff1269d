#pragma once

// The record-form controller: the state and every operation of a record window, the same for all of them.
//
// A window is configured, not written again: it gives a DescriptorFicha (table, texts, field map with both
// conversions, selectors, code boxes with a looked-up name, required boxes, its own checks and defaults, pages
// and tags) and implements VistaFicha; the Qt base window ui/FichaBase does that once for every window, so a
// new master window is a descriptor plus the layout of its boxes:
//
//     class frmFamilias : public FichaBase {
//     public:
//         frmFamilias() : FichaBase(fichas::DescriptorFamilias()) { /* place bdCampo(i) in layouts */ }
//     };
//
// The controller works on the open company (gBD) through its own table-type record set and asks the user
// through PreguntasFicha, so the tests drive it without a window (its moves, search, orders and printing are in
// NavegacionFicha.cpp, its save and deletion in GuardarFicha.cpp):
//
//     VistaDePrueba vista;                    // texts by index
//     fichas::PreguntasFicha preguntas;       // answered by the dialog queue
//     fichas::ControladorFicha c(fichas::DescriptorClientes(), vista, preguntas);
//     c.cargar(); c.activar(); c.nuevo_registro(); vista.ponerTexto(1, "García"); c.guardar_registro();
//
// States: empty (no records, everything disabled but "añadir", "ayuda", "salir"), browsing, editing
// (`Modificado`) and adding (`Añadiendo`). Rules that hold for every window:
// - a Yes to the save question whose save is refused or fails stops the command that asked, with the typed
//   values and both flags kept; a No drops the change and shows the stored record again at once, so that the
//   values of an abandoned new record are never written over the current row;
// - `AltaRapida` and `CodigoBusqueda` are acted on once; a quick creation closes the window once it is saved;
// - a code is always sought on the table's first index (the key), whatever order the window shows;
// - a value the database refuses is reported and nothing is stored; the window stays adding or editing;
// - a save writes over only the record the window showed, and of it only the fields its clerk changed, with those the
//   window works out from them (DescriptorFicha::camposUnidos): a field another copy (or another window) changed that
//   the clerk did not touch keeps its stored value (the stock a sale moved), and the window then shows the record as
//   stored, the clerk's changes in it. A record that another copy deleted or replaced (deleted, and another stored
//   under its code in another row; one stored in the very row the deletion freed is told by its fields alone) since
//   it was read, or one of whose clerk's fields another copy changed too, is refused inside the save's transaction
//   with a message that says so, nothing written, the edit still on screen; a record with rows that belong to it is
//   compared whole, its row and those rows. What the window's own save stored is what the next save compares with. A
//   cancel then shows the record as stored now: the one stored under its code, or, with none, the last. A deletion
//   takes only the record shown, as it was shown, every field: one changed or replaced deletes nothing, says so and
//   shows the record as stored now; one already gone deletes nothing either (another record stored in its row is left
//   alone) and shows the last;
// - the rows that belong to a record (DescriptorFicha::guardarDependientes) are stored and deleted with it in one
//   transaction: the first failure rolls it all back, and the window keeps what it shows;
// - a save, and every command that asks the save question, first commits the edit in progress: the window's own
//   (VistaFicha::confirmarEdicion: an open cell editor) and the leave step of the box the user is typing in, run as
//   if he had left it; a value refused stops the command;
// - a code written into a box shows whole; a box of whole numbers saves digits only; an optional code of
//   another table stored as 0 shows empty, and a next code that its key field cannot hold is not proposed; a new
//   record's code left empty (its proposal met a busy file) is proposed by the save;
// - a record stored or deleted is so whatever the readings that follow meet (a busy file is tried once more, then
//   left without a word): the window is no longer adding or editing, and seeks its record again before it next
//   relies on the record set's place; a busy reading before the write fails the save with the busy message;
// - a window that shows no record (the neighbour of a deleted one could not be read) is disabled as the empty one
//   is: no change marks it, so no save writes over a stored row; a move, a search or a new record takes it on;
// - a record is shown whole or not at all: every reading it needs (its fields, the names beside its codes, the
//   window's own reading) is made before anything of it is written into the boxes;
// - a cancel is done once the stored record is shown again, whole: one whose reading meets a busy file says so and
//   keeps the window adding or editing what it shows, to be cancelled again, and a No to the save question that
//   meets it stops the command; a move, a search or a deletion that meets a busy file says so and leaves the window
//   showing its record, whole.

#include "common/FilasLeidas.h"
#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "records/DescriptorFicha.h"
#include "records/VistaFicha.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fichas {

// Values of a record's fields by field name, as a save stores them.
using ValoresCampos = std::vector<std::pair<QString, db::Variant>>;

// A record as its window shows it, read whole before anything of it is written into the boxes: the texts of its boxes
// by index (a box without a field, which the window computes, empty), its selectors' entries, its check boxes, the
// names beside its codes, and the step that writes what the window's own reading of it read (DescriptorFicha::alLeer).
// A box whose field cannot be read shows empty and the others are still shown; `fallo` is the first such failure.
struct FichaLeida
{
    struct Nombre
    {
        int indice;
        bool vacio; // an optional code stored as none: the box and its name show empty
        QString nombre;
    };
    QString marca;
    std::vector<std::pair<int, QString>> textos;
    std::vector<std::pair<QString, int>> selecciones;
    std::vector<std::pair<QString, bool>> marcas;
    std::vector<Nombre> nombres;
    std::function<void(ControladorFicha&)> propio;
    std::optional<ErrorJurn> fallo;
    // every field of its row and of the rows that belong to it, as a save compares them with the file
    FilasLeidas filas;

    // The text box `indice` takes: empty for a box the record does not fill.
    QString texto(int indice) const;
};

class ControladorFicha
{
public:
    ControladorFicha(DescriptorFicha descriptor, VistaFicha& vista, PreguntasFicha& preguntas);
    ~ControladorFicha();
    ControladorFicha(const ControladorFicha&) = delete;
    ControladorFicha& operator=(const ControladorFicha&) = delete;

    const DescriptorFicha& descriptor() const { return d_; }
    // A window that serves several tables takes the configuration of its kind once the member naming the kind is
    // set, before it loads.
    void configurar(DescriptorFicha descriptor) { d_ = std::move(descriptor); }
    VistaFicha& vista() { return vista_; }
    PreguntasFicha& preguntas() { return preguntas_; }
    db::Recordset& rsTabla() { return rs_; }

    // Public members, set by the opener before the window is shown.
    QString AltaRapida;     // a code to create at once
    int CreandoAlta = 0;    // the box to give the focus back to on the next activation
    QString CodigoBusqueda; // the code of the record to show

    bool Modificado() const { return modificado_; }
    bool Anadiendo() const { return anadiendo_; }
    bool HayRegistros() const { return hayRegistros_; }
    bool CargaCorrecta() const { return cargaCorrecta_; }
    // The bookmark of the stored record shown (or shown before the record being added); empty while the window
    // shows none.
    QString Marcador() const { return marcador_; }
    // True while the record being added is a quick creation (the window closes once it is saved).
    bool EnAltaRapida() const { return enAltaRapida_; }

    // The window's load: opens the record set on the first index and shows the last record (or the empty
    // state). A failure is reported and the window closes on its first activation.
    void cargar();
    // Each activation: the focus back to `CreandoAlta`, or the quick creation, or the record of
    // `CodigoBusqueda`, then the focus on the name (or the tab control with no records).
    void activar();
    // The close box: asks as `salir` does; false keeps the window open.
    bool puedeCerrar();
    // The window is closing: the record set is closed.
    void cerrado();

    void limpia_pestaña_general();
    void limpia_todo();
    void habilitar_controles();
    void deshabilitar_controles();
    // The save question; true when the user chose Cancel, a save he asked for was refused, or the cancel of a No
    // could not show the stored record again (a busy file, said).
    bool preguntar_guardar();
    // The record set's current record shown, as every move shows it: read whole first, its looked-up names and the
    // window's own reading too, so that a reading that meets a busy file writes nothing of it (lecturaFallida: said,
    // the window keeps what it showed). Any other failure of a box is reported once the record is shown.
    void mostrar_registro();
    // Writes every field into the record being added (rsTabla().addNew()) and updates it, with the rows that belong
    // to it, in one transaction; false (reported, the update cancelled) when a value or the update is refused.
    bool asignar_campos();
    // True when the record was stored or there was nothing to store.
    bool guardar_registro();
    void cancelar_edicion();
    void nuevo_registro();
    void eliminar_registro();
    void ir_primero();
    void ir_anterior();
    void ir_siguiente();
    void ir_ultimo();
    void buscar();
    void orden_codigo();
    void orden_nombre();
    void salir();
    // The print button with the item of a print-format menu ("3 - Recibo"): nothing for the empty text or
    // without records; while adding, says the record must be saved first; otherwise asks to save and opens the
    // print dialog on the table, the format's code and the text of the code box.
    void imprimir_registro(const QString& formato);
    // The table read again: asks to save, opens the record set again on the first index and shows the first
    // record whose key is at or after the code box (the first record when none is). A failure is reported and
    // the window closes.
    void actualizar();
    // A row just added through rsTabla() (AddNew, fields, Update) becomes the current record and is shown; it is
    // the window's stored record whatever its showing meets (a busy file keeps the boxes as typed).
    void mostrarAnadido();

    // Writes box `indice` as the controller writes a record it shows: the change does not mark the record
    // modified.
    void escribirSinCambio(int indice, const QString& texto);
    // A box (`indice`), selector or check box (-1) was changed: the window's rule for the box runs, and a change
    // of the user (not one the controller writes itself) marks the record modified.
    void cambio(int indice = -1);
    // A box lost the focus: a box of whole numbers refuses any text that is not digits, a code of another table
    // is looked up, the code box jumps to an existing record, then the box's AlSalir rule and the window's own
    // rule. False when a rule refused the value (it has said why and put the focus back in the box).
    bool campo_perdio_foco(int indice);
    // The user changed the text of a box (typing, pasting, deleting): until its leave step has run, the box holds
    // an edit in progress.
    void texto_tecleado(int indice);
    // Whether the user has changed box `indice` since its leave step last ran (a rule may act only then: a box
    // the user passes through changes nothing).
    bool tecleado(int indice) const;
    // Commits the edit in progress: the window's own (VistaFicha::confirmarEdicion), then the leave step of the
    // focused box, when the user has changed it since that step last ran; the focus stays where it is. False when
    // a value was refused.
    bool terminar_edicion();
    // Enter on the box tagged "ULTIMO": asks to save when the record is new or changed; true when it saved.
    bool enter_en_ultimo();

    // Makes the record with key `codigo` current, seeking it on the first index and keeping the order shown;
    // false, with the current record unchanged (`volver`; else wherever the seek left it), when there is none. A seek
    // that meets a busy file raises it, the record set to be sought again before it is next relied on.
    bool buscarCodigo(const QString& codigo, bool volver = true);
    // The record with key `codigo` made current and shown (buscarCodigo, mostrar_registro); false, nothing said nor
    // changed, when there is none. A seek or a reading that meets a busy file is said (lecturaFallida) and the window
    // keeps what it showed: true, for it was not found missing.
    bool mostrarCodigo(const QString& codigo);
    // A required box left empty: its caption + ". Campo a rellenar obligatorio.", the focus there, true.
    bool campoVacio(int indice);
    // A message box titled with the window caption.
    dlg::Respuesta mensaje(const QString& texto, dlg::Icono icono, dlg::Botones botones = dlg::Botones::Aceptar);

private:
    void navegar(void (db::Recordset::*mover)(), bool (db::Recordset::*fuera)() const, void (db::Recordset::*volver)());
    // The current record read (raises ErrorJurn for no current record), the window's own reading with it
    // (DescriptorFicha::alLeer), and written into the boxes; the failure of the window's own step, for the caller to
    // report.
    FichaLeida leerFicha();
    std::optional<ErrorJurn> ponerFicha(const FichaLeida& l);
    // A failure to show a record, said naming the window's place for it (DescriptorFicha::lugarMostrar).
    void errorAlMostrar(const ErrorJurn& e);
    void mostrarGuardado(bool nuevo);
    void trasEliminar();
    // The current record read whole, then shown: a reading that meets a busy file raises before anything of it is
    // written (for LeerTrasGuardar to try again or leave once a write has committed, for a move or a cancel to say);
    // any other failure is reported once the record is shown.
    void mostrarEntero();
    // The stored record shown again for a cancel, read whole before anything of it is written: a reading that meets
    // a busy file is said and leaves the window adding or editing what it shows. True when the cancel is done.
    bool mostrarCancelado();
    // The record set put back on the record shown (marcador_) when a failed reading left it elsewhere; raises
    // ErrorJurn.
    void situarEnMarcador();
    void ordenar(int indice);
    void estadoVacio();
    // A move's, a search's or a deletion's reading that failed before anything of it was written: a busy file is said
    // and the window still shows its record, whole, wherever the record set is (sought again before it is next relied
    // on), or, showing none, still none, the record set's current record to be shown by the next step; any other
    // failure is said (no current record, the record gone, says nothing) and the window goes back to the last record.
    void lecturaFallida(const ErrorJurn& e);
    void recuperarPosicion();
    void mostrarImagen();
    void finAltaRapida();
    // Deletes the record shown with the rows that belong to it, in one transaction, once it is seen there to be as
    // the window read it; false when it failed (reported, the window as it was), or another copy had changed or
    // replaced it (said, and the record shown as stored now) or deleted it (the last record shown).
    bool eliminarMostrado(const db::Variant& clave);
    // Every field of the current record of `rs` and of the rows that belong to it (abrirDependientes). Raises
    // ErrorJurn.
    FilasLeidas leerFilas(const db::Recordset& rs) const;
    // The values of the boxes, selectors and check boxes as the record stores them, by field. A box whose conversion
    // refuses its text is handed to `rechazada`, which says whether to go on without it.
    ValoresCampos valoresCajas(const std::function<bool(const CampoFicha&, const ErrorJurn&)>& rechazada) const;
    // valoresCajas for a save: a box whose conversion refuses its text is reported, naming it, and takes the focus:
    // nothing.
    std::optional<ValoresCampos> valoresTecleados();
    // The fields the clerk changed since the record was shown: those of `valores` that differ from what the boxes
    // stored as shown (mostrados_), with every field of a group one of them belongs to (unidos).
    QStringList camposCambiados(const ValoresCampos& valores) const;
    // The window's groups of fields worked out from one another, with those of the controller's own rules.
    QList<QStringList> unidos() const;
    // Writes `valores` in one transaction into the record being added, or (`editar`) over the record shown while the
    // file holds it as read (cambioDesdeLectura), with the rows that belong to it; over a record not compared whole,
    // only the fields its clerk changed. Reads back what was stored, what the next save compares with. False when
    // refused or failed: said once the transaction is over.
    bool grabarValores(const ValoresCampos& valores, bool editar);
    // Writes `valores` (only the fields `campos`, when given) into the record being added, or (`editar`) over the
    // current one, with the rows that belong to it, and reads back what was stored. Raises ErrorJurn.
    FilasLeidas escribirValores(const ValoresCampos& valores, const QStringList* campos, bool editar);
    // The record shown as the file holds it now against what the window read of it (leidas_), inside the save's
    // transaction: gone or replaced, or else changed in any field of `campos` (every field of its row and of the rows
    // that belong to it, without). The record set is left on it when it is as read. Raises ErrorJurn.
    CambioAjeno cambioDesdeLectura(const QStringList* campos = nullptr);
    // The record shown as the refusals name it: "la ficha 2 de Clientes".
    QString nombreFicha() const;
    // The record a cancel shows when the one shown has gone (deleted, or replaced under its code): the one stored
    // under its code now, else the last. True when the cancel is done.
    bool mostrarSustituto();
    QString nombreIndice(int posicion) const;
    QString siguienteCodigo() const;
    bool soloCifras(int indice);
    bool codigoCabe();
    bool salirDeCampo(int indice, bool saliendo);
    void olvidarTecleado();

    DescriptorFicha d_;
    VistaFicha& vista_;
    PreguntasFicha& preguntas_;
    db::Recordset rs_;
    QString marcador_;
    // What the window read of the record shown, or what its own save stored: a save writes over only that.
    FilasLeidas leidas_;
    // What the boxes store as they show that record, before its clerk changes them: a save writes the fields that
    // differ.
    ValoresCampos mostrados_;
    bool modificado_ = false;
    bool anadiendo_ = false;
    bool hayRegistros_ = false;
    bool cargaCorrecta_ = false;
    bool enAltaRapida_ = false;
    bool cerrando_ = false;
    bool resituar_ = false; // the record set may not be on marcador_: sought again before it is relied on
    bool enVecino_ = false; // showing nothing, the record set stands on the deleted record's neighbour, unshown
    int rellenando_ = 0;    // > 0 while the controller itself writes the boxes
    QSet<int> tecleados_;   // boxes the user has changed since their leave step last ran
};

} // namespace fichas
