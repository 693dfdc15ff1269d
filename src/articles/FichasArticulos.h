#pragma once

#include "records/DescriptorFicha.h"

// The configurations of the record windows of articles, families and tax types on the record-form controller
// (records/ControladorFicha.h), and the article window's own rules that run on it.
namespace articulos {

// Boxes of the article window with a rule of their own.
enum CajaArticulo : int
{
    kReferencia = 0,
    kDescripcion = 1,
    kTipoImpuesto = 3,
    kPVP1 = 15,
    kConIVA = 60, // "PVP 1 IVA INCLUIDO": computed, never stored
    kImagen = 25,
    kDescripcionCorta = 47,
};

// "Articulos": the reference is text, proposed by SiguienteReferencia; the short description follows the
// description as it is typed; leaving PVP 1 recomputes the price with IVA of box 60, and leaving box 60 after
// the user changed it recomputes PVP 1 (a box passed through, or a change of tax type, recomputes nothing);
// every article can be deleted.
fichas::DescriptorFicha DescriptorArticulos();
// "Familias": family 0 cannot be deleted; the article list on page 1.
fichas::DescriptorFicha DescriptorFamilias();
// "Tipos de Impuestos": tax type 1 cannot be deleted; the IVA box is rewritten as a number when left; the
// captions of the IVA and RE boxes come from the settings "TextoImpuesto1" and "TextoImpuesto2" as they are
// when the descriptor is made (the window's load).
fichas::DescriptorFicha DescriptorTiposImpuestos();

// The caption of a tax box from its setting of section "Opciones": `propio` (the text meant by the caption
// itself, "IVA") or an empty setting keep `predeterminado` ("I.V.A:"); any other text, compared exactly, is
// the caption followed by ":".
QString TituloImpuesto(const QString& clave, const QString& propio, const QString& predeterminado);

} // namespace articulos
