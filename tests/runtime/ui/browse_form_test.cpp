// A small browse-like window and a form called on its thread, driven by script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

struct Person {
  std::int32_t id = 0;
  String<20> name;
};

struct UiBrowseForm : ::testing::Test {
  Queue<Person> people{{queueField("ID", &Person::id), queueField("NAME", &Person::name)}};
  std::vector<std::string> log;  // written by the program thread, read once it is idle
  String<20> typed_name;

  void note(const Window& w, std::string_view what = "") {
    std::string line = std::to_string(event()) + " " + std::to_string(field());
    if (field() != 0 && field() < 0x10000) line += " " + w.prop(field(), Prop::Type);
    log.push_back(line + std::string(what));
  }

  // The form: OK validates every entry (a blank name takes the focus back), Cancel just closes.
  int form() {
    int response = 2;
    String<20> name;
    int age = 0;
    Window w(window("Update Person", {0, 0, 120, 60})
                 .controls({
                     prompt("?Prompt1", "&Name:", {4, 4, 30, 10}),
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Age", "@n3", {40, 18, 20, 10}).use(age),
                     button("?OK", "OK", {40, 40, 30, 14}).defaultButton(),
                     button("?Cancel", "Cancel", {80, 40, 30, 14}),
                 }));
    w.open();
    while (w.accept()) {
      log.push_back("form " + std::to_string(event()) + " " + std::to_string(field()));
      if (event() == Event::Rejected) {
        beep();
        w.select(field());
      }
      if (accepted() == w.number("?OK")) w.acceptAll();
      if (accepted() == w.number("?Name") && w.propNumber(0, Prop::AcceptAll) && name.clipped().empty()) {
        w.select(w.number("?Name"));
      }
      if (event() == Event::Completed) {
        typed_name = name;
        people.add({age, name});
        response = 1;
        post(Event::CloseWindow);
      }
      if (accepted() == w.number("?Cancel")) post(Event::CloseWindow);
    }
    return response;
  }

  void browse() {
    Window w(window("Browse People", {0, 0, 200, 120})
                 .mdi()
                 .status({60, -1})
                 .controls({
                     list("?List", {4, 4, 190, 80}, "20R(2)~Id~@n3@80L(2)~Name~@s20@").from(people).alert(Key::Insert),
                     button("?Insert", "&Insert", {4, 90, 40, 14}),
                     button("?Close", "Cl&ose", {150, 90, 40, 14}),
                 }));
    w.open();
    while (w.accept()) {
      note(w);
      if (event() == Event::AlertKey && keycode() == Key::Insert) post(Event::Accepted, w.number("?Insert"));
      if (accepted() == w.number("?Insert")) w.setStatus(1, form() == 1 ? "added" : "cancelled");
      if (event() == Event::NewSelection) w.setStatus(2, "row " + std::to_string(w.choice(field())));
      if (accepted() == w.number("?Close")) post(Event::CloseWindow);
    }
  }
};

TEST_F(UiBrowseForm, EventsArriveInOrderAndTheFormIsModalOnItsThread) {
  for (Person p : {Person{1, "Ann"}, Person{2, "Bob"}, Person{3, "Cy"}}) people.add(p);
  Headless ui([&] { browse(); });
  EXPECT_EQ(log, (std::vector<std::string>{"515 0", "518 0"}));
  HeadlessWindow list = ui.window("Browse People");
  EXPECT_EQ(list.rows("?List"), (std::vector<std::vector<std::string>>{{"  1", "Ann"}, {"  2", "Bob"}, {"  3", "Cy"}}));

  list.choose("?List", 2);
  EXPECT_EQ(log.back(), "2 1 14");
  EXPECT_EQ(list.status(2), "row 2");
  EXPECT_EQ(list.choice("?List"), 2);

  list.key(Key::Insert, "?List");  // alerted: reaches the browse, which presses Insert
  EXPECT_EQ(ui.active().title(), "Update Person");
  EXPECT_TRUE(list.blocked());
  EXPECT_THROW(list.press("?Close"), ScriptError);

  ui.type("?Name", "Dee");
  ui.type("?Age", "44");
  ui.press("?OK");
  EXPECT_FALSE(list.blocked());
  EXPECT_EQ(typed_name, "Dee");
  EXPECT_EQ(list.status(1), "added");
  EXPECT_EQ(list.rows("?List").back(), (std::vector<std::string>{" 44", "Dee"}));
  // Each entry typed into and the button pressed was selected first; accept-all accepted the
  // two entries in window order, then completed; the browse got the focus back when the form
  // closed.
  std::vector<std::string> tail(log.end() - 18, log.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"15 1 14", "1 2 9", "form 515 0", "form 518 0", "form 258 2", "form 257 2",
                                      "form 1 2", "form 258 3", "form 257 3", "form 1 3", "form 258 4", "form 257 4",
                                      "form 1 4", "form 1 2", "form 1 3", "form 549 0", "form 513 0", "518 0"}))
      << ::testing::PrintToString(log);
}

