// `BrowseRDF`: the report formats, "Browse the KErdf File", in the order of their source type and
// code with a digit locator on the source type; each row shows the first three characters of its
// source type's Type (blank when the type is missing). Insert, Change and Delete through the report
// format form (a completed Delete also deletes the format's controls); "Clone" copies the format
// with its controls (format_clone.h) and shows its progress under the list; on an empty list it
// does nothing. "KErcf" lists the controls of the highlighted format (`BrowseRCF_K_RDF`).
#pragma once

void BrowseRDF();
