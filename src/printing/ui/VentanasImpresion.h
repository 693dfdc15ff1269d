#pragma once

// Registers the windows of printing with the window registry: the ticket devices' options ("frmOpcionesTPV")
// and the print dialog ("frmImprimirDocumentos"); called once at start-up by the shell.
void RegistrarVentanasImpresion();
