#pragma once
// The few places where a lower layer of the game reaches a higher one, joined from the top: the
// world's objects take their states from the passengers' and trains' catalogue, and a finished
// game leads to the route map. Every program that plays a station calls this once at start.

void installGameHooks();
