#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// The one way from a document editor to the conversion of documents: the convert button hands the stored
// document to GenerarDocumento, which the conversion of documents puts in place at start-up. It reads the stored
// source (not what the window holds unsaved), writes the new document of the target kind and marks the source
// ("Documento", and "Facturado" for an invoice target).
namespace documentos {

using GeneradorDocumento =
    std::function<void(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino, int32_t numeroDestino)>;

// Installs the routine (an empty function removes it).
void PonerGeneradorDocumento(GeneradorDocumento generador);
bool HayGeneradorDocumento();

// Converts document `numero` of kind `tipoOrigen` into `tipoDestino`; `numeroDestino` 0 takes the next number of
// the target. Without a routine installed it says so in an information box and converts nothing.
void GenerarDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino, int32_t numeroDestino);

} // namespace documentos
