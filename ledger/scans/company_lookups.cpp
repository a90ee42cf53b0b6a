/*
 * Reads single records of the company's settings and of its address files, and turns an address
 * into printable text. Tables are opened through a use counter, so a lookup made while the caller
 * has the table in use leaves it open. The address lookup picks a table, calls the settings lookup
 * for the telephone and fax labels, then reads the address. Both lookups overwrite the record
 * buffers they read into.
 */
#include "ledger/scans/company_lookups.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "conversion/tables/central_company_record.h"
#include "ledger/scans/name_files.h"
#include "runtime/base/bindings.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::size_t kMaxAddress = 255;

void openForUse(rt::Table& table) {
  if (table.used == 0) table.open();
  ++table.used;
}

// A count of zero is left alone so that it cannot go negative. With two users the first close
// takes 2 to 1 and the table stays open; the second takes 1 to 0 and closes it.
void closeForUse(rt::Table& table) {
  if (table.used == 0) return;
  if (--table.used == 0) table.close();
}

// The suite's record numbers: 1 to 11, 15 to 27 and 30.
bool knownCentralNumber(std::int32_t n) { return (n >= 1 && n <= 11) || (n >= 15 && n <= 27) || n == 30; }

// The address table a type string chooses, or none.
rt::Table* addressTable(std::string_view type, std::uint8_t flag) {
  std::string chosen = rt::upper(rt::clip(type));
  if (flag != 0 || chosen.empty() || chosen == "EAM") return &PBeam;
  for (AddressAlias* alias : {&EAM1, &EAM2, &EAM3, &EAM4, &EAM5}) {
    if (chosen == alias->decl.label) return &alias->table;
  }
  return nullptr;
}

std::string clipped(std::string_view text) { return std::string(rt::clip(text)); }

}  // namespace

CentralRecord GetCentral(std::int32_t n) {
  openForUse(Central);
  rt::clearError();
  GlobalResponse = 0;
  CEN.NUM = static_cast<std::uint8_t>(n);
  if (!knownCentralNumber(n)) {
    ui::message("An unknown GetCentral number (" + std::to_string(n) + ") was detected." +
                    "||Please contact your software vendor.",
                "Warning");
  }
  Central.get(CEN_K__);
  if (rt::errorCode() != 0) {
    // The error text is taken before the buffer is cleared and the message shown, so nothing done
    // after the read can replace it.
    std::string failure = std::to_string(rt::errorCode()) + " " + rt::error();
    CEN = CentralRecord{};
    ui::message(
        "Unable to access Central file.||Please contact your Software|vendor as soon as possible.||"
        "Record Number is: " +
            std::to_string(n) + "|Open Count is: " + std::to_string(Central.used) + "||Central Error: " + failure,
        "Warning");
  }
  // The caller gets a copy, because the next lookup overwrites the shared buffer.
  CentralRecord record = CEN;
  closeForUse(Central);
  // Set after a good read as well, so the response tells the caller nothing about success.
  GlobalResponse = request::RequestCancelled;
  return record;
}

std::string GetAddress(std::int32_t sysid, std::string_view type, std::uint8_t flag, std::string_view phones) {
  rt::Table* table = addressTable(type, flag);
  rt::BindScope scope;
  if (table != nullptr) {
    openForUse(*table);
    rt::Bindings::current().bindGroup(
        std::make_shared<rt::RecordBinding>(table->decl().prefix, *table->decl().layout, table->record()));
  }
  // Record 1 laid over the company layout byte for byte.
  C01Record company{};
  CentralRecord record = GetCentral(1);
  // Copying the smaller of the two sizes stays within both records; if the layout is the longer
  // one, its tail keeps its initial value.
  std::memcpy(static_cast<void*>(&company), &record, std::min(sizeof(company), sizeof(record)));

  // The address read, or a cleared one: a name without an address shows no other name's.
  PBeamRecord address{};
  if (table != nullptr) {
    // Every table the choice can yield has a PBeamRecord as its buffer, which is what makes this
    // cast valid; adding a table of another layout to the choice would break it.
    auto& buffer = *reinterpret_cast<PBeamRecord*>(table->record());
    buffer.SYSID = sysid;
    table->get(EAM_K__);
    if (rt::errorCode() == 0) address = buffer;
  }

  const std::string lf = "\n";
  std::string text = address.NAME.str() + lf;
  if (!address.ADD1.clipped().empty()) text += address.ADD1.str() + lf;
  if (!address.ADD2.clipped().empty()) text += address.ADD2.str() + lf;
  if (!address.CITY.clipped().empty()) text += address.CITY.str() + ",";
  if (!address.STATE.clipped().empty()) text += " " + address.STATE.str();
  if (!address.ZIP.clipped().empty()) text += "  " + address.ZIP.str();
  // One line feed ends the city line and the other makes the blank line, even when the address is
  // empty.
  text += lf + lf;
  if (rt::clip(phones) == "Y") {
    auto number = [&](std::string_view label, std::string_view area, std::string_view digits) {
      return clipped(label) + ": " + address.COUNTRY.str() + " (" + std::string(area) + ") " + clipped(digits);
    };
    bool phone = !address.PH_A.clipped().empty() || !address.PH_N.clipped().empty();
    bool fax = !address.FX_A.clipped().empty() || !address.FX_N.clipped().empty();
    if (phone) text += number(company.PHONE_LABEL.view(), address.PH_A.view(), address.PH_N.view());
    if (phone && fax) text += lf;
    if (fax) text += number(company.FAX_LABEL.view(), address.FX_A.view(), address.FX_N.view());
  }
  if (table != nullptr) closeForUse(*table);
  // The cut falls at the end, so a long text loses its last telephone or fax digits first.
  if (text.size() > kMaxAddress) text.resize(kMaxAddress);
  return text;
}

}  // namespace ledger
