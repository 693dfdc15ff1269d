#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

// A number typed as a bound of a stored field (a listing's selection, the bulk change's ranges, the label
// ranges), as the value the field is compared with. A Single field holds the float nearest each value: the
// 1,27 the program shows of one is 1,2699999809…, below the double 1,27 typed. The bound is taken to the
// field's own precision, so that a stored value shown equal to the bound is equal to it and a range that ends
// at it holds it. Every other kind keeps the double read, and so does a number beyond a Single's range (no
// stored Single lies there). Never fails.
db::Variant LimiteDeCampo(double valor, db::TipoCampo tipo);
