// A payment whose connection is lost after its COMMIT was sent and before the answer came: the
// library finds the commit's outcome on a new connection and answers it truly, so that a host that
// repeats a payment only after a failure ends with one receipt. Committed: the success answer with
// the balance read in the transaction; rolled back: "Receipt Not Posted"; not found out: the
// unknown answer, which tells the host to look before it repeats.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "order_interface/n_vesta_exports.h"
#include "tests/order_interface/line_data_set.h"
#include "tests/support/server_session.h"

namespace {

using fixture::OrderDataSet;

// Commits of the database wait for a standby that never comes, until their process is ended; the
// server then keeps the commit, whose answer is lost. Other databases of the cluster commit as
// before (without waiting for any standby).
class CommitsWaitForAStandby {
 public:
  explicit CommitsWaitForAStandby(const fixture::ScratchDatabase& database)
      : database_(database), setting_(holdTheClusterSetting()) {
    fixture::runOnCluster("ALTER SYSTEM SET synchronous_standby_names = 'nowhere'");
    fixture::runOnCluster("SELECT pg_reload_conf()");
    fixture::runOnCluster("ALTER DATABASE " + database.name() + " SET synchronous_commit = on");
    EXPECT_TRUE(aCommitWaits(database.name())) << "no commit waits for the standby";
  }
  ~CommitsWaitForAStandby() {
    fixture::runOnCluster("ALTER DATABASE " + database_.name() + " RESET synchronous_commit");
    fixture::runOnCluster("ALTER SYSTEM RESET synchronous_standby_names");
    fixture::runOnCluster("SELECT pg_reload_conf()");
    ::close(setting_);
  }

