// `RDFtuGDINew`, the reduced second designer window: it opens the report picker
// `SelectUserReport` at once ("&Open" again later) and then the available-fields list of the
// chosen report's source type on a thread of its own ("Fields Box" opens it, or closes it when it
// is open). Its "Page View" menu keeps the "&Only One Page" and "&First Page" checks exclusive; the
// other page views, the "&Option" menu and the "Test" button do nothing. A blue test box fills the
// window's bottom-right corner. Closing the picker without a choice closes the window; closing the
// window closes the field list it started. Runs on its caller's thread.
#pragma once

void RDFtuGDINew();
