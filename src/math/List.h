#pragma once
// An intrusive doubly linked node. Objects that live in chains derive from it; a chain has no
// separate head object, any node can serve as one. A node is in at most one chain at a time.

class List {
  public:
    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    // Joins the neighbours, so a destroyed node leaves its chain intact.
    virtual ~List() { unLink(); }

    // Moves `node` out of its chain and inserts it directly after this node.
    void add(List* node) {
        node->unLink();
        node->prev_ = this;
        node->next_ = next_;
        if (next_) next_->prev_ = node;
        next_ = node;
    }

    // Takes this node out of its chain; true when it had a neighbour.
    bool unLink() {
        const bool linked = prev_ || next_;
        if (prev_) prev_->next_ = next_;
        if (next_) next_->prev_ = prev_;
        prev_ = nullptr;
        next_ = nullptr;
        return linked;
    }

    List* getPrev() const { return prev_; }
    List* getNext() const { return next_; }

  private:
    List* prev_ = nullptr;
    List* next_ = nullptr;
};