 private:
  // The setting is the whole cluster's, and these tests run side by side in processes of their
  // own: each holds it from its setting to its reset.
  static int holdTheClusterSetting() {
    int fd =
        ::open((fixture::sqlClusterFolder() + "/standby-setting.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ADD_FAILURE() << "the cluster's standby setting cannot be held";
    return fd;
  }
  // A new session sees the setting as soon as the server has read it again, but commits wait for
  // the standby only once the server's checkpointer has read it too, which a busy machine can hold
  // up for many seconds: a probe whose commit waits shows that it has. The probe writes a comment on
  // the database, which leaves nothing to clean at its end (a cleaning would commit, and wait, again);
  // it is then ended.
  static bool aCommitWaits(const std::string& database) {
    return fixture::waitUntil([&] {
      fixture::ServerSession probe(database);
      fixture::ServerSession watcher(database);
      probe.send("COMMENT ON DATABASE " + database + " IS 'standby probe'");
      const std::string waiting =
          "SELECT pid FROM pg_stat_activity WHERE pid = " + probe.process() + " AND wait_event = 'SyncRep'";
      bool waits =
          fixture::waitUntil([&] { return probe.answered() || !watcher.run(waiting).empty(); }) && !probe.answered();
      if (waits) watcher.run("SELECT pg_terminate_backend(" + probe.process() + ", 60000)");
      return waits;
    });
  }
  const fixture::ScratchDatabase& database_;
  int setting_;
};

struct PaymentSet {
  PaymentSet() {
    auto pay2 = fixture::invoice(1, "PAY2");
    pay2.Balance = 10;
    fixture::addRows(set, HeaderDecl, std::vector{pay2});
  }
  std::string pay() {
    return n_vesta::MAKEPAYMENT(set.path(), "ann", fixture::paymentCode,
                                "<Payments><Payment><InvoiceNumber>PAY2</InvoiceNumber><PaymentAmount>2.50"
                                "</PaymentAmount><ReceiptConfigNumber>1</ReceiptConfigNumber></Payment></Payments>");
  }
  // The payment on a host thread of its own, whose connection `other` ends once it waits as
  // `condition`; `meanwhile` runs after the wait is seen and before the end.
  template <class Meanwhile>
  std::string payLosingTheCommit(fixture::ServerSession& other, const std::string& condition, Meanwhile meanwhile) {
    std::string answer;
    std::thread host([&] {
      answer = pay();
      rt::closeSqlConnections();
    });
    EXPECT_FALSE(other.waitingProcess(condition).empty());
    meanwhile();
    other.endWaitingProcess(condition);
    host.join();
    return answer;
  }
  std::string stored() {
    return fixture::scalar(set, "SELECT count(*) || '/' || (SELECT Balance FROM dbo.Header) FROM dbo.Receipt");
  }
  OrderDataSet set;
};

const std::string waitsForTheStandby = "wait_event = 'SyncRep'";

TEST(LostCommit, ACommittedPaymentIsAnsweredAsPosted) {
  PaymentSet payment;
  std::string answer;
  {
    CommitsWaitForAStandby standby(payment.set.database);
    fixture::ServerSession other(payment.set.database.name());
    answer = payment.payLosingTheCommit(other, waitsForTheStandby, [] {});
  }
  auto reply = OrderDataSet::payload(answer);
  pugi::xml_node xml = reply->child("XML");
  EXPECT_STREQ(xml.child("NewBalance").text().get(), "7.5");
  EXPECT_STREQ(xml.child("SystemRefNum").text().get(), "1");
  EXPECT_STREQ(xml.child("ReceiptNumber").text().get(), "1");
  // The host does not repeat a payment answered as posted: one receipt.
  EXPECT_EQ(payment.stored(), "1/7.5");
}

// The commit runs a check of its own (a deferred trigger) that waits for another session's lock;
// its process ended there, the server rolls the transaction back.
TEST(LostCommit, APaymentRolledBackIsAnsweredAsNotPosted) {
  PaymentSet payment;
  fixture::ServerSession other(payment.set.database.name());
  other.run(
      "CREATE FUNCTION dbo.wait_for_audit() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
      "PERFORM pg_advisory_xact_lock(4242); RETURN NULL; END$$");
  other.run(
      "CREATE CONSTRAINT TRIGGER audit AFTER INSERT ON dbo.Receipt DEFERRABLE INITIALLY DEFERRED "
      "FOR EACH ROW EXECUTE FUNCTION dbo.wait_for_audit()");
  other.run("SELECT pg_advisory_lock(4242)");
  std::string answer = payment.payLosingTheCommit(other, "wait_event = 'advisory' AND query = 'COMMIT'", [] {});
  other.run("SELECT pg_advisory_unlock(4242)");
  EXPECT_EQ(OrderDataSet::message(answer).rfind("Receipt Not Posted: ", 0), 0U) << answer;
  EXPECT_EQ(payment.stored(), "0/10");
  // The repeat posts it once; it takes the same SystemRefNum, which so proves nothing of a receipt.
  auto reply = OrderDataSet::payload(payment.pay());
  pugi::xml_node xml = reply->child("XML");
  EXPECT_STREQ(xml.child("SystemRefNum").text().get(), "1");
  EXPECT_EQ(payment.stored(), "1/7.5");
}

// No new connection reaches the database while the outcome is looked for: the answer says the
// outcome is unknown and names the receipt to look for.
TEST(LostCommit, APaymentWhoseOutcomeCannotBeFoundOutIsAnsweredAsUnknown) {
  PaymentSet payment;
  std::string answer;
  const std::string& database = payment.set.database.name();
  {
    CommitsWaitForAStandby standby(payment.set.database);
    fixture::ServerSession other(database);
    answer = payment.payLosingTheCommit(other, waitsForTheStandby, [&] {
      fixture::runOnCluster("ALTER DATABASE " + database + " WITH ALLOW_CONNECTIONS false");
    });
    fixture::runOnCluster("ALTER DATABASE " + database + " WITH ALLOW_CONNECTIONS true");
  }
  int success = -1;
  EXPECT_EQ(OrderDataSet::message(answer, &success), "Receipt Outcome Unknown: SystemRefNum 1");
  EXPECT_EQ(success, 0);
  // Here the server had kept it: a host that looks finds receipt 1.
  EXPECT_EQ(payment.stored(), "1/7.5");
}

}  // namespace
