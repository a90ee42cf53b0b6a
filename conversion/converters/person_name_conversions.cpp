/*
 * Converts person names and their links to phones. Sets 4 to 2 need only a copy by name and a few
 * rules, while set 1 held the phone inside the person and runs an extra step for each record. That
 * step looks for the same phone under the person's owner, adds it if absent, links the person to
 * it and stores its SYSID in the person. The steps pass the phone along in the PBepm look-up
 * buffer, so their order matters.
 */
#include "conversion/converters/person_name_conversions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/converters/numeric_text.h"
#include "conversion/tables/keenl_table.h"
#include "conversion/tables/pbenm_table.h"
#include "conversion/tables/pbepm_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"

namespace conv {
namespace {

// The look-ups of set 1, in the order they are opened.
constexpr std::size_t kPhones = 0;
// Both indexes must match the order of the lookups in ConvertPBenmSet1, since the steps below pick
// table and buffer by them.
constexpr std::size_t kLinks = 1;

// A phone part that starts with the character code 0 is blank.
template <class Text>
void blankNul(Text& part) {
  if (part.view().front() == '\0') part = "";
}

template <class Phone>
void blankNulParts(Phone& phone) {
  blankNul(phone.PH_A);
  blankNul(phone.PH_N);
  blankNul(phone.PH_X);
}

// The SYSID after the last one of `key` in `table` (whose buffer the read overwrites), 1 when
// there is none; `what` names the read.
template <class Record>
std::int32_t nextSysId(ConversionContext& context, rt::Table& table, const rt::KeyDecl& key, const Record& record,
                       std::string_view what) {
  // With the highest SYSID at 41 the result is 42. The number alone does not show a failed read,
  // so the callers test readFailed before they add a record.
  table.set(key);
  table.previous();
  return !context.found(table, what) || record.SYSID < 1 ? 1 : record.SYSID + 1;
}

// The owner's phone of the person's number, left in the PBepm buffer: area code and extension
// alike, the number alike once the person's leading blanks are dropped.
bool findPhone(ConversionContext& context, rt::Table& phones, PBepmRecord& phone, const PBenmRecord& person) {
  // With the other fields cleared, the scan starts at the owner's first phone in SEQ order and
  // ends at the first record of another owner.
  phone.clear();
  phone.ECM_SYSID = person.ECM_SYSID;
  std::string_view number = person.PH_N.view();
  // For an all-blank number find_first_not_of gives npos; the minimum turns that into the full
  // length, which leaves an empty text.
  number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
  phones.setAt(EPM_K_SEQ);
  for (phones.next(); context.found(phones, "Finding EPM for ENM") && phone.ECM_SYSID == person.ECM_SYSID;
       phones.next()) {
    // The stored phone gets the same blanking as the person, so that the two compare alike.
    blankNulParts(phone);
    if (phone.PH_A == person.PH_A.view() && phone.PH_N == number && phone.PH_X == person.PH_X.view()) return true;
  }
  return false;
}

// The phone step of a person from set 1.
std::uint8_t addPhoneOfPerson(ConversionContext& context) {
  PBenmRecord& person = context.newRecord<PBenmRecord>();
  blankNulParts(person);
  // An area code alone does not make a phone; such a person gets neither phone nor link.
  if (person.PH_N.clipped().empty() && person.PH_X.clipped().empty()) return 0;
  PBepmRecord& phone = context.lookup<PBepmRecord>(kPhones);
  if (!findPhone(context, *context.lookups[kPhones], phone, person)) {
    // A failed search is not proof that the phone is absent, and adding one now could duplicate
    // it.
    if (context.readFailed) return 0;
    if (std::uint8_t stop = AddPBepmForPBenm(context); stop != 0) return stop;
  }
  // The link copies SYSID and PH_T from the phone buffer, so it can be made only after the phone
  // was found or added there.
  if (std::uint8_t stop = AddKEenlForPBenm(context); stop != 0) return stop;
  person.EPM_SYSID = phone.SYSID;
  return 0;
}

Conversion personNames(const rt::TableDecl& from, int set, std::vector<Rule> rules) {
  return {.from = &from, .to = &PBenmDecl, .set = set, .result = Result::AlwaysCount, .rules = std::move(rules)};
}

}  // namespace

// Adds the person's phone as the owner's last one and leaves it in the look-up buffer, where the
// link step and the caller read its SYSID. Both numbers are worked out first and kept in
// PhoneCounters, because the reads that find them overwrite the buffer the new record is built in.
std::uint8_t AddPBepmForPBenm(ConversionContext& context) {
  const PBenmRecord& person = context.newRecord<PBenmRecord>();
  rt::Table& phones = *context.lookups[kPhones];
  PBepmRecord& phone = context.lookup<PBepmRecord>(kPhones);
  PhoneCounters.nextSysId = nextSysId(context, phones, EPM_K__, phone, "Finding EPM for ENM");
  // The owner's last SEQ: backwards from the highest values with the owner set.
  phone.fillHighest();
  // The read lands on another owner's phone when this owner has none, which is why the owner is
  // compared again. A last SEQ of 3 gives 4; no phone gives 1.
  phone.ECM_SYSID = person.ECM_SYSID;
  phones.setAt(EPM_K_SEQ);
  phones.previous();
  bool ownerHasOne =
      context.found(phones, "Finding EPM for ENM") && phone.ECM_SYSID == person.ECM_SYSID && phone.SEQ >= 1;
  if (context.readFailed) return 0;
  PhoneCounters.nextSeq = ownerHasOne ? phone.SEQ + 1 : 1;

  phone.clear();
  phone.SYSID = PhoneCounters.nextSysId;
  phone.SEQ = PhoneCounters.nextSeq;
  phone.ACTIVE = 1;
  phone.DEFAULT = 0;
  phone.ECM_SYSID = person.ECM_SYSID;
  phone.PH_C = "1";
  // An extension that is not a number names the kind of phone ("cell").
  bool extension = person.PH_X.clipped().empty() || isNumeric(person.PH_X.view());
  // A blank extension or "123" gives the type "Assoc", while "cell" becomes the type itself. PH_X
  // keeps the text in either case.
  phone.PH_T = extension ? std::string_view("Assoc") : person.PH_X.view();
  phone.PH_A = person.PH_A.view();
  phone.PH_N = person.PH_N.view();
  phone.PH_X = person.PH_X.view();
  phone.FLAG_MAIN = 0;
  phones.add();
  return rt::errorCode() == 0 ? 0 : addFailed("Unable to add EPM for ENM");
}

// Links the person to the phone in the look-up buffer unless a link of type "P" already exists for
// that person; an existing link stays as it is, whatever phone it names. The person's SYSID must
// already be set, as it is both searched for and stored.
std::uint8_t AddKEenlForPBenm(ConversionContext& context) {
  const PBenmRecord& person = context.newRecord<PBenmRecord>();
  const PBepmRecord& phone = context.lookup<PBepmRecord>(kPhones);
  rt::Table& links = *context.lookups[kLinks];
  KEenlRecord& link = context.lookup<KEenlRecord>(kLinks);
  link.clear();
  link.TYPE = "P";
  link.ENM_SYSID = person.SYSID;
  links.setAt(ENL_K_ENM_LINK);
  links.next();
  bool linked = context.found(links, "Finding ENL for ENM");
  // The read takes the next record in key order, which may belong to another person or type, so
  // both fields are checked.
  if (context.readFailed || (linked && link.TYPE == std::string_view("P") && link.ENM_SYSID == person.SYSID)) return 0;

  PhoneCounters.nextSysId = nextSysId(context, links, ENL_K__, link, "Finding ENL for ENM");
  if (context.readFailed) return 0;
  // The search for the next number left another link in this buffer; clearing it keeps old values
  // out of the new record.
  link.clear();
  link.SYSID = PhoneCounters.nextSysId;
  link.ACTIVE = 1;
  link.SEQ = 1;
  link.TYPE = "P";
  link.ENM_SYSID = person.SYSID;
  link.LINK_SYSID = phone.SYSID;
  link.LINK_TEXT = phone.PH_T.view();
  links.add();
  return rt::errorCode() == 0 ? 0 : addFailed("Unable to add ENL for ENM");
}

// Sets 4 to 2 have no number rule, so SYSID comes over by name and is not counted anew as in set
// 1.
const Conversion ConvertPBenmSet4 = personNames(PBenm_4Decl, 4, {});
const Conversion ConvertPBenmSet3 = personNames(PBenm_3Decl, 3, {set(&PBenmRecord::ACTIVE, 1)});
const Conversion ConvertPBenmSet2 = personNames(PBenm_2Decl, 2, {set(&PBenmRecord::ACTIVE, 1)});
// Only this set opens look-up tables and runs a step for each record. The number rule supplies the
// SYSID that the link to the phone stores.
const Conversion ConvertPBenmSet1{.from = &PBenm_1Decl,
                                  .to = &PBenmDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {number(&PBenmRecord::SYSID), set(&PBenmRecord::ACTIVE, 1)},
                                  .lookups = {{.decl = &PBepmDecl, .openText = "Opening EPM for ENM"},
                                              {.decl = &KEenlDecl, .openText = "Opening ENL for ENM"}},
                                  .lookupWritesText = "Writing EPM and ENL for ENM",
                                  .each = addPhoneOfPerson};

// Links already in the old file keep their fields by name and become active, like those that the
// set 1 person step adds.
const Conversion ConvertKEenlSet1{.from = &KEenl_1Decl,
                                  .to = &KEenlDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {set(&KEenlRecord::ACTIVE, 1)}};

}  // namespace conv
