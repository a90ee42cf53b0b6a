/*
 * Checks the table that finds a variable by name at run time, in any mix of case, and reads or
 * sets it through a BoundValue. Bindings keeps references to the variables, so a change on either
 * side shows on the other. Scopes stack: an inner name hides an outer one until popScope, and a
 * group such as FakeRecord adds a whole set of names to a scope at once. The last test covers the
 * table each thread gets from Bindings::current().
 */
#include "runtime/base/bindings.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "runtime/base/fixed_string.h"

namespace rt {
namespace {

// A record group such as a table engineer binds: fields found by name, any case.
class FakeRecord : public BoundGroup {
 public:
  explicit FakeRecord(std::map<std::string, std::int32_t> fields) {
    // Names are kept in upper case and field() raises the name it looks for as well, so
    // "RFT:SysID" and "rft:sysid" meet as "RFT:SYSID".
    for (auto& [name, value] : fields) fields_.emplace(upper(name), Field(value));
  }
  BoundValue* field(std::string_view name) override {
    // The result points into the map, whose nodes do not move, so it stays good while the record
    // lives.
    auto it = fields_.find(upper(name));
    return it == fields_.end() ? nullptr : &it->second;
  }

 private:
  struct Field : BoundValue {
    explicit Field(std::int32_t v) : value(v) {}
    Value get() const override { return Value::number(Decimal(value)); }
    void set(const Value& v) override { value = v.asNumber().toLong(); }
    std::int32_t value;
  };
  std::map<std::string, Field> fields_;
};

TEST(Bindings, VariablesOfEveryKindReadAndSet) {
  Bindings b;
  std::int32_t id = 7;
  double rate = 0.5;
  String<5> code = "ab";
  Decimal amount = Decimal::fromText("1.25");
  b.bind("BRW1::Sort1:Reset:RFT:SysID", id);
  b.bind("L:Rate", rate);
  b.bind("LOC:Code", code);
  b.bind("L:Amount", amount);

  EXPECT_EQ(b.find("brw1::sort1:reset:rft:sysid")->get().asText(), "7");
  EXPECT_EQ(b.find("L:RATE")->get().asText(), "0.5");
  EXPECT_EQ(b.find("loc:code")->get().asText(), "ab   ");
  EXPECT_EQ(b.find("L:Amount")->get().asText(), "1.25");
  EXPECT_EQ(b.find("L:Missing"), nullptr);

  b.find("LOC:Code")->set(Value::text("toolong"));
  EXPECT_EQ(code.view(), "toolo");
  b.find("BRW1::Sort1:Reset:RFT:SysID")->set(Value::text("42"));
  EXPECT_EQ(id, 42);
  id = 9;  // bound by reference: the binding sees later changes
  EXPECT_EQ(b.find("BRW1::Sort1:Reset:RFT:SysID")->get().asText(), "9");
}

TEST(Bindings, ScopesHideAndForget) {
  Bindings b;
  std::int32_t outer = 1, inner = 2;
  b.bind("X", outer);
  b.pushScope();
  b.bind("x", inner);
  b.bindGroup(std::make_shared<FakeRecord>(std::map<std::string, std::int32_t>{{"RFT:SysID", 5}}));
  EXPECT_EQ(b.find("X")->get().asText(), "2");
  EXPECT_EQ(b.find("rft:sysid")->get().asText(), "5");
  b.popScope();
  EXPECT_EQ(b.find("X")->get().asText(), "1");
  EXPECT_EQ(b.find("RFT:SysID"), nullptr);
  b.popScope();  // the outermost scope stays
  EXPECT_EQ(b.depth(), 1u);
  EXPECT_NE(b.find("X"), nullptr);
}

TEST(Bindings, NameBeforeGroupFieldInOneScope) {
  Bindings b;
  std::int32_t own = 3;
  b.bindGroup(std::make_shared<FakeRecord>(std::map<std::string, std::int32_t>{{"RFL:Sequence", 8}}));
  // The group is bound first on purpose: a lookup that took the earliest match would give 8 here,
  // not 3.
  b.bind("RFL:Sequence", own);
  EXPECT_EQ(b.find("RFL:Sequence")->get().asText(), "3");
}

TEST(Bindings, EachThreadHasItsOwn) {
  std::int32_t v = 1;
  BindScope scope;
  Bindings::current().bind("T:V", v);
  // Starts as true so that the check fails unless the thread really ran its lookup.
  bool seen_elsewhere = true;
  std::thread([&] { seen_elsewhere = Bindings::current().find("T:V") != nullptr; }).join();
  EXPECT_FALSE(seen_elsewhere);
  EXPECT_NE(Bindings::current().find("T:V"), nullptr);
}

}  // namespace
}  // namespace rt
