/*
 * Flattens a table declaration into a list of storage columns and resolves each key's component
 * names to positions in that list. The columns are built first, because the keys are expressed
 * through their indexes. The signatures are then derived from the declaration and those indexes;
 * renaming columns later changes neither. The declaration is kept by pointer and must outlive the
 * schema.
 */
#include "runtime/data/schema.h"

#include <stdexcept>

namespace rt {

namespace {

// Runs of blanks count as one separator and blank text gives an empty list. The views point into
// `text`.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> list;
  while (true) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return list;
    text = text.substr(start);
    std::size_t end = text.find(' ');
    list.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return list;
    text = text.substr(end);
  }
}

}  // namespace

Schema::Schema(const TableDecl& decl) : decl_(&decl) {
  const Layout& layout = *decl.layout;
  // Column index of the first element of each field, for the keys.
  std::vector<int> firstColumn(layout.fields.size(), -1);
  for (std::size_t f = 0; f < layout.fields.size(); ++f) {
    const FieldInfo& field = layout.fields[f];
    // A group has no column of its own, since its bytes belong to the fields inside it; its entry
    // stays -1.
    if (field.isGroup()) continue;
    firstColumn[f] = static_cast<int>(columns_.size());
    std::string name(field.external.empty() ? field.name : field.external);
    // An array becomes one column per element: QTY with 3 elements of 4 bytes at offset 8 gives
    // QTY_1 at 8, QTY_2 at 12 and QTY_3 at 16.
    for (std::uint32_t i = 0; i < field.count; ++i) {
      columns_.push_back(Column{field.count > 1 ? name + "_" + std::to_string(i + 1) : name, field.kind,
                                field.offset + i * field.size, field.size, field.places});
    }
  }
  if (hasMemo()) memoColumn_ = std::string(decl.memo);

  for (const KeyDecl* key : decl.keys) {
    if (key == nullptr) continue;
    KeyColumns entry{key, {}, {}};
    for (std::string_view component : words(key->components)) {
      const FieldInfo* field = layout.find(component);
      if (field == nullptr) throw std::logic_error("key component not in layout: " + std::string(component));
      // The subtraction gives the field's index only because find returns a pointer into
      // layout.fields itself.
      auto f = static_cast<std::size_t>(field - layout.fields.data());
      if (!field->isGroup()) {
        for (std::uint32_t i = 0; i < field->count; ++i) entry.columns.push_back(firstColumn[f] + static_cast<int>(i));
        continue;
      }
      // A group stands for the fields inside its bytes.
      std::size_t first = entry.columns.size();
      // Relies on a group's fields following it directly in the layout. For a group at offset 10
      // of size 6, fields at 10 and 14 are taken and one at 16 ends the loop.
      for (std::size_t g = f + 1; g < layout.fields.size() && layout.fields[g].offset < field->offset + field->size;
           ++g) {
        for (std::uint32_t i = 0; i < layout.fields[g].count; ++i) {
          entry.columns.push_back(firstColumn[g] + static_cast<int>(i));
        }
      }
      // `first` counts within this key's columns, not the schema's: a group of two columns after
      // one other column gives "G1+2".
      entry.groups += "G" + std::to_string(first) + "+" + std::to_string(entry.columns.size() - first);
    }
    keys_.push_back(std::move(entry));
  }
}

std::string Schema::layoutSignature() const {
  std::string text = decl_->layout->signature();
  if (hasMemo()) text += "M" + std::to_string(decl_->memoSize) + ";";
  return text;
}

// A unique optional key over columns 0 and 2 gives "UO,0,2;". Both the order of the keys and that
// of their columns count.
std::string Schema::keySignature() const {
  std::string text;
  for (const KeyColumns& key : keys_) {
    text += key.decl->unique() ? "U" : "D";
    if (key.decl->optional()) text += "O";
    for (int c : key.columns) text += "," + std::to_string(c);
    text += key.groups + ";";
  }
  return text;
}

std::string Schema::primarySignature() const {
  std::string text;
  for (const KeyColumns& key : keys_) text += key.decl->primary() ? "P" : "-";
  return text;
}

// Names are matched by position, the memo's after the last column. A shorter list leaves the
// remaining names as declared, and surplus names are ignored.
void Schema::useColumnNames(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < columns_.size() && i < names.size(); ++i) columns_[i].name = names[i];
  if (hasMemo() && names.size() > columns_.size()) memoColumn_ = names[columns_.size()];
}

}  // namespace rt
