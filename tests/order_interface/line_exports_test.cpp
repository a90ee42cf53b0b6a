// Inventory assignment, the cut of reserved lines and the delivery of cut lines.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <thread>

#include "order_interface/n_vesta_exports.h"
#include "suite/tenlor/key_value_tables.h"
#include "suite/tenlor/rlock.h"
#include "tests/order_interface/line_data_set.h"
#include "tests/support/server_session.h"

namespace {

using fixture::OrderDataSet;
using Results = std::vector<std::pair<int, std::string>>;

std::string lineXml(std::string_view fields) { return "<Line>" + std::string(fields) + "</Line>"; }
std::string request(std::initializer_list<std::string> lines) {
  std::string xml = "<Request>";
  for (const std::string& line : lines) xml += line;
  return xml + "</Request>";
}

// Invoices INV1 and INV2 (and a "W" invoice INV3), rolls R1 (100 left) and R2, item I1 with
// sequence 3 (10 left).
struct LineSet {
  LineSet() {
    using namespace fixture;
    addRows(set, HeaderDecl, std::vector{invoice(1, "INV1"), invoice(2, "INV2"), invoice(3, "INV3", "W")});
    addRows(set, CustLineDecl,
            std::vector{line("INV1", 1, "200", 60), line("INV1", 2, "200", 30, "R"), line("INV1", 3, "600", 4),
                        line("INV1", 4, "600", 2), line("INV1", 5, "950", 1, "P"), line("INV1", 6, "200", 500),
                        line("INV1", 7, "200", 5, "D"), line("INV2", 1, "200", 60), line("INV3", 1, "200", 1)});
    auto reserved = roll(2, "R2", 100);
    reserved.Resv = 30;
    addRows(set, RollInventoryDecl, std::vector{roll(1, "R1", 100), reserved});
    addRows(set, ItemInventoryDecl, std::vector{item(11, "I1", 3, 10)});
    // Line 2 holds 30 of R2.
    rt::useSqlOwner(set.data.owner());
    rt::SqlQuery("UPDATE dbo.CustLine SET InventNum = 'R2' WHERE Inv_Num = 'INV1' AND Line_Num = 2").execute();
  }
  std::string assign(const std::string& xml) { return n_vesta::ASSIGNINVENTORYTOLINES(set.path(), "ann", xml); }
  std::string status(std::string_view invoice, int line) {
    return fixture::scalar(set, "SELECT Status || '/' || InventNum FROM dbo.CustLine WHERE Inv_Num = '" +
                                    std::string(invoice) + "' AND Line_Num = " + std::to_string(line));
  }
  double available(std::string_view roll) {
    return rt::textToReal(
        fixture::scalar(set, "SELECT Amt_Avail FROM dbo.RollInventory WHERE Roll_Num = '" + std::string(roll) + "'"));
  }
  OrderDataSet set;
};

// Holds the lock of an invoice on a thread (a session) of its own until released.
class OtherWorkstation {
 public:
  OtherWorkstation(const OrderDataSet& set, std::string invoice) {
    thread_ = std::thread([&set, invoice, this] {
      rt::useSqlOwner(set.data.owner());
      Header.open();
      HEA.Inv_Num = invoice;
      HEA.Inv_Type = "";
      RLockClass lock;
      locked_ = lock.LockHeader(Header, 0, 0, "bob", "");
      ready_.arrive_and_wait();
      release_.arrive_and_wait();
      lock.UnlockHeader();
      Header.close();
      rt::closeSqlConnections();
    });
    ready_.arrive_and_wait();
  }
  ~OtherWorkstation() {
    release_.arrive_and_wait();
    thread_.join();
  }
  bool locked() const { return locked_; }

