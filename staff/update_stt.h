// `STTfe`: "Update the KEstt File", the form of one staff member on six tabs ("General" to
// "General (cont. 4 )" and "Notes"), called by `STTtu` on its thread with GlobalRequest 1, 2 or 3
// (shell/templates/update_form.h). A new staff member is numbered and stored as the form opens and
// removed again when it is cancelled; a staff code that another staff member has, in any letter
// case, is refused with warning 24 "By Staff Code". Ctrl+' in any field puts back that field of
// the staff record last accepted in any staff form of the run.
#pragma once

void STTfe();
