/*
 * Turns a byte offset into a line number by counting the newlines before it, stopping at the
 * text's end.
 */
#include "engine/tmx/TMXText.h"

#include <algorithm>

namespace engine {

std::size_t lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

}  // namespace engine
