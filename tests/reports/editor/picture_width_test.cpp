// The width of a display picture in characters, as the page sizes its samples.
#include "reports/editor/picture_width.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"

namespace {

TEST(PictureWidth, CountsTheCharactersAPictureShows) {
  struct Case {
    std::string picture;
    std::int32_t width;
  };
  const Case cases[] = {{"@s30", 30},
                        {"@N-_10.2", 10},
                        {"@E12.3", 12},
                        {"@n$", 0},
                        {"@P(###)###-####P", 13},
                        {"@p##P", 0},  // the closing letter differs in case
                        {"@", 0},
                        {"", 0},
                        {"@X12", 0},
                        {"@D99", 0},               // no such date picture
                        {"@s123456789012", 255}};  // a run of digits counts at most 255
  for (const Case& c : cases) EXPECT_EQ(editor::PictureWidth(c.picture), c.width) << c.picture;
  std::int32_t today =
      static_cast<std::int32_t>(rt::Picture::parse("@D2").format(rt::Value::number(rt::today())).size());
  EXPECT_EQ(editor::PictureWidth("@D2"), today);
  EXPECT_EQ(editor::PictureWidth("@T1"), 5);
}

}  // namespace
