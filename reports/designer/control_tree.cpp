#include "reports/designer/control_tree.h"

#include <map>
#include <vector>

namespace designer {

void OrderControlTree(CanvasQueue& PFT, CanvasQueue& PF) {
  PF.free();
  PFT.sort({&CanvasEntry::SYSID, &CanvasEntry::PARENTSYSID});
  // The children of each parent, in staging order; the top-level controls go to PF at once.
  std::multimap<std::int32_t, CanvasEntry> children;
  std::vector<CanvasEntry> staged(PFT.begin(), PFT.end());
  for (const CanvasEntry& e : staged) {
    if (e.PARENTSYSID == e.SYSID) {
      PF.add(e);
    } else {
      children.emplace(e.PARENTSYSID, e);
    }
  }
  std::vector<CanvasEntry> placed(PF.begin(), PF.end());
  // Pre-order: each entry, then its children (each again followed by its own) before its next
  // sibling. The walk keeps the entries to place on a stack, the next one on top.
  std::vector<CanvasEntry> order;
  std::vector<CanvasEntry> stack(placed.rbegin(), placed.rend());
  while (!stack.empty()) {
    CanvasEntry e = stack.back();
    stack.pop_back();
    order.push_back(e);
    auto [from, to] = children.equal_range(e.SYSID);
    std::vector<CanvasEntry> own;
    for (auto it = from; it != to; ++it) {
      CanvasEntry child = it->second;
      child.XPOS += e.XPOS;
      child.YPOS += e.YPOS;
      own.push_back(child);
    }
    children.erase(from, to);
    stack.insert(stack.end(), own.rbegin(), own.rend());
  }
  PF.free();
  for (const CanvasEntry& e : order) PF.add(e);
  // What was never placed stays staged.
  PFT.free();
  for (const auto& [parent, e] : children) PFT.add(e);
  PFT.sort({&CanvasEntry::SYSID, &CanvasEntry::PARENTSYSID});
}

}  // namespace designer
