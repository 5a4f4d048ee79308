/*
 * Keeps the registered shapes in one chain and their links in the quadtree, and turns them into
 * contacts once per onMain call while enabled. A pass first clears the previous results and
 * registers moved shapes again, then has the tree list candidate pairs, which come back through
 * onCollisionList in batches. Boxes must be current before the listing starts, since both the tree
 * and the box test read them.
 */
#include "math/ObjHitManager.h"

namespace {

bool isAttr(int a) {
    return a >= 0 && a < OBJHIT_ATTR_NUM;
}

ObjHit* asObjHit(List* node) {
    return static_cast<ObjHit*>(node);
}

}  // namespace

bool ObjHitManager::init() {
    return onInit(DEFAULT_LEFT, DEFAULT_TOP, DEFAULT_RIGHT, DEFAULT_BOTTOM);
}

bool ObjHitManager::onMain() {
    if (enabled_) objhitCalc();
    return true;
}

bool ObjHitManager::onInit(float left, float top, float right, float bottom) {
    if (!resizeBB(left, top, right, bottom)) return false;
    tree_.CreateStack(CLiner4TreeManager::DEFAULT_STACK_ENTRIES);
    return true;
}

bool ObjHitManager::resizeBB(float left, float top, float right, float bottom) {
    if (!tree_.init(TREE_LEVEL, left, top, right, bottom)) return false;
    // The old cells released their links; shapes that do not move must not drop out.
    for (List* n = head_.getNext(); n; n = n->getNext()) registTree(asObjHit(n));
    return true;
}

void ObjHitManager::setHitAttr(int a, int b, bool on) {
    if (!isAttr(a) || !isAttr(b)) return;
    hitAttr_[static_cast<size_t>(a)][static_cast<size_t>(b)] = on;
    // Both orders are stored, since a pair may arrive as (a, b) or (b, a).
    hitAttr_[static_cast<size_t>(b)][static_cast<size_t>(a)] = on;
}

bool ObjHitManager::isHitAttr(int a, int b) const {
    return isAttr(a) && isAttr(b) && hitAttr_[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

void ObjHitManager::addObjHit(ObjHit* shape) {
    head_.add(shape);
    registTree(shape);
}

void ObjHitManager::removeObjHit(ObjHit* shape) {
    shape->unLink();
    _unregistTree(shape);
}

bool ObjHitManager::registTree(ObjHit* shape) {
    _unregistTree(shape);
    const AABB& box = shape->box;
    // A box past the right or bottom edge gets no cell: the shape stays chained but forms no pairs
    // until it is registered inside again.
    return tree_.regist(box.min.x, box.min.z, box.max.x, box.max.z, &shape->treeLink);
}

void ObjHitManager::_unregistTree(ObjHit* shape) {
    if (CCell* cell = shape->treeLink.getCell()) cell->onRemove(&shape->treeLink);
}

void ObjHitManager::objhitCalc() {
    for (List* n = head_.getNext(); n; n = n->getNext()) {
        ObjHit* shape = asObjHit(n);
        shape->hitCount = 0;
        shape->result.hit = false;
        if (shape->moved) {
            shape->updateShapeData();
            registTree(shape);
        }
    }

    collisionListLength_ = tree_.calcAllCollisionList(*this);
}

void ObjHitManager::onCollisionList(std::span<ObjHit* const> entries) {
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        ObjHit* a = entries[i];
        ObjHit* b = entries[i + 1];
        if (!isHitAttr(a->attribute, b->attribute)) continue;
        if (!CCollision_ios::IsAABBHit(a->box, b->box)) continue;
        if (!CCollision_ios::CalcCollision(a->shape, b->shape, &a->result, &b->result)) continue;
        // Both counts rise before either callback runs, so the first owner already sees the
        // contact counted on both shapes.
        ++a->hitCount;
        ++b->hitCount;
        if (a->callback) a->callback(a->owner, a, b);
        if (b->callback) b->callback(b->owner, b, a);
    }
}
