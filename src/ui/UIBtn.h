#pragma once
// A push button of the game: a white title in the game font on a stretchable background, an
// optional outline on the title, and a member-function callback that runs when a press ends on
// the button (a press that slides off before the release calls nothing).

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/ControlButton.h"
#include "ui/CallbackDelegate.h"

namespace engine {
class Label;
class RenderTexture;
}  // namespace engine

class UIBtn : public engine::ControlButton {
public:
    // Room around the title inside the background.
    static constexpr float kTitlePaddingX = 60.0f;
    static constexpr float kTitlePaddingY = 30.0f;

    // The callback gets the button. Null when the background picture is missing.
    static UIBtn* create(const std::string& title, int fontSize, const std::string& image,
                         const engine::Rect& capInsets, CallbackDelegate* receiver, DelegateMethod callback);
    using engine::ControlButton::init;
    bool init(const std::string& title, int fontSize, const std::string& image, const engine::Rect& capInsets,
              CallbackDelegate* receiver, DelegateMethod callback);

    // Outlines the title, just below it.
    void createStroke(int width, const engine::Color3B& colour);
    // Also keeps the title's outline on the title, which the new size moves.
    void setPreferredSize(const engine::Size& size);
    // Wraps the title at that width (for titles longer than their dialog) and fits the button;
    // before createStroke, which outlines the title as it then stands.
    void wrapTitle(float width);

    engine::Label* getTitle() const { return title; }
    engine::RenderTexture* getStroke() const { return stroke; }

private:
    void callback(engine::ControlButton* sender, engine::ControlEvent event);
    void fitToTitle();

    CallbackDelegate* receiver = nullptr;
    DelegateMethod method = nullptr;
    engine::Label* title = nullptr;          // held by the push button
    engine::RenderTexture* stroke = nullptr;  // child, none until createStroke
};
