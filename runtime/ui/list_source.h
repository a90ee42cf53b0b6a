// The rows a list shows: a read view of the queue the list is bound to.
//
// Rows and fields count from 1. A field reads as its plain value text, as a `Binding` reads a
// variable; the list formats it with its column's picture.
#pragma once

#include <string>

namespace rt::ui {

class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual int rows() const = 0;
  virtual std::string field(int row, int field) const = 0;
  virtual bool numeric(int field) const = 0;
};

}  // namespace rt::ui
