#include "reports/editor/page_model.h"

#include <set>
#include <vector>

namespace editor {

RqEntry* entryOf(PageModel& model, std::int32_t childId) {
  for (std::size_t i = 1; i <= model.RQ.records(); ++i) {
    if (model.RQ.get(i)->CHILDID == childId) return model.RQ.get(i);
  }
  return nullptr;
}

RqEntry* entryBySysId(PageModel& model, std::int32_t sysId) {
  for (std::size_t i = 1; i <= model.RQ.records(); ++i) {
    if (model.RQ.get(i)->RECORD.SysID == sysId) return model.RQ.get(i);
  }
  return nullptr;
}

std::vector<const RqEntry*> ancestorsOf(PageModel& model, const RqEntry& entry) {
  std::vector<const RqEntry*> ancestors;
  std::set<std::int32_t> met{entry.CHILDID};
  const RqEntry* at = &entry;
  while (at->PARENTID != at->CHILDID) {
    const RqEntry* parent = entryOf(model, at->PARENTID);
    if (parent == nullptr || !met.insert(parent->CHILDID).second) break;
    ancestors.push_back(parent);
    at = parent;
  }
  return ancestors;
}

void relateAncestors(PageModel& model) {
  model.PQ.free();
  model.CQ.free();
  for (const RqEntry& entry : model.RQ) {
    for (const RqEntry* ancestor : ancestorsOf(model, entry)) {
      model.PQ.add({ancestor->CHILDID, ancestor->CHILDCONTROL, entry.CHILDID, entry.CHILDCONTROL});
      model.CQ.add({entry.CHILDID, entry.CHILDCONTROL, ancestor->CHILDID, ancestor->CHILDCONTROL});
    }
  }
  model.PQ.sort({&PqEntry::PARENTID});
  model.CQ.sort({&CqEntry::CHILDID});
}

const RqEntry* topLevelOf(PageModel& model, const RqEntry& entry) {
  std::vector<const RqEntry*> ancestors = ancestorsOf(model, entry);
  return ancestors.empty() ? &entry : ancestors.back();
}

}  // namespace editor
