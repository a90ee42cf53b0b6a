// `FELDAMO`, the library of invoice totals and taxes, as far as the order interface library calls
// it. Rates come from `TaxRate` (inventory_tables.h): the row of the store and zip code, else the
// store's row with a blank zip, else no tax. Every tax is rounded to 0.01.
//   - sales tax: SalesRate % of material and miscellaneous; with labour lines the material is
//     left to the use tax;
//   - miscellaneous tax: MiscRate % of material, labour and miscellaneous;
//   - use tax: UseRate % of the material.
// The REAL passed by reference carries the sales rate found from one call to the next.
// Each tax reads its rate with one statement: when that fails, the tax is 0 and the thread's error
// state (runtime/data/errors.h) tells why; after a rate read, found or not, the state is clear.
#pragma once

#include <cstdint>
#include <string_view>

#include "suite/business/library_managers.h"

namespace feldamo {

void INIT(ErrorClass* errors, INIClass* ini);
void KILL();

double CALCSALESTAXNOLABORCHECK(std::int32_t store, std::string_view city, std::string_view state, std::string_view zip,
                                double misc, double labor, double material, std::uint8_t flag, double& rate,
                                std::uint8_t hasLaborLines);
double CALCMISCTAXNOLABORCHECK(std::int32_t store, std::string_view city, std::string_view state, std::string_view zip,
                               double salesTax, double misc, double labor, double material, std::uint8_t flag,
                               double& rate, std::uint8_t hasLaborLines);
double CALCUSETAX(std::string_view store, std::string_view city, std::string_view state, std::string_view zip,
                  double base, double& rate, double material);
// Recomputes the totals of invoice (or, with `$DOINGESTIMATES` 1, quote) `number` from its lines
// and stores them in every header row of that number: Mat_Only and Labor (Σ Extension of the
// non-service and service lines), CC_Tax, MiscTax, Inv_Total (material, labour and the header's
// MiscCharge), Grand_Inv_Total (with the taxes) and Balance (less Paid). False when it failed,
// with the thread's error state set, or when the number has no header row (error state clear);
// nothing is stored unless every figure was read.
bool TOTALTHISINVOICE(std::string_view number);

}  // namespace feldamo
