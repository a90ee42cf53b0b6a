/*
 * Finds entries by linear scans over queues counted from 1, and derives the ancestor pairs and the
 * drawn bounds from them. relateAncestors and topLevelOf both rest on the parent walk in
 * ancestorsOf. Derived data does not follow by itself: relateAncestors has to run again after a
 * parent changes, computeBounds after a place or size does.
 */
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
    // A sysId of 0 finds the first control not yet stored.
    if (model.RQ.get(i)->RECORD.SysID == sysId) return model.RQ.get(i);
  }
  return nullptr;
}

FqEntry* drawnEntryOf(PageModel& model, int control) {
  if (control == 0) return nullptr;
  for (std::size_t i = 1; i <= model.FQ.records(); ++i) {
    if (model.FQ.get(i)->CONTROL == control) return model.FQ.get(i);
  }
  return nullptr;
}

std::vector<const RqEntry*> ancestorsOf(PageModel& model, const RqEntry& entry) {
  std::vector<const RqEntry*> ancestors;
  // Starting with the entry itself ends a cycle: if A and B are each other's parent, the walk from
  // A yields B alone.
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

// The bounds of a drawn control: its right and bottom edges, a line's widened bounds.
void computeBounds(FqEntry& fq) {
  if (fq.SPECIAL == 0) {
    fq.XXPOS = fq.XPOS + fq.WIDTH - 1;
    fq.YYPOS = fq.YPOS + fq.HEIGHT - 1;
    return;
  }
  // For a line these two are the left and top bounds, and the far edges go to XXXPOS and YYYPOS:
  // XPOS 10 with WIDTH 20 spans 8 to 31, with WIDTH 0 it spans 8 to 12.
  fq.XXPOS = fq.XPOS - 2;
  fq.YYPOS = fq.YPOS - 2;
  fq.XXXPOS = fq.WIDTH == 0 ? fq.XPOS + 2 : fq.XPOS + fq.WIDTH - 1 + 2;
  fq.YYYPOS = fq.HEIGHT == 0 ? fq.YPOS + 2 : fq.YPOS + fq.HEIGHT - 1 + 2;
}

rt::ui::Rect hitRect(const FqEntry& fq) {
  // A copy, so that treating a flat control as a line leaves its own SPECIAL and bounds alone.
  FqEntry widened = fq;
  if (fq.WIDTH == 0 || fq.HEIGHT == 0) widened.SPECIAL = 1;
  if (widened.SPECIAL == 0) return {fq.XPOS, fq.YPOS, fq.XXPOS - fq.XPOS + 1, fq.YYPOS - fq.YPOS + 1};
  computeBounds(widened);
  return {widened.XXPOS, widened.YYPOS, widened.XXXPOS - widened.XXPOS + 1, widened.YYYPOS - widened.YYPOS + 1};
}

}  // namespace editor
