#pragma once

#include "records/ui/FichaBase.h"

// The sales staff window: the table "Dependientes" on one page.
class frmDependientes : public FichaBase
{
    Q_OBJECT
public:
    explicit frmDependientes(QWidget* parent = nullptr);
};
