#pragma once

// Registers the record windows and the search dialog in the window registry ("frmClientes",
// "frmProveedores", "frmDependientes", "frmFormasPago", "frmBuscar"), which enables their menu commands;
// called once at start-up.
void RegistrarVentanasFichas();
