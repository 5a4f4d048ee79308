#pragma once
// A target tile (platform waiting spot or exit) is named by its group and its index within the
// group; depth tables and passengers use the packed number.

inline constexpr int TARGET_GROUP_SHIFT = 4;

// (group << 4) | (index & 15).
constexpr int getTargetIndexBit(int group, int index) { return (group << TARGET_GROUP_SHIFT) | (index & 15); }
constexpr int getTargetGroup(int targetIndex) { return (targetIndex >> TARGET_GROUP_SHIFT) & 15; }
constexpr int getTargetIndexInGroup(int targetIndex) { return targetIndex & 15; }
