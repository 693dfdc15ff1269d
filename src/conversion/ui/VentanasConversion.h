#pragma once

// Registers the invoicing windows frmFacturarCliente and frmFacturarProveedor in the window registry, which
// enables their menu commands, and puts the conversion of documents behind the convert buttons of the document
// editors.
void RegistrarVentanasConversion();
