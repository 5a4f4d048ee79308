#include "frontend/LegendListLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/NodeHit.h"
#include "platform/DeviceLanguage.h"
#include "stage/StageData.h"
#include "ui/GameFont.h"
#include "ui/Text.h"

namespace {

constexpr int kFontSize = 30;
constexpr int kTabFontSize = 24;
const engine::Vec2 kTablePosition(20, 350);
const engine::Size kTableSize(LegendListLayer::kRowWidth, 420);
// The dark wood behind the rows, a little larger than the table.
const engine::Vec2 kTableBackPosition(20, 348);
const engine::Vec2 kBoardPosition(320, 770);
// The board is 170 points high: the title's two lines stand inside it, the tabs on its top edge.
const engine::Vec2 kTitlePosition(320, 852);
const engine::Vec2 kClosePosition(570, 852);
const engine::Vec2 kTabsPosition(320, 962);
constexpr float kTabPadding = 8;
constexpr int kStationStages[] = {1, 11, 37};
const char* const kTitleStations[] = {"鷹尾駅", "中野駅", "渋谷駅"};

// Our font is wider than the one the board was laid out for: the columns keep their left edges,
// the score is right-aligned to the row's edge, and a text too long for its column shrinks.
constexpr float kRankX = 50;
constexpr float kNameX = 280;
constexpr float kScoreRight = LegendListLayer::kRowWidth - 10;
constexpr float kColumnGap = 10;
// A name that runs up to its score keeps a clear space before it.
constexpr float kNameScoreGap = 28;
constexpr float kScoreMaxWidth = 200;
constexpr float kTextMaxHeight = LegendListLayer::kRowHeight - 2;
constexpr float kTabLabelWidth = 148;

constexpr int kStroke = 2;

Text* makeText(const std::string& text, int size) {
    return Text::create(text, size, kStroke);
}

// The scale that shrinks a text (never grows it) until it fits the box.
float fitScale(const engine::Size& size, float maxWidth, float maxHeight) {
    float scale = 1.0f;
    if (size.width > maxWidth) scale = std::min(scale, maxWidth / size.width);
    if (size.height > maxHeight) scale = std::min(scale, maxHeight / size.height);
    return std::max(scale, 0.0f);
}

// Sets a text and puts its letters with their left edge (align 0) or right edge (align 1) at x,
// centred on y, shrunk to fit the box. The letters are centred on the text's origin.
void placeText(Text* text, const std::string& letters, float x, float y, float align, float maxWidth,
               float maxHeight) {
    text->setString(letters.c_str());
    const engine::Size size = text->getLabel()->getContentSize();
    const float scale = fitScale(size, maxWidth, maxHeight);
    text->setScale(scale);
    text->setPosition(x + (0.5f - align) * size.width * scale, y);
}

float shownWidth(const Text* text) {
    return text->getLabel()->getContentSize().width * text->getScaleX();
}

}  // namespace

LegendListLayer* LegendListLayer::create(const std::string& file, const std::string& format, int type) {
    return engine::createObject<LegendListLayer>(file, format, type);
}

bool LegendListLayer::init(const std::string& file, const std::string& format, int type) {
    engine::Layer::init();
    scoreFormat = format;
    loadCSVFile(file);

    // The rows are outlined text, drawn into pictures when made: three lists' worth of them would
    // take most of the launch, so the table gets its rows when the list is first shown.
    table = engine::TableView::create(nullptr, kTableSize);
    table->setDelegate(this);
    table->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
    table->setAnchorPoint({0, 0});
    table->setPosition(kTablePosition);
    table->setTouchPriority(engine::Menu::kTouchPriority);
    addChild(table, 4);

    tableBack = engine::Sprite::create("wood_table.png");
    if (!tableBack) tableBack = engine::Sprite::create();
    tableBack->setAnchorPoint({0, 0});
    tableBack->setPosition(kTableBackPosition);
    addChild(tableBack, 3);

    board = engine::Sprite::create("wood.png");
    if (!board) board = engine::Sprite::create();
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(kBoardPosition);
    addChild(board, 10);

    const bool knownType = type >= 0 && type < 3;
    title = makeText("", kFontSize);
    title->getLabel()->setAlignment(engine::TextAlignment::Center);
    title->setString((std::string(knownType ? kTitleStations[type] : "") + "レジェンド一覧\n〜2015.3.28").c_str());
    title->setPosition(kTitlePosition);
    addChild(title, 100);

    closeMenu = engine::Menu::create();
    if (auto* close = engine::MenuItemImage::create("btn_close.png", "btn_close_select.png",
                                                    [this](engine::Ref*) { clickClose(); })) {
        closeMenu->addChild(close);
    }
    closeMenu->setPosition(kClosePosition);
    addChild(closeMenu, 101);

    // Folder tabs on the board's top edge, each named with its station; this list's own stands
    // out in the board's light wood.
    tabMenu = engine::Menu::create();
    const bool english = !Lib::isJapaneseDevice();
    for (int i = 0; i < 3; ++i) {
        const char* tabPicture = i == type ? "legend_tab_chosen.png" : "legend_tab.png";
        auto* tab = engine::MenuItemImage::create(tabPicture, "legend_tab_chosen.png",
                                                  [this, i](engine::Ref*) { changeLegend(i); });
        if (!tab) continue;
        const engine::Size& picture = tab->getContentSize();
        Text* name = makeText("", kTabFontSize);
        placeText(name, StageData::Param::getMapName(kStationStages[i], english), picture.width / 2, picture.height / 2,
                  0.5f, kTabLabelWidth, picture.height);
        tab->addChild(name, 1);
        tabMenu->addChild(tab);
    }
    tabMenu->alignItemsHorizontallyWithPadding(kTabPadding);
    tabMenu->setPosition(kTabsPosition);
    addChild(tabMenu, 101);

    visibleTableView(false);
    return true;
}

