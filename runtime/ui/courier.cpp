/*
 * Remembers the creating thread by number and start, and queues work for it through the shared
 * session link.
 */
#include "runtime/ui/courier.h"

#include <mutex>
#include <utility>

namespace rt::ui {

Courier::Courier()
    : link_(Session::current().link()), thread_(Session::thisThread().number), start_(Session::thisThread().start) {}

bool Courier::deliver(std::function<void()> work) const {
  // Held over both the null test and the delivery, so no other holder of this mutex can clear the
  // session in between.
  std::lock_guard link(link_->mutex);
  return link_->session != nullptr && link_->session->deliver(thread_, start_, std::move(work));
}

}  // namespace rt::ui
