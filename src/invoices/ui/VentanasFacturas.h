#pragma once

// Registers the invoice editors frmFacVentas and frmFacCompras in the window registry, which enables their menu
// commands.
void RegistrarVentanasFacturas();
