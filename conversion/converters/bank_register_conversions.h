// The bank register `BKrec` from its old sets 7 to 1, every field by name into the current file,
// which is written under its owner password and encrypted.
//
// Sets 3 to 1 link a cheque record that pays a voucher to the voucher's payment item: a record
// of type "RS" or "OS" with no origin yet, a REF "Chq#<number>" and a DESC "Payment vch#
// <number>" finds the `PBatm` payment "S"/<number>/"Pmt" of the same amount (up to the sign),
// REF and name code, then the first "C" item of that payment in `PBiit` with the payment's
// description; the record takes ORIGIN "S" and the item's SYSID. Anything that does not match
// leaves the record as it is, silently.
//
// Sets 2 and 1 had no SYSID, register type, reference number or deposit number: the records are
// numbered 1, 2, 3 ... in the old file's order, and the register type ("D" deposit, "K" cheque,
// blank for the transfer and correction types, "E"/"Z" other income/expense) with its reference
// number and deposit number is derived from the type, amount, REF and DESC.
#pragma once

#include <cstdint>
#include <string_view>

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertBKrecSet7;
extern const Conversion ConvertBKrecSet6;
extern const Conversion ConvertBKrecSet5;
extern const Conversion ConvertBKrecSet4;
extern const Conversion ConvertBKrecSet3;
extern const Conversion ConvertBKrecSet2;
extern const Conversion ConvertBKrecSet1;

}  // namespace conv
