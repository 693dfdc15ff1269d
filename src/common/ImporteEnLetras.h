#pragma once

#include <QString>
#include <cstdint>

// An amount in Spanish words, in capitals, with the currency and the cents: 12,25 euros gives
// "DOCE EUROS VEINTICINCO CENTIMOS". `moneda` 1 writes pesetas (feminine forms: "DOSCIENTAS", " UNA"), any
// other value euros. The amount is first rounded to cents, half away from zero on its decimal value, so
// 12,999 gives "TRECE EUROS"; a whole result has no cents part. The words keep the program's spacing (some
// results hold two blanks together or begin with one: 1 gives " UN EUROS", 200 "DOSCIENTOS  EUROS").
// A negative amount is written by its absolute value. Only twelve whole digits are read.
// With `sinMoneda` only the words of the whole amount (rounded to a whole number) are written.
QString ImporteEnLetras(double importe, int16_t moneda, bool sinMoneda = false);
