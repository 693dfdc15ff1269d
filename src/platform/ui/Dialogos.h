#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QFont;
class QWidget;

// Every message box, input box, file and folder chooser and printer set-up of the program is shown by one
// routine here, so that the tests can answer them through the queue of Respuestas.h without a window.
// Buttons read "Sí", "No", "Aceptar" and "Cancelar"; a title left empty is the application title. On screen a
// message box's buttons carry their access keys ("&Sí", "&No", "&Aceptar", "&Cancelar"): S, N, A or C answers, with
// or without Alt, while Space answers nothing.
namespace dlg {

enum class Icono
{
    Ninguno,
    Informacion,
    Exclamacion,
    Critico,
    Pregunta
};
enum class Botones
{
    Aceptar,
    SiNo,
    SiNoCancelar,
    AceptarCancelar
};
// The button pressed. The close box and Esc give Cancelar where there is such a button, No for Yes/No and
// Aceptar for a box with Aceptar alone.
enum class Respuesta
{
    Aceptar,
    Cancelar,
    Si,
    No
};
// Which button Enter presses, counted in the order of `Botones` (Sí before No before Cancelar).
enum class Predeterminado
{
    Primero,
    Segundo,
    Tercero
};

// The window a box shown now goes over: the active one or, in the moment between a box that has closed and the window
// manager's giving the keys back to the window under it, when none is, the last one that had them.
QWidget* VentanaActiva();

// A message box, modal over the active window (VentanaActiva).
Respuesta MsgBox(const QString& texto, Icono icono = Icono::Ninguno, Botones botones = Botones::Aceptar,
                 const QString& titulo = QString(), Predeterminado predeterminado = Predeterminado::Primero);

// What a window keeps from the message boxes shown over it: while one of these lives, every message box shown on the
// screen runs `antes` before it appears and `despues` once it has closed (the till takes off the queue the keys it
// was sent meanwhile, which a box would drop, and acts on them afterwards). Never run for a box the tests answer
// without showing it.
class VigiaMensajes
{
public:
    VigiaMensajes(std::function<void()> antes, std::function<void()> despues);
    ~VigiaMensajes();
    VigiaMensajes(const VigiaMensajes&) = delete;
    VigiaMensajes& operator=(const VigiaMensajes&) = delete;

    void antes() const { antes_(); }
    void despues() const { despues_(); }

private:
    std::function<void()> antes_;
    std::function<void()> despues_;
};

// An input box: the text typed when Aceptar is pressed, the empty text when it is cancelled.
QString InputBox(const QString& pregunta, const QString& titulo = QString(), const QString& predeterminado = QString());

// A file-open chooser. `filtro` is written "Descripción (*.a;*.b)|*.a;*.b|Otra|*.c": pairs of a description and
// its patterns joined by "|", patterns by ";". `inicial` is the proposed file name or the folder to open at.
// The full path of the chosen file, or the empty text when cancelled. The current folder is not changed.
QString AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial = QString());

// The same filter in the form the Qt choosers take: "Descripción (*.a *.b);;Otra (*.c)".
QString FiltroQt(const QString& filtro);

// A file-save chooser, with the same arguments; it asks before replacing an existing file.
QString GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial = QString());

// A folder chooser opened at `carpetaInicial`: the chosen folder, or the empty text when cancelled.
QString BuscarCarpeta(const QString& titulo, const QString& carpetaInicial = QString());

// The printer set-up: which printer and how many copies.
struct ConfiguracionImpresora
{
    QString impresora; // the printer's name as the system lists it
    int copias = 1;
    bool operator==(const ConfiguracionImpresora&) const = default;
};
// Shows the set-up opened at `inicial`; the choice, or nothing when cancelled.
std::optional<ConfiguracionImpresora> ConfigurarImpresora(const ConfiguracionImpresora& inicial);

// A font with its effects and the colour of its text, as the font chooser shows and gives it.
struct FuenteElegida
{
    QString nombre = QStringLiteral("Courier New");
    double tamano = 9; // points
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    QColor color = Qt::black;
    bool operator==(const FuenteElegida&) const = default;

    QFont qfont() const;
    static FuenteElegida De(const QFont& fuente, const QColor& color);
};
// The font chooser ("Fuente"): the fonts that exist on the screen and the printers, their styles and sizes, the
// effects underline and strikethrough, and the colour of the text among the sixteen basic colours (the initial
// one added when it is not among them), opened at `inicial`. The choice, or nothing when cancelled.
std::optional<FuenteElegida> ElegirFuente(const FuenteElegida& inicial);

// The Spanish text of a button ("Sí", "No", "Aceptar", "Cancelar").
QString TextoBoton(Respuesta r);

// The hourglass pointer over the whole program. It is one state, not a count: PonerCursorEspera twice and
// QuitarCursorEspera once leave the normal pointer.
void PonerCursorEspera();
void QuitarCursorEspera();
bool CursorEsperaActivo();

// Shows the hourglass for its lifetime and then puts back the pointer that was there before.
class CursorEspera
{
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool anterior_;
};

} // namespace dlg
