// The forms of one report control (a KErcf record), each run on the caller's thread with a request
// in GlobalRequest (1 insert, 2 change, 3 delete, 6 view) and the control in the thread's KErcf
// buffer; GlobalResponse answers 1 when the control was written or deleted, else 2.
// - `UpdateRCF` "Update the KErcf File": every field, whatever the level;
// - `UpdateRCF_Body` "RCF BODY record", `UpdateRCF_Child` "RCF Child Loop Header",
//   `UpdateRCF_GrandChild` "RCF GrandChild Loop Header", `UpdateRCF_Group` "RCF Group
//   (concatenation) Header": the containers; a new group takes its report's font;
// - `UpdateRCF_Field` 'RCF "Field"' (a variable field, with the look-up of its source field),
//   `UpdateRCF_Const` "RCF Constant Field", `UpdateRCF_Box` "RCF draw BOX", `UpdateRCF_Line"
//   "RCF draw LINE";
// - `UpdateRCF_Cond`, `UpdateRCF_Object`, `UpdateRCF_Image`: no form yet: warning 6 names the
//   procedure, the answer is 2 and nothing is touched.
// What they share is the control form (control_form.h).
#pragma once

void UpdateRCF();
void UpdateRCF_Body();
void UpdateRCF_Child();
void UpdateRCF_GrandChild();
void UpdateRCF_Group();
void UpdateRCF_Field();
void UpdateRCF_Const();
void UpdateRCF_Box();
void UpdateRCF_Line();
void UpdateRCF_Cond();
void UpdateRCF_Object();
void UpdateRCF_Image();
