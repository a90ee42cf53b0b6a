#include <gtest/gtest.h>

#include "runtime/data/layout.h"
#include "tests/runtime/data/fixture_tables.h"

namespace {

using namespace fixture;

TEST(Layout, RecordsHaveTheirStatedSizes) {
  EXPECT_EQ(sizeof(KErftRecord), 109u);
  EXPECT_EQ(sizeof(KErfsRecord), 68u);
  EXPECT_EQ(sizeof(KErflRecord), 334u);
  EXPECT_EQ(sizeof(GLaccRecord), 119u);
  EXPECT_EQ(KErflRecord::layout().size, 334u);
}

}  // namespace
