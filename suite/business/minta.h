// `MINTA`, the business library of order-line postings, as far as the order interface library
// calls it. The postings work on the thread's record buffers of `Header` (HEA), `CustLine` (LIN)
// and the workstation's `TLine` (TLN), which the calling export has opened and filled, and on the
// stock tables (inventory_tables.h), on the thread's connection: inside the caller's transaction
// when it has begun one.
//
// Rules of this system:
//   - A line's quantity is an area for a roll (product codes of the roll range, corvel.h) and a
//     count for an item; a roll's amounts (used, reserved, available) are lengths, so a roll
//     posting moves quantity / Width (the quantity itself for a roll without a width).
//   - Reserving ("R") moves the amount from available to reserved, cutting ("C") from available
//     to used; giving back reverses it. Every move is written to the roll's or item's history.
//   - A delivery ticket turns the invoice's cut lines into delivered lines ("D").
//   - Job costs come from the lines of `$LINEFILENAME` and the header of `$HEADERFILENAME`
//     (invoice or quote mode): net sale Σ Extension, material and labour cost Σ Grs_Cost ×
//     Quantity of the non-service and the service lines, freight Σ Freight × Quantity, tax cost the
//     header's two taxes, miscellaneous extra cost its charge, referral total its referral
//     amount, overhead "MINTA.INI" [Job Costs] "Overhead Percent" of the net sale; load 0.
//   - A special price is the price-list row's `SpecialPrice` when above 0; a member price is the
//     price less the buying group's discount percentage when the member flag is "Y".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/business/library_managers.h"
#include "suite/tenlor/invoice_tables.h"

namespace minta {

void INIT(ErrorClass* errors, INIClass* ini);
void KILL();

// Loads line `line` of the current invoice (HEA) into TLN and the TLine table; false when the
// invoice has no such line.
bool POSTEXISTTLINE(std::uint8_t flag1, std::uint8_t flag2, std::int32_t line);
// Gives back the assignment `before` held, when TLN differs from it in status, roll or item;
// false when TLN changes nothing (nothing to do).
bool UNASSIGNLINE(const InvoiceLineRecord& before, std::int32_t mode);
// Applies TLN to its line: takes a new reservation or cut from stock (one that differs from
// `before`), clears the roll or item of a line set to "P" or blank, and writes the line's status,
// roll or item and costs to CustLine and TLine. False when a write failed.
bool ASSIGNLINE(const InvoiceHeaderRecord& header, const InvoiceLineRecord& before);
// Turns the reservation of the fetched CustLine row (LIN) into a cut; false when it is not
// reserved or a write failed.
bool POSTINVENTORYRESVTOCUT(std::uint8_t flag);
// Delivers every cut line of the current invoice (HEA); false when a write failed.
bool PRINTDELIVERYTICKET(std::uint8_t flag, std::int32_t a, std::int32_t b);

// The job costs of invoice or quote `job` (percentage as a fraction: 0.25 for 25 %). When a sum
// cannot be read it stops there with the thread's error state (runtime/data/errors.h) set;
// otherwise the state is clear.
void SETPREJOBCOSTVALUES(std::string_view job, double& percentage, double& grossProfit, double& totalTransactions,
                         double& netSale, double& referralTotal, double& taxCost, double& miscExtraCost,
                         double& miscOverheadCost, double& load, double& freightCost, double& laborCost,
                         double& materialGrossCost);

// True when price-list row `priceListSeqNum` has a special price; it is left in `price`. False
// with the thread's error state set when the price list cannot be read.
bool GETSPECIALPRICE(std::int32_t firstKey, double& price, std::int32_t secondKey, std::int32_t priceListSeqNum);
// The member price of `price` under the buying-group values (mintautil.h).
double SETPSMEMBERPRICE(std::string_view memberFlag, std::string_view productCode, std::string_view kind,
                        std::uint8_t flag, double r4, double r3, double r2, double discountPercent, double price,
                        std::string_view groupText, std::int32_t group);

}  // namespace minta
