#pragma once
// The explanation pages at any time: every tutorial page in order, one at a time, with back, next
// and close; Escape closes, Enter and the right arrow go on, the left arrow goes back. While it is
// shown it takes every touch. Closing hides it; the owner shows it again with open().

#include "engine/input/DesktopInput.h"
#include "engine/scene/Node.h"
#include "ui/CallbackDelegate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class UIBtn;

class HowToPlay : public engine::Node, public CallbackDelegate {
public:
    static HowToPlay* create(bool japanese);
    bool init(bool japanese);
    // Shown from the first page.
    void open();
    bool isShown() const { return isVisible(); }
    int getPage() const { return page; }
    void next(void* sender = nullptr);
    void back(void* sender = nullptr);
    void close(void* sender = nullptr);
    // Its keys while shown; true when the key was its own.
    bool handleKey(engine::Key key);
    engine::Label* getText() const { return text; }
    UIBtn* getNextButton() const { return nextButton; }

private:
    void showPage(int index);

    bool japanese = false;
    int page = 0;
    engine::Label* text = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* counter = nullptr;
    UIBtn* backButton = nullptr;
    UIBtn* nextButton = nullptr;
};
