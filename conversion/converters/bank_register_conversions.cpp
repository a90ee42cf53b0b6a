/*
 * Describes how each old set of bank register records becomes the current layout. Sets 3, 2 and 1
 * also run a hook per record: linkVoucher ties a cheque to the payment item of its voucher, and
 * for sets 2 and 1 deriveRegisterType then works out the register fields from the amount, type and
 * texts. The lookups use the current layouts of the transactions and their items, so those tables
 * must be converted before these sets are.
 */
#include "conversion/converters/bank_register_conversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "conversion/converters/numeric_text.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbiit_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/text_case.h"

namespace conv {
namespace {

// Characters `start` to `start + length - 1` of a field, counted from 1.
std::string_view chars(std::string_view text, int start, int length) { return rt::sub(text, start, length); }

bool oneOf(std::string_view type, std::initializer_list<std::string_view> types) {
  for (std::string_view t : types) {
    if (rt::equalText(type, t)) return true;
  }
  return false;
}

// Which origins the voucher link accepts as "none yet": set 1 only a blank, sets 3 and 2 also a
// zero byte.
enum class NoOrigin : std::uint8_t { Blank, BlankOrZero };

// A cheque that pays a voucher: no origin yet, "Chq#<number>" and "Payment vch# <number>".
bool paysVoucher(const BKrecRecord& bank, NoOrigin none) {
  // A record that already has a TR_SYSID is left alone. The texts are read by position:
  // "Chq#001234" has its number in characters 5 to 10, and "Payment vch# 000123" has a
  // 13-character prefix, blank included, with the voucher number in characters 14 to 19.
  char origin = bank.ORIGIN.view()[0];
  bool noOrigin = origin == ' ' || (none == NoOrigin::BlankOrZero && origin == '\0');
  return bank.TR_SYSID == 0 && noOrigin && chars(bank.REF, 1, 4) == "Chq#" && isNumeric(chars(bank.REF, 5, 6)) &&
         chars(bank.DESC, 1, 13) == "Payment vch# " && isNumeric(chars(bank.DESC, 14, 6)) &&
         oneOf(bank.TYPE, {"RS", "OS"});
}

// The voucher's payment transaction, when it is the payment this cheque made.
bool findPayment(ConversionContext& context, BKrecRecord& bank, rt::Table& transactions, PBatmRecord& payment) {
  // The key fields are filled in the table's own record, which the get then replaces with the
  // transaction found; "000123" looks up number 123. The number alone is not enough: type, amount,
  // reference and payee code must agree too. Amounts are compared without sign, so -250.00 in the
  // register matches 250.00 in the transaction.
  payment.PBS_C1 = "S";
  payment.N_N = rt::textToLong(chars(bank.DESC, 14, 6));
  payment.N_C = "Pmt";
  transactions.get(ATM_K_NUM);
  if (!context.found(transactions, "Finding ATM for BKR")) return false;
  return payment.TYPE == "P" && std::abs(double(payment.AMT)) == std::abs(double(bank.AMT)) &&
         payment.REF == bank.REF.view() && payment.ECM_CODE == bank.WHO.view();
}

// Links the record to the first "C" item of its voucher's payment that bears the payment's
// description.
void linkVoucher(ConversionContext& context, NoOrigin none) {
  BKrecRecord& bank = context.newRecord<BKrecRecord>();
  if (!paysVoucher(bank, none)) return;
  PBatmRecord& payment = context.lookup<PBatmRecord>(0);
  if (!findPayment(context, bank, *context.lookups[0], payment)) return;
  rt::Table& items = *context.lookups[1];
  PBiitRecord& item = context.lookup<PBiitRecord>(1);
  // Clearing the whole record first keeps values of an earlier item out of the other key fields,
  // where they could start the scan past the payment's first item. The loop ends at the first item
  // of another transaction.
  PBiitRecordLayout.clear(items.record());
  item.ATM_SYSID = payment.SYSID;
  items.setAt(IIT_K__ATM);
  for (items.next(); context.found(items, "Finding IIT for BKR") && item.ATM_SYSID == payment.SYSID; items.next()) {
    if (item.TYPE != "C" || item.DESC != payment.DESC.view()) continue;
    // Both link fields are set together, at the first match only; when no item matches, the record
    // keeps the values it came with.
    bank.ORIGIN = "S";
    bank.TR_SYSID = item.SYSID;
    return;
  }
}

// Writes all three fields on every call, so a record without a deposit number gets DEP_ID 0.
void registerAs(BKrecRecord& bank, std::string_view type, std::string_view number, std::int32_t deposit = 0) {
  bank.REG_TYPE = type;
  bank.REFNUM = number;
  bank.DEP_ID = deposit;
}

// The register type, reference number and deposit number of a record of the sets before them.
void deriveRegisterType(BKrecRecord& bank) {
  // Both views point into the record itself; this works because registerAs writes neither REF nor
  // DESC.
  const std::string_view ref = bank.REF.view();
  const std::string_view desc = bank.DESC.view();
  const bool income = bank.AMT > 0;
  if (oneOf(bank.TYPE, {"OS", "RS", "YO"}) && income) {
    // A reference "DEP 000042" gives register type "D" and number "000042", and the same text is
    // turned into the deposit number.
    if (rt::equalsIgnoreCase(chars(ref, 1, 4), "DEP ")) {
      std::string_view number = rt::trim(chars(ref, 5, 6));
      return registerAs(bank, "D", number, wholeNumber(number));
    }
    constexpr std::string_view chequePaid = "Payment Made Chk#";
    // The text is cut before the prefix is tested, so DESC must be at least 17 characters long,
    // the length of the prefix, or substr throws. "Payment Made Chk#1234" yields "1234".
    std::string_view paidNumber = rt::clip(desc.substr(chequePaid.size()));
    if (desc.starts_with(chequePaid) && isNumeric(paidNumber)) return registerAs(bank, "D", paidNumber);
    // Without a usable cheque number the record is still a deposit, with no number. Income that
    // fits none of these cases falls through to the last line and becomes "E".
    if (rt::clip(ref).empty() || desc.starts_with("Payment Made")) return registerAs(bank, "D", "");
  }
  constexpr std::array<std::string_view, 5> chequeRefs{"CHQ#", "CHK#", "CHQ ", "CHK ", "PMT "};
  // A zero amount counts as outgoing here, since income means greater than 0.
  if (oneOf(bank.TYPE, {"OS", "RS"}) && !income) {
    bool chequeRef = false;
    for (std::string_view prefix : chequeRefs) chequeRef = chequeRef || rt::equalsIgnoreCase(chars(ref, 1, 4), prefix);
    if (chequeRef || rt::equalText(desc, "Refund to customer")) {
      // A reference of digits alone, possible only for a refund, is taken whole; otherwise the
      // number is characters 5 to 10, so "CHQ#001234" gives "001234".
      return registerAs(bank, "K", isNumeric(ref) ? rt::trim(ref) : rt::trim(chars(ref, 5, 6)));
    }
  }
  // These types get a blank register type whatever the sign of the amount. What is left goes by
  // sign: an outgoing "YO" record, for instance, becomes "Z".
  if (oneOf(bank.TYPE, {"OD", "RD", "ID", "CO", "CR"})) return registerAs(bank, "", rt::trim(ref));
  registerAs(bank, income ? "E" : "Z", rt::trim(ref));
}

std::uint8_t linkVoucherSet3(ConversionContext& context) {
  linkVoucher(context, NoOrigin::BlankOrZero);
  return 0;
}
// The two steps write different fields, and neither reads what the other writes, so their order
// does not affect the result.
std::uint8_t linkAndRegisterSet2(ConversionContext& context) {
  linkVoucher(context, NoOrigin::BlankOrZero);
  deriveRegisterType(context.newRecord<BKrecRecord>());
  return 0;
}
std::uint8_t linkAndRegisterSet1(ConversionContext& context) {
  linkVoucher(context, NoOrigin::Blank);
  deriveRegisterType(context.newRecord<BKrecRecord>());
  return 0;
}

// The order is fixed: linkVoucher and its helpers reach the transactions as lookup 0 and the items
// as lookup 1.
const std::vector<Lookup> kVoucherLookups{{&PBatmDecl, "Opening ATM for BKR"}, {&PBiitDecl, "Opening IIT for BKR"}};

Conversion bankRegister(const rt::TableDecl& from, int set) {
  return {.from = &from,
          .to = &BKrecDecl,
          .set = set,
          .result = set == 7 ? Result::EmptyForm : Result::AlwaysCount,
          .pathAtEnds = true};
}

// Sets 6 and 5 kept no original account: ORIG_BKM starts at 0.
Conversion withoutOriginalAccount(const rt::TableDecl& from, int set) {
  Conversion row = bankRegister(from, set);
  row.rules = {blank(&BKrecRecord::ORIG_BKM)};
  return row;
}

Conversion linkingVouchers(const rt::TableDecl& from, int set, Hook each) {
  Conversion row = bankRegister(from, set);
  row.lookups = kVoucherLookups;
  row.each = each;
  return row;
}

}  // namespace

const Conversion ConvertBKrecSet7 = bankRegister(BKrec_7Decl, 7);
const Conversion ConvertBKrecSet6 = withoutOriginalAccount(BKrec_6Decl, 6);
const Conversion ConvertBKrecSet5 = withoutOriginalAccount(BKrec_5Decl, 5);
const Conversion ConvertBKrecSet4 = bankRegister(BKrec_4Decl, 4);
const Conversion ConvertBKrecSet3 = linkingVouchers(BKrec_3Decl, 3, linkVoucherSet3);

// Sets 2 and 1: numbered; of the bank details set 2 keeps only the account.
const Conversion ConvertBKrecSet2 = [] {
  Conversion row = linkingVouchers(BKrec_2Decl, 2, linkAndRegisterSet2);
  row.rules = {number(&BKrecRecord::SYSID),    blank(&BKrecRecord::BANKADDR),    blank(&BKrecRecord::BANKCITY),
               blank(&BKrecRecord::BANKSTATE), blank(&BKrecRecord::BANKZIP),     blank(&BKrecRecord::BANKPH_A),
               blank(&BKrecRecord::BANKPH_N),  blank(&BKrecRecord::CHECK_GROUP), blank(&BKrecRecord::CCD_GROUP)};
  return row;
}();
const Conversion ConvertBKrecSet1 = [] {
  Conversion row = linkingVouchers(BKrec_1Decl, 1, linkAndRegisterSet1);
  // Set 1 holds the account under the name BANK, so copying by name would not bring it into ACCT.
  row.rules = {number(&BKrecRecord::SYSID), from(&BKrecRecord::ACCT, &BKrec_1Record::BANK)};
  return row;
}();

}  // namespace conv
