#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace print {
class Printer;
}

namespace tpv {

class TrabajoTicket;

// One element of a ticket section as the grid uses it (a row of "Campos Impresion Documentos"). The attributes
// are the row's values; one that is empty or does not convert leaves the line's attribute as it was.
struct ElementoTicket
{
    db::Variant vertical;   // the line, from 1 (rounded, halves to even)
    db::Variant horizontal; // the character column, from 1
    QString alineacion;     // "Derecha" right-aligns; anything else is left
    db::Variant fuente, tamano, negrita, cursiva, subrayado, color;
};

// Adds `texto` to `linea` at column `columna`: a left-aligned text starts at that column (blanks before it),
// a right-aligned one ends there. A text never overwrites what the line holds: when the line already reaches
// the column, or a right-aligned text is longer than the room before it, nothing is added. Blank counts are
// rounded halves to even. Returns whether the text was placed.
bool ColocarTexto(QString& linea, QString texto, double columna, bool derecha);

// The control sequences a port line is wrapped in: large print when the size is above 10 (innermost),
// underline, then the second colour (outermost).
QString EnvolverLinea(const QString& texto, bool grande, bool subrayado, bool color);

// The character grid of a ticket section: lines 1 to the grid's height, each with its text, font, size and the
// bold, italic, underline and colour flags (a flag once set stays set; font and size are those of the line's
// last element).
class RejillaTicket
{
public:
    struct Linea
    {
        QString texto;
        QString fuente = QStringLiteral("Courier New");
        int tamano = 8;
        bool negrita = false;
        bool cursiva = false;
        bool subrayado = false;
        bool color = false;
        bool omitida = false;
    };

    // `alto` lines, at least 1.
    explicit RejillaTicket(int alto);
    int alto() const { return static_cast<int>(lineas_.size()); }
    const Linea& linea(int numero) const { return lineas_.at(numero - 1); }

    // Places the element's text on its line and takes its attributes. An element whose line is outside the
    // grid is dropped whole.
    void Colocar(const ElementoTicket& e, const QString& texto);
    // The line of the grid an element stands on (its "Vertical" rounded, halves to even); 0 when it has none.
    static int LineaDe(const ElementoTicket& e);
    // Leaves line `numero` out when the grid is sent: the lines below it close up.
    void Omitir(int numero);

    // The short header in place of the grid: an empty line, "Numero: <n>  Fecha: <dd-mm-yyyy>" and an empty line.
    struct CabeceraCorta
    {
        db::Variant numero, fecha;
    };

    // Sends every line of the grid, 1 to its height, but those left out (a line no element reached goes out
    // empty), and empties them: on the Windows route one printed line each in the line's font; on a port each wrapped
    // in its sequences (Ticket* keys of "OpcionesTPV"). With `corta` only the short header is sent.
    void Enviar(TrabajoTicket& trabajo, const std::optional<CabeceraCorta>& corta = std::nullopt);

private:
    std::vector<Linea> lineas_;
};

// The line of a detail section on the ticket printer, the same for a line printed as it is rung up and for a
// stored ticket: each element's text (`textos`, in the elements' order) placed at its column by ColocarTexto. A
// text the line has no room for (an amount wider than the room its column leaves after the price) is never dropped:
// it starts a further line, at its column (from the first when it is wider than that), which the texts after it go
// on; a text of blanks alone is passed over as before. The lines are given one after another, separated by a line
// feed, as EnviarLinea sends them (LineasCompuestas); a line that has room for everything is the one line it has
// always been.
QString ComponerLinea(const std::vector<ElementoTicket>& elementos, const QStringList& textos);

// The printed lines of a line composed by ComponerLinea, in order: one, or more where a text took a further line.
QStringList LineasCompuestas(const QString& texto);

// Sends one composed line (each of its printed lines) with the attributes of `ultimo`, the section's last element: on
// the Windows route its font, size, bold, italic and underline (an empty one leaves the printer's as it was); on a port
// the line wrapped in the large-print sequences when its size is above 10, the underline ones when it is underlined and
// the colour ones when its colour is not "Negro" (an empty colour text counts as a colour, no value does not).
void EnviarLinea(TrabajoTicket& trabajo, const QString& texto, const ElementoTicket& ultimo);

// A memo text cut for printing: pieces of at most 70 characters, each ending at the last blank within its
// first 70 (the blank kept at its end) or, with no blank there, after the 70th character; the last piece is
// what remains (possibly empty).
QStringList PartirMemo(const QString& texto);

} // namespace tpv
