// `RFLfe`: the tabbed form of one field of a section, called by `NewRFL`. It shows the field's
// numbers read-only and lets the user edit only its display name, field number and picture; a
// new field keeps everything else its caller primed.
#pragma once

void RFLfe();
