// `ResultListClass` and `ResultClass`: the results an export answers with, rendered as one XML
// text:
//   <ResultList><Result><Success>1</Success><Message>...</Message></Result>...</ResultList>
// Every message is escaped as XML text, so any text survives the round trip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ResultClass {
  std::uint8_t Success = 0;
  std::string Message;
};

class ResultListClass {
 public:
  void addResult(ResultClass result) { results_.push_back(std::move(result)); }
  std::string getResultXmlString() const;

 private:
  std::vector<ResultClass> results_;
};
