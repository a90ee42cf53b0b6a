/*
 * Turns an expression text into a tree and computes values from it. Parser reads the text by
 * recursive descent, from expression through term and factor to operand, and throws
 * ExpressionError at the first thing that does not fit. evaluateNode then walks the finished tree
 * and looks names up in the bindings it is given, so one tree serves many evaluations.
 * collectPlain walks the same tree without evaluating it, to list simple comparisons, and
 * parseOrder cuts an order text into terms and parses each as an expression.
 */
#include "runtime/base/expression.h"

#include <cctype>

#include "runtime/base/text.h"

namespace rt {

namespace {

using Node = ExpressionNode;
using Kind = ExpressionNode::Kind;

// Bounds the recursion of the parser, and with it the depth of the tree that evaluateNode and
// collectPlain descend. The outermost expression counts as one level, so 99 nested parentheses
// pass and 100 do not.
constexpr int kMaxNesting = 100;

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

// Recursive descent over the text; every method leaves `pos_` after what it read.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Node parseAll() {
    Node node = expression();
    skipBlanks();
    // An expression may end before the text does: in "A < B < C" the second "<" is left over and
    // is refused here.
    if (pos_ < text_.size()) fail("unexpected \"" + std::string(text_.substr(pos_, 10)) + "\"");
    return node;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw ExpressionError("Invalid expression \"" + std::string(text_) + "\": " + what + " at position " +
                          std::to_string(pos_ + 1));
  }

  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  // True (and consumed) when a keyword follows as a whole word.
  bool keyword(std::string_view word) {
    // `word` must be given in upper case, since the text is raised to upper case before the
    // comparison.
    skipBlanks();
    if (text_.size() - pos_ < word.size() || upper(text_.substr(pos_, word.size())) != word) return false;
    std::size_t end = pos_ + word.size();
    // Keeps "ORDER" and "OR:Total" from being read as OR, because letters and ":" continue a name.
    if (end < text_.size() && isNameChar(text_[end])) return false;
    pos_ = end;
    return true;
  }

  // Blanks stay skipped even when the symbol does not follow; this does no harm, as the readers
  // that come next skip them anyway.
  bool symbol(std::string_view s) {
    skipBlanks();
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }

  static Node combine(Kind kind, Node left, Node right) {
    Node node;
    node.kind = kind;
    node.operands.push_back(std::move(left));
    node.operands.push_back(std::move(right));
    return node;
  }

  static Node wrap(Kind kind, Node operand) {
    Node node;
    node.kind = kind;
    node.operands.push_back(std::move(operand));
    return node;
  }

  Node expression() {
    // The depth is not restored on failure, because fail throws and ends the parse.
    if (++depth_ > kMaxNesting) fail("nested too deeply");
    Node node = term();
    // The first OR is already consumed when chain starts, so chain reads an operand before it
    // looks for another OR. "A OR B OR C" becomes one Or node with three operands.
    if (keyword("OR")) node = chain(Kind::Or, std::move(node), "OR", &Parser::term);
    --depth_;
    return node;
  }

  Node term() {
    Node node = factor();
    // Read one level below OR, so AND binds tighter: "A OR B AND C" is A OR (B AND C).
    if (keyword("AND")) node = chain(Kind::And, std::move(node), "AND", &Parser::factor);
    return node;
  }

  // `first` and the operands after it, each read by `next` and joined by `word`, as one node
  // (a flat list, so a long chain of ANDs does not nest).
  Node chain(Kind kind, Node first, std::string_view word, Node (Parser::*next)()) {
    Node node = wrap(kind, std::move(first));
    do {
      node.operands.push_back((this->*next)());
    } while (keyword(word));
    return node;
  }

  Node factor() {
    if (keyword("NOT")) {
      if (++depth_ > kMaxNesting) fail("nested too deeply");
      // NOT takes a whole factor, comparison included: "NOT A = 1" is NOT (A = 1), while "NOT A
      // AND B" is (NOT A) AND B.
      Node node = wrap(Kind::Not, factor());
      --depth_;
      return node;
    }
    Node left = operand();
    std::optional<CompareOp> op = comparisonOperator();
    // Without an operator the operand stands alone, as in an order term or a filter that tests a
    // single value.
    if (!op) return left;
    Node node = combine(Kind::Compare, std::move(left), operand());
    node.op = *op;
    return node;
  }

