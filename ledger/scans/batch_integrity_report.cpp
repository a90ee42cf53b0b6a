#include "ledger/scans/batch_integrity_report.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "ledger/scans/batch_report_layout.h"
#include "ledger/scans/pbnum_file.h"
#include "ledger/scans/progress_window.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/date_time.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/picture.h"
#include "runtime/base/queue.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"
#include "runtime/ui/window.h"
#include "shell/guarded_open.h"
#include "shell/standard_warning.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr int kRecordsPerCycle = 25;

// The year totals of the batch being read, one row per calendar year of its items.
struct LQBRow {
  std::int32_t BATCH = 0;
  rt::String<4> YEAR;
  double CREDITS = 0;
  double DEBITS = 0;
};
const rt::QueueKey<LQBRow> kLQBOrder{&LQBRow::BATCH, &LQBRow::YEAR};

std::int64_t cents(double amount) { return std::llround(amount * 100.0); }

// A total as "n-_14.2" writes it, left-justified and clipped.
std::string totalText(double amount) {
  return std::string(rt::trim(rt::format(rt::Value::number(rt::Decimal::fromReal(amount)), "@n-_14.2")));
}

// An amount to the cent, without trailing zeros or a trailing point: "100", "100.5", "-12.34".
std::string plainAmount(double amount) {
  std::int64_t all = cents(amount);
  std::string text = (all < 0 ? "-" : "") + std::to_string(std::llabs(all) / 100);
  std::int64_t part = std::llabs(all) % 100;
  if (part == 0) return text;
  std::string digits = std::to_string(100 + part).substr(1);
  if (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::string dateText(std::int32_t date) { return rt::format(rt::Value::number(date), "@d2"); }

int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

char upperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// What sets the two reports apart.
struct Variant {
  std::string_view procedure;
  bool yearLines = false;  // the "1-Batch" and "2-Batch" lines of the year balance report
  std::string startType = {};
  std::int32_t startNumber = 0;
};

class BatchIntegrityReport {
 public:
  BatchIntegrityReport(std::uint8_t excludeMultiYear, Variant variant)
      : exclude_(excludeMultiYear),
        variant_(std::move(variant)),
        layout_(batchReportLayout(warning_, stamp_)),
        report_(layout_.desc) {}

  void run() {
    for (rt::Table* table : tables()) shell::OpenTableForUse(*table, 0);
    ProgressWindow progress(variant_.procedure, GLtrn.records());
    progress_ = &progress;
    progress.open();
    progress.setTitle("Generating Report");
    progress.setPercentText("0% Completed");
    progress.setUserString("");
    progress.setTitle("Scanning Batches");
    progress.setUserString("Scanning Batches");
    GLtrn.send("QUICKSCAN=on");
    stamp_ = "Printed: " + dateText(rt::today()) + " - " + rt::format(rt::Value::number(rt::clock()), "@t1");
    report_.open();
    rt::View view(GLtrn, GLT_K_BATCH);
    view.setFields(GLT.TYPE, GLT.BATCH, GLT.REF, GLT.POSTED, GLT.DATE, GLT.AMT, GLT.SIGN);
    view_ = &view;
    scan(progress.window());
    GLtrn.send("QUICKSCAN=off");
    if (response_ == request::RequestCompleted) {
      report_.endPage();
      report_.preview();  // a print is made by the preview itself
    }
    report_.close();
    for (rt::Table* table : tables()) shell::CloseTableForUse(*table);
    GlobalResponse = response_ == 0 ? request::RequestCancelled : response_;
  }

 private:
  static std::array<rt::Table*, 4> tables() { return {&GLacc, &GLbal, &GLtrn, &PBnum}; }

  // The progress window's events until it closes. The records and their batch rows are read in
  // spans of short read transactions, none held while the window waits.
  void scan(ui::Window& w) {
    rt::ReadSpan reads{&GLtrn, &PBnum};
    while (w.accept()) {
      switch (ui::event()) {
        case ui::Event::OpenWindow: startScan(); break;
        case ui::Event::Timer:
          if (!closing_) cycle();
          break;
        case ui::Event::CloseWindow:
        case ui::Event::CloseDown: progress_->savePosition(); break;
        default: break;
      }
      if (ui::accepted() != 0 && ui::accepted() == progress_->cancelButton()) {
        response_ = request::RequestCancelled;
        closeWindow();
      }
      progress_->nameInStatus();
    }
  }

  void closeWindow() {
    closing_ = true;
    ui::post(ui::Event::CloseWindow);
  }

  // Opens the view at the start of GLT:K_BATCH, or at the first batch at or after the starting
  // type and number, and reads the first record; none ends the run with nothing to show.
  void startScan() {
    if (!variant_.startType.empty() && variant_.startNumber != 0) {
      GLT.TYPE = variant_.startType;
      GLT.BATCH = variant_.startNumber;
      GLT.REF = "";
      GLtrn.setAt(GLT_K_BATCH);
    } else {
      GLtrn.set(GLT_K_BATCH);
    }
    view_->open();
    if (rt::errorCode() != 0) {
      shell::ShowWarning(36);
      response_ = request::RequestCancelled;
      return closeWindow();
    }
    if (!readRecord()) closeWindow();
  }

  // Reads the next record: false at the end of the file and after a read error (warning 35).
  bool readRecord() {
    view_->next();
    int error = rt::errorCode();
    if (error != 0) {
      if (error != rt::errRecordNotAvailable) shell::ShowWarningWithName(35, "GLtrn");
      response_ = request::RequestCancelled;
      return false;
    }
    response_ = request::RequestCompleted;
    progress_->count();
    return true;
  }

  void cycle() {
    for (int i = 0; i < kRecordsPerCycle; ++i) {
      takeRecord();
      if (!readRecord()) {
        reportBatch();
        response_ = request::RequestCompleted;
        return closeWindow();
      }
    }
    progress_->nextCycle();
  }

  void takeRecord() {
    if (rt::clip(GLT.TYPE) != rt::clip(batchTransType_) || GLT.BATCH != batchNumber_) startBatch();
    if (GLT.POSTED != posted_ && GLT.AMT != 0) postedMismatch_ = 1;
    double amount = GLT.AMT;
    std::string_view sign = GLT.SIGN.view();
    if (sign == "D") {
      debits_ += amount;
    } else if (sign == "C") {
      credits_ += amount;
    } else {
      warn("Batch " + std::to_string(batchNumber_) + " type \"" + batchTypeLetter_.str() + "\", Date " +
           dateText(GLT.DATE) + " Ref \"" + GLT.REF.str() + "\" item has NO SIGN.");
    }
    int year = rt::yearOf(GLT.DATE);
    if (variant_.yearLines) addToYear(year, sign, amount);
    if (previousYear_ != 0 && previousYear_ != year) multiYear_ = 1;
    previousYear_ = year;
  }

  void addToYear(int year, std::string_view sign, double amount) {
    LQBRow wanted;
    wanted.BATCH = GLT.BATCH;
    wanted.YEAR = std::to_string(year);
    std::size_t at = LQB_.find(wanted, kLQBOrder);
    if (at == 0) at = LQB_.add(wanted, kLQBOrder);
    LQBRow& row = *LQB_.get(at);
    if (sign == "D") row.DEBITS += amount;
    if (sign == "C") row.CREDITS += amount;
  }

  // The record begins a batch: the batch just ended is reported on, and the new one is looked up
  // in `PBnum`: its batch row (line E when missing) and its financial year (line F).
  void startBatch() {
    reportBatch();
    progress_->setUserString("Type: " + std::string(GLT.TYPE.view()) + "  Batch: " + std::to_string(GLT.BATCH));
    multiYear_ = wrongType_ = postedMismatch_ = 0;
    batchNumber_ = GLT.BATCH;
    batchTransType_ = GLT.TYPE.view();
    batchRef_ = GLT.REF.view();
    debits_ = credits_ = 0;
    previousYear_ = 0;

    PBN.TYPE = "GB";
    PBN.NUM = GLT.BATCH;
    PBnum.get(PBN_K_NUM);
    if (rt::errorCode() != 0) {
      warn("Batch " + std::to_string(GLT.BATCH) + " is missing.");
      PBN = PBnumRecord{};
    }
    std::string_view code = PBN.SHORT.view();
    posted_ = static_cast<std::uint8_t>(digitValue(code[2]));
    batchTypeLetter_ = code.substr(0, 1);
    wrongType_ = upperChar(GLT.TYPE.view()[0]) != upperChar(code[0]) ? 1 : 0;

    std::int32_t batchDate = PBN.DATE1;
    if (!inFinancialYear(batchDate)) {
      warn("Batch " + std::to_string(GLT.BATCH) + " financial year not found for batch date " + dateText(batchDate) +
           ".");
    }
  }

  // The financial year of a batch date: the last `PBnum` row at or before ("YR", batch date) in
  // PBN:K_DATE1, of the date's year or the year before. A row of another type there (a batch
  // dated before every year) holds no financial year either. Many batches share a date, so each
  // date is looked up once a report.
  bool inFinancialYear(std::int32_t batchDate) {
    auto known = financialYears_.find(batchDate);
    if (known != financialYears_.end()) return known->second;
    PBN.TYPE = "YR";
    PBnum.setAt(PBN_K_DATE1);
    PBnum.previous();
    bool isYear = rt::errorCode() == 0 && rt::upper(PBN.TYPE.clipped()) == "YR";
    bool found = isYear && rt::yearOf(PBN.DATE1) >= rt::yearOf(batchDate) - 1;
    financialYears_[batchDate] = found;
    return found;
  }

  // The lines of the batch just ended; an empty batch (the one before the first record) has none.
  void reportBatch() {
    std::string batch = std::to_string(batchNumber_) + " type " + batchTypeLetter_.str();
    if (multiYear_ != 0 && exclude_ == 0) {
      warn((variant_.yearLines ? "1-Batch " : "Batch ") + batch + " transaction \"" + batchRef_.str() +
           "\" has credit in different year than debit.");
    }
    if (cents(debits_) != cents(credits_)) {
      warn("Batch " + batch + " transaction \"" + batchRef_.str() +
           "\" is out of balance (debits=" + totalText(debits_) + " credits=" + totalText(credits_) + ").");
    }
    for (const LQBRow& row : LQB_) {
      if (cents(row.DEBITS) == cents(row.CREDITS)) continue;
      warn("2-Batch " + std::to_string(batchNumber_) + " is Batch/Year OOB for " + row.YEAR.str() +
           " - DR=" + plainAmount(row.DEBITS) + " CR=" + plainAmount(row.CREDITS));
    }
    if (wrongType_ != 0) warn("Batch " + batch + " has item in wrong batch type (" + batchTransType_.str() + ").");
    if (postedMismatch_ != 0) {
      warn("Batch " + batch +
           (posted_ != 0 ? " has UNPOSTED item in POSTED batch." : " has POSTED item in UNPOSTED batch."));
    }
    LQB_.free();
  }

  void warn(const std::string& text) {
    warning_ = text;
    report_.print(layout_.warningLine);
  }

  std::uint8_t exclude_;
  Variant variant_;
  // The batch being read.
  std::int32_t batchNumber_ = 0;
  rt::String<10> batchTransType_;
  rt::String<10> batchTypeLetter_;
  std::uint8_t posted_ = 0;
  rt::String<20> batchRef_;
  double debits_ = 0;
  double credits_ = 0;
  std::int32_t previousYear_ = 0;
  std::uint8_t multiYear_ = 0, wrongType_ = 0, postedMismatch_ = 0;
  rt::Queue<LQBRow> LQB_;
  std::map<std::int32_t, bool> financialYears_;  // batch date: in a financial year

  rt::String<150> warning_;
  rt::String<30> stamp_;
  BatchReportLayout layout_;
  rt::report::Report report_;
  ProgressWindow* progress_ = nullptr;
  rt::View* view_ = nullptr;
  std::int32_t response_ = 0;
  bool closing_ = false;
};

}  // namespace

void GLTrpBatchTestReport(std::uint8_t excludeMultiYear) {
  BatchIntegrityReport(excludeMultiYear, {.procedure = "GLTrpBatchTestReport"}).run();
}

void GLTrpBatchYrOOBReport(std::uint8_t excludeMultiYear, std::string_view startType, std::int32_t startNumber) {
  BatchIntegrityReport(excludeMultiYear, {.procedure = "GLTrpBatchYrOOBReport",
                                          .yearLines = true,
                                          .startType = std::string(rt::clip(startType)),
                                          .startNumber = startNumber})
      .run();
}

}  // namespace ledger
