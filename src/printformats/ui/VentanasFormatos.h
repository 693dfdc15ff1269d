#pragma once

// Registers the print-format designer frmFormatosImpresion, which enables its menu command.
void RegistrarVentanasFormatos();
