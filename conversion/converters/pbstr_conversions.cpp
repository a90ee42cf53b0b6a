/*
 * Declares the two conversions of the code table and the text that reports a record the new table
 * would not take. Both sets share one message template, instantiated with their own old record
 * type.
 */
#include "conversion/converters/pbstr_conversions.h"

#include "conversion/tables/pbstr_table.h"

namespace conv {
namespace {

// "Unable to add Type:<old TYPE>  Code:<old C1 C2> to PBstr".
template <class Old>
std::string codeTableAddFailure(const ConversionContext& context) {
  // The message is built from the old record, so it shows the type and code as the old file holds
  // them.
  const Old& old = context.oldRecord<Old>();
  return "Unable to add Type:" + std::string(old.TYPE.view()) + "  Code:" + std::string(old.CODE()) + " to PBstr";
}

}  // namespace

// ACTIVE has no rule here and comes by name; only set 1 below has to set it.
const Conversion ConvertPBstrSet2{.from = &PBstr_2Decl,
                                  .to = &PBstrDecl,
                                  .set = 2,
                                  .result = Result::AlwaysCount,
                                  .addFailure = codeTableAddFailure<PBstr_2Record>};

const Conversion ConvertPBstrSet1{.from = &PBstr_1Decl,
                                  .to = &PBstrDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {set(&PBstrRecord::ACTIVE, 1)},
                                  .addFailure = codeTableAddFailure<PBstr_1Record>};

}  // namespace conv
