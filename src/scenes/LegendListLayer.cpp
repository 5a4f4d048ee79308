/*
 * Shows a ranking read from a CSV file as a scrolling table, with a title board, a close button
 * and three tabs around it. init loads the entries before it builds the table, which then asks
 * this layer for the row count, the row size and the cells. Cells are reused, so fillCell writes
 * every text again for the row it is given. Clicks are passed on to the parent, and all the parts
 * are shown or hidden together, hidden at first.
 */
#include "scenes/LegendListLayer.h"

#include <algorithm>

#include "app/GameFont.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "game/StageData.h"
#include "lib/DeviceLanguage.h"

namespace {

constexpr int kFontSize = 30;
constexpr int kTabFontSize = 20;
const engine::Vec2 kTablePosition(20, 350);
const engine::Size kTableSize(LegendListLayer::kRowWidth, 420);
const engine::Vec2 kBoardPosition(320, 770);
const engine::Vec2 kTitlePosition(320, 810);
const engine::Vec2 kClosePosition(570, 810);
const engine::Vec2 kTabsPosition(320, 880);
// Stages whose map names label the tabs, in tab order. A click reports the tab's index, 0 to 2,
// not the stage number.
constexpr int kStationStages[] = {1, 11, 37};
const char* const kTitleStations[] = {"鷹尾駅", "中野駅", "渋谷駅"};

// Our font is wider than the one the board was laid out for: the columns keep their left edges,
// the score is right-aligned to the row's edge, and a text too long for its column shrinks.
constexpr float kRankX = 50;
constexpr float kNameX = 280;
constexpr float kScoreRight = LegendListLayer::kRowWidth - 10;
constexpr float kColumnGap = 10;
constexpr float kScoreMaxWidth = 200;
constexpr float kTextMaxHeight = LegendListLayer::kRowHeight - 2;
constexpr float kTabLabelWidth = 56;

engine::Label* makeText(const std::string& text, int size) {
    const float points = static_cast<float>(size);
    engine::Label* label = engine::Label::create(text, kGameFont, points, {}, engine::TextAlignment::Center);
    // If no label can be made from the text, an empty one takes its place, because the callers use
    // the result without a null check.
    return label ? label : engine::Label::create("", kGameFont, points);
}

// Shrinks a text (never grows it) until it fits the box.
void fitInto(engine::Node* text, float maxWidth, float maxHeight) {
    // The content size leaves the node's scale out, so a reused label is measured afresh and its
    // earlier scale needs no reset.
    const engine::Size size = text->getContentSize();
    float scale = 1.0f;
    if (size.width > maxWidth) scale = std::min(scale, maxWidth / size.width);
    // The smaller factor wins and serves both axes, which keeps the proportions: a text of 300 by
    // 40 in a box of 200 by 30 gets min(0.67, 0.75) = 0.67.
    if (size.height > maxHeight) scale = std::min(scale, maxHeight / size.height);
    // A box width below zero would give a negative scale and mirror the text; at 0 it vanishes
    // instead.
    text->setScale(std::max(scale, 0.0f));
}

// The width as drawn, so fitInto has to run on the text first.
float scaledWidth(const engine::Node* text) {
    return text->getContentSize().width * text->getScaleX();
}

}  // namespace

LegendListLayer* LegendListLayer::create(const std::string& file, const std::string& format, int type) {
    return engine::createObject<LegendListLayer>(file, format, type);
}

bool LegendListLayer::init(const std::string& file, const std::string& format, int type) {
    engine::Layer::init();
    scoreFormat = format;
    loadCSVFile(file);

    table = engine::TableView::create(this, kTableSize);
    table->setDelegate(this);
    // Row 0 belongs at the top, since fillCell labels it as first place.
    table->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
    table->setAnchorPoint({0, 0});
    table->setPosition(kTablePosition);
    table->setTouchPriority(engine::Menu::kTouchPriority);
    addChild(table, 4);
    // Comes after the entries are loaded and the delegate and fill order are set, because the rows
    // are built from them.
    table->reloadData();

    board = engine::Sprite::create("wood.png");
    // An empty sprite stands in for a missing picture, as the board is used below and in
    // visibleTableView without a null check.
    if (!board) board = engine::Sprite::create();
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(kBoardPosition);
    addChild(board, 10);

    // Guards the array access; for any other type the title simply has no station name.
    const bool knownType = type >= 0 && type < 3;
    title = makeText(std::string(knownType ? kTitleStations[type] : "") + "レジェンド一覧\n〜2015.3.28", kFontSize);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(kTitlePosition);
    addChild(title, 100);

    closeMenu = engine::Menu::create();
    if (auto* close = engine::MenuItemImage::create("btn_close.png", "btn_close_select.png",
                                                    [this](engine::Ref*) { clickClose(); })) {
        closeMenu->addChild(close);
    }
    closeMenu->setPosition(kClosePosition);
    addChild(closeMenu, 101);

    // The tabs share the close button's picture; a station name on each tells them apart.
    tabMenu = engine::Menu::create();
    const bool english = !Lib::isJapaneseDevice();
    for (int i = 0; i < 3; ++i) {
        auto* tab = engine::MenuItemImage::create("btn_close.png", "btn_close_select.png",
                                                  [this, i](engine::Ref*) { changeLegend(i); });
        // A tab that could not be made is left out, and the others still report their own index,
        // which each callback holds as a copy.
        if (!tab) continue;
        engine::Label* name = makeText(StageData::Param::getMapName(kStationStages[i], english), kTabFontSize);
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
        fitInto(name, kTabLabelWidth, tab->getContentSize().height);
        tab->addChild(name, 1);
        tabMenu->addChild(tab);
    }
    // Called once all the tabs are in the menu, so that each of them gets its place in the row.
    tabMenu->alignItemsHorizontally();
    tabMenu->setPosition(kTabsPosition);
    addChild(tabMenu, 101);

    // Has to stay behind the creation of all five parts, because it calls each of them.
    visibleTableView(false);
    return true;
}

