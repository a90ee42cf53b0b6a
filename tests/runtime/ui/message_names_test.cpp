// The run-time's names of its messages: an event's message is its number plus the base.
#include "runtime/ui/message_names.h"

#include <gtest/gtest.h>

#include "runtime/ui/events.h"

namespace rt::ui {
namespace {

TEST(UiMessageNames, EventsAreNamedAtTheirNumberPlusTheBaseAndNothingElseIs) {
  struct Case {
    std::int64_t number;
    const char* name;
  } cases[] = {
      {message_base + Event::Accepted, "EVENT:Accepted"},
      {message_base + Event::Selecting, "EVENT:Selecting"},
      {message_base + Event::Sized, "EVENT:Sized"},
      {Event::Accepted, ""},                 // the bare event number is no message
      {message_base + Event::Refresh, ""},   // a window's own event
      {message_base + Event::User + 5, ""},  // numbered by the program
      {message_base - 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(messageName(c.number), c.name) << c.number;
}

}  // namespace
}  // namespace rt::ui
