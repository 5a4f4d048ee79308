/*
 * Keeps one text node that is hidden until a line is shown and hides itself again through a timed
 * action.
 */
#include "ui/Notice.h"

#include "engine/actions/Actions.h"
#include "ui/Text.h"

namespace {
constexpr int kFontSize = 40;
constexpr int kStroke = 3;
}  // namespace

Notice* Notice::create() { return engine::createObject<Notice>(); }

bool Notice::init() {
    if (!Node::init()) return false;
    text = Text::create("", kFontSize, kStroke);
    addChild(text);
    setVisible(false);
    return true;
}

void Notice::show(const std::string& line) {
    text->setString(line.c_str());
    setVisible(true);
    // Drops the hide still pending from an earlier line. Without this, a line shown 1 second after
    // another would vanish after 0.5 seconds.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSeconds),
                                       engine::CallFunc::create([this] { setVisible(false); })));
}
