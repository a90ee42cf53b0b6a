// The record generator of tools/fixture, under the names the converter tests use.
#pragma once

#include "tools/fixture/generated_records.h"

namespace convtest {

using fixture::generatedMemo;
using fixture::generatedRecord;
using fixture::generatedValue;

}  // namespace convtest