 private:
  std::barrier<> ready_{2};
  std::barrier<> release_{2};
  std::atomic<bool> locked_{false};
  std::thread thread_;
};

TEST(AssignInventoryToLines, AnswersEveryLineInRequestOrder) {
  LineSet lines;
  EXPECT_TRUE(fixture::results(lines.assign("<Request/>")).empty());
  EXPECT_TRUE(fixture::results(lines.assign("not xml")).empty());

  struct Case {
    std::string xml;
    Results expected;
  };
  const Case cases[] = {
      // A roll line reserved, then cut from its reservation: R to C is never refused for stock.
      {request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>R1</Roll_Item_Num>"
                        "<Status>R</Status>"),
                lineXml("<Status>C</Status>")}),
       {{1, "Line 1: Assigned"}, {1, "Line 1: Assigned"}}},
      // The same assignment again changes nothing.
      {request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>2</Line_Num><Roll_Item_Num>R2</Roll_Item_Num>"
                        "<Status>R</Status>")}),
       {{1, "Line 2: Nothing to do"}}},
      // An item line with a sequence number, the next line reusing it; a roll line with one and an
      // item line without one.
      {request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>3</Line_Num><Roll_Item_Num>I1</Roll_Item_Num>"
                        "<ItemSeqNum>3</ItemSeqNum><Status>R</Status>"),
                lineXml("<Line_Num>4</Line_Num>"), lineXml("<Line_Num>6</Line_Num><Roll_Item_Num>R1</Roll_Item_Num>"),
                lineXml("<Line_Num>4</Line_Num><Roll_Item_Num>I1</Roll_Item_Num><ItemSeqNum>0</ItemSeqNum>")}),
       {{1, "Line 3: Assigned"},
        {1, "Line 4: Assigned"},
        {0, "Cannot Assign Item: R1|3 To A Roll Line"},
        {0, "Cannot Assign Roll I1 To An Item Line"}}},
      // More than the roll holds; a line or invoice that is not there; statuses.
      {request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>6</Line_Num><Roll_Item_Num>R1</Roll_Item_Num>"
                        "<Status>R</Status>"),
                lineXml("<Line_Num>99</Line_Num>"), lineXml("<Inv_Num>NONE</Inv_Num>"),
                lineXml("<Inv_Num>INV3</Inv_Num><Inv_Type>W</Inv_Type><Line_Num>1</Line_Num><Status>P</Status>"),
                lineXml("<Inv_Num>INV1</Inv_Num><Inv_Type></Inv_Type><Line_Num>5</Line_Num><Status> </Status>"),
                lineXml("<Line_Num>7</Line_Num><Status>R</Status>"),
                lineXml("<Line_Num>3</Line_Num><Roll_Item_Num>I1</Roll_Item_Num><ItemSeqNum>3</ItemSeqNum>"
                        "<Status>P</Status>"),
                lineXml("<Line_Num>9</Line_Num>")}),
       {{0, "Roll R1 Would Be Over Assigned"},
        {0, "Line 99 Not Found"},
        {0, "Invoice Not Found"},
        {1, "Line 1: Status Changed to GenPO"},
        {1, "Line 5: Status Changed to None"},
        {0, "Line 7 Is Not In Correct Starting Status"},
        {1, "Line 3: UnAssigned"},
        {0, "Line 9 Not Found"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(fixture::results(lines.assign(c.xml)), c.expected) << c.xml;

  EXPECT_EQ(lines.status("INV1", 1), "C/R1");
  EXPECT_NEAR(lines.available("R1"), 40, 1e-9);
  EXPECT_EQ(lines.status("INV1", 3), "P/");
  EXPECT_EQ(lines.status("INV1", 4), "R/I1");
  EXPECT_NEAR(rt::textToReal(fixture::scalar(lines.set, "SELECT Qty_Avail FROM dbo.ItemInventory")), 8, 1e-9);
  EXPECT_EQ(fixture::scalar(lines.set, "SELECT count(*) FROM dbo.RollHst WHERE InventNum = 'R1'"), "3");

  // With over-assignment allowed (29.11) the roll line is assigned all the same.
  lines.set.data.parameter(RSysConfigDecl, "29.11", "1");
  EXPECT_EQ(fixture::results(lines.assign(request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>6</Line_Num>"
                                                           "<Roll_Item_Num>R1</Roll_Item_Num><Status>R</Status>")}))),
            (Results{{1, "Line 6: Assigned"}}));
}

