// Where the company's own tables lie: in the data folder of the signed-on company, MEM:PATH, which
// the sign-on sets; in the current directory while no company is signed on.
#pragma once

#include <string>
#include <string_view>

// The Windows path of a company table file: MEM:PATH, a "\" and the file name.
std::string companyFileName(std::string_view file);
