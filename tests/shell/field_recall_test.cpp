// Field recall by its scope: one record for the whole run, shared by every thread, or one per
// thread, blank on a thread that kept none.
#include "shell/templates/field_recall.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <thread>

#include "runtime/data/record_binding.h"

namespace shell {
namespace {

#define RECALL_TEST_FIELDS(F, G, X) \
  F(ID, rt::Long)                   \
  F(CITY, rt::String<20>)
RT_RECORD(RecallTestRecord, RECALL_TEST_FIELDS)

std::span<std::byte> bytesOf(RecallTestRecord& record) { return std::as_writable_bytes(std::span(&record, 1)); }

// The city `recall` gives a record that holds "Typed" and 7.
std::string recalledCity(const FieldRecall& recall) {
  RecallTestRecord record;
  record.ID = 7;
  record.CITY = "Typed";
  recall.recall(RecallTestRecord::layout(), bytesOf(record), *rt::bindingOf(record.CITY));
  EXPECT_EQ(record.ID, 7);  // only the one field changes
  return record.CITY.str();
}

void keepCity(FieldRecall& recall, std::string_view city) {
  RecallTestRecord record;
  record.CITY = city;
  recall.keep(bytesOf(record));
}

TEST(FieldRecall, TheRunsRecordIsSharedByEveryThread) {
  FieldRecall recall(RecallScope::Run);
  EXPECT_EQ(recalledCity(recall), "");  // blank until a record was kept
  std::thread([&] { keepCity(recall, "Dover"); }).join();
  EXPECT_EQ(recalledCity(recall), "Dover");
}

TEST(FieldRecall, EachThreadKeepsItsOwnRecord) {
  FieldRecall recall(RecallScope::Thread);
  keepCity(recall, "Dover");
  std::string other;
  std::thread([&] {
    other = recalledCity(recall);
    keepCity(recall, "Leeds");
  }).join();
  EXPECT_EQ(other, "");
  EXPECT_EQ(recalledCity(recall), "Dover");
}

}  // namespace
}  // namespace shell
