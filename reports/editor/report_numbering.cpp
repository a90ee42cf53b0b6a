/*
 * Turns the current error state into text, so call it before another data call replaces that
 * state.
 */
#include "reports/editor/report_numbering.h"

namespace editor {

std::string errorDetail() { return std::to_string(rt::errorCode()) + " - " + rt::error(); }

}  // namespace editor
