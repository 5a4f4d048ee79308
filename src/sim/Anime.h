#pragma once
// Builds named animations into the engine's animation cache from numbered frame pictures.

class Anime {
public:
    Anime() = delete;

    // Frame i is the format (one integer conversion) filled with frames[i], taken from the
    // sprite-frame cache or else loaded as an image file; the delay per frame is the duration
    // divided by the frames found. The sprite shows its earlier picture when the animation ends.
    static void addAnimationCache(const char* format, const char* name, const int* frames, int count, float duration,
                                  bool fromCache);
    // The same with the frame numbers first .. end - 1.
    static void addAnimationCache(const char* format, const char* name, int first, int end, float duration,
                                  bool fromCache);
};
