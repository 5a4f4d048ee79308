#pragma once
// A vertical scrolling list of cells. A data source says how many cells there are, how large
// they are and builds each one; only the cells in view exist, and cells scrolled out of view wait
// in a queue to be refilled (dequeueCell) instead of being built anew. A drag scrolls the list,
// a flick keeps it gliding and slowing down, and a list pulled past its ends springs back. The
// list draws only inside its own rectangle, takes touches that begin there (with its own
// priority) and scrolls with the mouse wheel too.

#include <cstddef>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    static constexpr std::ptrdiff_t kNoIndex = -1;
    std::ptrdiff_t getIdx() const { return idx_; }

private:
    friend class TableView;
    std::ptrdiff_t idx_ = kNoIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::ptrdiff_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size cellSizeForTable(TableView* table) = 0;
    // A cell for the index: table->dequeueCell() when it gives one, refilled, else a new cell.
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::ptrdiff_t idx) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A tap (no drag) on a cell.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    virtual void scrollViewDidScroll(TableView* table) {}
};

enum class VerticalFillOrder { TopDown, BottomUp };

class TableView : public Node, public TargetedTouchHandler, public DesktopInputHandler {
public:
    // How far (points) a finger may move before a touch becomes a drag instead of a tap.
    static constexpr float kDragThreshold = 10.0f;

    // The data source is not owned; it must outlive the table (or be replaced first).
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    // Takes effect the next time the table enters the screen. 0 by default.
    void setTouchPriority(int priority) { priority_ = priority; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }

    // Asks the data source again and shows the list from its first cell.
    void reloadData();
    // A cell that scrolled out of view, to be refilled; null when none waits.
    TableViewCell* dequeueCell();
    // The cell shown for that index, or null when it is not in view.
    TableViewCell* cellAtIndex(std::ptrdiff_t idx) const;

    // The container's offset: y grows as the list moves up. Clamped to the ends unless bouncing.
    Vec2 getContentOffset() const;
    void setContentOffset(const Vec2& offset);
    float minOffsetY() const;
    float maxOffsetY() const;
    bool isDragging() const { return dragging_; }
    bool isMoving() const { return velocity_ != 0.0f || outOfBounds(); }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform, std::uint8_t parentOpacity) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onMouseWheel(float notches, const Vec2& point) override;

private:
    void update(float dt);
    void moveTo(float offsetY);
    bool outOfBounds() const;
    float cellBottom(std::ptrdiff_t idx) const;  // container y of the cell's bottom edge
    void updateCells();
    void recycle(std::ptrdiff_t idx);
    TableViewCell* cellAtPoint(const Vec2& world) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Node* container_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::ptrdiff_t count_ = 0;
    Size cellSize_;
    std::vector<TableViewCell*> used_;     // the cells in view, by index (null when not built)
    std::vector<TableViewCell*> unused_;   // retained, waiting to be dequeued
    int priority_ = 0;
    bool bounceable_ = true;

    bool touching_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;
    TableViewCell* touchedCell_ = nullptr;
    float velocity_ = 0.0f;     // points per second
    double lastMoveTime_ = 0.0;
};

}  // namespace engine