// A line that holds a roll or item and is moved to another takes stock it did not hold: the
// stock check runs as for a fresh assignment. Cutting a reservation on its own roll never does.
TEST(AssignInventoryToLines, AMoveToAnotherRollOrItemIsCheckedForStock) {
  LineSet lines;
  fixture::addRows(lines.set, RollInventoryDecl, std::vector{fixture::roll(3, "RZ", 0)});
  fixture::addRows(lines.set, ItemInventoryDecl, std::vector{fixture::item(12, "I1", 4, 0)});
  auto move = [&](int line, std::string_view number, std::string_view status, int sequence = 0) {
    return fixture::results(lines.assign(
        request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>" + std::to_string(line) + "</Line_Num><Roll_Item_Num>" +
                         std::string(number) + "</Roll_Item_Num><ItemSeqNum>" + std::to_string(sequence) +
                         "</ItemSeqNum><Status>" + std::string(status) + "</Status>")})));
  };
  // Line 2 holds 30 of R2 reserved; RZ has nothing left.
  EXPECT_EQ(move(2, "RZ", "R"), (Results{{0, "Roll RZ Would Be Over Assigned"}}));
  EXPECT_EQ(move(2, "RZ", "C"), (Results{{0, "Roll RZ Would Be Over Assigned"}}));
  EXPECT_EQ(lines.status("INV1", 2), "R/R2");
  EXPECT_NEAR(lines.available("RZ"), 0, 1e-9);
  // Its own roll, however its number is written, with nothing else left on it.
  rt::useSqlOwner(lines.set.data.owner());
  rt::SqlQuery("UPDATE dbo.RollInventory SET Amt_Avail = 0 WHERE Roll_Num = 'R2'").execute();
  EXPECT_EQ(move(2, "r2", "C"), (Results{{1, "Line 2: Assigned"}}));

  // An item line moved to another sequence of the item.
  EXPECT_EQ(move(3, "I1", "R", 3), (Results{{1, "Line 3: Assigned"}}));
  EXPECT_EQ(move(3, "I1", "R", 4), (Results{{0, "Item I1|4 Would Be Over Assigned"}}));
  EXPECT_EQ(fixture::scalar(lines.set, "SELECT ItemSeqNum FROM dbo.CustLine WHERE Inv_Num = 'INV1' AND Line_Num = 3"),
            "3");
  // Over-assignment allowed (29.11) lets the move through.
  lines.set.data.parameter(RSysConfigDecl, "29.11", "1");
  EXPECT_EQ(move(3, "I1", "R", 4), (Results{{1, "Line 3: Assigned"}}));
}

TEST(AssignInventoryToLines, CostsOfAFreshAssignmentAndTheirMargin) {
  LineSet lines;
  rt::useSqlOwner(lines.set.data.owner());
  rt::SqlQuery("UPDATE dbo.CustLine SET GP_Percent = 20 WHERE Line_Num = 1").execute();
  rt::SqlQuery("UPDATE dbo.CustLine SET GP_Percent = 100 WHERE Inv_Num = 'INV2'").execute();
  std::string xml = request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>R2</Roll_Item_Num>"
                                     "<Status>R</Status>"),
                             lineXml("<Inv_Num>INV2</Inv_Num><Roll_Item_Num>R1</Roll_Item_Num>")});
  EXPECT_EQ(fixture::results(lines.assign(xml)), (Results{{1, "Line 1: Assigned"}, {1, "Line 1: Assigned"}}));
  // 8 / (1 - 20 / 100) - 8; a margin of 100 % adds nothing (no division by zero).
  EXPECT_EQ(fixture::scalar(lines.set,
                            "SELECT Grs_Cost || '/' || Net_Cost || '/' || Freight || '/' || Markup FROM "
                            "dbo.CustLine WHERE Inv_Num = 'INV1' AND Line_Num = 1"),
            "8/7/0.5/2");
  EXPECT_EQ(fixture::scalar(lines.set, "SELECT Markup FROM dbo.CustLine WHERE Inv_Num = 'INV2'"), "0");
}

TEST(AssignInventoryToLines, APostingThatFailsIsRolledBackAndReported) {
  LineSet lines;
  rt::useSqlOwner(lines.set.data.owner());
  rt::SqlQuery("ALTER TABLE dbo.rollhst RENAME COLUMN amount TO gone").execute();
  // Line 2 holds R2 reserved: moving it to R1 cannot write the roll history.
  EXPECT_EQ(fixture::results(lines.assign(request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>2</Line_Num>"
                                                           "<Roll_Item_Num>R1</Roll_Item_Num><Status>R</Status>")}))),
            (Results{{0, "Line 2: Unknown Error"}}));
  EXPECT_EQ(lines.status("INV1", 2), "R/R2");
  EXPECT_NEAR(lines.available("R1"), 100, 1e-9);
}

