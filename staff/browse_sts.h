// `STStu`: "Browse the KEsts File", the staff schedule in seven columns, in three orders ("By System
// ID", "By Staff and Date", "By Date") with step locators; Insert, Change and Delete through
// `STSfe`. Started by the frame on a thread of its own.
#pragma once

void STStu();
