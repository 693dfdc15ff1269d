#pragma once

#include "platform/print/Fuente.h"

#include <QString>

#include <array>
#include <cstdint>

// The label sheet: the page, its margins, the label size, the margins inside a label, the two distances between
// labels and the label font, kept in the section "Etiquetas" of the settings store in millimetres, as the sheet
// options dialog shows them ("70", "70,5", "1.000"). How many labels fit across and down a sheet and how a print
// run steps from one label to the next. Nothing here touches the company file.
namespace etiquetas {

inline const QString kSeccionEtiquetas = QStringLiteral("Etiquetas");

// The numeric keys of the section, in the order of the dialog's boxes 0 to 14.
enum CajaHoja : int
{
    PaginaAncho = 0,
    PaginaAlto,
    MargenPaginaSuperior,
    MargenPaginaIzquierdo,
    MargenPaginaDerecho,
    MargenPaginaInferior,
    EtiquetaAncho,
    EtiquetaAlto,
    MargenEtiquetaSuperior,
    MargenEtiquetaIzquierdo,
    MargenEtiquetaDerecho, // stored, never read: labels adjoin
    MargenEtiquetaInferior,
    DistanciaHorizontal, // stored, never read
    DistanciaVertical,   // stored, never read
    TamanoFuente,        // points, a whole number
    kCajasHoja
};

// One numeric key: its name in the store, the value that stands for a stored 0 (or nothing, or no number), and
// the range its spin button steps within.
struct ClaveHoja
{
    QString clave;
    float predeterminado;
    int minimo;
    int maximo;
};
const ClaveHoja& Clave(CajaHoja caja);

// The keys of the font besides its size.
inline const QString kClaveNombreFuente = QStringLiteral("EtiNombreFuente");
inline const QString kClaveNegrita = QStringLiteral("EtiNegritaFuente");
inline const QString kClaveCursiva = QStringLiteral("EtiCursivaFuente");
inline const QString kClaveSubrayado = QStringLiteral("EtiSubrayadoFuente");
inline const QString kFuentePredeterminada = QStringLiteral("Arial");

// The sheet as the layout and the drawing use it: every value read with ValSimple and a 0 replaced by its
// default, so that a top page margin stored as "0" counts as 9 mm. The font name is "Arial" when none is stored;
// a style is on only when its key holds exactly "Si".
struct HojaEtiquetas
{
    std::array<float, kCajasHoja> mm{}; // millimetres; the font size in points
    print::Fuente fuente;

    // A length of the sheet in twips: millimetres × 567 / 10.
    double twips(CajaHoja caja) const { return double(mm[caja]) * 567.0 / 10.0; }
    // Labels across: the whole part of (page width − left margin − right margin) ÷ label width, computed in single
    // precision. A label wider than the usable width gives 0, margins wider than the page a negative number.
    int16_t porFila() const;
    // Labels down: the same with the heights and the top and bottom margins.
    int16_t porColumna() const;
};

// Reads the sheet from the settings store now.
HojaEtiquetas LeerHojaEtiquetas();
// The labels across and down of the sheet stored now.
int16_t EtiquetasPorFila();
int16_t EtiquetasPorColumna();

// A place on the sheet: row and column, both counted from 1; (1, 1) is the top-left label.
struct PosicionHoja
{
    int16_t fila = 1;
    int16_t columna = 1;
    bool operator==(const PosicionHoja&) const = default;
};

// The step after each label: the next column; after the last column the first of the next row; after the last
// row the first place of a new sheet, and then true: the printer must start a new page.
bool AvanzarHoja(PosicionHoja& posicion, int16_t porFila, int16_t porColumna);

// What the sheet options dialog shows and stores: the texts of the boxes 0 to 14, the font name and its styles.
struct OpcionesEtiquetas
{
    std::array<QString, kCajasHoja> cajas;
    QString fuente; // as stored; the empty text when none is
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};

// The stored texts unchanged ("0" shows as "0"), a box with nothing stored showing its default ("210", "9").
OpcionesEtiquetas LeerOpcionesEtiquetas();
// Writes every key as the dialog shows it: a box as its text (an empty box as the empty text), the styles as
// "Si" or "No". Nothing is compared with the ranges or with the other values. Raises ErrorJurn when the store
// cannot be written.
void GuardarOpcionesEtiquetas(const OpcionesEtiquetas& opciones);

// The text a length box shows once it is left: Formato of its value read with ValSimple, so that "1000" becomes
// "1.000", "70,5" stays, "-" and a text that is no number become "0". An empty box stays empty.
QString TextoMedida(const QString& texto);

} // namespace etiquetas
