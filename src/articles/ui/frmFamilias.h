#pragma once

#include "articles/ui/FichaConArticulos.h"

// The families window: code, name and notes, and the articles of the family on the page "Artí&culos".
class frmFamilias : public FichaConArticulos
{
    Q_OBJECT
public:
    explicit frmFamilias(QWidget* parent = nullptr);
};
