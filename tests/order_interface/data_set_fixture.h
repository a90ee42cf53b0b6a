// A data set of the order interface library in a scratch database of the tests' cluster: a
// folder "DataSet" in a scratch folder, with a few cities, two stores and their price labels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

#include "suite/tenlor/company_tables.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sql_cluster.h"
#include "tools/fixture/sql_data_set.h"

namespace fixture {

inline CountyRecord city(std::string_view name, std::string_view state, std::string_view county, std::string_view zip) {
  CountyRecord row;
  row.Job_City = name;
  row.Job_State = state;
  row.Job_County = county;
  row.ZipCode = zip;
  return row;
}

class OrderDataSet {
 public:
  explicit OrderDataSet(std::string name = "DataSet") : data(scratch.path() / name, database.owner()) {}

  std::string path() const { return data.folder().string(); }

  // The message of the single result of a result list, and its success flag.
  static std::string message(const std::string& resultList, int* success = nullptr) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(resultList.c_str())) << resultList;
    pugi::xml_node result = document.child("ResultList").child("Result");
    if (success != nullptr) *success = result.child("Success").text().as_int(-1);
    return result.child("Message").text().get();
  }
  // The document inside a payload.
  static std::unique_ptr<pugi::xml_document> payload(const std::string& resultList) {
    auto document = std::make_unique<pugi::xml_document>();
    int success = -1;
    std::string text = message(resultList, &success);
    EXPECT_EQ(success, 1) << resultList;
    EXPECT_TRUE(document->load_string(text.c_str())) << text;
    return document;
  }

  ScratchFolder scratch;
  ScratchDatabase database;
  SqlDataSet data;
};

}  // namespace fixture
