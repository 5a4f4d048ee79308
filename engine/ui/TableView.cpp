/*
 * Scrolls a vertical list of equally sized cells by moving one container node and keeping cells
 * only for the rows in view. Drags, the wheel and update() all end in moveTo(), which places the
 * container, refills the rows through updateCells() and then tells the delegate. used_ has one
 * slot per row, null while the row has no cell; cells that leave wait in unused_ until the data
 * source takes them back with dequeueCell(). Row count and cell size are read only in
 * reloadData(), so it has to run again when they change.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/NodeHit.h"

namespace engine {

namespace {
// A flick keeps 95 % of its speed per sixtieth of a second and stops below 5 points a second.
constexpr float kFriction = 0.95f;
constexpr float kStopSpeed = 5.0f;
// Past an end the list brakes hard and then springs back this fast (fraction per second).
constexpr float kOverscrollBrake = 0.6f;
constexpr float kSpringRate = 12.0f;
// Past an end, a speed below this drops to zero, which lets the spring in update() start.
constexpr float kSpringSpeed = 60.0f;
// A drag past an end moves the list at half the finger's speed.
constexpr float kOverscrollResistance = 0.5f;
// A release this long after the last move is a stop, not a flick.
constexpr double kFlickWindow = 0.1;

double now() { return Director::getInstance()->getElapsedTime(); }
}  // namespace

TableViewCell* TableViewCell::create() { return createObject<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createObject<TableView>(dataSource, viewSize);
}

TableView::~TableView() {
    for (TableViewCell* cell : unused_) cell->release();
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    dataSource_ = dataSource;
    setContentSize(viewSize);
    container_ = Node::create();
    addChild(container_);
    reloadData();
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    reloadData();
}

void TableView::setViewSize(const Size& size) {
    setContentSize(size);
    reloadData();
}

// The value computed first is the offset that puts the top of the list at the top of the view. For
// a view 300 high and cells of 50, ten cells give −200 and a range of −200 to 0; three cells give
// 150, and the range closes to 150 when filled from the top or to 0 from the bottom. The minimum
// thus never exceeds the maximum, as std::clamp requires.
float TableView::minOffsetY() const {
    const float fits = getContentSize().height - static_cast<float>(count_) * cellSize_.height;
    return fillOrder_ == VerticalFillOrder::TopDown ? fits : std::min(fits, 0.0f);
}

float TableView::maxOffsetY() const {
    const float fits = getContentSize().height - static_cast<float>(count_) * cellSize_.height;
    return fillOrder_ == VerticalFillOrder::TopDown ? std::max(fits, 0.0f) : 0.0f;
}

bool TableView::outOfBounds() const {
    const float y = container_->getPosition().y;
    return y < minOffsetY() || y > maxOffsetY();
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

void TableView::setContentOffset(const Vec2& offset) {
    velocity_ = 0.0f;
    moveTo(std::clamp(offset.y, minOffsetY(), maxOffsetY()));
}

void TableView::reloadData() {
    // The old cells go to the pool first, because assign() below overwrites the slots that point
    // to them.
    for (std::ptrdiff_t idx = 0; idx < static_cast<std::ptrdiff_t>(used_.size()); ++idx) recycle(idx);
    count_ = dataSource_ ? std::max<std::ptrdiff_t>(dataSource_->numberOfCellsInTableView(this), 0) : 0;
    cellSize_ = dataSource_ && count_ > 0 ? dataSource_->cellSizeForTable(this) : Size();
    used_.assign(static_cast<size_t>(count_), nullptr);
    container_->setContentSize({cellSize_.width, static_cast<float>(count_) * cellSize_.height});
    velocity_ = 0.0f;
    // The first cell shows first: at the top when filled from the top, else at the bottom.
    moveTo(fillOrder_ == VerticalFillOrder::TopDown ? minOffsetY() : maxOffsetY());
}

TableViewCell* TableView::dequeueCell() {
    if (unused_.empty()) return nullptr;
    TableViewCell* cell = unused_.back();
    unused_.pop_back();
    // The queue's reference goes to the pool: whoever shows the cell retains it.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::ptrdiff_t idx) const {
    return idx >= 0 && idx < static_cast<std::ptrdiff_t>(used_.size()) ? used_[static_cast<size_t>(idx)] : nullptr;
}

float TableView::cellBottom(std::ptrdiff_t idx) const {
    const float h = cellSize_.height;
    return fillOrder_ == VerticalFillOrder::TopDown ? static_cast<float>(count_ - 1 - idx) * h
                                                    : static_cast<float>(idx) * h;
}

void TableView::recycle(std::ptrdiff_t idx) {
    TableViewCell*& cell = used_[static_cast<size_t>(idx)];
    if (!cell) return;
    // Removal drops the container's reference, so the pool's own is taken first; otherwise the
    // cell could be destroyed. The destructor or dequeueCell() gives it up again.
    cell->retain();
    container_->removeChild(cell, false);
    cell->idx_ = TableViewCell::kNoIndex;
    unused_.push_back(cell);
    cell = nullptr;
}

void TableView::updateCells() {
    if (count_ == 0 || cellSize_.height <= 0 || !dataSource_) return;
    // The part of the container in view.
    const float low = -container_->getPosition().y;
    const float high = low + getContentSize().height;
    const float h = cellSize_.height;
    std::ptrdiff_t first, last;
    if (fillOrder_ == VerticalFillOrder::TopDown) {
        const float total = static_cast<float>(count_) * h;
        // With ten cells of 50, a view 300 high and the container at −175, low is 175 and high
        // 475: first is floor(25 / 50) = 0 and last is ceil(325 / 50) − 1 = 6. The − 1 leaves out
        // a cell that only touches the edge of the view.
        first = static_cast<std::ptrdiff_t>(std::floor((total - high) / h));
        last = static_cast<std::ptrdiff_t>(std::ceil((total - low) / h)) - 1;
    } else {
        first = static_cast<std::ptrdiff_t>(std::floor(low / h));
        last = static_cast<std::ptrdiff_t>(std::ceil(high / h)) - 1;
    }
    first = std::max<std::ptrdiff_t>(first, 0);
    last = std::min<std::ptrdiff_t>(last, count_ - 1);

    // Rows out of view are pooled before new cells are asked for, so the data source can reuse
    // them at once.
    for (std::ptrdiff_t idx = 0; idx < count_; ++idx) {
        if (idx < first || idx > last) recycle(idx);
    }
    for (std::ptrdiff_t idx = first; idx <= last; ++idx) {
        if (used_[static_cast<size_t>(idx)]) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        // The slot stays null, so the data source is asked for this row again at the next move.
        if (!cell) continue;
        cell->idx_ = idx;
        cell->setAnchorPoint({0, 0});
        cell->setContentSize(cellSize_);
        cell->setPosition(0, cellBottom(idx));
        if (cell->getParent() != container_) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container_->addChild(cell);
        }
        used_[static_cast<size_t>(idx)] = cell;
    }
}

// Does not clamp: the caller either keeps the offset within the range or lets the list run past an
// end on purpose. The delegate is told last, when the cells already match the new position.
void TableView::moveTo(float offsetY) {
    container_->setPosition(0, offsetY);
    updateCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::update(float dt) {
    if (touching_ || dt <= 0) return;
    const float y = container_->getPosition().y;
    const float bound = std::clamp(y, minOffsetY(), maxOffsetY());
    if (velocity_ != 0.0f) {
        // The power dt × 60 makes the slowing independent of the frame rate: a frame of 1/30 s
        // keeps 0.95² ≈ 0.90 of the speed. y equals bound exactly when the list is within its
        // ends.
        velocity_ *= std::pow(y == bound ? kFriction : kOverscrollBrake, dt * 60.0f);
        if (std::fabs(velocity_) < (y == bound ? kStopSpeed : kSpringSpeed)) velocity_ = 0.0f;
        float next = y + velocity_ * dt;
        if (!bounceable_) next = std::clamp(next, minOffsetY(), maxOffsetY());
        moveTo(next);
        return;
    }
    if (y != bound) {
        // Spring back to the end that was passed.
        const float step = (bound - y) * std::min(1.0f, kSpringRate * dt);
        // Each step is a share of what is left (at 1/60 s a fifth, so 40 points become 32) and
        // would hardly ever arrive, so the last half point is jumped.
        moveTo(std::fabs(bound - y - step) < 0.5f ? bound : y + step);
    }
}

void TableView::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, priority_, true);
    Director::getInstance()->getDesktopInput()->addHandler(this);
    schedule([this](float dt) { update(dt); }, "table view scrolling");
}

void TableView::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    Director::getInstance()->getDesktopInput()->removeHandler(this);
    unschedule("table view scrolling");
    // update() and onTouchBegan() both do nothing while touching_ is set, so a touch cut off here
    // must not leave it set.
    touching_ = dragging_ = false;
    Node::onExit();
}

void TableView::visit(Renderer& renderer, const Affine& parentTransform, std::uint8_t parentOpacity) {
    // Returning before pushClip() keeps each push paired with its popClip().
    if (!isVisible()) return;
    const Size& size = getContentSize();
    renderer.pushClip((parentTransform * getNodeToParentTransform()).applyToRect({0, 0, size.width, size.height}));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

TableViewCell* TableView::cellAtPoint(const Vec2& world) const {
    for (TableViewCell* cell : used_) {
        if (cell && containsWorldPoint(*cell, world)) return cell;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch) {
    if (touching_ || !isShownOnScreen(*this) || !containsWorldPoint(*this, touch->getLocation())) return false;
    // From here update() stands still, which also holds a list that is past its end until the
    // finger lifts.
    touching_ = true;
    dragging_ = false;
    velocity_ = 0.0f;
    touchStart_ = touch->getLocation();
    touchedCell_ = cellAtPoint(touchStart_);
    lastMoveTime_ = now();
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    float dy = touch->getDelta().y;
    if (!dragging_) {
        if (touch->getLocation().distance(touchStart_) <= kDragThreshold) return;
        // From here the list follows the finger from where it went down.
        dragging_ = true;
        touchedCell_ = nullptr;
        dy = touch->getLocation().y - touchStart_.y;
    }
    const float y = container_->getPosition().y;
    // The whole step is halved if its full length would pass an end: at −190 with a minimum of
    // −200, a drag of −20 moves the list by −10.
    const bool past = y + dy < minOffsetY() || y + dy > maxOffsetY();
    float next = y + (past ? dy * kOverscrollResistance : dy);
    if (!bounceable_) next = std::clamp(next, minOffsetY(), maxOffsetY());
    const double t = now();
    // At least one frame's time is assumed, so moves arriving close together do not yield a huge
    // speed; averaging with the old velocity_ then smooths out jumps.
    const double elapsed = std::max(t - lastMoveTime_, Director::getInstance()->getAnimationInterval());
    velocity_ = 0.5f * velocity_ + 0.5f * static_cast<float>(dy / elapsed);
    lastMoveTime_ = t;
    moveTo(next);
}

void TableView::onTouchEnded(Touch* touch) {
    touching_ = false;
    if (dragging_) {
        dragging_ = false;
        // velocity_ changes only with a move, so a finger held still before lifting leaves its old
        // speed there; the time since the last move gives that away.
        if (now() - lastMoveTime_ > kFlickWindow) velocity_ = 0.0f;
        return;
    }
    velocity_ = 0.0f;
    TableViewCell* cell = touchedCell_;
    touchedCell_ = nullptr;
    if (cell && delegate_ && cellAtPoint(touch->getLocation()) == cell) delegate_->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch) {
    touching_ = dragging_ = false;
    touchedCell_ = nullptr;
}

// Moves the list one cell height per notch through setContentOffset(), which also stops a flick
// and keeps the list within its ends.
void TableView::onMouseWheel(float notches, const Vec2& point) {
    if (!isShownOnScreen(*this) || !containsWorldPoint(*this, point)) return;
    // Turning the wheel away from the user shows what lies above.
    setContentOffset({0, container_->getPosition().y - notches * cellSize_.height});
}

}  // namespace engine
