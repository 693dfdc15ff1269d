/*
 * Checks the exact text, icon, buttons and title of the error dialog, and that showing it ends the
 * wait cursor. Each test queues its answers in Respuestas before calling MostrarError, then reads
 * the dialogs shown back from the same place. The error comes either as an ErrorJurn argument or,
 * when none is passed, from the exception being handled.
 */
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/ui/Dialogos.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <stdexcept>

#include <gtest/gtest.h>

using dlg::Respuestas;

TEST(MostrarErrorTest, TheCommonMessageReadsExactly)
{
    DialogosPrueba dialogos;
    struct Caso
    {
        int numero;
        const char* descripcion;
        const char* lugar;
        // A full stop is added unless the description already ends in one, then a non-empty place
        // follows untrimmed after " en ": "Clave duplicada" and "Mostrar documento" give "Clave
        // duplicada. en Mostrar documento".
        const char* texto;
    } casos[] = {
        {3021, "No hay ningún registro activo", "",
         "Se ha producido el error nº 3021.\nNo hay ningún registro activo."},
        {3022, "Clave duplicada", "Mostrar documento",
         "Se ha producido el error nº 3022.\nClave duplicada. en Mostrar documento"},
        {-2147217900, "Error de sintaxis", " Cargar formulario ",
         "Se ha producido el error nº -2147217900.\nError de sintaxis. en  Cargar formulario "},
        {0, "", "", "Se ha producido el error nº 0.\n."},
        // a description that is a whole sentence keeps its one full stop
        {8002, "No existe el dispositivo /dev/lp0.", "",
         "Se ha producido el error nº 8002.\nNo existe el dispositivo /dev/lp0."},
        {9101, "No se puede guardar la configuración.", "Guardar",
         "Se ha producido el error nº 9101.\nNo se puede guardar la configuración. en Guardar"},
    };
    for (const auto& c : casos) {
        dlg::PonerCursorEspera();
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        MostrarError(ErrorJurn(c.numero, c.descripcion), c.lugar);
        EXPECT_FALSE(dlg::CursorEsperaActivo()) << c.texto;
        ASSERT_FALSE(Respuestas::mostrados().isEmpty());
        // One DialogosPrueba serves the whole loop, so the last dialog shown is the one of this
        // case.
        const dlg::Mostrado& m = Respuestas::mostrados().last();
        EXPECT_EQ(m.texto, QString(c.texto));
        EXPECT_EQ(m.icono, dlg::Icono::Informacion);
        EXPECT_EQ(m.botones, dlg::Botones::Aceptar);
        EXPECT_EQ(m.titulo, settings::TituloAplicacion());
        EXPECT_EQ(TextoError(c.numero, c.descripcion, c.lugar), QString(c.texto));
    }
}

TEST(MostrarErrorTest, InsideACatchBlockItReportsTheErrorBeingHandled)
{
    DialogosPrueba dialogos;
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    try {
        throw ErrorJurn(3200, "El registro no se puede eliminar o modificar");
    } catch (...) {
        MostrarError();
    }
    try {
        throw std::runtime_error("fallo");
    } catch (...) {
        // A standard exception has no error number, so it is reported as number 0 with its what()
        // text as the description.
        MostrarError("Cargar");
    }
    EXPECT_EQ(Respuestas::textos(), (QStringList{"Se ha producido el error nº 3200.\nEl registro no se puede "
                                                 "eliminar o modificar.",
                                                 "Se ha producido el error nº 0.\nfallo. en Cargar"}));
}
