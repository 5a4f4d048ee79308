/*
 * Hands each request to the page script by calling its function on Module.
 */
#include "engine/web/WebPage.h"

#include <emscripten.h>

namespace engine::web {

void persistData() {
    EM_ASM({ Module.persistData(); });
}

void leavePage() {
    EM_ASM({ Module.leavePage(); });
}

}  // namespace engine::web
