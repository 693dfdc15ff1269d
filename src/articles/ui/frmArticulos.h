#pragma once

#include "records/ui/FichaBase.h"

// The articles window: reference, description, family and tax type above the pages; suppliers, the store
// frame "Almacén" (stock, place, measures, the four options of the till) and the prices frame "Precios" (the
// nine tariffs, PVP 1 with IVA, purchase prices) and notes on "Datos &Generales"; the picture on "&Imagen".
class frmArticulos : public FichaBase
{
    Q_OBJECT
public:
    explicit frmArticulos(QWidget* parent = nullptr);
};
