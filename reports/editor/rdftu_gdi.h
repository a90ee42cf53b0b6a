// `RDFtuGDI`: the report editor's page window. On opening it starts its field list
// (`AvailableFields`) once and presses &Open, which asks whether to save the open report, lets
// the user pick one (`SelectUserReport`; no choice closes the window), and shows it as a page with
// its title, margins, body and controls; &Save writes the report back (report_saving.h), and
// closing asks whether to save. A save that fails keeps the report open: no other report is opened
// and the window does not close (unless the program itself is ending).
#pragma once

namespace editor {

void RDFtuGDI();

}  // namespace editor
