/*
 * Checks an in-memory list of rows whose positions count from 1, with 0 or a null pointer meaning
 * "no such row". Rows can be added at a place or in key order, sorted, and found by key. The same
 * queue is also read through QueueView, which reaches fields by number or name without knowing the
 * row type.
 */
#include "runtime/base/queue.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct Row {
  std::int32_t id;
  String<5> name;
  double level;
};

Queue<Row> makeQueue() {
  // The order here sets the field numbers that the view uses: SYSID is 1, TYPE 2 and Level 3.
  return Queue<Row>({queueField("BRW1::RFT:SYSID", &Row::id), queueField("BRW1::RFT:TYPE", &Row::name),
                     queueField("BRW1::Level", &Row::level)});
}

std::string ids(const Queue<Row>& q) {
  std::string out;
  for (const Row& r : q) out += std::to_string(r.id) + " ";
  return out;
}

TEST(Queue, AddGetPutRemoveFree) {
  Queue<Row> q = makeQueue();
  q.add({1, "a", 0});
  q.add({2, "b", 0});
  EXPECT_EQ(q.addAt(1, {3, "c", 0}), 1u);
  // A position past the end appends, so 99 becomes 4, and position 0 below inserts at the front.
  EXPECT_EQ(q.addAt(99, {4, "d", 0}), 4u);
  EXPECT_EQ(q.addAt(0, {5, "e", 0}), 1u);
  EXPECT_EQ(ids(q), "5 3 1 2 4 ");
  ASSERT_NE(q.get(3), nullptr);
  EXPECT_EQ(q.get(3)->id, 1);
  EXPECT_EQ(q.get(0), nullptr);
  EXPECT_EQ(q.get(6), nullptr);
  EXPECT_TRUE(q.put(3, {9, "z", 0}));
  EXPECT_FALSE(q.put(6, {9, "z", 0}));
  EXPECT_TRUE(q.remove(1));
  EXPECT_FALSE(q.remove(5));
  EXPECT_EQ(ids(q), "3 9 2 4 ");
  EXPECT_EQ(q.records(), 4u);
  q.free();
  EXPECT_EQ(q.records(), 0u);
}

TEST(Queue, SortIsStableOnSeveralFields) {
  Queue<Row> q = makeQueue();
  q.add({1, "b", 0});
  q.add({2, "a  ", 0});
  q.add({3, "b", 0});
  q.add({4, "a", 1});
  q.add({5, "B", 0});
  q.sort({&Row::name});
  EXPECT_EQ(ids(q), "5 2 4 1 3 ");  // capitals first; equal names keep their order
  q.sort({&Row::name, descending(&Row::id)});
  EXPECT_EQ(ids(q), "5 4 2 3 1 ");
  q.sort({descending(&Row::level), &Row::id});
  EXPECT_EQ(ids(q), "4 1 2 3 5 ");
}

TEST(Queue, AddInKeyOrderAndFindByKey) {
  Queue<Row> q = makeQueue();
  QueueKey<Row> key{&Row::name};
  for (Row r : {Row{1, "m", 0}, Row{2, "c", 0}, Row{3, "x", 0}, Row{4, "c", 0}}) q.add(r, key);
  EXPECT_EQ(ids(q), "2 4 1 3 ");  // the second "c" goes after the first
  EXPECT_EQ(q.find(Row{0, "c", 0}, key), 1u);
  EXPECT_EQ(q.find(Row{0, "x   ", 0}, key), 4u);
  EXPECT_EQ(q.find(Row{0, "q", 0}, key), 0u);
  // The rows are in name order, not id order, and a search by id must still find its row.
  EXPECT_EQ(q.find(Row{4, "", 0}, {&Row::id}), 2u);
}

TEST(Queue, ViewReadsRowsWithoutTheirType) {
  Queue<Row> q = makeQueue();
  q.add({7, "ab", 2});
  const QueueView& view = q;
  EXPECT_EQ(view.records(), 1u);
  EXPECT_EQ(view.fieldCount(), 3u);
  EXPECT_EQ(view.fieldIndex("brw1::rft:type"), 2u);
  EXPECT_EQ(view.fieldIndex("BRW1::MISSING"), 0u);
  EXPECT_EQ(view.fieldName(1), "BRW1::RFT:SYSID");
  EXPECT_EQ(view.text(1, 1), "7");
  EXPECT_EQ(view.text(1, 2), "ab   ");
  EXPECT_EQ(view.value(1, 3).asNumber().toLong(), 2);
  // Unlike get, which returns null, the view throws for a row that does not exist.
  EXPECT_THROW(view.value(2, 1), std::out_of_range);
}

}  // namespace
}  // namespace rt
