// Invoices, lines and stock for the line, payment, tax and pricing exports, in a data set of the
// order interface library (data_set_fixture.h). Product codes: "200" a roll, "600" an item,
// "950" a service line (the default ranges of corvel.h).
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/inventory_tables.h"
#include "suite/tenlor/invoice_tables.h"
#include "tests/order_interface/data_set_fixture.h"

namespace fixture {

// The payment code the payment exports are given.
inline constexpr std::string_view paymentCode = "C41F8E07-2B96-4D3A-8E5C-71A0F4B92D6E";

inline InvoiceHeaderRecord invoice(std::int32_t seqNum, std::string_view number, std::string_view type = "") {
  InvoiceHeaderRecord row;
  row.SeqNum = seqNum;
  row.Inv_Num = number;
  row.Inv_Type = type;
  row.Store = 1;
  row.Cust_Num = 70;
  row.Cust_Name = "Lee";
  return row;
}

inline InvoiceLineRecord line(std::string_view invoice, std::int16_t number, std::string_view productCode,
                              double quantity, std::string_view status = "") {
  InvoiceLineRecord row;
  row.Inv_Num = invoice;
  row.Line_Num = number;
  row.Pr_Code = productCode;
  row.Quantity = quantity;
  row.Status = status;
  return row;
}

inline RollInventoryRecord roll(std::int32_t seqNum, std::string_view number, double available, double width = 1) {
  RollInventoryRecord row;
  row.SeqNum = seqNum;
  row.Roll_Num = number;
  row.Pr_Code = "200";
  row.Store = 1;
  row.Width = width;
  row.Amt_Avail = available;
  row.Inital_Amt = available;
  row.Grs_Cost = 8;
  row.Net_Cost = 7;
  row.Freight = 0.5;
  return row;
}

inline ItemInventoryRecord item(std::int32_t systemRefNum, std::string_view number, std::int32_t seqNum,
                                double available) {
  ItemInventoryRecord row;
  row.SystemRefNum = systemRefNum;
  row.Item_Num = number;
  row.SeqNum = seqNum;
  row.Pr_Code = "600";
  row.Store = 1;
  row.Qty_Avail = available;
  row.Inital_Amt = available;
  row.Grs_Cost = 3;
  return row;
}

template <class Record>
void addRows(OrderDataSet& set, const rt::TableDecl& decl, std::vector<Record> rows) {
  set.data.rows(decl, std::span<const Record>(rows));
}

// Every result of a result list: success flag and message.
inline std::vector<std::pair<int, std::string>> results(const std::string& resultList) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(resultList.c_str())) << resultList;
  std::vector<std::pair<int, std::string>> all;
  for (pugi::xml_node result : document.child("ResultList").children("Result"))
    all.emplace_back(result.child("Success").text().as_int(-1), result.child("Message").text().get());
  return all;
}

// The first column of the first row of a statement on the data set's database.
inline std::string scalar(const OrderDataSet& set, std::string sql) {
  rt::useSqlOwner(set.data.owner());
  return rt::SqlQuery(std::move(sql)).scalar();
}

}  // namespace fixture
