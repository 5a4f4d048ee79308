/*
 * Holds one constant row per playable station and answers questions about a stage by its id. Each
 * getter goes through the same linear search, so the table can be in any order, and an id without
 * a row ends at the closing all-zero record instead of failing. Nothing here changes while the
 * program runs, and the only result that varies between calls is the weighted draw of a train
 * mark. Shibuya has two rows, 99 and 37, that share the map pattern but differ in pacing and
 * weights, so a map file doesn't identify a stage.
 */
#include "stage/StageData.h"

#include "math/CMath_ios.h"

namespace StageData {

// clang-format off
// id, floors, trains, rush count, rush interval, hit rate, map file, rates 0-7, group size,
// passenger interval, clear values, names, start floor
const Record s_stage_data[] = {
    {99, 8, 99999, 100, 110, 50, "map_shibuya_%02d.tmx", {10,0,0,0,0,0,0,10}, 4, 0.0f, {0, 0, 0, 0}, "渋谷", "Shibuya", 0},
    {1, 2, 99999, 60, 9, 0, "map_takao_%02d.tmx", {10,0,0,0,10,0,0,0}, 4, 1.0f, {0, 0, 0, 0}, "高尾", "Takao", 0},
    {2, 2, 99, 100, 100, 0, "map_nishihatiouzi_%02d.tmx", {10,0,0,0,0,0,0,10}, 4, 1.5f, {0, 0, 0, 0}, "西八王子", "Nishihachiouji", 0},
    {3, 2, 99, 100, 100, 0, "map_hatiouzi_%02d.tmx", {10,0,0,0,10,0,0,10}, 4, 0.5f, {0, 0, 0, 0}, "八王子", "Hachiouji", 0},
    {4, 2, 30, 200, 2, 0, "map_toyota_%02d.tmx", {10,0,0,0,10,0,0,0}, 4, 0.0f, {0, 0, 0, 0}, "豊田", "Toyoda", 0},
    {5, 2, 10, 100, 3, 0, "map_hino_%02d.tmx", {10,0,0,0,10,0,0,20}, 4, 1.5f, {0, 0, 0, 0}, "日野", "Hino", 1},
    {6, 2, 30, 200, 2, 0, "map_tatikawa_%02d.tmx", {10,0,0,0,10,0,0,30}, 4, 1.0f, {0, 0, 0, 0}, "立川", "Tachikawa", 0},
    {7, 2, 20, 200, 1, 0, "map_kokubunzi_%02d.tmx", {10,0,0,0,10,0,0,10}, 4, 1.0f, {0, 0, 0, 0}, "国分寺", "Kokubunji", 0},
    {8, 2, 30, 200, 2, 0, "map_mitaka_%02d.tmx", {10,10,0,0,10,10,0,0}, 4, 1.0f, {0, 0, 0, 0}, "三鷹", "Mitaka", 0},
    {9, 2, 15, 100, 100, 0, "map_kitizyouzi_%02d.tmx", {0,10,0,0,0,0,0,10}, 4, 0.5f, {0, 0, 0, 0}, "吉祥寺", "Kichizyouji", 1},
    {10, 3, 30, 250, 3, 0, "map_ogikubo_%02d.tmx", {10,20,0,0,10,10,0,10}, 4, 0.5f, {0, 0, 0, 0}, "荻窪", "Ogikubo", 1},
    {11, 2, 99999, 60, 18, 0, "map_nakano_%02d.tmx", {30,10,0,0,10,10,0,10}, 4, 0.5f, {0, 0, 0, 0}, "中野", "Nakano", 1},
    {12, 2, 40, 100, 3, 0, "map_shinookubo_%02d.tmx", {0,0,10,0,0,0,10,20}, 4, 0.0f, {0, 0, 0, 0}, "新大久保", "Shinookubo", 1},
    {13, 3, 99, 100, 5, 25, "map_takadanobaba_%02d.tmx", {0,10,10,0,0,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "高田馬場", "Takadanobaba", 1},
    {14, 2, 99, 100, 5, 25, "map_meziro_%02d.tmx", {10,0,10,0,10,0,10,10}, 4, 0.0f, {0, 0, 0, 0}, "目白", "Mejiro", 1},
    {15, 2, 99, 100, 5, 25, "map_ikebukuro_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "池袋", "Ikebukuro", 1},
    {16, 2, 99, 100, 5, 25, "map_ootuka_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "大塚", "Ootuka", 1},
    {17, 2, 99, 100, 5, 25, "map_sugamo_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "巣鴨", "Sugamo", 1},
    {18, 2, 99, 100, 5, 25, "map_komagome_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "駒込", "Komagome", 1},
    {19, 2, 99, 100, 5, 25, "map_tabata_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "田端", "Tabata", 1},
    {20, 2, 99, 100, 5, 25, "map_nishinippori_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "西日暮里", "Nishinippori", 1},
    {21, 2, 99, 100, 5, 25, "map_nippori_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "日暮里", "Nippori", 1},
    {22, 2, 99, 100, 5, 25, "map_uguisudani_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "鶯谷", "Uguisudani", 1},
    {23, 2, 99, 100, 5, 25, "map_ueno_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "上野", "Ueno", 1},
    {24, 2, 99, 100, 5, 25, "map_oktimati_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "御徒町", "Okachimachi", 1},
    {25, 2, 99, 100, 5, 25, "map_akihabara_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "秋葉原", "Akihabara", 1},
    {26, 2, 99, 100, 5, 25, "map_kanda_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "神田", "Kanda", 1},
    {27, 2, 99, 100, 5, 25, "map_yuurakutyou_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "有楽町", "Yuurakuchou", 1},
    {28, 2, 99, 100, 5, 25, "map_shinbashi_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "新橋", "Shinbashi", 1},
    {29, 2, 99, 100, 5, 25, "map_hamamatutyou_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "浜松町", "Hamamatuchou", 1},
    {30, 2, 99, 100, 5, 25, "map_tamati_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "田町", "Tamati", 1},
    {32, 2, 99, 100, 5, 25, "map_shinagawa_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "品川", "Shinagawa", 1},
    {33, 2, 99, 100, 5, 25, "map_oosaki_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "大崎", "Oosaki", 1},
    {34, 2, 99, 100, 5, 25, "map_gotanda_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "五反田", "Gotanda", 1},
    {35, 2, 99, 100, 5, 25, "map_meguro_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "目黒", "Meguro", 1},
    {36, 2, 99, 100, 5, 25, "map_ebisu_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "恵比寿", "Ebisu", 1},
    {37, 8, 99999, 60, 19, 25, "map_shibuya_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "渋谷", "Shibuya", 1},
    {38, 2, 99, 100, 5, 25, "map_harazyuku_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "原宿", "Harajuku", 1},
    {39, 2, 99, 100, 5, 25, "map_yoyogi_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "代々木", "Yoyogi", 1},
    {40, 3, 99, 100, 5, 25, "map_shinzyuku_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "新宿", "Shinjuku", 1},
    {41, 2, 99, 100, 5, 25, "map_yotuya_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "四ッ谷", "Yotuya", 1},
    {42, 2, 99, 100, 5, 25, "map_otyanomizu_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "お茶の水", "Otyanomizu", 1},
    {43, 2, 99, 100, 5, 25, "map_tokyo_%02d.tmx", {10,10,10,10,10,10,10,10}, 4, 0.0f, {0, 0, 0, 0}, "東京", "Tokyo", 1},
    {0, 0, 0, 0, 0, 0, "", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0.0f, {0, 0, 0, 0}, "", "", 0},
};
// clang-format on

const Record& Param::find(int id) {
    // The terminator is tested before the id, so the scan can't run past the table, and a row
    // placed after the id 0 record would not be found. Rows need no sorting and may leave gaps: 99
    // comes first and there is no 31. If two rows shared an id, the first would win.
    const Record* record = s_stage_data;
    while (record->id != 0 && record->id != id) ++record;
    // For an unknown id, and for id 0 itself, this is the terminator: zero counts and empty
    // strings, not null pointers. The reference points into the static table, so it stays valid
    // for the whole run and nobody has to free it.
    return *record;
}

// Still a pattern: the caller has to format the floor index into it. Index 1 turns the pattern of
// stage 1 into map_takao_01.tmx.
const char* Param::getMapFile(int id) { return find(id).mapFile; }
// Comes out as 0 for an id without a row, whereas each station row has at least 2.
int Param::getFloorNum(int id) { return find(id).floorCount; }
// The value 99999 gets no special treatment here and is returned as an ordinary count.
int Param::getTrainNum(int id) { return find(id).trainCount; }
int Param::getRushNum(int id) { return find(id).rushCount; }
int Param::getRushInterval(int id) { return find(id).rushInterval; }
int Param::getHitRate(int id) { return find(id).hitRate; }
// A floor index counted from 0; each station row keeps it below its own floor count, which a new
// row must do too.
int Param::getStartFloor(int id) { return find(id).startFloor; }

// Both names are string literals of the table, so the pointer may be kept. The Japanese one is the
// text as encoded in this source file.
const char* Param::getMapName(int id, bool english) {
    const Record& record = find(id);
    return english ? record.nameEnglish : record.nameJapanese;
}

// Draws a number within the sum of the four weights, then takes the weights off one by one; the
// mark whose weight uses up the remainder is chosen. The id has to belong to a station row,
// because the terminator's weights add up to 0 and leave no range to draw from.
int Param::getTrainMarkRot(int id) {
    // Skips rates 0 to 3, so w[0] to w[3] are the weights of marks 0 to 3.
    const std::int32_t* w = find(id).rates + 4;
    // The weights need not add up to 100, since the upper bound is their actual sum: 30 for stage
    // 5, 40 for stage 10.
    int r = CMath_ios::rand(1, w[0] + w[1] + w[2] + w[3]);
    // Stage 5 weighs its marks 10, 0, 0 and 20. A draw of 10 becomes 0 here and gives mark 0. A
    // draw of 11 becomes 1, stays 1 after the zero weight of mark 1, is above the zero weight of
    // mark 2 and so gives mark 3. Because the draw starts at 1, a mark of weight 0 can't be
    // chosen.
    r -= w[0];
    if (r <= 0) return 0;
    r -= w[1];
    if (r <= 0) return 1;
    // The last weight needs no test of its own: whatever is left beyond the first three belongs to
    // mark 3.
    return r <= w[2] ? 2 : 3;
}

}  // namespace StageData
