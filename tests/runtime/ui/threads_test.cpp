// Logical threads: numbers, per-thread data, posts between threads, dialogs that let other
// threads run, drag and drop between windows of different threads, halt; a thread that waits
// holds no read of a table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/ui/courier.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "tests/support/scratch_folder.h"

// The list takes three macros but uses only F, once for each field with its name and type.
// RT_RECORD gets it to define the record, whose SpanRecordLayout the table declaration below
// refers to.
#define SPAN_FIELDS(F, G, X) \
  F(ID, rt::Long)            \
  F(NAME, rt::String<10>)
RT_RECORD(SpanRecord, SPAN_FIELDS)
inline constexpr rt::KeyDecl SPN_K_ID{"SPN:K_ID", "ID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::TableDecl SpanDecl{
    .label = "Span", .prefix = "SPN", .file = "SPAN.BTV", .layout = &SpanRecordLayout, .keys = {&SPN_K_ID}};

namespace rt::ui {
namespace {

// A new thread starts with its own zero here. The counts of two windows stay apart only because
// each logical thread runs on a system thread of its own.
thread_local int presses = 0;  // per-thread data

std::vector<std::string> threadJournal;  // written under the run-time lock, read once the run is idle

// A window per thread: "?Count" counts presses in per-thread data, "?Ask" asks a question,
// "?Tell" posts user event 1030 to thread 1, "?Stop" halts.
void worker(std::string caption) {
  Window w(window(caption, {0, 0, 100, 60})
               .mdi()
               .status({-1})
               .controls({
                   button("?Count", "Count", {4, 4, 40, 14}),
                   button("?Ask", "Ask", {4, 20, 40, 14}),
                   button("?Tell", "Tell", {50, 4, 40, 14}),
                   button("?Stop", "Stop", {50, 20, 40, 14}),
               }));
  w.open();
  while (w.accept()) {
    // Event::User is 1024, so the post of User + 6 from "?Tell" arrives as 1030, and its second
    // argument, 3, is what field() returns. The events of the window itself lie below User and are
    // not noted.
    if (event() >= Event::User)
      threadJournal.push_back(caption + " got " + std::to_string(event()) + " for " + std::to_string(field()));
    // The status shows both the count and the thread's number, so a count kept in the wrong
    // thread's data would show: two presses in Second must give "2 on 2", whatever First has
    // counted.
    if (accepted() == w.number("?Count")) w.setStatus(1, std::to_string(++presses) + " on " + std::to_string(thread()));
    if (accepted() == w.number("?Ask")) {
      // The thread stays inside this call until the box is answered. The line after it is
      // therefore noted only for a box that got its answer, which the halt test relies on.
      int answer = message("Go on?|Really?", "Question", Icon::Question, Button::Yes | Button::No, Button::No);
      threadJournal.push_back(caption + " answered " + std::to_string(answer));
    }
    if (accepted() == w.number("?Tell")) post(Event::User + 6, 3, 1);
    if (accepted() == w.number("?Stop")) halt("Stopped by " + caption);
  }
}

void twoThreads() {
  threadJournal.clear();
  // start returns the new number at once, so the journal begins with "started 2 from 1". Neither
  // worker writes to the journal before a button is pressed or a user event arrives, which keeps
  // that the only entry after start-up.
  int second = start([] { worker("Second"); }, 50000);
  threadJournal.push_back("started " + std::to_string(second) + " from " + std::to_string(thread()));
  worker("First");
}

TEST(UiThreads, EachThreadHasItsNumberItsDataAndItsWindow) {
  Headless ui(twoThreads);
  EXPECT_EQ(threadJournal, (std::vector<std::string>{"started 2 from 1"}));
  ASSERT_EQ(ui.windows().size(), 2u);
  EXPECT_EQ(ui.topWindow(1).title(), "First");
  EXPECT_EQ(ui.topWindow(2).title(), "Second");
  ui.window("First").press("?Count");
  ui.window("Second").press("?Count");
  ui.window("Second").press("?Count");
  EXPECT_EQ(ui.window("First").status(1), "1 on 1");
  EXPECT_EQ(ui.window("Second").status(1), "2 on 2");
}

TEST(UiThreads, PostReachesAWindowOfAnotherThread) {
  Headless ui(twoThreads);
  ui.window("Second").press("?Tell");
  EXPECT_EQ(threadJournal.back(), "First got 1030 for 3");
}

// It stays empty until "?Courier" is pressed, and the thread that handles the press becomes the
// one the courier carries work to. Being global, it outlives the run, so the test can also try it
// after the end.
std::optional<Courier> courier;  // made on a program thread, used on the test's

// The work the courier carries: it notes the number of the thread that really ran it, which need
// not be the one that delivered it.
void noteThread() { threadJournal.push_back("ran on " + std::to_string(thread())); }

// "?Courier" makes the courier for its thread; "?Leave" closes the window with work of its own
// queued behind the close. Every event the procedure sees is noted.
void courierWindow(std::string caption) {
  Window w(window(caption, {0, 0, 100, 60})
               .controls({button("?Courier", "Courier", {4, 4, 40, 14}), button("?Leave", "Leave", {4, 20, 40, 14})}));
  w.open();
  while (w.accept()) {
    // The events of opening are left out. Any other event leaves a line, so work that reached the
    // procedure as an event, rather than running unseen, would show up in the journal.
    if (event() != Event::OpenWindow && event() != Event::GainFocus) threadJournal.push_back(caption + " event");
    if (accepted() == w.number("?Courier")) courier.emplace();
    if (accepted() == w.number("?Leave")) {
      // The close must be posted before the work is delivered. The work then comes behind it in
      // the queue, and by its turn the thread's window is gone, so it has to move on to thread 1.
      post(Event::CloseWindow);
      Courier().deliver(noteThread);
    }
  }
}

bool deliverFromAnotherThread() {
  bool delivered = false;
  // The join ends the delivery before its result is read. It does not wait for the work itself, so
  // the test calls waitIdle before it looks at the journal.
  std::thread([&] { delivered = courier->deliver(noteThread); }).join();
  return delivered;
}

TEST(UiThreads, ACourierCarriesWorkFromAnyThreadToItsThreadOrOnceThatHasNoWindowToTheFirst) {
  threadJournal.clear();
  {
    // The inner block ends the run when ui is destroyed, while the courier lives on for the last
    // check after the block.
    Headless ui([] {
      start([] { courierWindow("Second"); });
      courierWindow("First");
    });
    ui.window("Second").press("?Courier");
    // The press on "?Courier" was itself noted as "Second event". Clearing it lets the next check
    // compare the whole journal.
    threadJournal.clear();
    EXPECT_TRUE(deliverFromAnotherThread());
    ui.waitIdle();
    EXPECT_EQ(threadJournal, (std::vector<std::string>{"ran on 2"}));  // no event for the procedure
    ui.window("Second").press("?Leave");                               // its own work goes on to thread 1
    EXPECT_EQ(ui.windows().size(), 1u);
    // Only the last entry is compared, as the press on "?Leave" notes an event of its own before
    // the work runs.
    EXPECT_EQ(threadJournal.back(), "ran on 1");
    EXPECT_TRUE(deliverFromAnotherThread());
    ui.waitIdle();
    EXPECT_EQ(threadJournal.back(), "ran on 1");
  }
  EXPECT_FALSE(deliverFromAnotherThread());  // the run has ended
  courier.reset();
}

TEST(UiThreads, AThreadWaitingInAMessageBoxLetsOtherThreadsRun) {
  Headless ui(twoThreads);
  // Without this call the box would make the press throw, as
  // AnUnexpectedMessageBoxFailsTheScriptWithItsText shows. Held, it stays open until answerHeld.
  ui.holdMessage();
  ui.window("Second").press("?Ask");
  ASSERT_EQ(ui.messages().size(), 1u);
  ShownMessage shown = ui.messages()[0];
  EXPECT_EQ(shown.thread, 2);
  EXPECT_EQ(shown.caption, "Question");
  EXPECT_EQ(shown.text, "Go on?|Really?");
  EXPECT_EQ(shown.buttons, Button::Yes | Button::No);
  EXPECT_EQ(shown.default_button, Button::No);
  // An answer of 0 means not answered yet. shown is a copy taken before the answer, so the end of
  // the test reads the message from ui again.
  EXPECT_EQ(shown.answer, 0);

  ui.window("First").press("?Count");  // thread 1 runs while thread 2 waits for its answer
  EXPECT_EQ(ui.window("First").status(1), "1 on 1");

  ui.answerHeld(Button::Yes);
  EXPECT_EQ(threadJournal.back(), "Second answered 2");
  EXPECT_EQ(ui.messages()[0].answer, Button::Yes);
}

TEST(UiThreads, AnUnexpectedMessageBoxFailsTheScriptWithItsText) {
  Headless ui(twoThreads);
  try {
    ui.window("First").press("?Ask");
    FAIL() << "the box went unnoticed";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("Go on?|Really?"), std::string::npos) << e.what();
  }
  // The failed press leaves the box open, and the thread still waits in it. Answering it now lets
  // the procedure go on and note Button::No, which is 4.
  ui.answerHeld(Button::No);
  EXPECT_EQ(threadJournal.back(), "First answered 4");
}

TEST(UiThreads, HaltEndsEveryThreadWithItsText) {
  Headless ui(twoThreads);
  ui.window("Second").press("?Stop");
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(ui.haltText(), "Stopped by Second");
  EXPECT_TRUE(ui.windows().empty());
}

TEST(UiThreads, HaltAlsoEndsAThreadWaitingInAMessageBox) {
  Headless ui(twoThreads);
  ui.holdMessage();
  ui.window("Second").press("?Ask");
  ui.window("First").press("?Stop");
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(ui.haltText(), "Stopped by First");
  // message() never returned in Second, or a line "Second answered" would follow this one.
  EXPECT_EQ(threadJournal.back(), "started 2 from 1");  // the box never answered
}

TEST(UiThreads, AProcedureThatThrowsEndsTheProgramWithTheErrorText) {
  // The exception leaves the program's first procedure without being caught there. Its what() text
  // becomes the halt text, as if the procedure had called halt with it.
  Headless ui([] { throw std::runtime_error("no such table"); });
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(ui.haltText(), "no such table");
}

TEST(UiThreads, ANewThreadTakesTheLowestNumberNoRunningThreadHas) {
  std::vector<int> numbers;
  Headless ui([&] {
    // The main thread is 1, so this one gets 2. It still holds that number when the next start
    // runs, which is why worker gets 3.
    numbers.push_back(start([] {}));  // ends as soon as it runs
    numbers.push_back(start([] { worker("Second"); }));
    Window w(window("Main", {0, 0, 50, 50}).controls({button("?More", "More", {0, 0, 20, 10})}));
    w.open();
    while (w.accept()) {
      // By the time of the press the empty thread has ended and freed 2, while 3 is still in use,
      // so Third takes 2 and the numbers read 2, 3, 2.
      if (accepted()) numbers.push_back(start([] { worker("Third"); }));
    }
  });
  ui.window("Main").press("?More");
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(ui.window("Third").thread(), 2);
}

TEST(UiThreads, HasWindowTellsWhichThreadsHaveOne) {
  std::vector<bool> seen;
  Headless ui([&] {
    int second = start([] { worker("Second"); });
    Window w(window("Main", {0, 0, 50, 50}).controls({button("?Look", "Look", {0, 0, 20, 10})}));
    w.open();
    while (w.accept()) {
      // The check runs on a press, not at start-up, so that Second has opened its window by then.
      // No thread has the number second + 1, and asking about it gives false.
      if (accepted() == w.number("?Look")) seen = {hasWindow(1), hasWindow(second), hasWindow(second + 1)};
    }
  });
  ui.window("Main").press("?Look");
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(UiThreads, WhenTheFrameEndsEveryOtherWindowClosesDown) {
  Headless ui([] {
    threadJournal.clear();
    start([] {
      Window browse(window("Browse", {0, 0, 100, 100}).controls({button("?Form", "Form", {0, 0, 20, 10})}));
      browse.open();
      while (browse.accept()) {
        if (event() == Event::CloseDown) threadJournal.push_back("browse closes down");
        if (accepted() == 1) {
          // The form runs its own loop inside the handling of the browse's press. The browse can
          // take its close-down only after the form's loop has ended, hence the order form,
          // browse, "browse ended".
          Window form(window("Form", {0, 0, 50, 50}));
          form.open();
          while (form.accept()) {
            if (event() == Event::CloseDown) threadJournal.push_back("form closes down");
          }
        }
      }
      threadJournal.push_back("browse ended");
    });
    Window frame(window("Frame", {0, 0, 300, 200}).frame());
    frame.open();
    while (frame.accept()) {
    }
  });
  ui.window("Browse").press("?Form");
  ui.window("Frame").close();
  EXPECT_EQ(threadJournal, (std::vector<std::string>{"form closes down", "browse closes down", "browse ended"}));
  EXPECT_TRUE(ui.ended());
  // An end without halt or an error leaves no text at all, which differs from an empty one.
  EXPECT_EQ(ui.haltText(), std::nullopt);
}

// A frame closes last: a window that asks on its close-down asks while the frame still stands,
// a window opened during the close-down closes down too, and the frame closes after them.
TEST(UiThreads, TheFrameClosesAfterTheOtherWindowsCloseDown) {
  Headless ui([] {
    threadJournal.clear();
    start([] {
      Window page(window("Page", {0, 0, 100, 100}));
      page.open();
      while (page.accept()) {
        if (event() != Event::CloseDown) continue;
        // The question is asked while the close-down is being served, so the frame has to wait for
        // the answer. The answer is only noted: No does not keep the page open.
        int answer = message("Save?", "Page", Icon::Question, Button::Yes | Button::No, Button::Yes);
        threadJournal.push_back("page answered " + std::to_string(answer));
        // This window did not exist when the close-down began. It must still get a CloseDown of
        // its own, or its loop would not end and the frame could never close.
        Window late(window("Late", {0, 0, 50, 50}));
        late.open();
        while (late.accept()) {
          if (event() == Event::CloseDown) threadJournal.push_back("late closes down");
        }
      }
    });
    Window frame(window("Frame", {0, 0, 300, 200}).frame());
    frame.open();
    while (frame.accept()) {
    }
    // Reached only when the frame's loop has ended, so its place at the end of the journal proves
    // that the frame closed last.
    threadJournal.push_back("frame closed");
  });
  ui.holdMessage();
  ui.window("Frame").close();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Save?");
  EXPECT_TRUE(ui.window("Frame").isOpen());
  EXPECT_FALSE(ui.ended());
  ui.answerHeld(Button::No);
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(threadJournal, (std::vector<std::string>{"page answered " + std::to_string(Button::No), "late closes down",
                                                     "frame closed"}));
}

// Drag and drop: the source serves its drag event (and gives the drop data) before the target
// gets the drop.
TEST(UiThreads, DragAndDropReachesTheSourceBeforeTheTarget) {
  Headless ui([] {
    threadJournal.clear();
    start([] {
      Window page(window("Page", {0, 0, 200, 200})
                      .controls({
                          region("?Region", {10, 10, 180, 180}).drop("MoveField").drop("NewField"),
                          box("?Box", {0, 0, 5, 5}).drop("NewBox"),
                      }));
      page.open();
      while (page.accept()) {
        if (event() == Event::Drop) {
          threadJournal.push_back("drop " + dragId() + " " + dropId() + " at " + std::to_string(mouse().x) + "," +
                                  std::to_string(mouse().y) + " on " + std::to_string(field()));
        }
      }
    });
    Window fields(
        window("Fields", {0, 0, 100, 200}).controls({list("?List", {0, 0, 100, 200}, "80L@s30@").drag("NewField")}));
    fields.open();
    while (fields.accept()) {
      if (event() == Event::Drag) {
        threadJournal.push_back("drag " + dragId());
        // The source sets the data while it serves Drag. The target's dropId() returns "AF:17"
        // only if this ran first, so the text of the drop line checks the order as well.
        setDropId("AF:17");
      }
    }
  });
  HeadlessWindow fields = ui.window("Fields");
  HeadlessWindow page = ui.window("Page");
  fields.drag("?List", page, "?Region", {40, 25});
  // The position is the one given to drag, and the final 1 is the number of the region, the first
  // control of its window.
  EXPECT_EQ(threadJournal, (std::vector<std::string>{"drag NewField", "drop NewField AF:17 at 40,25 on 1"}));
  fields.drag("?List", page, "?Box", {1, 1});  // no id in common: nothing happens
  EXPECT_EQ(threadJournal.size(), 2u);
}

// A reader that keeps its reads in a span that is never renewed, then waits: for the next event,
// on "?Ask" in a message box after reading again, on "?Sleep" in a sleep longer than a writer
// waits for its turn. Another station commits meanwhile.
std::atomic<bool> sleeping = false;

TEST(UiThreads, AThreadThatWaitsForAnEventOrAnAnswerOrSleepsHoldsNoReadOfATable) {
  fixture::ScratchFolder folder;
  SpanRecord station{};
  rt::Table stationTable(SpanDecl, station);
  stationTable.create();
  stationTable.open();
  // Writes as the other station through a table and record buffer of its own, and returns the
  // error code, 0 for success. The key is unique, so each call needs a new id.
  auto add = [&](std::int32_t id) {
    station.ID = id;
    stationTable.add();
    return rt::errorCode();
  };
  ASSERT_EQ(add(1), 0);
  ASSERT_EQ(add(2), 0);
  Headless ui([] {
    SpanRecord record{};
    rt::Table table(SpanDecl, record);
    table.open();
    rt::ReadSpan reads({&table}, std::chrono::minutes(1));
    table.set(SPN_K_ID);
    table.next();
    Window w(window("Reader", {0, 0, 100, 60})
                 .controls({button("?Ask", "Ask", {4, 4, 40, 14}), button("?Sleep", "Sleep", {4, 20, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() == 0) continue;
      // Reads again on each press, so that the thread has a fresh read behind it when it goes into
      // the message box or the sleep.
      table.set(SPN_K_ID);
      table.next();
      if (accepted() == w.number("?Ask")) message("Go on?", "Question", Icon::Question, Button::Yes);
      if (accepted() == w.number("?Sleep")) {
        // Raised after the read and just before the sleep, so the other thread begins its add no
        // earlier than that.
        sleeping = true;
        rt::ui::sleep(std::chrono::milliseconds(2500));
      }
    }
  });
  EXPECT_EQ(add(3), 0) << "while the reader waits for an event";
  ui.holdMessage();
  ui.press("?Ask");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(add(4), 0) << "while the reader's message box waits for the user";
  ui.answerHeld(Button::Yes);
  // Starts at a value other than success, so the check at the end cannot pass unless the add has
  // run.
  int duringSleep = -1;
  // The add during the sleep has a thread of its own, started before the press, because the test's
  // thread is occupied with the press. It waits for the flag and is joined before its result is
  // read.
  std::thread other([&] {
    while (!sleeping) std::this_thread::yield();
    duringSleep = add(5);
  });
  ui.press("?Sleep");
  other.join();
  EXPECT_EQ(duringSleep, 0) << "while the reader sleeps";
}

}  // namespace
}  // namespace rt::ui
