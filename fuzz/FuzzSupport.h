#pragma once
// What every fuzz target shares: the engine's log sent nowhere, except that a line carrying a
// control byte from the input stops the run (file text must be quoted before it is logged).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Installs the log check once; call at the start of each input.
void quietLogWithChecks();

// Splits `data` at every `separator`, keeping at most `most` parts (the last takes the rest).
std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, const std::string& separator,
                                    std::size_t most);

}  // namespace fuzz
