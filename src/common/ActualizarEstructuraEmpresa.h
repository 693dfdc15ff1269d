#pragma once

#include <QString>

namespace db {
class Database;
}

// The schema upgrade that every opening of a company file runs, on the opening's own handle `bd` and before the file
// becomes the open company. A failure is reported with the common error message and the upgrade goes on; what failed
// is left as it was, so the next opening tries it again. A busy file (another copy's lock met past the wait,
// ErrBloqueado) is no failure of the upgrade: that error is raised at once, unreported and as the database layer
// words it, and the steps after it are not run, so that the opening can stop and be tried again (a step that had
// committed stays, and the next opening passes it).

// ActualizarCampoRetencion, ActualizarTablaTicketsFacturados, then ActualizarIBAN. True when nothing failed.
bool ActualizarEstructuraEmpresa(db::Database& bd);

// Creates the table "Tickets Facturados" when the file lacks it. True when nothing failed.
bool ActualizarTablaTicketsFacturados(db::Database& bd);

// Adds "Retencion" (Single, default 0) to "Cabecera Facturas de Venta" when the table lacks it. True when
// nothing failed.
bool ActualizarCampoRetencion(db::Database& bd);

// Adds "IBAN" to each table of esquema::PasosIBAN() that lacks it and fills it in every row with CalculoIBAN
// of the row's account and a country code, each table in one transaction. A listed table the file does not
// have is skipped. The country is asked once per run, when the first table lacking the field is met, with the
// input box "Codigo Del pais España = ES" titled "Calculo IBAN" proposing "ES"; an answer that is not two
// letters is refused with "El código del país debe tener dos letras (por ejemplo, ES)." and asked again.
// Cancel leaves that table without the field (asked again at the next table, and at the next opening).
// A file whose tables all hold the field passes without a question and without a write. Every failure is
// reported, naming its table, and the next table follows. True when nothing failed.
bool ActualizarIBAN(db::Database& bd);