TEST(AssignInventoryToLines, LockedInvoiceAndTheTestRequest) {
  LineSet lines;
  fixture::addRows(lines.set, HeaderDecl, std::vector{fixture::invoice(9, "CG803523")});
  fixture::addRows(lines.set, CustLineDecl, std::vector{fixture::line("CG803523", 5, "200", 1)});
  fixture::addRows(lines.set, RollInventoryDecl, std::vector{fixture::roll(9, "4020G", 10)});
  {
    OtherWorkstation other(lines.set, "CG803523");
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(fixture::results(lines.assign("VORP ")), (Results{{0, "Invoice Locked By Another WorkStation"}}));
    EXPECT_EQ(lines.status("CG803523", 5), "/");
  }
  // The built-in line asks for item sequence 9 on a roll line.
  EXPECT_EQ(fixture::results(lines.assign("VORP")), (Results{{0, "Cannot Assign Item: 4020G|9 To A Roll Line"}}));
  EXPECT_EQ(OrderDataSet::message(n_vesta::ASSIGNINVENTORYTOLINES(lines.set.path(), "**UNKNOWN**", "VORP")),
            "Function Not available To User.");
}

TEST(AssignInventoryToLines, TwoHostsNeverOverAssignOneRoll) {
  LineSet lines;
  std::vector<std::string> answers(2);
  std::barrier<> start(2);
  std::vector<std::thread> hosts;
  for (int n = 0; n < 2; ++n) {
    hosts.emplace_back([&, n] {
      std::string invoice = n == 0 ? "INV1" : "INV2";
      std::string xml = request({lineXml("<Inv_Num>" + invoice +
                                         "</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>R1</Roll_Item_Num>"
                                         "<Status>R</Status>")});
      start.arrive_and_wait();
      answers[static_cast<std::size_t>(n)] = fixture::results(lines.assign(xml)).at(0).second;
      rt::closeSqlConnections();
    });
  }
  for (std::thread& host : hosts) host.join();
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"Line 1: Assigned", "Roll R1 Would Be Over Assigned"}));
  EXPECT_NEAR(lines.available("R1"), 40, 1e-9);
}

// Eight host threads on a new data set all make the workstation's TLine table at once; none of
// their statements fails on the server, so its log holds no error of theirs. A few rounds, the
// table dropped before each, give the race its chances.
TEST(LineExports, EightThreadsOnANewDataSetLeaveTheServerLogClean) {
  LineSet lines;
  std::filesystem::path serverLog = std::filesystem::path(fixture::sqlClusterFolder()) / "server.log";
  std::uintmax_t logStart = std::filesystem::file_size(serverLog);
  std::vector<std::string> sessions;
  for (int round = 0; round < 5; ++round) {
    std::string tables = fixture::scalar(
        lines.set, "SELECT string_agg('dbo.' || tablename, ',') FROM pg_tables WHERE tablename LIKE 'tline%'");
    if (!tables.empty()) rt::SqlQuery("DROP TABLE " + tables).execute();
    std::vector<std::string> roundSessions(8);
    std::barrier<> start(8);
    std::vector<std::thread> hosts;
    for (std::size_t n = 0; n < roundSessions.size(); ++n) {
      hosts.emplace_back([&, n] {
        start.arrive_and_wait();
        if (n % 2 == 0) {
          lines.assign(request({lineXml("<Inv_Num>INV1</Inv_Num><Line_Num>5</Line_Num><Status>P</Status>")}));
        } else {
          n_vesta::CUTDELRESERVEDLINE(lines.set.path(), "ann", "INV2|||1", "C");
        }
        // The calls' own connection, as the server's log names it.
        roundSessions[n] = "[" + rt::SqlQuery("SELECT pg_backend_pid()").scalar() + "] ";
        rt::closeSqlConnections();
      });
    }
    for (std::thread& host : hosts) host.join();
    sessions.insert(sessions.end(), roundSessions.begin(), roundSessions.end());
    EXPECT_EQ(fixture::scalar(lines.set, "SELECT count(*) FROM pg_tables WHERE tablename LIKE 'tline%'"), "1");
  }

  std::ifstream log(serverLog);
  log.seekg(static_cast<std::streamoff>(logStart));
  std::vector<std::string> complaints;
  for (std::string line; std::getline(log, line);) {
    bool ours = std::any_of(sessions.begin(), sessions.end(),
                            [&](const std::string& session) { return line.find(session) != std::string::npos; });
    if (ours && (line.find("ERROR:") != std::string::npos || line.find("WARNING:") != std::string::npos))
      complaints.push_back(line);
  }
  EXPECT_EQ(complaints, std::vector<std::string>{});
}

