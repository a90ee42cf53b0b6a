#include "conversion/converters/account_transaction_conversions.h"

#include "conversion/converters/sales_fields.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbdim_table.h"
#include "conversion/tables/pbiit_table.h"
#include "runtime/data/errors.h"

namespace conv {
namespace {

// A customer's invoice or credit takes the sales fields of the invoice header with a blank type
// and its number, the first such header when there are several.
std::uint8_t salesFromInvoice(ConversionContext& context) {
  PBatmRecord& entry = context.newRecord<PBatmRecord>();
  if (entry.PBS_C1.clipped() != "D" || (entry.TYPE.clipped() != "I" && entry.TYPE.clipped() != "C")) return 0;
  PBdimRecord& invoice = context.lookup<PBdimRecord>(0);
  invoice.TYPE = "";
  invoice.NUM = entry.N_N;
  context.lookups[0]->get(DIM_K_NUM);
  if (context.found(*context.lookups[0], "Finding DIM for ATM")) takeSalesFields(entry, invoice);
  return 0;
}

Conversion accountTransactions(const rt::TableDecl& from, int set) {
  return {.from = &from,
          .to = &PBatmDecl,
          .set = set,
          .lookups = {{.decl = &PBdimDecl, .openText = "Opening DIM for ATM"}},
          .each = salesFromInvoice};
}

}  // namespace

const Conversion ConvertPBatmSet4 = accountTransactions(PBatm_4Decl, 4);
const Conversion ConvertPBatmSet3 = accountTransactions(PBatm_3Decl, 3);
const Conversion ConvertPBatmSet2 = accountTransactions(PBatm_2Decl, 2);
const Conversion ConvertPBatmSet1 = accountTransactions(PBatm_1Decl, 1);
const Conversion ConvertPBiitSet2{.from = &PBiit_2Decl, .to = &PBiitDecl, .set = 2};
const Conversion ConvertPBiitSet1{.from = &PBiit_1Decl, .to = &PBiitDecl, .set = 1};

}  // namespace conv
