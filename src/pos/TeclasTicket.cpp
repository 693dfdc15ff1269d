/*
 * Turns key presses at the till into ticket commands and moves between fields. teclaAbajo takes
 * key codes with their modifiers and answers true when the key is used up; teclaPulsada takes
 * characters and answers 0 for one used up, or the character itself to let it go on. Both steer by
 * shared state of the controller: habilitado_ gates the line commands, foco_ tells which control
 * the key is for, and creando_ and modificado_ tell whether there is work to finish or to lose.
 */
#include "pos/ControladorTicket.h"

#include "common/BusquedaRegistros.h"
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "printing/Cajon.h"

#include <utility>

// The till's keys, seen before the focused control: the commands' shortcuts, Enter and Esc between the fields, the
// arming of the finish.
namespace tpv {

using namespace documentos;

bool ControladorTicket::teclaAbajo(int tecla, Qt::KeyboardModifiers modificadores)
{
    // The keypad flag is masked out, so Ctrl with a keypad arrow still counts as ctrl. The
    // comparisons are exact: Ctrl+Shift+G sets ctrlMayus, not ctrl, and does not save.
    const auto m = modificadores & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = m == Qt::ControlModifier;
    const bool ctrlMayus = m == (Qt::ControlModifier | Qt::ShiftModifier);
    try {
        if (ctrl && tecla == Qt::Key_G) {
            // The ticket must already read kCerrado when the save runs; the old state is kept to
            // be put back when the save returns another result than Guardado.
            const QString estado = std::exchange(p_.nombres[5], kCerrado);
            if (guardar_ticket() != ResultadoGuardar::Guardado)
                p_.nombres[5] = estado;
            return true;
        }
        if (ctrl && tecla == Qt::Key_C) {
            cancelar_edicion();
            return true;
        }
        if ((ctrl && tecla == Qt::Key_D) || tecla == Qt::Key_F2) {
            nuevo_ticket();
            return true;
        }
        if (ctrl && tecla == Qt::Key_M) {
            eliminar_ticket();
            return true;
        }
        if ((ctrl || ctrlMayus) && (tecla == Qt::Key_Left || tecla == Qt::Key_Right)) {
            if (tecla == Qt::Key_Left)
                ctrl ? ir_anterior() : ir_primero();
            else
                ctrl ? ir_siguiente() : ir_ultimo();
            return true;
        }
        // Tested on the unmasked modifiers, since m has lost the keypad flag; the plus of the main
        // keyboard stays an ordinary character.
        const bool masTeclado = tecla == Qt::Key_Plus && (modificadores & Qt::KeypadModifier);
        if ((ctrl && tecla == Qt::Key_N) || masTeclado) {
            if (!habilitado_)
                return false;
            lineas_.nuevo_articulo(false);
            return true;
        }
        if (tecla == Qt::Key_F5) {
            if (habilitado_)
                lineas_.nuevo_articulo(false);
            if (ctrl)
                cambiar_cliente();
            // Without Ctrl, F5 on a ticket that is not enabled goes on unused.
            return habilitado_ || ctrl;
        }
        if ((ctrl && tecla == Qt::Key_E) || tecla == Qt::Key_F11) {
            if (!habilitado_)
                return false;
            lineas_.eliminar_articulo(0);
            return true;
        }
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F10) {
            if (!habilitado_)
                return false;
            tecla == Qt::Key_F3 ? lineas_.repetir_linea() : lineas_.abonar_linea();
            return true;
        }
        if (ctrl && tecla == Qt::Key_B) {
            buscar_ticket();
            return true;
        }
        if (ctrl && tecla == Qt::Key_I) {
            imprimirMostrado();
            return true;
        }
        if (ctrl && tecla == Qt::Key_S) {
            salir();
            return true;
        }
        if (tecla == Qt::Key_F4 && foco_ == 4) {
            vista_.buscarDependiente();
            return true;
        }
        if (tecla == Qt::Key_F8) {
            ctrl ? lineas_.abonar_ticket() : AbrirCajon();
            return true;
        }
        if (tecla == Qt::Key_F12) {
            // taken here: the grid's own F12 of the other documents does not apply at the till
            mostrarTotal();
            return true;
        }
    } catch (const ErrorJurn& e) {
        // The failed command still uses up its key, so that the focused control does not act on it
        // as well.
        MostrarError(e);
        return true;
    }
    return false;
}

int ControladorTicket::teclaPulsada(int caracter)
{
    if (caracter == 13) {
        if (foco_ == 22) {
            // A ticket neither on hold, new nor changed has nothing to finish: Enter stops here,
            // and the focus stays.
            if (p_.estado() != kAplazado && !creando_ && !modificado_)
                return 0;
            terminarArmado_ = true;
        }
        if (foco_ == kFocoNuevaLinea) {
            // Enter on the focused new-line button presses it
            lineas_.nuevo_articulo(false);
            return 0;
        }
        // The grid and its cell editor get their Enter as a character; elsewhere it steps to the
        // next field.
        if (foco_ != kFocoRejilla && foco_ != kFocoEditor) {
            vista_.procesarEventos();
            vista_.siguienteControl(true);
            return 0;
        }
        return caracter;
    }
    if (caracter == 27) {
        if (foco_ == 0) {
            // The question is put only when there is work to lose; a refusal leaves the ticket as
            // it is.
            if ((creando_ || modificado_) && !lineas_.confirmarAbandono())
                return 0;
            cancelar_edicion();
            return 0;
        }
        if (foco_ != kFocoEditor) {
            vista_.procesarEventos();
            vista_.siguienteControl(false);
            return 0;
        }
    }
    return caracter;
}

} // namespace tpv
