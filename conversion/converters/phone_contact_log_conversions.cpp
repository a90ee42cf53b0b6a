/*
 * Describes the conversions of two tables as data: three builders turn an old layout, its set
 * number and a few extra rules into a Conversion, and the constants at the end are their results.
 * The phone builders share one rule list and differ in reading order. Reading by owner also hooks
 * in two steps that work on the shared PhoneCounters: one clears it before the first record, the
 * other advances it for each record. The contact log needs rules only.
 */
#include "conversion/converters/phone_contact_log_conversions.h"

#include <utility>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/tables/pbemi_table.h"
#include "conversion/tables/pbepm_table.h"

namespace conv {
namespace {

// The rules of a phone set, then the phone parts that start with the character code 0 blanked.
std::vector<Rule> phoneRules(std::vector<Rule> rules) {
  rules.push_back(blankNul(&PBepmRecord::PH_A));
  rules.push_back(blankNul(&PBepmRecord::PH_N));
  rules.push_back(blankNul(&PBepmRecord::PH_X));
  return rules;
}

// Before the first record of a set without SEQ: no owner seen yet.
std::uint8_t startOwnerCounter(ConversionContext& /*context*/) {
  // PhoneCounters outlives a single conversion, so it is cleared here. If an earlier one had ended
  // at owner 4 with count 2, a next one starting with owner 4 would otherwise number its first
  // record 3.
  PhoneCounters.perOwner = 0;
  PhoneCounters.lastOwner = 0;
  return 0;
}

// SEQ: the record's place among its owner's records as they are read, from 1.
std::uint8_t numberWithinOwner(ConversionContext& context) {
  PBepmRecord& phone = context.newRecord<PBepmRecord>();
  // The owner is taken from the new record, so that field must be filled before this step runs. A
  // first record with owner 0 equals the cleared lastOwner and skips the reset, but still gets 1
  // because perOwner is 0 as well.
  if (phone.ECM_SYSID != PhoneCounters.lastOwner) {
    PhoneCounters.lastOwner = phone.ECM_SYSID;
    PhoneCounters.perOwner = 0;
  }
  // Only the previous owner is remembered, so an owner's records must arrive together. Owners read
  // as 9, 9, 4 get SEQ 1, 2, 1, but 9, 4, 9 would give 1, 1, 1 and so repeat a number for owner 9.
  phone.SEQ = ++PhoneCounters.perOwner;
  return 0;
}

Conversion phonesInRecordOrder(const rt::TableDecl& from, int set, std::vector<Rule> rules) {
  return {.from = &from,
          .to = &PBepmDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .rules = phoneRules(std::move(rules))};
}

// Reading by a key that starts with the owner keeps each owner's records together, which
// numberWithinOwner relies on. Changing the key or the direction changes which phone gets SEQ 1.
Conversion phonesByOwner(const rt::TableDecl& from, int set, std::vector<Rule> rules) {
  return {.from = &from,
          .to = &PBepmDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .rules = phoneRules(std::move(rules)),
          .backwardsBy = &EPM_K_EEM,
          .leftOutAfter = true,
          .before = startOwnerCounter,
          .each = numberWithinOwner};
}

Conversion contactLog(const rt::TableDecl& from, int set, std::vector<Rule> rules) {
  // The numbering rule goes in front of the caller's rules. The list is a by-value parameter, so
  // the insertion touches only this conversion's copy.
  rules.insert(rules.begin(), number(&PBemiRecord::SYSID));
  return {.from = &from, .to = &PBemiDecl, .set = set, .rules = std::move(rules)};
}

}  // namespace

const Conversion ConvertPBepmSet6 = phonesInRecordOrder(PBepm_6Decl, 6, {});
const Conversion ConvertPBepmSet5 = phonesInRecordOrder(PBepm_5Decl, 5, {});
const Conversion ConvertPBepmSet4 = phonesInRecordOrder(PBepm_4Decl, 4, {set(&PBepmRecord::ACTIVE, 1)});
const Conversion ConvertPBepmSet3 = phonesByOwner(PBepm_3Decl, 3, {set(&PBepmRecord::ACTIVE, 1)});
// Unlike set 3, sets 2 and 1 also number SYSID and set FLAG_MAIN to 1 in each record.
const Conversion ConvertPBepmSet2 = phonesByOwner(
    PBepm_2Decl, 2, {number(&PBepmRecord::SYSID), set(&PBepmRecord::ACTIVE, 1), set(&PBepmRecord::FLAG_MAIN, 1)});
const Conversion ConvertPBepmSet1 = phonesByOwner(
    PBepm_1Decl, 1, {number(&PBepmRecord::SYSID), set(&PBepmRecord::ACTIVE, 1), set(&PBepmRecord::FLAG_MAIN, 1)});

const Conversion ConvertPBemiSet6 = contactLog(PBemi_6Decl, 6, {});
const Conversion ConvertPBemiSet5 = contactLog(PBemi_5Decl, 5, {});
const Conversion ConvertPBemiSet4 = contactLog(PBemi_4Decl, 4, {});
const Conversion ConvertPBemiSet3 = contactLog(PBemi_3Decl, 3, {set(&PBemiRecord::ACT_TYPE, "A")});
const Conversion ConvertPBemiSet2 = contactLog(PBemi_2Decl, 2, {set(&PBemiRecord::ACT_TYPE, "A")});
const Conversion ConvertPBemiSet1 = contactLog(PBemi_1Decl, 1, {set(&PBemiRecord::ACT_TYPE, "A")});

}  // namespace conv
