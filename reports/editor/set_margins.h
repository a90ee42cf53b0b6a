// "Margins": the page record's new margins (group N, starting as a copy of the current page C)
// and per margin whether the controls move with it (group A, all cleared at opening). OK sets
// MARGINSET; Cancel or the close box leave it 0. Margins that leave less than the least printable
// area across or down are refused with a message, the focus on the margin to mend.
#pragma once

#include "reports/editor/page_model.h"

namespace editor {

void SetMargins(PageRecord& XPAGE);

}  // namespace editor
