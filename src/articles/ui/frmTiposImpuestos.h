#pragma once

#include "articles/ui/FichaConArticulos.h"

// The tax types window: code, name, the IVA and RE percentages and notes, and the articles of the tax type on
// the page "Artí&culos".
class frmTiposImpuestos : public FichaConArticulos
{
    Q_OBJECT
public:
    explicit frmTiposImpuestos(QWidget* parent = nullptr);
};
