#include "core/InternedName.h"

#include <functional>
#include <set>

const std::string& internName(std::string_view name) {
    // Never destroyed: objects deleted during exit may still hold their names. A set's elements
    // stay where they are as others are added.
    static auto* const names = new std::set<std::string, std::less<>>();
    auto found = names->find(name);
    if (found == names->end()) found = names->emplace(name).first;
    return *found;
}
