#pragma once

#include "common/CrearEmpresa.h"

#include <QString>

// Opening a company: its company row "Datos Empresa" into the shared state and the main window's caption.

// The company row's "Codigo" and "Nombre" as an opening read them, written as the company selector lists them.
struct EmpresaAbierta
{
    QString codigo;
    QString nombre;
};

// Opens the company file `fichero` (a name of the folder, "01.MDB", found in any letter case): reads its company
// row and the setting "DecimalesTotalDocumento" of "Opciones", then runs the schema upgrade on it
// (ActualizarEstructuraEmpresa, which reports its own failures and goes on), and only when all of it is done sets
// gRutaBD := fichero, the company values of the shared state (gTipoMoneda := 2, gCaja := 0, gDecimalesPesetas
// := 0, gDecimalesTotalDocumento := the setting, 2 when it is empty or not a number from 0 to 255), the caption
// (application title & ". Empresa: " & "Nombre") and gBD := the handle of the opening (the previous one is
// closed). Returns the code and name it read.
// On a failure raises ErrorJurn and changes nothing: the previous company stays open (or none), with its
// shared state and handle, and the same opening can be tried again. Causes: the file missing
// (ErrFicheroNoEncontrado), not a company database or without "Datos Empresa" (ErrNoEsBaseDatos), no company row
// (ErrNoRegistroActual), a Null where a number is needed (94), and the file busy in another copy past the wait
// (ErrBloqueado, with the layer's own words), whether at a reading or at a write of the upgrade.
EmpresaAbierta AbrirEmpresa(const QString& fichero);

// The main window's caption for a company chosen by its code and name, as the company selector and the restore of
// a backup write it: the application title & ". Empresa: " & code & " - " & name.
QString TituloEmpresa(const QString& codigo, const QString& nombre);

// Sets the company values of the shared state and the caption, as AbrirEmpresa does, from `fila`, the company row
// of gRutaBD just stored by the company window: it reads nothing, so that no busy file can leave the shared state
// holding what the row held before its save. A field missing from `fila` is taken as Null (94 where a number is
// needed, raised as ErrorJurn).
void AsignarDatosEmpresa(const FilaEmpresa& fila);

// Opens gRutaBD into gBD when gBD is not open (the windows call it on load); a handle already open is kept.
// Raises as AbrirEmpresa when the file cannot be opened, and ErrFicheroNoEncontrado with no company open.
void AsegurarBDEmpresa();
