// `STTtu`: "Browse the KEstt File", the staff members in nine columns, in six orders ("By Sys ID",
// "By Staff Code", "By Name", "By Zip Code", "By Region", "By Distance") with step locators;
// Insert, Change and Delete through `STTfe`. Started by the frame on a thread of its own.
#pragma once

void STTtu();
