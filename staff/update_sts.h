// `STSfe`: "Update the KEsts File", the form of one schedule record on one page, called by `STStu`
// on its thread with GlobalRequest 1, 2 or 3 (shell/templates/update_form.h). The half day is
// chosen in the option box "AMPM" ("AM" stores "A", "PM" stores "P"); the staff code is free text,
// not checked against `KEstt`. Ctrl+' in any field puts back that field of the schedule record
// last accepted in any schedule form of the run.
#pragma once

void STSfe();