TEST(CutDelReservedLine, CutsReservedLinesAndBindsTheList) {
  LineSet lines;
  auto cut = [&](std::string_view list, std::string_view status = "C") {
    return fixture::results(n_vesta::CUTDELRESERVEDLINE(lines.set.path(), "ann", list, status));
  };
  EXPECT_EQ(cut("INV1||"), Results{});
  EXPECT_EQ(cut("INV1||| 2|1 OR 1=1|1"),
            (Results{{1, "Line  2 Changed to status C"}, {0, "Line 1 OR 1=1 Not Found"}, {0, "Line 1 Not Found"}}));
  EXPECT_EQ(lines.status("INV1", 2), "C/R2");
  EXPECT_EQ(lines.status("INV1", 1), "/");
  EXPECT_EQ(fixture::scalar(lines.set, "SELECT Resv || '/' || Used FROM dbo.RollInventory WHERE Roll_Num = 'R2'"),
            "0/30");
  EXPECT_EQ(cut("NONE||"), (Results{{0, "Invoice Not Found"}}));
  OtherWorkstation other(lines.set, "INV2");
  EXPECT_EQ(cut("INV2||"), (Results{{0, "Invoice Locked By Another WorkStation"}}));
}

TEST(ProcessDeliveryTicket, DeliversCutLinesAfterTheHoldCheck) {
  LineSet lines;
  auto deliver = [&](std::string_view invoice) {
    return fixture::results(n_vesta::PROCESSDELIVERYTICKET(lines.set.path(), "ann", invoice, ""));
  };
  rt::useSqlOwner(lines.set.data.owner());
  rt::SqlQuery("UPDATE dbo.CustLine SET Status = 'C' WHERE Line_Num IN (1, 3)").execute();
  rt::SqlQuery("UPDATE dbo.Header SET OnHold = 1").execute();
  EXPECT_EQ(deliver("INV1"), (Results{{0, "Invoice Is On Hold For Customer 70"}}));
  EXPECT_EQ(lines.status("INV1", 1), "C/");
  // With the delivery-ticket flag the hold check is skipped and the ticket delivers.
  rt::SqlQuery("UPDATE dbo.Header SET DelTicket = 1 WHERE Inv_Num = 'INV1'").execute();
  EXPECT_EQ(deliver("INV1"), (Results{{1, "Cut Lines Processed"}}));
  EXPECT_EQ(lines.status("INV1", 1), "D/");
  EXPECT_EQ(lines.status("INV1", 3), "D/");
  EXPECT_EQ(lines.status("INV2", 1), "C/");
  EXPECT_EQ(deliver("INV3"), (Results{{0, "Invoice Not Found"}}));  // type "W"

  // A delivery whose update fails says so.
  rt::useSqlOwner(lines.set.data.owner());
  rt::SqlQuery("UPDATE dbo.Header SET OnHold = 0").execute();
  rt::SqlQuery("ALTER TABLE dbo.custline RENAME COLUMN status TO gone").execute();
  EXPECT_EQ(deliver("INV2"), (Results{{0, "Error Processing Cut Lines"}}));
}

// A statement of a call that fails part way: its table renamed away, or its connection ended while
// it waits for another session's lock. `call` runs on a thread of its own (a host's).
struct MidCallFailure {
  std::string name;
  std::string table;  // the table the failing statement writes
};
std::vector<MidCallFailure> midCallFailures(std::string_view table) {
  return {{"renamed", std::string(table)}, {"connection ended", std::string(table)}};
}

template <class Call>
Results failingMidCall(const MidCallFailure& failure, LineSet& lines, Call call) {
  fixture::ServerSession other(lines.set.database.name());
  Results answer;
  if (failure.name == "renamed") {
    other.run("ALTER TABLE " + failure.table + " RENAME TO gone");
    std::thread host([&] {
      answer = call();
      rt::closeSqlConnections();
    });
    host.join();
    other.run("ALTER TABLE dbo.gone RENAME TO " + failure.table.substr(4));
  } else {
    other.run("BEGIN");
    other.run("LOCK TABLE " + failure.table + " IN SHARE MODE");
    std::thread host([&] {
      answer = call();
      rt::closeSqlConnections();
    });
    other.endWaitingProcess("wait_event_type = 'Lock'");
    host.join();
    other.run("ROLLBACK");
  }
  return answer;
}

