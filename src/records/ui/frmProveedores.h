#pragma once

#include "records/ui/FichaBase.h"

// The suppliers window: the table "Proveedores" on two pages, general data and commercial data.
class frmProveedores : public FichaBase
{
    Q_OBJECT
public:
    explicit frmProveedores(QWidget* parent = nullptr);
};