void LegendListLayer::loadCSVFile(const std::string& file) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::log("filePath[%s]", path.c_str());
    if (path.empty()) {
        // A FIFO or a folder in the file's place is not "not found": say what stands there.
        const std::string why = engine::FileUtils::getInstance()->describeMissing(file);
        if (why == "file not found") {
            engine::log("file[%s] is not found", file.c_str());
        } else {
            engine::log("file[%s] cannot be read: %s", file.c_str(), why.c_str());
        }
        return;
    }
    std::string problem;
    const std::optional<std::string> text =
        engine::FileUtils::getInstance()->readFile(path, LegendFile::kMaxFileBytes, problem);
    if (!text) {
        engine::log("file[%s] %s", file.c_str(), problem.c_str());
        return;
    }
    LegendList list = LegendFile::parse(*text);
    for (const LegendEntry& entry : list.entries) engine::log("%s => %d", entry.name.c_str(), entry.score);
    if (!list.problems.empty()) engine::log("%s", LegendFile::describeProblems(file, list.problems).c_str());
    entries = std::move(list.entries);
}

int LegendListLayer::getData(int rank) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].rank == rank) return static_cast<int>(i);
    }
    return 0;
}

void LegendListLayer::onEnter() {
    engine::Layer::onEnter();
    // After the buttons and the rows, which take their own touches first.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, engine::Menu::kTouchPriority + 1,
                                                                              true);
}

void LegendListLayer::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    engine::Layer::onExit();
}

bool LegendListLayer::onTouchBegan(engine::Touch* touch) {
    return visible && engine::isShownOnScreen(*board) && engine::containsWorldPoint(*board, touch->getLocation());
}

void LegendListLayer::visibleTableView(bool shown) {
    visible = shown;
    if (shown && !rowsMade) {
        table->setDataSource(this);
        table->reloadData();
        rowsMade = true;
    }
    const std::initializer_list<engine::Node*> parts = {table, tableBack, board, title, closeMenu, tabMenu};
    for (engine::Node* node : parts) node->setVisible(shown);
}

LegendListOwner* LegendListLayer::owner() const {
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
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Sprite* row = engine::Sprite::create("wood_sprite.png");
        if (!row) row = engine::Sprite::create();
        row->setAnchorPoint({0, 0});
        cell->addChild(row, 0, kTagRow);
        for (const int tag : {kTagRank, kTagName, kTagScore}) cell->addChild(makeText("", kFontSize), 1, tag);
    }
    fillCell(cell, idx);
    return cell;
}

void LegendListLayer::fillCell(engine::TableViewCell* cell, std::ptrdiff_t idx) {
    const LegendEntry& entry = entries[static_cast<size_t>(getData(static_cast<int>(idx)))];
    auto* rank = static_cast<Text*>(cell->getChildByTag(kTagRank));
    auto* name = static_cast<Text*>(cell->getChildByTag(kTagName));
    auto* score = static_cast<Text*>(cell->getChildByTag(kTagScore));
    const float middle = kRowHeight / 2;
    placeText(score, scoreText(entry.score), kScoreRight, middle, 1.0f, kScoreMaxWidth, kTextMaxHeight);
    placeText(rank, std::to_string(idx + 1) + "位", kRankX, middle, 0.0f, kNameX - kRankX - kColumnGap,
              kTextMaxHeight);
    const float nameWidth = kScoreRight - shownWidth(score) - kNameScoreGap - kNameX;
    placeText(name, entry.name, kNameX, middle, 0.0f, nameWidth, kTextMaxHeight);
}

// The format's first "%d" becomes the score; the rest is taken as it stands (never as a printf
// format, so a stray "%s" in it cannot read memory).
std::string LegendListLayer::scoreText(int score) const {
    std::string text = scoreFormat;
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(score));
    return text;
}
