#pragma once
// Where the TMX test maps live (tests/fixtures/tmx, written by make_fixtures.py there) and what the
// valid station in them holds.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

inline const std::string kTMXFixtures = std::string(EKIMAE_FIXTURE_DIR) + "/tmx/";

inline std::string readTMXFixture(const std::string& name) {
    std::ifstream in(kTMXFixtures + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
