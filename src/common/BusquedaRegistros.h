#pragma once

#include "platform/db/Variant.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Single-record look-ups of the open company (gBD) by table name: existence of a key, the next code of a
// table, the display text of a key, one field written, the article of a supplier reference, and the
// delivery-note reference lines of a document. A key is always sought with "=" on the table's first index
// (its key), whatever order a window shows. Key values are bound, never written into SQL.

// The mark a name field shows for a code that has no record.
inline const QString kNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");

// The code to propose for a new record of `tabla`: the first field of the last record in key order plus one,
// written as plain digits ("41" gives "42", "00123" gives "124", no grouping, keys of ten or more digits
// whole); "1" for an empty table. A non-zero `omitir` gives "1" without reading the table.
// A proposal that exists already as a key (another copy of the program saved it since the last key was read, or a
// text key "9" sorts after "10") gives the next number that is free, the last key read again on the way.
// A last key that does not read as a number, or a proposal the key field cannot hold (after 2147483647 in a Long
// key), gives the empty text: nothing is proposed rather than a cut code.
// Raises ErrorJurn on any failure (no company open, a table without a key, a database error), so that a
// caller never takes a fallback code for a real one.
QString SiguienteCodigo(const QString& tabla, int omitir = 0);
// Whether `codigo` fits the key field of `tabla`: a number within the range of its whole-number type (Byte,
// Integer, Long), a text within its size; any other key takes it. Raises ErrorJurn without a company open.
bool CabeEnClave(const QString& tabla, const QString& codigo);
// What is said of a code that a key field cannot hold, naming it whole: "El código <codigo> no cabe en el campo
// <campo>." (`campo` as its box is titled).
QString TextoCodigoNoCabe(const QString& codigo, const QString& campo);
// The same of a text put whole into a code box that cannot hold it (pasted, dropped, scanned), refused whole, with the
// box's length `largo`: "El código <codigo> no cabe en el campo <campo>, de <largo> caracteres: no se ha escrito y el
// campo conserva lo que tenía." A text of several lines is named on one (its breaks as blanks), and one far longer than
// any code (a paragraph pasted by mistake) by its start.
QString TextoCodigoNoCabe(const QString& codigo, const QString& campo, int largo);

// True when `tabla` holds a record with key `clave` (texts compared without regard to
// case, accented and Spanish letters included: "garcía" finds "GARCÍA").
// A failure (unknown table, a key that does not convert to the key's type) is shown with the common error
// message and gives false.
bool ExisteRegistro(const QString& tabla, const db::Variant& clave);
// The same, raising ErrorJurn on any failure (a file busy in another copy...), for a save or a showing that must
// stop on a failed reading instead of taking it for a key that is not there.
bool HayRegistro(const QString& tabla, const db::Variant& clave);

// The display text of a key: found, "code - name" (conCodigo) or the name alone, name being `campo` of the
// record; not found, "code -  ¡¡ NO EXISTE !! " (both flags), the code alone (conCodigo), the mark alone
// (conAviso) or the empty text. Code and name are written by Formato without a format code. A failure is
// shown with the common error message and gives the empty text.
QString TextoCodigo(const QString& tabla, const db::Variant& clave, const QString& campo, bool conCodigo,
                    bool conAviso);
// The same, raising ErrorJurn on any failure, for a showing that is made whole or not at all.
QString LeerTextoCodigo(const QString& tabla, const db::Variant& clave, const QString& campo, bool conCodigo,
                        bool conAviso);

// The name shown beside an optional code box (a payment method): the empty text for an empty code or 0, which
// is not looked up; otherwise TextoCodigo of the whole number typed, the mark when it is missing.
QString NombreCodigoOpcional(const QString& tabla, const QString& codigo, const QString& campo);
// The same, raising ErrorJurn on any failure.
QString LeerNombreCodigoOpcional(const QString& tabla, const QString& codigo, const QString& campo);

// The article key for a typed code that may be a supplier reference: the code itself when it is an article
// "Referencia" or matches nothing; the "Referencia" of the article whose supplier reference (index
// "ART_ZRPRO") it is otherwise. Raises ErrorJurn on any failure (a busy file among them), so that a line is
// never filled from a code that was not looked up.
QString ReferenciaArticulo(const QString& codigo);

// The Yes/No field `campo` of the record of `tabla` with key `clave` ("Facturado" of a stored document): nothing
// when no record has the key; an empty value reads No. Raises ErrorJurn on any failure, so that a caller that
// guards a change by it never takes a failed read for No.
std::optional<bool> CampoSiNo(const QString& tabla, const db::Variant& clave, const QString& campo);

// Writes `valor` into field `campo` of the record of `tabla` with key `clave`; a missing key writes nothing.
// Raises ErrorJurn when the value is refused or the table, field or key is not valid, so that a save that
// relies on it (stock, last prices, ticket marks) is rolled back instead of going on without it.
void ModificarCampo(const QString& tabla, const db::Variant& clave, const QString& campo, const db::Variant& valor);

// True when some line of document `numero` in the line table `tablaLineas` ("Lineas Facturas de Venta") is a
// delivery-note reference (EsLineaAlbaran of its "Articulo"). Raises ErrorJurn on any failure (a line table
// name that is not valid: ErrNombreNoValido), so that a save it guards never takes a failed read for No.
bool LeerDocumentoDesdeAlbaranes(const QString& tablaLineas, int32_t numero);

// True when a line's "Articulo" value is a delivery-note reference: not Null, not empty, and its first seven
// characters exactly "Albaran" or "ALBARAN" (other letter cases do not count).
bool EsLineaAlbaran(const db::Variant& valor);
// The same of a code's UTF-8 bytes, as a reading gives them.
bool EsLineaAlbaran(QByteArrayView codigo);

// The class name of the window that edits a document kind ("Albaranes de Venta" gives "frmDocVentas"); the
// empty text for any other text. Compared exactly.
QString FormularioDocumento(const QString& nombreDocumento);

namespace db {
class Database;
class Recordset;
} // namespace db

namespace busqueda::detalle {
// The open company; error 91 when none is open.
db::Database& Empresa();
// A table-type record set on `tabla` whose current index is its first index (its key); a table that does not
// exist or has no index raises ErrorJurn.
db::Recordset AbrirPorClave(const QString& tabla);
} // namespace busqueda::detalle
