// `Main`, the report editor's frame "Tarvin Report Editor": the shell's frame with the editor's
// caption and menus (no "&Dummy"), an "&Open Company" that only refreshes the date, the table
// names and the user and computer names, and the page window `RDFtuGDI` started on its own thread
// as soon as the frame has opened and the user has signed on (MEM:TCEVENT then 1279). Returns when
// the frame has closed.
#pragma once

namespace editor {

void Main();

}  // namespace editor
