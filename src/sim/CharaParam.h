#pragma once
// The numbered parameter slots of a passenger, shared by every passenger and train state.

enum CharaParamSlot {
    CHARA_PARAM_COLOR = 2,            // int: clothes colour 0..7; mod 4 the train type boarded
    CHARA_PARAM_START_GROUP = 3,      // int: group of the tile the passenger was created on
    CHARA_PARAM_TARGET = 4,           // int: target index of the destination, set once at creation
    CHARA_PARAM_FLOOR = 5,            // int: the floor the sprite is drawn on
    CHARA_PARAM_PREV_TILE = 6,        // pointer: the tile stood on before CHARA_PARAM_TILE
    CHARA_PARAM_TILE = 7,             // pointer: the tile under the passenger
    CHARA_PARAM_NEXT_TILE = 8,        // pointer: the neighbour walked to, set by State::setTargetTile alone
    CHARA_PARAM_MOVE_DIR = 9,         // int: direction toward CHARA_PARAM_NEXT_TILE (4 none), set with it
    CHARA_PARAM_TURN_OFFSET = 10,     // float: how far before (+) or past (-) a centre it turns
    CHARA_PARAM_WAIT_LANE = 11,       // int: lane of its wait place
    CHARA_PARAM_WAIT_PLACE = 12,      // int: place within the lane
    CHARA_PARAM_HIT_PARTNER = 14,     // pointer: the passenger it collided with
    CHARA_PARAM_SPEED = 17,           // float: tiles per second
    CHARA_PARAM_ANIME_DIR = 18,       // int: direction of the running animation
    CHARA_PARAM_PHASE = 19,           // int: step within the current state
    CHARA_PARAM_STATE_WORK = 21,      // varies: caption, slope start tile, or boarded mark
    CHARA_PARAM_SLOPE_TO = 22,        // pointer: the tile a slope crossing ends on
    CHARA_PARAM_SLOPE_SWITCH = 23,    // float: crossing progress of the floor change
    CHARA_PARAM_SLOPE_RATE = 24,      // float: crossing progress 0..1
    CHARA_PARAM_SLOPE_SWITCHED = 25,  // int: 1 once the floor changed in this crossing
    CHARA_PARAM_LANE_X = 26,          // float: sideways offset kept on a slope
    CHARA_PARAM_LANE_Z = 27,          // float
    CHARA_PARAM_NUM = 29,
};
