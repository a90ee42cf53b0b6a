/*
 * Declares the conversions of the two memo tables, which share one template for the message on a
 * refused add.
 */
#include "conversion/converters/memo_conversions.h"

#include <string>

#include "conversion/conversion_log.h"
#include "conversion/tables/pb3mm_table.h"
#include "conversion/tables/pb7mm_table.h"

namespace conv {
namespace {

// "Unable to add to PB7mm (<TYPE>-<SYSID>-<SEQ> M: <first 20 characters of the memo>)".
template <class Old>
std::string memoAddFailure(const ConversionContext& context) {
  // Old must be the record type of the row's `from` table. With type A, SYSID 12 and SEQ 3, a
  // PB7mm message begins "Unable to add to PB7mm (A-12-3 M: ".
  const Old& old = context.oldRecord<Old>();
  return "Unable to add to " + std::string(context.row.to->label) + " (" + std::string(old.TYPE.view()) + "-" +
         std::to_string(old.SYSID) + "-" + std::to_string(old.SEQ) + " M: " + cutText(context.old.memo, 20) + ")";
}

}  // namespace

const Conversion ConvertPB7mmSet1{
    .from = &PB7mm_1Decl, .to = &PB7mmDecl, .result = Result::EmptyForm, .addFailure = memoAddFailure<PB7mm_1Record>};

const Conversion ConvertPB3mmSet1{
    .from = &PB3mm_1Decl, .to = &PB3mmDecl, .result = Result::EmptyForm, .addFailure = memoAddFailure<PB3mm_1Record>};

}  // namespace conv
