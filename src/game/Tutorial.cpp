/*
 * Decides whether an explanation page is still due and puts it on a scene, with the saved value
 * under the page's key as the only lasting state. getTutorial merely answers which kind is due;
 * startDialog and startPicture first mark the key as shown, then look it up in the table and build
 * the page. A caller therefore has to pick the start function that fits the kind, since a key
 * spent on the wrong one is not due again until showAgain resets it.
 */
#include "game/Tutorial.h"

#include "engine/actions/Actions.h"
#include "game/DialogStyle.h"
#include "game/GameScene.h"
#include "platform/DeviceLanguage.h"
#include "save/SaveParam.h"
#include "ui/TapCatcher.h"
#include "ui/Text.h"
#include "ui/TouchSprite.h"
#include "ui/UIDialog.h"

namespace {
const engine::Vec2 kScreenCentre{320.0f, 568.0f};
constexpr int kPageZ = 3;
constexpr const char* kGamePagePrefix = "game_init";
bool gamePagesSkipped = false;
constexpr int kHintSize = 30;
constexpr int kHintStroke = 2;
constexpr float kHintGap = 30.0f;

// The bounce with which a page appears.
engine::Action* popUp() {
    // Overshoots to 1.1, dips to 0.95 and settles at 1, in 0.4 seconds altogether. The node should
    // start at scale 0 for the page to grow out of nothing.
    return engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.1f)),
                                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, 0.95f)),
                                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.05f, 1.0f)));
}
}  // namespace

// Keys must be unique, as find returns the first match, and a page of the game must keep the
// "game_init" prefix or skipGamePages will not cover it.
const Tutorial::Page Tutorial::s_pages[kPageCount] = {
    {kDialogPage, "map_init0", "ようこそ、鉄道会社へ！\nあなたは駅の駅員です",
     "Welcome to the railway company! You are a station attendant."},
    {kDialogPage, "map_init1", "あなたの仕事は\n「電車の運行」を調整して\n乗客をスムーズに電車に\n乗せることです",
     "Your job is to run the trains so that the passengers get on board smoothly."},
    {kDialogPage, "map_init2", "まずは初級の「高尾駅」\nを選んでみましょう", "Let's start with the easy station, \"TAKAO\"."},
    {kDialogPage, "game_init0", "ここが最初の駅です\n下のバーを調整する事で\nこの駅に入ってくる\n「電車の種類」を調整します",
     "This is your first station. The bar at the bottom sets which types of train come to this station."},
    {kPicturePage, "game_init1", "tutorial0.png", "tutorial0.png"},
    {kDialogPage, "game_init2", "乗客は自分の服と同じ\n色の電車に乗ります",
     "Passengers board the trains of the same colour as their clothes."},
    {kPicturePage, "game_init3", "tutorial1.png", "tutorial1.png"},
    {kDialogPage, "game_init4", "ホームに人が溢れると\nゲームオーバーになるので\n注意してください",
     "The game is over when a platform overflows."},
    {kDialogPage, "game_init5", "上手に電車を調整して\n一人でも多くの乗客を\n乗せましょう！",
     "Carry as many passengers as you can!"},
};

void Tutorial::init() {
    for (const Page& page : s_pages) Lib::SaveParam::getInstance()->load(page.key);
}

bool Tutorial::showAgain() {
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    // Every flag is reset before the single save, and 0 is enough because a page counts as shown
    // from 1 upwards.
    for (const Page& page : s_pages) saved->set(page.key, 0);
    return saved->save();
}

const Tutorial::Page* Tutorial::find(const std::string& key) {
    for (const Page& page : s_pages) {
        if (key == page.key) return &page;
    }
    return nullptr;
}

// Only getTutorial consults this switch, and no saved value changes, so passing false makes the
// pages due again where they have not been shown.
void Tutorial::skipGamePages(bool skip) { gamePagesSkipped = skip; }

int Tutorial::getTutorial(const std::string& key) {
    // Searching backwards from position 0 can only match at the start of the key, so this is a
    // prefix test: "game_init3" passes it, "map_init0" does not.
    if (gamePagesSkipped && key.rfind(kGamePagePrefix, 0) == 0) return kNoPage;
    if (Lib::SaveParam::getInstance()->get(key) >= 1) return kNoPage;
    const Page* page = find(key);
    return page ? page->kind : kNoPage;
}

bool Tutorial::markShown(const std::string& key) {
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    if (saved->get(key) >= 1) return false;
    saved->set(key, 1);
    saved->save();
    return true;
}

int Tutorial::startDialog(const std::string& key, BaseScene* scene, UIDialog** out) {
    // Marking comes before everything that can fail, so a page that cannot be built is not tried
    // again each time. On every return of kNoPage `out` is left untouched; the caller must go by
    // the result, not by the pointer.
    if (!markShown(key)) return kNoPage;
    const Page* page = find(key);
    if (!page || page->kind != kDialogPage) return kNoPage;
    UIDialog* dialog = UIDialog::create(nullptr, nullptr, kDialogPicture, kDialogInsets);
    if (!dialog) return kNoPage;  // without its panel the page is passed over
    dialog->createOkDialog(content(*page, Lib::isJapaneseDevice()), kDialogFontSize, kButtonPicture, kDialogInsets);
    scene->addChild(dialog, kPageZ);
    *out = dialog;
    return kDialogPage;
}

int Tutorial::startPicture(const std::string& key, GameScene* scene, TouchSprite** out) {
    if (!markShown(key)) return kNoPage;
    const Page* page = find(key);
    if (!page || page->kind != kPicturePage) return kNoPage;
    const bool japanese = Lib::isJapaneseDevice();
    TouchSprite* picture = TouchSprite::create(content(*page, japanese), nullptr, nullptr, nullptr, nullptr);
    if (!picture) return kNoPage;  // without its picture the page is passed over
    // A tap anywhere turns the page (and reaches nothing behind it); the line under it says so.
    picture->addChild(TapCatcher::create([scene] { scene->touchedTutorialPicture(nullptr); }));
    // The hint is a child of the picture, placed below its lower edge, so it grows and bounces
    // along with it.
    Text* hint = Text::create(japanese ? "タップで次へ" : "tap to continue", kHintSize, kHintStroke);
    hint->setPosition({picture->getContentSize().width / 2, -kHintGap});
    picture->addChild(hint);
    picture->setPosition(kScreenCentre);
    // Set before the action runs and before the picture joins the scene, so that it does not
    // appear at full size first.
    picture->setScale(0.0f);
    picture->runAction(popUp());
    scene->addChild(picture, kPageZ);
    *out = picture;
    return kPicturePage;
}
