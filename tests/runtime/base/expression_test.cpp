/*
 * Checks the small language used for filters and sort orders. Expression::parse builds a tree from
 * the text alone, and evaluate or matches then walks it, asking a Bindings for the current value
 * of each name. Two further functions serve callers that need more than a result: plainComparisons
 * breaks a simple filter into name, operator and other side, and parseOrder reads a list of sort
 * terms.
 */
#include "runtime/base/expression.h"

#include <gtest/gtest.h>

#include "runtime/base/fixed_string.h"

namespace rt {
namespace {

class ExpressionTest : public ::testing::Test {
 protected:
  // The members are already initialised when this body runs, although they are declared below, so
  // the bindings refer to finished variables.
  ExpressionTest() {
    b.bind("RFS:RFT_SysID", section_type);
    b.bind("BRW1::Sort1:Reset:RFT:SysID", reset);
    b.bind("RFS:SectionName", name);
    b.bind("L:Amount", amount);
  }
  std::string eval(std::string_view text) { return Expression::parse(text).evaluate(b).asText(); }

  Bindings b;
  std::int32_t section_type = 5;
  std::int32_t reset = 5;
  String<20> name = "Header";
  Decimal amount = Decimal::fromText("12.50");
};

TEST_F(ExpressionTest, EvaluatesTheLanguage) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID", "1"},
      {"rfs:rft_sysid <> 5", "0"},
      {"RFS:RFT_SysID = 5 AND RFS:SectionName = 'Header'", "1"},
      {"RFS:RFT_SysID = 4 OR RFS:SectionName = 'Header'", "1"},
      {"NOT RFS:RFT_SysID = 5", "0"},
      {"not (RFS:RFT_SysID < 5 or RFS:RFT_SysID > 5)", "1"},
      {"UPPER(RFS:SectionName) = 'HEADER'", "1"},
      {"RFS:SectionName = 'HEADER'", "0"},
      {"RFS:SectionName >= \"Head\"", "1"},
      {"L:Amount = 12.5", "1"},
      {"L:Amount <= -1", "0"},
      {"-L:Amount < 0", "1"},
      {"'5' = 5.0", "1"},   // a text that is a number compares as a number
      {"'abc' > 10", "1"},  // one that is not compares as text
      {"'it''s'", "it's"},
      {"UPPER('ab') = 'AB' AND 1", "1"},
      {"0 OR ''", "0"},
      {"3", "3"},
  };
  // Comparisons and logic give "1" or "0", while a lone value comes back as it is, so "3" stays
  // "3". Text compares by case: 'abc' > 10 holds because "a" sorts after "1".
  for (const Case& c : cases) EXPECT_EQ(eval(c.text), c.result) << c.text;
}

TEST_F(ExpressionTest, ParsesOnceEvaluatesMany) {
  Expression filter = Expression::parse("RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID");
  EXPECT_TRUE(filter.matches(b));
  // The tree holds the name, not the value it had at parsing, so the same filter now compares 5
  // with 6.
  reset = 6;
  EXPECT_FALSE(filter.matches(b));
}

TEST_F(ExpressionTest, BadExpressionsGiveClearErrors) {
  const char* bad[] = {"",
                       "RFS:RFT_SysID =",
                       "(1 = 1",
                       "'open",
                       "1 = = 1",
                       "LOWER(x)",
                       "1.2.3",
                       "a b",
                       "AND",
                       "@",
                       "NOT",
                       "UPPER(1",
                       "1 = 1)",
                       "((((((((((((((((((((((((((((((((((((((((((",
                       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1"};
  for (const char* text : bad) {
    try {
      Expression::parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find("Invalid expression"), std::string::npos) << e.what();
    }
  }
  // Parsing gets no bindings, so an unknown name can only come to light in evaluate.
  EXPECT_THROW(eval("RFS:Unknown = 1"), ExpressionError);
  // The text has more digits than a Decimal holds, and the failure must still arrive as an
  // ExpressionError.
  EXPECT_THROW(eval("'99999999999999999999999999999999999' = 1"), ExpressionError);
}

TEST_F(ExpressionTest, LongChainsStayFlat) {
  std::string text = "1 = 1";
  for (int i = 0; i < 20000; ++i) text += " AND RFS:RFT_SysID = 5";
  Expression e = Expression::parse(text);
  // One node holds the first comparison and the 20000 added ones side by side. Nesting them in
  // pairs would make the tree thousands of levels deep, and a recursive walk could then exhaust
  // the stack.
  EXPECT_EQ(e.root().operands.size(), 20001u);
  EXPECT_TRUE(e.matches(b));
}

TEST(PlainComparisons, RecognisesComparisonsJoinedByAnd) {
  auto plain = plainComparisons(Expression::parse(
      "RFL:RFT_SysID = BRW1::Sort1:Save:RFL:RFT_SysID AND RFL:RFS_SysID = RFS:SysID AND 3 < RFL:Sequence"));
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->size(), 3u);
  EXPECT_EQ((*plain)[0].name, "RFL:RFT_SysID");
  EXPECT_EQ((*plain)[0].other.kind, ExpressionNode::Kind::Name);
  EXPECT_EQ((*plain)[0].other.name, "BRW1::Sort1:Save:RFL:RFT_SysID");
  EXPECT_EQ((*plain)[2].name, "RFL:Sequence");
  // The name is put on the left, so the operator turns with it: 3 < RFL:Sequence becomes
  // RFL:Sequence > 3.
  EXPECT_EQ((*plain)[2].op, CompareOp::Greater);  // turned round
  EXPECT_EQ((*plain)[2].other.constant.asText(), "3");

  EXPECT_FALSE(plainComparisons(Expression::parse("A = 1 OR B = 2")));
  EXPECT_FALSE(plainComparisons(Expression::parse("UPPER(A) = 'X'")));
  EXPECT_FALSE(plainComparisons(Expression::parse("NOT A = 1")));
  EXPECT_TRUE(plainComparisons(Expression::parse("A = 1")));
}

TEST(OrderText, ReadsTermsAndDirections) {
  auto order = parseOrder("+RDF:RFT_SysID, -UPPER(RDF:RDFCode),RDF:Name");
  ASSERT_EQ(order.size(), 3u);
  EXPECT_FALSE(order[0].descending);
  EXPECT_EQ(order[0].expression.root().name, "RDF:RFT_SysID");
  EXPECT_TRUE(order[1].descending);
  EXPECT_EQ(order[1].expression.root().kind, ExpressionNode::Kind::Upper);
  // A term without a sign sorts upwards, just as one with "+" does.
  EXPECT_FALSE(order[2].descending);
  EXPECT_TRUE(parseOrder("  ").empty());
  EXPECT_THROW(parseOrder("+A,,+B"), ExpressionError);
}

}  // namespace
}  // namespace rt
