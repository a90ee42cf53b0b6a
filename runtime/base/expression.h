// Expressions over bound names: view filters ("RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID")
// and the terms of order texts ("+RDF:RFT_SysID,+UPPER(RDF:RDFCode)").
//
// An expression is read once into a tree and evaluated any number of times against the names
// bound at that moment. The language:
//   expression := term { OR term }
//   term       := factor { AND factor }
//   factor     := NOT factor | operand [ ( = | <> | < | > | <= | >= ) operand ]
//   operand    := number | 'text' | "text" | name | UPPER( expression ) | ( expression )
//                 | - operand
// Keywords and names ignore case; a name is a letter or "_" followed by letters, digits, "_"
// and ":"; a quote inside a text is written twice. Comparisons follow compare(Value, Value);
// AND, OR, NOT and comparisons give 1 or 0.
//
// Anything that is not such an expression, and a name that is not bound when it is evaluated,
// throws ExpressionError with a message that says what and where.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/bindings.h"
#include "runtime/base/value.h"

namespace rt {

class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct ExpressionNode {
  enum class Kind { Constant, Name, Upper, Negate, Not, And, Or, Compare };
  Kind kind = Kind::Constant;
  Value constant;                   // Constant
  std::string name;                 // Name, as written
  CompareOp op = CompareOp::Equal;  // Compare
  // One for Upper, Negate, Not; two for Compare; two or more for And, Or (a chain is one node).
  std::vector<ExpressionNode> operands;
};

class Expression {
 public:
  // Reads `text`; ExpressionError when it is not an expression.
  static Expression parse(std::string_view text);

  Value evaluate(const Bindings& bindings = Bindings::current()) const;
  bool matches(const Bindings& bindings = Bindings::current()) const { return evaluate(bindings).truth(); }

  const ExpressionNode& root() const { return root_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  ExpressionNode root_;
};

// One comparison of a filter made only of comparisons joined by AND: a name against a constant
// or another name. Such a filter can be handed to a database as it stands.
struct PlainComparison {
  std::string name;
  CompareOp op;
  ExpressionNode other;  // a Constant or a Name
};

// The comparisons of `expression` when it is nothing but "name op constant-or-name" joined by
// AND (a comparison written "constant op name" is turned round); nullopt otherwise.
std::optional<std::vector<PlainComparison>> plainComparisons(const Expression& expression);

// One term of an order text: "+" ascending or "-" descending, then an expression.
struct OrderTerm {
  bool descending = false;
  Expression expression;
};

// Reads an order text: terms separated by commas, each with an optional leading "+" or "-".
std::vector<OrderTerm> parseOrder(std::string_view text);

}  // namespace rt