  std::optional<CompareOp> comparisonOperator() {
    // Two-character operators first, so "<=" is not read as "<".
    if (symbol("<>")) return CompareOp::NotEqual;
    if (symbol("<=")) return CompareOp::LessOrEqual;
    if (symbol(">=")) return CompareOp::GreaterOrEqual;
    if (symbol("=")) return CompareOp::Equal;
    if (symbol("<")) return CompareOp::Less;
    if (symbol(">")) return CompareOp::Greater;
    return std::nullopt;
  }

  Node operand() {
    skipBlanks();
    if (pos_ >= text_.size()) fail("a value is missing");
    char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      Node node = expression();
      if (!symbol(")")) fail("\")\" expected");
      return node;
    }
    if (c == '-') {
      ++pos_;
      if (++depth_ > kMaxNesting) fail("nested too deeply");
      // The minus takes one operand and no comparison: "-A = 1" is (-A) = 1. A negative number is
      // thus a Negate node over a constant, not a constant.
      Node node = wrap(Kind::Negate, operand());
      --depth_;
      return node;
    }
    if (c == '\'' || c == '"') return quotedText(c);
    if (isDigit(c) || c == '.') return number();
    if (isNameStart(c)) return nameOrFunction();
    fail("unexpected \"" + std::string(1, c) + "\"");
  }

  Node quotedText(char quote) {
    std::size_t start = pos_++;
    std::string value;
    for (;;) {
      if (pos_ >= text_.size()) {
        // Goes back to the opening quote, so that the message points there and not at the end of
        // the text.
        pos_ = start;
        fail("text without its closing quote");
      }
      char c = text_[pos_++];
      if (c != quote) {
        value += c;
      } else if (pos_ < text_.size() && text_[pos_] == quote) {
        // A doubled quote stands for one: 'it''s' gives it's, and '' by itself is an empty text.
        value += quote;
        ++pos_;
      } else {
        break;
      }
    }
    Node node;
    node.constant = Value::text(value);
    return node;
  }

  Node number() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
    std::optional<Decimal> value;
    try {
      // The loop above takes digits and points in any mix and leaves the check to Decimal::parse:
      // "1.2.3" gives nullopt, and 32 whole digits throw. Both end as "invalid number" at the
      // first digit.
      value = Decimal::parse(text_.substr(start, pos_ - start));
    } catch (const DecimalError&) {
      value.reset();
    }
    if (!value) {
      pos_ = start;
      fail("invalid number");
    }
    Node node;
    node.constant = Value::number(*value);
    return node;
  }

  Node nameOrFunction() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
    std::string name(text_.substr(start, pos_ - start));
    std::string word = upper(name);
    // Reached when a keyword stands where a value belongs, as in "A = AND B"; without this test it
    // would pass as a name.
    if (word == "AND" || word == "OR" || word == "NOT") {
      pos_ = start;
      fail("a value is missing before " + word);
    }
    // The parenthesis makes the difference: UPPER without one is an ordinary name, and blanks may
    // come before it.
    if (!symbol("(")) {
      Node node;
      node.kind = Kind::Name;
      node.name = std::move(name);
      return node;
    }
    if (word != "UPPER") {
      pos_ = start;
      fail("unknown function " + name);
    }
    Node node = wrap(Kind::Upper, expression());
    if (!symbol(")")) fail("\")\" expected");
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

Value fromBool(bool b) { return Value::number(Decimal(b ? 1 : 0)); }

bool holds(CompareOp op, std::strong_ordering order) {
  switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::LessOrEqual: return order <= 0;
    case CompareOp::GreaterOrEqual: return order >= 0;
  }
  return false;
}

Value evaluateNode(const Node& node, const Bindings& bindings) {
  switch (node.kind) {
    case Kind::Constant: return node.constant;
    case Kind::Name: {
      // Looked up anew at each evaluation, so a change in the bindings shows in the next result.
      const BoundValue* bound = bindings.find(node.name);
      if (!bound) throw ExpressionError("Unknown name " + node.name + " in expression");
      return bound->get();
    }
    case Kind::Upper: return Value::text(upper(evaluateNode(node.operands[0], bindings).asText()));
    case Kind::Negate: return Value::number(-evaluateNode(node.operands[0], bindings).asNumber());
    case Kind::Not: return fromBool(!evaluateNode(node.operands[0], bindings).truth());
    case Kind::And:
      // Stops at the first false operand, so an unknown name after it goes unnoticed in that
      // evaluation. Or does the same at the first true one.
      for (const Node& operand : node.operands) {
        if (!evaluateNode(operand, bindings).truth()) return fromBool(false);
      }
      return fromBool(true);
    case Kind::Or:
      for (const Node& operand : node.operands) {
        if (evaluateNode(operand, bindings).truth()) return fromBool(true);
      }
      return fromBool(false);
    case Kind::Compare:
      return fromBool(
          holds(node.op, compare(evaluateNode(node.operands[0], bindings), evaluateNode(node.operands[1], bindings))));
  }
  return {};
}

