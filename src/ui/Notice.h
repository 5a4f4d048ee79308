#pragma once
// A short line that shows over the screen for a moment ("music off"): a new line replaces the one
// shown and starts the moment again.

#include <string>

#include "engine/scene/Node.h"

class Text;

class Notice : public engine::Node {
public:
    static constexpr float kSeconds = 1.5f;

    static Notice* create();
    bool init() override;
    void show(const std::string& line);
    bool isShown() const { return isVisible(); }
    Text* getText() const { return text; }

private:
    Text* text = nullptr;
};
