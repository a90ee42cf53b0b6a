// `BrowseRFT`: the report file types, "Browse the KErft File", in three orders (number, name,
// type) with incremental locators; Insert, Change and Delete through `UpdateRFT`.
#pragma once

void BrowseRFT();
