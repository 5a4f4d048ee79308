/*
 * Lays widgets out on one scene and keeps two things going on it: a result caption that rises at a
 * fixed interval and a chain of dialogs. init places the sliders, texts and gauges, then opens the
 * first dialog. An answer arrives in _answered, which closes the dialog and, after a short delay,
 * has openDialog show the next kind; the member shown carries the current kind between the two.
 * The argument parser at the end picks the kind that starts the chain.
 */
#include "viewers/UiGalleryScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"
#include "ui/GaugeSprite.h"
#include "ui/Slider.h"
#include "ui/TelopSprite.h"
#include "ui/Text.h"
#include "ui/UIDialog.h"
#include "world/StationBuild.h"

namespace {
// The pictures and insets every caller of the dialogs passes.
const engine::Rect kPanelInsets(10, 10, 44, 44);
const engine::Rect kButtonInsets(10, 10, 44, 44);
constexpr int kDialogFontSize = 30;
// Above the marks and captions, which are added at 1, so a rising caption passes behind an open
// dialog.
constexpr int kDialogZ = 2;
// Seconds between two result captions.
constexpr float kCaptionEvery = 1.0f;

// One slider's height on the screen and its handles' rates in percent. What the rates leave below
// 100 is the share without a train: 50, 20 and 10 add up to 80 and leave 20.
struct SliderMix {
    float y;
    float rates[3];
};
// The start (a third each), a mix with a fifth of no train, and the third type in the lead.
constexpr SliderMix kSliders[] = {{1080, {33.3f, 33.3f, 33.3f}}, {1000, {50, 20, 10}}, {920, {20, 20, 60}}};

// One line of sample text: font size and outline width go to Text::create, the two colours and the
// height are set afterwards.
struct Sample {
    int size;
    int stroke;
    engine::Color3B fill;
    engine::Color3B outline;
    float y;
};
// The sizes of the game's texts: legend rows, handles and dialogs, the score, the big numbers.
constexpr Sample kSamples[] = {{24, 2, {255, 255, 255}, {0, 0, 0}, 250},
                               {30, 2, {255, 255, 255}, {0, 0, 0}, 212},
                               {40, 3, {255, 230, 90}, {80, 40, 0}, 162},
                               {60, 4, {255, 255, 255}, {20, 60, 140}, 90}};

bool japanese() { return engine::getLanguageCode() == "ja"; }
}  // namespace

UiGalleryScene* UiGalleryScene::create(Dialog first) {
    return engine::createObjectWith<UiGalleryScene>([&](UiGalleryScene& s) { return s.init(first); });
}

bool UiGalleryScene::init(Dialog first) {
    BaseScene::init(&UiGalleryScene::onUpdate);
    // The gauges' own (invisible) picture is a frame of the station sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(StationBuild::kStationSheet) + ".plist");
    // Order -1 keeps the backdrop behind the children added without an order of their own.
    addChild(engine::LayerColor::create({92, 112, 120, 255}), -1);
    addSliders();
    addTexts(japanese());
    addCaptionsAndGauges();
    openDialog(first);
    schedule([this](float) { riseCaption(); }, "gallery captions", kCaptionEvery);
    // Raises the first caption directly, so that it does not wait for the timer.
    riseCaption();
    return true;
}

void UiGalleryScene::onUpdate(float dt) { BaseScene::onUpdate(dt); }

void UiGalleryScene::addSliders() {
    for (const SliderMix& mix : kSliders) {
        Slider* slider = Slider::create();
        if (!slider) continue;
        // The handle index also reads mix.rates, so kHandleCount must not exceed the three rates a
        // mix holds.
        for (int i = 0; i < Slider::kHandleCount; ++i) slider->set(i, mix.rates[i]);
        slider->setPosition(38, mix.y);
        addChild(slider);
    }
}

void UiGalleryScene::addTexts(bool ja) {
    // Both samples mix letters with digits, so each size shows the two side by side.
    const char* sample = ja ? "駅前 1234人" : "Ekimae 1234";
    for (const Sample& s : kSamples) {
        Text* text = Text::create("", s.size, s.stroke);
        if (!text) continue;
        text->setAroundColor(s.outline);
        text->setString(sample);
        text->setColor(s.fill);
        text->setPosition(215, s.y);
        addChild(text);
    }
}

