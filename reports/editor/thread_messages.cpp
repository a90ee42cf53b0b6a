/*
 * Passes codes between threads through KLTC: sending adds the record before posting the event, so
 * it is there when the receiver wakes, and taking erases the first record found for the thread.
 */
#include "reports/editor/thread_messages.h"

#include "runtime/data/errors.h"
#include "runtime/ui/window.h"
#include "suite/varnix32/memory_table.h"

namespace editor {
namespace {

// Messages are numbered in the order they arrive, for the whole program.
std::int32_t lastArrival = 0;

}  // namespace

void sendThreadMessage(int thread, std::int32_t code, std::int32_t fileType) {
  TC.Thread = thread;
  TC.Code = code;
  if (code == kShowFields) TC.FileType = fileType;
  TC.Arrival = ++lastArrival;
  KLTC.add();
  rt::ui::post(MEM.TCEVENT, 0, thread);
}

std::optional<KltcRecord> takeThreadMessage(int thread) {
  TC = zeroedRecord<KltcRecord>();
  TC.Thread = thread;
  KLTC.setAt(TC_K_Thread);
  KLTC.next();
  // The read may land on another thread's record, which counts as none waiting.
  if (rt::errorCode() != 0 || TC.Thread != thread) return std::nullopt;
  KltcRecord message = TC;
  KLTC.erase();
  return message;
}

}  // namespace editor
