#pragma once
// What a watchful player reads off the station to choose the next train: the passengers waiting
// at each track's spots and those seen walking to them, by colour, how close each spot is to
// overflowing, which free track's gauge fills next, and how many passengers a train of each type
// would let off to change to other tracks. The train type that does the most good there is the
// one to favour on the slider; when every train would bring more than it takes, none is.

// What neededTrainColour answers when the slider should hold every share at its least.
inline constexpr int kFewestTrains = 3;

// The colour (0..2) whose train the station needs most now, or kFewestTrains.
int neededTrainColour();
