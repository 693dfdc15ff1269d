#pragma once

// Registers the document editors frmDocVentas and frmDocCompras in the window registry, which enables their menu
// commands.
void RegistrarVentanasDocumentos();