void UiGalleryScene::addCaptionsAndGauges() {
    const char* marks[] = {"telop_angry.png", "telop_slip.png"};
    for (int i = 0; i < 2; ++i) {
        if (TelopSprite* mark = TelopSprite::create(marks[i])) {
            // The two marks stand at x 470 and 570.
            mark->setPosition(470 + 100 * static_cast<float>(i), 230);
            addChild(mark, 1);
            mark->setScale(1);
            mark->play(TelopSprite::kPulse, false);
        }
    }
    const float values[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        GaugeSprite* gauge = GaugeSprite::create(Vector3());
        if (!gauge) continue;
        // Rows go down by 24: the gauges for 0, 50 and 100 stand at y 70, 46 and 22.
        const float y = 70 - 24 * static_cast<float>(i);
        gauge->setPosition(520, y);
        gauge->setValue(values[i]);
        addChild(gauge);
        engine::Label* label = engine::Label::create(std::to_string(static_cast<int>(values[i])), kGameFont, 16);
        // Anchored at its right edge, so numbers of one, two and three digits all end at x 510,
        // just left of the gauge's position.
        label->setAnchorPoint({1, 0});
        label->setPosition(510, y - 6);
        addChild(label);
    }
}

void UiGalleryScene::riseCaption() {
    // The count is read before it is raised, so the pictures run 0, 1, 2 and then 0 again. It
    // advances even when the caption cannot be created, so one failing picture does not hold up
    // the others.
    const std::string name = "telop_result" + std::to_string(captionsRisen++ % 3) + ".png";
    if (TelopSprite* caption = TelopSprite::create(name.c_str())) {
        caption->setPosition(520, 110);
        // Starts invisible, leaving it to the animation to bring the caption in.
        caption->setOpacity(0);
        addChild(caption, 1);
        caption->play(TelopSprite::kRiseAndFade, true);
    }
}

void UiGalleryScene::openDialog(Dialog kind) {
    // Recorded before anything can return early, because _answered derives the next kind from it.
    // With None no dialog is made, so no answer comes and the chain never starts.
    shown = kind;
    if (kind == Dialog::None) return;
    dialog = UIDialog::create(this, delegateMethod(&UiGalleryScene::_answered), "dialog.png", kPanelInsets);
    if (!dialog) return;
    addChild(dialog, kDialogZ);
    const bool ja = japanese();
    if (kind == Dialog::Ok) {
        dialog->createOkDialog(ja ? "高尾駅に赴任しました！" : "You are now in charge of Takao Station!", kDialogFontSize,
                               "button_green.png", kButtonInsets);
    } else if (kind == Dialog::YesNo) {
        dialog->createYesNoDialog(ja ? "ゲームを終了しますか？" : "Do you want to quit the game?", kDialogFontSize,
                                  "button_green.png", kButtonInsets);
    } else {
        // The button texts differ widely in length on purpose of the wrapping that the message
        // speaks of; their number must match the 3 passed to createDialog.
        const std::string titles[] = {
            ja ? "高尾駅（かんたん）：京王線の終点、高尾山のふもとの駅" : "Takao (easy): the end of the line, at the foot of Mount Takao",
            ja ? "中野駅（ふつう）" : "Nakano (normal)",
            ja ? "渋谷駅（むずかしい）：八つの階にホームがある大きな駅" : "Shibuya (hard): a big station with platforms on eight floors"};
        dialog->createDialog(ja ? "どの駅に赴任しますか？\n長いボタンの文字も折り返して収まります。"
                                : "Which station will you run? Long button texts wrap to stay inside the panel.",
                             titles, 3, kDialogFontSize, "button_green.png", kButtonInsets);
    }
}

void UiGalleryScene::_answered(void*) {
    dialog->close(true, true);
    // Cleared at once, so getDialog returns null during the pause until openDialog stores the next
    // dialog.
    dialog = nullptr;
    // Ok leads to YesNo, YesNo to Choice, and Choice back to Ok, so the chain goes round without
    // end.
    const Dialog next = shown == Dialog::Ok ? Dialog::YesNo : shown == Dialog::YesNo ? Dialog::Choice : Dialog::Ok;
    // The delay runs on the scene rather than on the dialog being closed, and next is captured by
    // value because the callback runs after this method has returned.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this, next] { openDialog(next); })));
}

// Sets the default first, so a call without arguments opens the Ok dialog. When the option is
// repeated the last one wins: "--dialog ok --dialog none" ends with None. The first word or value
// that is not understood ends the reading with its message.
std::string parseUiGalleryArguments(const std::vector<std::string>& arguments, UiGalleryScene::Dialog& first) {
    first = UiGalleryScene::Dialog::Ok;
    // Options come as pairs of a name and its value.
    for (size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& word = arguments[i];
        const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : "";
        if (word != "--dialog") return "ui-gallery takes [--dialog ok|yesno|choice|none]; \"" + word + "\" is not understood";
        if (value == "ok") {
            first = UiGalleryScene::Dialog::Ok;
        } else if (value == "yesno") {
            first = UiGalleryScene::Dialog::YesNo;
        } else if (value == "choice") {
            first = UiGalleryScene::Dialog::Choice;
        } else if (value == "none") {
            first = UiGalleryScene::Dialog::None;
        } else {
            return "ui-gallery: --dialog takes ok, yesno, choice or none";
        }
    }
    return "";
}
