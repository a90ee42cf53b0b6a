// `BrowseRDF`: the report format list (KErdf) in source type and code order.
#pragma once

void BrowseRDF();
