/*
 * Converts the invoice headers with one row per old set, built by a shared function. Sets 1 and 2
 * also get a step per record that reads the matching order and copies its sales fields.
 */
#include "conversion/converters/invoice_header_conversions.h"

#include "conversion/converters/sales_fields.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pboom_table.h"
#include "runtime/data/errors.h"

namespace conv {
namespace {

// An invoice made from an order takes the sales fields of the first order of type "O" with the
// invoice's origin number.
std::uint8_t salesFromOrder(ConversionContext& context) {
  PBdimRecord& invoice = context.newRecord<PBdimRecord>();
  if (!invoice.TYPE.clipped().empty() || invoice.ORIGIN.clipped() != "O") return 0;
  PBoomRecord& order = context.lookup<PBoomRecord>(0);
  // Type and number form the key, so both must be in the order's record before the get by
  // OOM_K_NUM.
  order.TYPE = "O";
  order.NUM = invoice.ORIG_NUM;
  context.lookups[0]->get(OOM_K_NUM);
  // A missing order still answers 0, just as a skipped invoice does.
  if (context.found(*context.lookups[0], "Finding OOM for DIM")) takeSalesFields(invoice, order);
  return 0;
}

// `lookups` has PBoom first because salesFromOrder reads it as number 0.
Conversion invoiceHeaders(const rt::TableDecl& from, int set) {
  return {.from = &from,
          .to = &PBdimDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .lookups = {{.decl = &PBoomDecl, .openText = "Opening OOM for DIM"}},
          .each = set <= 2 ? salesFromOrder : nullptr};
}

}  // namespace

const Conversion ConvertPBdimSet4 = invoiceHeaders(PBdim_4Decl, 4);
const Conversion ConvertPBdimSet3 = invoiceHeaders(PBdim_3Decl, 3);
const Conversion ConvertPBdimSet2 = invoiceHeaders(PBdim_2Decl, 2);
const Conversion ConvertPBdimSet1 = invoiceHeaders(PBdim_1Decl, 1);

}  // namespace conv
