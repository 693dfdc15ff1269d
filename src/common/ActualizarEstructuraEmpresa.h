#pragma once

#include <QString>

// The schema upgrade that every opening of a company file runs on gRutaBD, each routine on a database handle of
// its own (the shared handle is not used). A failure is reported with the common error message and the upgrade
// goes on; what failed is left as it was, so the next opening tries it again.

// ActualizarCampoRetencion, ActualizarTablaTicketsFacturados, then ActualizarIBAN. True when nothing failed.
bool ActualizarEstructuraEmpresa();

// Creates the table "Tickets Facturados" when the file lacks it. True when nothing failed.
bool ActualizarTablaTicketsFacturados();

// Adds "Retencion" (Single, default 0) to "Cabecera Facturas de Venta" when the table lacks it. True when
// nothing failed.
bool ActualizarCampoRetencion();

// Adds "IBAN" to each table of esquema::PasosIBAN() that lacks it and fills it in every row with CalculoIBAN
// of the row's account and a country code, each table in one transaction. A listed table the file does not
// have is skipped. The country is asked once per run, when the first table lacking the field is met, with the
// input box "Codigo Del pais España = ES" titled "Calculo IBAN" proposing "ES"; an answer that is not two
// letters is refused with "El código del país debe tener dos letras (por ejemplo, ES)." and asked again.
// Cancel leaves that table without the field (asked again at the next table, and at the next opening).
// A file whose tables all hold the field passes without a question and without a write. Every failure is
// reported, naming its table, and the next table follows. True when nothing failed.
bool ActualizarIBAN();
