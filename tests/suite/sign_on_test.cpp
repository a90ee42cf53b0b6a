// The sign-on: the company picked from the company list, the sign-on record, the refusals.
#include "suite/varnis32/sign_on.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "suite/varnif32/windows_names.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/login_table.h"
#include "suite/varnix32/memory_table.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"

namespace {

using namespace rt::ui;

// Holds what the tests and the simulated program share. A test calls build() before it starts
// program(), which opens the company table at once; answers then collects the results of sign-ons
// and sign-offs in the order they finish.
struct SignOnTest : ::testing::Test {
  fixture::SuiteInstallation installation;
  std::vector<std::int32_t> answers;

  SignOnTest() {
    // The same two names that build() gives the files it creates.
    KLGFN_LOC_FileName = "LOCATION.BTV";
    KLGFN_LI_FileName = "Login.BTV";
  }

  // Login.BTV starts without records. The builder is returned so that a test can go on adding to
  // the installation, as the refusal test does with its INI entry.
  fixture::InstallationBuilder& build(std::span<const LocationRecord> companies) {
    return installation.build()
        .table(LocationDecl, "LOCATION.BTV", companies)
        .table<LoginRecord>(LoginDecl, "Login.BTV");
  }

  // Each press of "?Go" signs on ("?Go") or off ("?Off") with the company list open.
  std::function<void()> program() {
    // The lambda captures the fixture, so answers can be read while the window is still open.
    return [this] {
      Location.open();
      Window w(window("Test", {0, 0, 100, 40}).controls({button("?Go", "Go", {}), button("?Off", "Off", {})}));
      w.open();
      while (w.accept()) {
        // A sign-on that shows the company list adds its answer only once that list is closed, so
        // pressing "?Go" alone leaves answers as it was.
        if (accepted() == w.number("?Go")) answers.push_back(VALIDATION("RAPTIQ", Location));
        if (accepted() == w.number("?Off")) answers.push_back(LOGOFF("RAPTIQ"));
      }
    };
  }

  static std::vector<std::string> signedOn() {
    std::vector<std::string> users;
    // Read from the stored table, giving one "user/module" text per record in the order of
    // LI_K_User.
    for (const LoginRecord& record : fixture::stored<LoginRecord>(LoginDecl, LI_K_User)) {
      users.push_back(record.User.str() + "/" + record.Module.str());
    }
    return users;
  }
};

TEST_F(SignOnTest, ThePickedCompanyIsSignedOnAndRecordedUntilTheSignOff) {
  // Given in reverse, so the list must sort by code: A1 is row 1 and B2, the company last opened,
  // is the preselected row 2.
  const LocationRecord companies[] = {fixture::company("B2", "Beta", "O:\\B2"),
                                      fixture::company("A1", "Alpha", "O:\\A1")};
  build(companies);
  KEL.LastOpenedCompanyCode = "B2";
  Headless ui(program());
  ui.press("?Go");
  EXPECT_EQ(ui.active().title(), "Sign On");
  EXPECT_EQ(ui.active().rows("?List"), (std::vector<std::vector<std::string>>{{"A1", "Alpha"}, {"B2", "Beta"}}));
  EXPECT_EQ(ui.active().choice("?List"), 2);
  ui.active().choose("?List", 1);
  ui.active().press("?OK");
  std::string user = KLGETWINUSERNAME();
  EXPECT_EQ(answers, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(MEM.CO_CODE, "A1");
  EXPECT_EQ(MEM.PATH.str(), "O:\\A1");
  EXPECT_EQ(KEL.LastOpenedCompanyCode, "A1");
  EXPECT_EQ(signedOn(), (std::vector<std::string>{user + "/RAPTIQ"}));

  ui.press("?Go");  // another company: still one sign-on record
  ui.active().press("?OK");
  EXPECT_EQ(signedOn().size(), 1u);
  ui.press("?Off");
  ui.press("?Off");
  // Two sign-ons, then two sign-offs; the repeated sign-off answers 1 as well.
  EXPECT_EQ(answers, (std::vector<std::int32_t>{1, 1, 1, 1}));
  EXPECT_TRUE(signedOn().empty());
}

TEST_F(SignOnTest, AnEmptyListAnswersZero) {
  build({});
  Headless ui(program());
  // Queued before the press, because the message comes up while "?Go" is being handled.
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(ui.messages().at(0).text, "There is no company to sign on to.");
  EXPECT_EQ(answers, (std::vector<std::int32_t>{0}));
}

TEST_F(SignOnTest, CancelAndTheInstallationsRefusalAnswerZeroAndRecordNothing) {
  const LocationRecord companies[] = {fixture::company("A1", "Alpha", "O:\\A1")};
  fixture::InstallationBuilder& builder = build(companies);
  Headless ui(program());
  ui.press("?Go");
  ui.active().press("?Cancel");
  // Added between the two attempts: the first still reaches the company list and is cancelled
  // there, the second is refused with a message.
  builder.ini("TarvinSystem.INI", "SignOn", "Refuse", "1");
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  // The one message is the refusal's; cancelling shows none.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Sign On");
  EXPECT_EQ(answers, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(MEM.CO_CODE.view()[0], '\0');
  EXPECT_TRUE(signedOn().empty());
}

}  // namespace
