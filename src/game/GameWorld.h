#pragma once
// The singletons of one played (or demonstrated) station: passengers and ground objects, trains,
// the scene states, the passengers' states, collisions, waiting counts and the tile graph. The
// scene that used them deletes them all when it goes, so the next one starts from nothing.

// Deletes them, objects first and the tile graph last.
void deleteGameWorld();
