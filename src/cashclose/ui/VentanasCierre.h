#pragma once

// Registers the cash-close window frmCierreCaja, which enables the menu item "&Cierre de Caja".
void RegistrarVentanasCierre();
