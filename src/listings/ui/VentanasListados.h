#pragma once

// Registers the listing window "frmListados" and the sales and purchase history window "frmSeleccionVentas".
void RegistrarVentanasListados();
