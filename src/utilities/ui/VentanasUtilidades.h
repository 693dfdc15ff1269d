#pragma once

// Registers the utilities windows in the window registry ("frmImportacionDatos", "frmModificar",
// "frmCopiaSeguridad", "frmCarpetas", "frmUtiAgenda", "frmTelefonos", "frmOpcionesGenerales"), which enables the
// utilities menu commands and the backup command, and makes frmCarpetas the folder chooser of ElegirCarpeta; called
// once at start-up.
void RegistrarVentanasUtilidades();
