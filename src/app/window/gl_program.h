// Builds a GL shader program from GLSL sources.
//
// Offers: build_program() (0 and the driver's log in `error` when a stage does not
// compile or the program does not link). Needs a current GL context.
// Does not offer: uniforms or caching (each renderer part keeps its own programs).
#pragma once

#include <string>
#include <string_view>

namespace dealership {

// `prelude` comes first in both stages (the #version line, defines, shared code);
// empty when each source starts with its own #version.
unsigned build_program(std::string_view prelude, std::string_view vertex, std::string_view fragment,
                       std::string& error);

}  // namespace dealership
