#pragma once

#include "platform/ui/Dialogos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The answers of the dialogs in the tests. In test mode no dialog window appears (but a message box whose queued
// answer is Contestacion::EnPantalla): each routine of Dialogos.h records what it would have shown and takes the next
// queued answer. A dialog with no answer queued, or with an
// answer it cannot take (a path for a message box, "Sí" for a box with Aceptar alone), is a test failure: it is
// recorded, reported through the reporter of the test mode, and the dialog is given its cancelling answer so the
// code under test goes on and nothing waits.
namespace dlg {

enum class TipoDialogo
{
    Mensaje,
    Entrada,
    AbrirFichero,
    GuardarFichero,
    Carpeta,
    Impresora,
    Fuente
};

// What a dialog showed.
struct Mostrado
{
    TipoDialogo tipo = TipoDialogo::Mensaje;
    QString texto;  // the message, the input box's question; empty for the choosers
    QString titulo; // as shown: the application title when the caller gave none
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Aceptar;
    Predeterminado predeterminado = Predeterminado::Primero;
    QString inicial; // the input box's default text, the chooser's initial file or folder, the printer, the
                     // font ("Courier New, 9")
    QString filtro;  // the file choosers' filter as the caller wrote it
};

class Respuestas
{
public:
    // A queued answer: a button, a text (an input box's answer, a chooser's path, or a button's Spanish text
    // for a message box: "Sí", "No", "Aceptar", "Cancelar"), a printer set-up or a font. Respuesta::Cancelar
    // cancels an input box or a chooser; Respuesta::Aceptar accepts the input box's default, the set-up or the
    // font as shown.
    struct Contestacion
    {
        enum class Clase
        {
            Boton,
            Texto,
            Impresora,
            Fuente,
            Pantalla
        };
        Contestacion(Respuesta b) : clase(Clase::Boton), boton(b) {}
        Contestacion(QString t) : clase(Clase::Texto), texto(std::move(t)) {}
        Contestacion(ConfiguracionImpresora i) : clase(Clase::Impresora), impresora(std::move(i)) {}
        Contestacion(FuenteElegida f) : clase(Clase::Fuente), fuente(std::move(f)) {}
        const Respuesta* comoBoton() const { return clase == Clase::Boton ? &boton : nullptr; }
        const QString* comoTexto() const { return clase == Clase::Texto ? &texto : nullptr; }
        const ConfiguracionImpresora* comoImpresora() const { return clase == Clase::Impresora ? &impresora : nullptr; }
        const FuenteElegida* comoFuente() const { return clase == Clase::Fuente ? &fuente : nullptr; }
        // For a message box or an input box: shown on the screen as outside the tests, answered there (a
        // desktop test whose keys reach the box itself).
        static Contestacion EnPantalla()
        {
            Contestacion c(Respuesta::Aceptar);
            c.clase = Clase::Pantalla;
            return c;
        }
        bool enPantalla() const { return clase == Clase::Pantalla; }

        Clase clase;
        Respuesta boton = Respuesta::Aceptar;
        QString texto;
        ConfiguracionImpresora impresora;
        FuenteElegida fuente;
    };
    using Informador = std::function<void(const QString&)>;

    // Test mode for its lifetime: the queue and the record start empty. At the end, answers left unused are
    // reported too. Without a reporter a failure is written to the error output and ends the program.
    class ModoPrueba
    {
    public:
        explicit ModoPrueba(Informador informador = {});
        ~ModoPrueba();
        ModoPrueba(const ModoPrueba&) = delete;
        ModoPrueba& operator=(const ModoPrueba&) = delete;
    };

    static bool enPrueba();
    static void encolar(Contestacion respuesta);
    static void encolar(const char* texto) { encolar(Contestacion(QString::fromUtf8(texto))); }
    static qsizetype pendientes();
    static const QList<Mostrado>& mostrados();
    // The texts of the message and input boxes shown, in order.
    static QStringList textos();
    static const QStringList& fallos();
    static void limpiar();

    // Used by the dialog routines: records `m` and gives the next answer, or nothing after reporting a failure.
    static std::optional<Contestacion> tomar(const Mostrado& m);
    static void fallo(const QString& descripcion);
};

} // namespace dlg
