#include "conversion/converters/receiver_payment_conversions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/tables/kednh_table.h"
#include "conversion/tables/kedni_table.h"
#include "conversion/tables/kednr_table.h"
#include "conversion/tables/kednx_table.h"
#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbisl_table.h"
#include "conversion/tables/pbism_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/sys/text_case.h"

namespace conv {
namespace {

// The look-ups of the set-1 rows, in this order; the names master `PBecm` is the last look-up of
// every `KEdnx` row that has one.
constexpr std::size_t kStockItems = 0;
constexpr std::size_t kSerialNumbers = 1;
constexpr std::size_t kHistory = 2;
constexpr std::size_t kReceivers = 3;

constexpr Lookup namesMasterLookup{.decl = &PBecmDecl, .openText = "Opening ECM for DNX", .optional = true};

// Before the table: the payer of code "DISH" into L:DNR_SYSID and L:DNR_CODE, 0 and blank when
// `KEdnr` holds none; a `KEdnr` that does not open or cannot be read stops the run.
std::uint8_t findPayer(ConversionContext& context) {
  TARGETNAME = KEdnrDecl.file;
  KEdnr.open(rt::accessReadWriteDenyWrite);
  if (ReportFileError("Opening KEdnr for " + std::string(context.row.to->label)) != 0) return StopConversion();
  DNR.clear();
  DNR.CODE = "DISH";
  KEdnr.get(DNR_K_CODE);
  if (!context.found(KEdnr, "Finding DNR for " + std::string(context.row.to->prefix))) DNR.clear();
  context.items.DNR_SYSID = DNR.SYSID;
  context.items.DNR_CODE = DNR.CODE.view();
  KEdnr.close();
  return 0;
}

template <class Record>
void takePayer(Record& record, const RunItems& items) {
  record.DNR_SYSID = items.DNR_SYSID;
  record.DNR_CODE = items.DNR_CODE.view();
}

// A look-up of the serial numbers: every failure is reported, a record not found too; one of the
// storage stops the row (ConversionContext::found).
bool foundReported(ConversionContext& context, std::size_t lookup, const std::string& what) {
  if (rt::errorCode() == 0) return true;
  const bool storage = failedForStorage(*context.lookups[lookup]);
  ReportFileError(what);
  context.readFailed = context.readFailed || storage;
  return false;
}

// The serial-number record of the old record's stock item, cleared when the item is 0 or a look-up
// fails. A record not found is reported ("Finding ISL for DNX|DNX:isl=<n>", "Finding ISM for
// DNX|ISL:ism=<n>", with DNI for `KEdni`) and the record is converted all the same.
const PBismRecord& findSerials(ConversionContext& context, std::int32_t stockItem) {
  PBislRecord& item = context.lookup<PBislRecord>(kStockItems);
  PBismRecord& serials = context.lookup<PBismRecord>(kSerialNumbers);
  item.clear();
  serials.clear();
  if (stockItem == 0) return serials;
  const std::string prefix(context.row.to->prefix);
  item.SYSID = stockItem;
  context.lookups[kStockItems]->get(ISL_K__);
  if (!foundReported(context, kStockItems,
                     "Finding ISL for " + prefix + "|" + prefix + ":isl=" + std::to_string(stockItem))) {
    item.clear();
    return serials;
  }
  serials.SYSID = item.SYSID2;
  context.lookups[kSerialNumbers]->get(ISM_K__);
  if (!foundReported(context, kSerialNumbers,
                     "Finding ISM for " + prefix + "|ISL:ism=" + std::to_string(item.SYSID2))) {
    serials.clear();
  }
  return serials;
}

// DNX:CUST_ECM_CODE: the code of the names-master record of DNX:CUST_ECM_SYSID, blank without one.
void takeCustomerCode(ConversionContext& context) {
  KEdnxRecord& payment = context.newRecord<KEdnxRecord>();
  const std::size_t customers = context.lookups.size() - 1;
  PBecmRecord& customer = context.lookup<PBecmRecord>(customers);
  customer.clear();
  customer.SYSID = payment.CUST_ECM_SYSID;
  context.lookups[customers]->get(ECM_K__);
  if (!context.found(*context.lookups[customers], "Finding ECM for DNX")) customer.clear();
  payment.CUST_ECM_CODE = customer.CODE.view();
}

// Serials and promotions compare as the key holding them does: without regard to case.
bool sameKeyText(std::string_view a, std::string_view b) { return rt::equalsIgnoreCase(rt::clip(a), rt::clip(b)); }

// The SYSID of the converted `KEdni` record of the old payment, or 0: read on in DNI:K_RCVR_PROMO
// from the run's payer, the old serial and promotion, over the records of those three, to the one
// of the old account and activation date.
std::int32_t matchingReceiver(ConversionContext& context, const KEdnx_1Record& old) {
  rt::Table& receivers = *context.lookups[kReceivers];
  KEdniRecord& receiver = context.lookup<KEdniRecord>(kReceivers);
  receiver.clear();
  receiver.DNR_SYSID = context.items.DNR_SYSID;
  receiver.ISM_SERIAL = old.ISM_SERIAL.view();
  receiver.DNP_CODE = old.DNP_CODE.view();
  receivers.setAt(DNI_K_RCVR_PROMO);
  for (receivers.next(); context.found(receivers, "Finding DNI for DNX"); receivers.next()) {
    if (receiver.DNR_SYSID != context.items.DNR_SYSID || !sameKeyText(receiver.ISM_SERIAL, old.ISM_SERIAL) ||
        !sameKeyText(receiver.DNP_CODE, old.DNP_CODE)) {
      break;
    }
    if (receiver.DNA_CODE.clipped() == old.DNA_CODE.clipped() && receiver.ACTIVATION_DATE == old.ACTIVATION_DATE) {
      return receiver.SYSID;
    }
  }
  receiver.clear();
  return 0;
}

// The commission of the `KEdnh` history record `history`, 0 without one.
double paidCommission(ConversionContext& context, std::int32_t history) {
  KEdnhRecord& paid = context.lookup<KEdnhRecord>(kHistory);
  paid.clear();
  paid.SYSID = history;
  context.lookups[kHistory]->get(DNH_K__);
  if (!context.found(*context.lookups[kHistory], "Finding DNH for DNX")) paid.clear();
  return paid.COMMISSIONAMOUNT;
}

std::uint8_t paymentFromSet4(ConversionContext& context) {
  takeCustomerCode(context);
  return 0;
}

std::uint8_t paymentFromSet3(ConversionContext& context) {
  takePayer(context.newRecord<KEdnxRecord>(), context.items);
  takeCustomerCode(context);
  return 0;
}

std::uint8_t paymentFromSet1(ConversionContext& context) {
  const KEdnx_1Record& old = context.oldRecord<KEdnx_1Record>();
  KEdnxRecord& payment = context.newRecord<KEdnxRecord>();
  const PBismRecord& serials = findSerials(context, old.ISL_SYSID);
  payment.SERIAL2 = serials.SERIAL2.view();
  payment.SERIAL3 = serials.SERIAL3.view();
  takePayer(payment, context.items);
  payment.DNI_SYSID = matchingReceiver(context, old);
  payment.PAID_AMOUNT = paidCommission(context, old.DNH_SYSID);
  takeCustomerCode(context);
  return 0;
}

std::uint8_t receiverFromSet3(ConversionContext& context) {
  takePayer(context.newRecord<KEdniRecord>(), context.items);
  return 0;
}

std::uint8_t receiverFromSet1(ConversionContext& context) {
  KEdniRecord& receiver = context.newRecord<KEdniRecord>();
  const PBismRecord& serials = findSerials(context, context.oldRecord<KEdni_1Record>().ISL_SYSID);
  receiver.SERIAL2 = serials.SERIAL2.view();
  receiver.SERIAL3 = serials.SERIAL3.view();
  takePayer(receiver, context.items);
  return 0;
}

// `rules` and the original values of the payment: the old promotion, amount and dates.
template <class Old>
std::vector<Rule> withOriginalValues(std::vector<Rule> rules) {
  for (Rule rule : {from(&KEdnxRecord::ORIG_DNP_SYSID, &Old::DNP_SYSID),
                    from(&KEdnxRecord::ORIG_DNP_CODE, &Old::DNP_CODE), from(&KEdnxRecord::ORIG_AMOUNT, &Old::AMOUNT),
                    from(&KEdnxRecord::ORIG_EXPECTED_PMT_DATE, &Old::EXPECTED_PMT_DATE),
                    from(&KEdnxRecord::ORIG_PERIODEND_DATE, &Old::PERIODEND_DATE),
                    from(&KEdnxRecord::ORIG_ACTIVATION_DATE, &Old::ACTIVATION_DATE)}) {
    rules.push_back(std::move(rule));
  }
  return rules;
}

template <class Old>
Conversion paymentsFromSet3Or2(const rt::TableDecl& from, int set) {
  return {.from = &from,
          .to = &KEdnxDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .rules = withOriginalValues<Old>({conv::set(&KEdnxRecord::DNG_CODE, "0")}),
          .lookups = {namesMasterLookup},
          .before = findPayer,
          .each = paymentFromSet3};
}

Conversion receiversFromSet3Or2(const rt::TableDecl& from, int set) {
  return {.from = &from, .to = &KEdniDecl, .set = set, .before = findPayer, .each = receiverFromSet3};
}

}  // namespace

const Conversion ConvertKEdnxSet5{
    .from = &KEdnx_5Decl,
    .to = &KEdnxDecl,
    .set = 5,
    .rules = withOriginalValues<KEdnx_5Record>(
        {blank(&KEdnxRecord::CUST_ECM_CODE), blank(&KEdnxRecord::TR_SYSID), blank(&KEdnxRecord::TR_TYPE)})};
const Conversion ConvertKEdnxSet4{
    .from = &KEdnx_4Decl,
    .to = &KEdnxDecl,
    .set = 4,
    .result = Result::AlwaysCount,
    .rules = withOriginalValues<KEdnx_4Record>(
        {set(&KEdnxRecord::DNG_CODE, "0"), blank(&KEdnxRecord::TR_SYSID), blank(&KEdnxRecord::TR_TYPE)}),
    .lookups = {namesMasterLookup},
    .before = findPayer,
    .each = paymentFromSet4};
const Conversion ConvertKEdnxSet3 = paymentsFromSet3Or2<KEdnx_3Record>(KEdnx_3Decl, 3);
const Conversion ConvertKEdnxSet2 = paymentsFromSet3Or2<KEdnx_2Record>(KEdnx_2Decl, 2);
const Conversion ConvertKEdnxSet1{
    .from = &KEdnx_1Decl,
    .to = &KEdnxDecl,
    .set = 1,
    .result = Result::AlwaysCount,
    .rules = withOriginalValues<KEdnx_1Record>({set(&KEdnxRecord::DNG_CODE, "0"),
                                                from(&KEdnxRecord::RECONCILE_DATE, &KEdnx_1Record::CUST_ATM_SYSID),
                                                flagNonZero(&KEdnxRecord::PAID_FLAG, &KEdnx_1Record::PAID_DATE),
                                                flagNonZero(&KEdnxRecord::CANCEL_FLAG, &KEdnx_1Record::CANCEL_DATE)}),
    .lookups = {{.decl = &PBislDecl, .openText = "Opening ISL for DNX"},
                {.decl = &PBismDecl, .openText = "Opening ISM for DNX"},
                {.decl = &KEdnhDecl, .openText = "Opening DNH or DNX"},
                {.decl = &KEdniDecl, .openText = "Opening DNI or DNX"},
                namesMasterLookup},
    .before = findPayer,
    .each = paymentFromSet1};

const Conversion ConvertKEdniSet4{.from = &KEdni_4Decl, .to = &KEdniDecl, .set = 4};
const Conversion ConvertKEdniSet3 = receiversFromSet3Or2(KEdni_3Decl, 3);
const Conversion ConvertKEdniSet2 = receiversFromSet3Or2(KEdni_2Decl, 2);
const Conversion ConvertKEdniSet1{.from = &KEdni_1Decl,
                                  .to = &KEdniDecl,
                                  .set = 1,
                                  .rules = {flagNonZero(&KEdniRecord::CANCEL_FLAG, &KEdni_1Record::CANCEL_DATE)},
                                  .lookups = {{.decl = &PBislDecl, .openText = "Opening ISL for DNI"},
                                              {.decl = &PBismDecl, .openText = "Opening ISM for DNI"}},
                                  .before = findPayer,
                                  .each = receiverFromSet1};

}  // namespace conv
