#pragma once
// What a watchful player reads off the station to choose the next train: the passengers waiting
// at each track's spots and those seen walking to them, by colour, how close each spot is to
// overflowing, and which free track's gauge fills next. The train type that does the most good
// there is the one to favour on the slider.

// The colour (0..2) whose train the station needs most now, or -1 when no free track waits for
// anybody.
int neededTrainColour();