TEST_F(UiBrowseForm, AcceptAllStopsAtTheControlThatTakesTheFocus) {
  Headless ui([&] { form(); });
  ui.press("?OK");
  EXPECT_EQ(log, (std::vector<std::string>{"form 515 0", "form 518 0", "form 258 4", "form 257 4", "form 1 4",
                                           "form 1 2", "form 258 2", "form 257 2"}));
  EXPECT_EQ(ui.active().state().props.focus, 2);
  ui.type("?Name", "Eve");
  ui.press("?OK");
  EXPECT_EQ(log[log.size() - 2], "form 549 0");
  EXPECT_EQ(log.back(), "form 513 0");
  EXPECT_TRUE(ui.ended());
}

TEST_F(UiBrowseForm, TypedTextThatDoesNotFitThePictureIsRejected) {
  Headless ui([&] { form(); });
  ui.type("?Age", "old");
  std::vector<std::string> tail(log.end() - 3, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"form 26 3", "form 258 3", "form 257 3"}));
  EXPECT_EQ(ui.beeps(), 1);
  ui.type("?Age", "7");
  ui.type("?Name", "Al");
  ui.key(Key::Enter);  // the default button
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(people.get(people.records())->id, 7);
  EXPECT_EQ(people.get(people.records())->name, "Al");
}

// However OK is pressed, a refused text stops it where Enter stops: the form stays with the focus
// back on the entry and adds nothing, until the user types a text the picture reads.
TEST_F(UiBrowseForm, ARefusedTextStopsEveryPressOfAButton) {
  Headless ui([&] { form(); });
  ui.type("?Name", "Al");
  ui.type("?Age", "12x");
  ui.active().tabTo("?Name");  // the user left the entry: the text still stands there
  const std::vector<std::pair<std::string, std::function<void()>>> presses = {
      {"click", [&] { ui.press("?OK"); }},
      {"Enter", [&] { ui.key(Key::Enter, "?Name"); }},
      {"Cancel", [&] { ui.press("?Cancel"); }},
  };
  for (const auto& [way, press] : presses) {
    press();
    ASSERT_FALSE(ui.ended()) << way;
    EXPECT_EQ(ui.active().title(), "Update Person") << way;
    EXPECT_EQ(ui.active().state().props.focus, ui.active().control("?Age").number) << way;
    EXPECT_EQ(people.records(), 0) << way;
  }
  ui.type("?Age", "12");
  ui.press("?OK");
  EXPECT_TRUE(ui.ended());
  ASSERT_EQ(people.records(), 1);
  EXPECT_EQ(people.get(1)->id, 12);
}

TEST_F(UiBrowseForm, ListKeysScrollAtTheEdgesAndCloseTheWindowOnEsc) {
  for (Person p : {Person{1, "Ann"}, Person{2, "Bob"}}) people.add(p);
  Headless ui([&] { browse(); });
  ui.choose("?List", 2);
  ui.key(Key::Down, "?List");
  EXPECT_EQ(log.back(), "4 1 14");  // scroll down: the program reads the next page
  ui.key(Key::Up, "?List");
  EXPECT_EQ(log.back(), "2 1 14");
  EXPECT_EQ(ui.active().choice("?List"), 1);
  ui.active().typeKey('b', "?List");  // character keys reach the browse as alerted keys
  EXPECT_EQ(log.back(), "15 1 14");
  ui.active().click("?List", 2, Key::MouseRight);
  EXPECT_EQ(log.back(), "2 1 14");
  EXPECT_EQ(ui.active().choice("?List"), 2);
  ui.active().thumb("?List", 40);
  EXPECT_EQ(log.back(), "20 1 14");
  ui.key(Key::Esc);
  EXPECT_EQ(log.back(), "513 0");
  EXPECT_TRUE(ui.ended());
}

}  // namespace
}  // namespace rt::ui
