#pragma once

// Registers the windows of the ticket devices with the window registry ("frmOpcionesTPV"); called once at
// start-up by the shell.
void RegistrarVentanasImpresion();
