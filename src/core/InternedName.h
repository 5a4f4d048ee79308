#pragma once
// One lasting copy of each name, for objects by the thousand that each hold one name from a
// small set (the state asked for, the animation playing): a pointer in each object rather than a
// string of its own, a quarter of the bytes.

#include <string>
#include <string_view>

// The one copy of `name`, the same for every caller and valid for the rest of the run. One
// thread only.
const std::string& internName(std::string_view name);
