#pragma once

// Registers the treasury windows in the window registry ("frmRecibosPagos", "frmIngresosGastos",
// "frmEmisionRecibos", "frmCambioCuenta", "frmBic"), which enables the five treasury menu commands; called once
// at start-up.
void RegistrarVentanasTesoreria();
