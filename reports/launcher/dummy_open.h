// `DummyOpen`: the report designer's launcher "Report Designer", started by the frame's "&Dummy"
// on a thread of its own. Each of its buttons starts one tool of the designer on a new thread;
// "Cl&ose" closes it. It follows the window conventions of every window procedure (registry,
// font scaling, position in section "DummyOpen" of "TarvinUtil.INI") and names itself in the
// status text after every event.
#pragma once

void DummyOpen();
