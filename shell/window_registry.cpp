/*
 * Keeps the queue of open window procedures, numbered per thread. Entries are added and looked up
 * by the same key, which keeps the queue in its order.
 */
#include "shell/window_registry.h"

#include "runtime/ui/thread.h"

namespace shell {
namespace {

const rt::QueueKey<ThreadEntry>& byThreadAndInstance() {
  static const rt::QueueKey<ThreadEntry> key{&ThreadEntry::THREADNUMBER, &ThreadEntry::WINDOWINSTANCE};
  return key;
}

}  // namespace

rt::Queue<ThreadEntry> G_THREAD;

std::uint16_t RegisterWindow(std::string_view procedureName) {
  ThreadEntry entry;
  entry.THREADNUMBER = rt::ui::thread();
  // With instances 1 and 3 taken, 1 is found and 2 is not, so the new window gets 2.
  do {
    ++entry.WINDOWINSTANCE;
  } while (G_THREAD.find(entry, byThreadAndInstance()) != 0);
  entry.PROCEDURENAME = procedureName;
  entry.LOCKED = 0;
  G_THREAD.add(entry, byThreadAndInstance());
  return entry.WINDOWINSTANCE;
}

void UnregisterWindow(std::uint16_t windowInstance) {
  ThreadEntry entry;
  entry.THREADNUMBER = rt::ui::thread();
  entry.WINDOWINSTANCE = windowInstance;
  // find answers 0 when no entry matches, and then nothing is removed.
  if (std::size_t at = G_THREAD.find(entry, byThreadAndInstance())) G_THREAD.remove(at);
}

}  // namespace shell
