#pragma once
// One hall of fame of the title screen: the best players of one station, read once from a legend
// file that comes with the game, on a wooden board with a title, a close button and three tabs
// that switch to the other stations' lists. The title scene makes three, keeps them hidden and
// shows one at a time; the buttons ask the scene (the list's parent) to do the switching.

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "frontend/LegendFile.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine
class Text;

// What a legend list asks of the scene it lies in.
class LegendListOwner {
public:
    virtual ~LegendListOwner() = default;
    // The legend button's handler: shows or hides the current list (no sender from a list).
    virtual void _clickLegend(engine::Ref* sender) = 0;
    // Hides every list, then shows list `index` (none when it is below 0).
    virtual void _changeLegend(int index) = 0;
};

class LegendListLayer : public engine::Layer,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate,
                        public engine::TargetedTouchHandler {
public:
    static constexpr float kRowWidth = 600.0f;
    static constexpr float kRowHeight = 48.0f;
    enum CellTag { kTagRow = 111, kTagRank = 112, kTagName = 113, kTagScore = 114 };

    // `format` is the score column's text, "%d" standing for the score ("%d 人"); `type` 0, 1, 2
    // names the station (Takao, Nakano, Shibuya).
    static LegendListLayer* create(const std::string& file, const std::string& format, int type);
    bool init(const std::string& file, const std::string& format, int type);

    // Reads the legend file into the entries (the file is JSON, whatever the name says). A file
    // that is missing or broken logs what is wrong and leaves what could be read.
    void loadCSVFile(const std::string& file);
    // The index of the first entry of that rank, or 0 when none has it.
    int getData(int rank) const;
    // Shows or hides the board with everything on it.
    void visibleTableView(bool visible);
    bool isTableVisible() const { return visible; }

    void clickClose();
    void changeLegend(int index);
    void clickStage1() { changeLegend(0); }
    void clickStage2() { changeLegend(1); }
    void clickStage3() { changeLegend(2); }

    const std::vector<LegendEntry>& getEntries() const { return entries; }
    engine::TableView* getTable() const { return table; }
    Text* getTitle() const { return title; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    engine::Menu* getTabMenu() const { return tabMenu; }

    void onEnter() override;
    void onExit() override;
    // A touch on the shown board goes no further: the demo behind must not pan under it.
    bool onTouchBegan(engine::Touch* touch) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* view) override;
    engine::Size cellSizeForTable(engine::TableView* view) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* view, std::ptrdiff_t idx) override;

private:
    std::string scoreText(int score) const;
    void fillCell(engine::TableViewCell* cell, std::ptrdiff_t idx);
    LegendListOwner* owner() const;

    std::vector<LegendEntry> entries;
    engine::TableView* table = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* tableBack = nullptr;  // behind the rows
    Text* title = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Menu* tabMenu = nullptr;
    bool visible = false;
    bool rowsMade = false;
    std::string scoreFormat;
};
