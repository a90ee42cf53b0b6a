// List format texts: the columns of a list and the queue fields that feed them.
//
// A format text holds one column after the other, each written as
//   width [L|C|R|D] [(indent)] ["|"] ["_"] ["M"] ["*"] ["T"] ["~header~" [L|C|R] [(indent)]]
//   ["@picture@"]
// for instance "120L(1)T~Available Field Names~@s30@" or "40R(2)|M~Sys ID~C(0)@n-13@".
// "|" draws a right border, "_" a line under each cell, "M" lets the user resize the column, "*" gives each cell its
// own colours, "T" draws the column as a tree (its drawing options in parentheses, "T(R)", are read over). Each
// column shows one queue field; a "*" column takes the next four
// fields as its colours (text, fill, selected text, selected fill) and a "T" column the next one as the row's tree
// level.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::ui {

class ListFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::vector<ListColumn> parseListFormat(std::string_view format);

// The format text of one column, as parseListFormat reads it.
std::string listFormatText(const ListColumn& column);

// The queue field (from 1) that holds the rows' tree level: the one after the first tree
// column's field and colours; 0 when no column is a tree.
std::size_t treeLevelField(const std::vector<ListColumn>& columns);

}  // namespace rt::ui