void LegendListLayer::loadCSVFile(const std::string& file) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::log("filePath[%s]", path.c_str());
    // An empty path takes the same exit as a failed read: a log line, and entries stays as it was.
    const std::optional<std::string> text =
        path.empty() ? std::nullopt : engine::FileUtils::getInstance()->readFile(path, LegendFile::kMaxFileBytes);
    if (!text) {
        engine::log("file[%s] is not found", file.c_str());
        return;
    }
    LegendList list = LegendFile::parse(*text);
    for (const LegendEntry& entry : list.entries) engine::log("%s => %d", entry.name.c_str(), entry.score);
    // Problems are only logged; the entries that parse returned are still shown.
    if (!list.problems.empty()) engine::log("%s", LegendFile::describeProblems(file, list.problems).c_str());
    entries = std::move(list.entries);
}

// Finds the position in entries of the one with this rank, counted from 0 as the table's rows are:
// with ranks 2, 0, 1 in the file's order, getData(0) gives 1. The first of two equal ranks wins. A
// missing rank gives 0, which is a valid position only while the list is not empty.
int LegendListLayer::getData(int rank) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].rank == rank) return static_cast<int>(i);
    }
    return 0;
}

void LegendListLayer::visibleTableView(bool shown) {
    visible = shown;
    for (engine::Node* node : {static_cast<engine::Node*>(table), static_cast<engine::Node*>(board), title,
                               static_cast<engine::Node*>(closeMenu), static_cast<engine::Node*>(tabMenu)}) {
        node->setVisible(shown);
    }
}

LegendListOwner* LegendListLayer::owner() const {
    // Null without a parent or with one of another type; the click handlers then do nothing.
    return dynamic_cast<LegendListOwner*>(getParent());
}

void LegendListLayer::clickClose() {
    if (LegendListOwner* scene = owner()) scene->_clickLegend(nullptr);
}

void LegendListLayer::changeLegend(int index) {
    if (LegendListOwner* scene = owner()) scene->_changeLegend(index);
}

std::ptrdiff_t LegendListLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<std::ptrdiff_t>(entries.size());
}

engine::Size LegendListLayer::cellSizeForTable(engine::TableView*) {
    return {kRowWidth, kRowHeight};
}

engine::TableViewCell* LegendListLayer::tableCellAtIndex(engine::TableView* view, std::ptrdiff_t idx) {
    engine::TableViewCell* cell = view->dequeueCell();
    // Only a new cell gets its picture and labels. A reused one still has them, along with the
    // texts of its former row, until fillCell replaces them.
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Sprite* row = engine::Sprite::create("wood_sprite.png");
        if (!row) row = engine::Sprite::create();
        row->setAnchorPoint({0, 0});
        cell->addChild(row, 0, kTagRow);
        for (const int tag : {kTagRank, kTagName, kTagScore}) {
            engine::Label* text = makeText("", kFontSize);
            // The score hangs from its right edge so that numbers of different lengths line up
            // there; rank and name start at their left edge.
            text->setAnchorPoint({tag == kTagScore ? 1.0f : 0.0f, 0.5f});
            cell->addChild(text, 1, tag);
        }
    }
    fillCell(cell, idx);
    return cell;
}

void LegendListLayer::fillCell(engine::TableViewCell* cell, std::ptrdiff_t idx) {
    const LegendEntry& entry = entries[static_cast<size_t>(getData(static_cast<int>(idx)))];
    auto* rank = static_cast<engine::Label*>(cell->getChildByTag(kTagRank));
    auto* name = static_cast<engine::Label*>(cell->getChildByTag(kTagName));
    auto* score = static_cast<engine::Label*>(cell->getChildByTag(kTagScore));
    const float middle = kRowHeight / 2;

    // The score is set and scaled before the name, whose room depends on the score's drawn width.
    score->setString(scoreText(entry.score));
    score->setPosition(kScoreRight, middle);
    fitInto(score, kScoreMaxWidth, kTextMaxHeight);

    // The place shown comes from the row, not from the entry: row 0 reads 1.
    rank->setString(std::to_string(idx + 1) + "位");
    rank->setPosition(kRankX, middle);
    // The rank may reach up to the gap before the name column: 280 - 50 - 10 = 220.
    fitInto(rank, kNameX - kRankX - kColumnGap, kTextMaxHeight);

    name->setString(entry.name);
    name->setPosition(kNameX, middle);
    // The name gets what the score leaves over. If kScoreRight were 600 and the score 120 wide,
    // that would be 600 - 120 - 10 - 280 = 190.
    fitInto(name, kScoreRight - scaledWidth(score) - kColumnGap - kNameX, kTextMaxHeight);
}

// The format's first "%d" becomes the score; the rest is taken as it stands (never as a printf
// format, so a stray "%s" in it cannot read memory).
std::string LegendListLayer::scoreText(int score) const {
    std::string text = scoreFormat;
    const size_t at = text.find("%d");
    // The 2 is the length of "%d": "%d pt" with 1200 becomes "1200 pt". A format without "%d" is
    // shown unchanged, with no score.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(score));
    return text;
}
