#pragma once

#include "documents/ui/VentanaDocumento.h"

// The purchase document editor: orders to suppliers and delivery notes received, with the supplier's own
// reference of the document.
class frmDocCompras : public VentanaDocumento
{
    Q_OBJECT

public:
    explicit frmDocCompras(QWidget* padre = nullptr);
};
