#pragma once
// What the platform asks of the page that runs the program in a browser (its script, engine/web/
// platform.js, does the work).

namespace engine::web {

// Copies the data folder to the browser's storage soon; writes in between join the same copy.
void persistData();

// The program has ended (a quit asked for): the page goes back to its first screen, as an app
// would be opened afresh.
void leavePage();

}  // namespace engine::web
