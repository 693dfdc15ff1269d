#pragma once

// Registers the label windows in the window registry ("frmEtiquetas", "frmEtiquetasArticulos" and the sheet
// options dialog "frmOpcionesEtiquetas"), which enables the label commands of the main window; called once at
// start-up.
void RegistrarVentanasEtiquetas();