// For swapped sides, not for negation: 5 < X becomes X > 5, and = and <> stay as they are.
CompareOp turnedRound(CompareOp op) {
  switch (op) {
    case CompareOp::Less: return CompareOp::Greater;
    case CompareOp::Greater: return CompareOp::Less;
    case CompareOp::LessOrEqual: return CompareOp::GreaterOrEqual;
    case CompareOp::GreaterOrEqual: return CompareOp::LessOrEqual;
    default: return op;
  }
}

// On false, `out` may already hold comparisons from earlier operands, so the caller must discard
// it.
bool collectPlain(const Node& node, std::vector<PlainComparison>& out) {
  if (node.kind == Kind::And) {
    // Descends into nested And nodes, so "(A = 1 AND B = 2) AND C = 3" gives three comparisons in
    // the order written.
    for (const Node& operand : node.operands) {
      if (!collectPlain(operand, out)) return false;
    }
    return true;
  }
  if (node.kind != Kind::Compare) return false;
  const Node& left = node.operands[0];
  const Node& right = node.operands[1];
  // Anything computed fails this test, UPPER(B) as well as -5, and makes the whole filter not
  // plain.
  auto simple = [](const Node& n) { return n.kind == Kind::Constant || n.kind == Kind::Name; };
  if (left.kind == Kind::Name && simple(right)) {
    out.push_back({left.name, node.op, right});
  } else if (left.kind == Kind::Constant && right.kind == Kind::Name) {
    out.push_back({right.name, turnedRound(node.op), left});
  } else {
    return false;
  }
  return true;
}

// The text split at commas that are outside quotes and parentheses.
std::vector<std::string_view> splitTerms(std::string_view text) {
  std::vector<std::string_view> terms;
  std::size_t start = 0;
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      // A doubled quote closes the text and opens it again at once, so a comma after it is still
      // inside quotes.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      terms.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last term has no comma after it. A trailing comma leaves an empty term here, which
  // Expression::parse then refuses.
  terms.push_back(text.substr(start));
  return terms;
}

}  // namespace

Expression Expression::parse(std::string_view text) {
  Expression e;
  e.text_ = std::string(text);
  // The parser views e.text_, so the text must be stored first. The nodes hold their own strings,
  // and the tree stays valid when `e` is moved.
  e.root_ = Parser(e.text_).parseAll();
  return e;
}

Value Expression::evaluate(const Bindings& bindings) const {
  try {
    return evaluateNode(root_, bindings);
  } catch (const DecimalError& error) {
    // Names the expression in a decimal failure, so callers need to catch one error type for both.
    throw ExpressionError("Expression \"" + text_ + "\": " + error.what());
  }
}

std::optional<std::vector<PlainComparison>> plainComparisons(const Expression& expression) {
  std::vector<PlainComparison> out;
  // A partly filled `out` is dropped here, so the caller gets the complete list or none.
  if (!collectPlain(expression.root(), out)) return std::nullopt;
  return out;
}

std::vector<OrderTerm> parseOrder(std::string_view text) {
  std::vector<OrderTerm> order;
  // A blank order text means no terms; splitTerms would give one empty term, and parsing that
  // would throw.
  if (trim(text).empty()) return order;
  for (std::string_view term : splitTerms(text)) {
    std::string_view t = trim(term);
    OrderTerm parsed;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
      // The first sign is the direction and is removed, so "-A" sorts by A descending. A second
      // minus belongs to the expression: "--A" sorts by -A descending.
      parsed.descending = t.front() == '-';
      t.remove_prefix(1);
    }
    parsed.expression = Expression::parse(t);
    order.push_back(std::move(parsed));
  }
  return order;
}

}  // namespace rt