std::string rollStock(const LineSet& lines, std::string_view roll) {
  return fixture::scalar(lines.set,
                         "SELECT Resv || '/' || Used || '/' || Amt_Avail FROM dbo.RollInventory WHERE "
                         "Roll_Num = '" +
                             std::string(roll) + "'");
}

// A cut whose history or final status cannot be written leaves the stock, the line and the
// history as they were and says so; the host's repeat then cuts once.
TEST(CutDelReservedLine, ACutThatFailsPartWayLeavesAllAsItWasAndItsRepeatCutsOnce) {
  std::vector<MidCallFailure> failures = midCallFailures("dbo.RollHst");
  failures.push_back({"final status refused", "dbo.CustLine"});
  for (const MidCallFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    LineSet lines;
    auto cut = [&](std::string_view status) {
      return fixture::results(n_vesta::CUTDELRESERVEDLINE(lines.set.path(), "ann", "INV1|||2", status));
    };
    EXPECT_EQ(rollStock(lines, "R2"), "30/0/100");
    if (failure.name == "final status refused") {
      // The cut itself is written; the line's last step, its final status "X", is refused.
      fixture::ServerSession other(lines.set.database.name());
      other.run(
          "CREATE FUNCTION dbo.refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
          "RAISE EXCEPTION 'status refused'; END$$");
      other.run(
          "CREATE TRIGGER refuse_x BEFORE UPDATE ON dbo.CustLine FOR EACH ROW WHEN (NEW.Status = 'X') "
          "EXECUTE FUNCTION dbo.refuse()");
      EXPECT_EQ(cut("X"), (Results{{0, "Line 2 Reserve to Cut Failed"}}));
    } else {
      EXPECT_EQ(failingMidCall(failure, lines, [&] { return cut("C"); }),
                (Results{{0, "Line 2 Reserve to Cut Failed"}}));
    }
    EXPECT_EQ(rollStock(lines, "R2"), "30/0/100");
    EXPECT_EQ(lines.status("INV1", 2), "R/R2");
    EXPECT_EQ(fixture::scalar(lines.set, "SELECT count(*) FROM dbo.RollHst"), "0");

    EXPECT_EQ(cut("C"), (Results{{1, "Line 2 Changed to status C"}}));
    EXPECT_EQ(cut("C"), (Results{{0, "Line 2 Not Found"}}));
    EXPECT_EQ(rollStock(lines, "R2"), "0/30/100");
    EXPECT_EQ(lines.status("INV1", 2), "C/R2");
    EXPECT_EQ(fixture::scalar(lines.set, "SELECT string_agg(Action || ':' || Amount, ' ') FROM dbo.RollHst"), "C:30");
  }
}

// A delivery ticket whose comment cannot be written delivers no line; its repeat delivers them
// with one comment.
TEST(ProcessDeliveryTicket, ATicketThatFailsPartWayDeliversNothingAndItsRepeatDeliversOnce) {
  for (const MidCallFailure& failure : midCallFailures("dbo.Comments")) {
    SCOPED_TRACE(failure.name);
    LineSet lines;
    rt::useSqlOwner(lines.set.data.owner());
    rt::SqlQuery("UPDATE dbo.CustLine SET Status = 'C' WHERE Inv_Num = 'INV1' AND Line_Num IN (1, 3)").execute();
    rt::SqlQuery("UPDATE dbo.Header SET DelTicket = 1 WHERE Inv_Num = 'INV1'").execute();
    auto deliver = [&] {
      return fixture::results(n_vesta::PROCESSDELIVERYTICKET(lines.set.path(), "ann", "INV1", ""));
    };
    EXPECT_EQ(failingMidCall(failure, lines, deliver), (Results{{0, "Error Processing Cut Lines"}}));
    EXPECT_EQ(lines.status("INV1", 1), "C/");
    EXPECT_EQ(lines.status("INV1", 3), "C/");
    EXPECT_EQ(fixture::scalar(lines.set, "SELECT count(*) FROM dbo.Comments"), "0");

    EXPECT_EQ(deliver(), (Results{{1, "Cut Lines Processed"}}));
    EXPECT_EQ(lines.status("INV1", 1), "D/");
    EXPECT_EQ(lines.status("INV1", 3), "D/");
    EXPECT_EQ(fixture::scalar(lines.set, "SELECT count(*) FROM dbo.Comments"), "1");
  }
}

}  // namespace
