/*
 * Builds a hidden settings panel once and shows it on request. Buttons and keys end in the same
 * handlers, each of which applies its setting at once and then calls showValues. That method reads
 * the settings back and rewrites the captions, bars and highlight, so the panel keeps no copy of
 * them. Rows are numbered by Row, which indexes the positions and buttons alike; the two volume
 * rows come first and have a bar instead of a button.
 */
#include "game/SettingsPanel.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/DialogStyle.h"
#include "game/Tutorial.h"
#include "platform/SavedSettings.h"
#include "platform/SoundManager.h"
#include "ui/GameFont.h"
#include "ui/ModalPanel.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "ui/VolumeSlider.h"

namespace {
const engine::Color4B kPanelColour{30, 44, 72, 255};
const engine::Color4B kHighlightColour{255, 235, 60, 110};
const engine::Size kPanelSize{600.0f, 860.0f};
const engine::Vec2 kPanelCentre{320.0f, 600.0f};
constexpr float kTitleY = 990.0f;
constexpr float kVolumeLabelGap = 45.0f;
constexpr float kVolumeScale = 0.62f;
constexpr float kVolumeLeft = 60.0f;
constexpr float kRowHeight = 70.0f;
constexpr float kWideButton = 500.0f;
constexpr float kHalfButton = 245.0f;
const engine::Size kHighlightSize{580.0f, 84.0f};
constexpr float kNoteSize = 22.0f;

// Where each row stands: its middle, and for the volumes the bar's height.
constexpr float kRowY[SettingsPanel::kRowCount] = {860.0f, 750.0f, 650.0f, 650.0f, 560.0f, 440.0f, 360.0f, 280.0f};
// The middles of the paired half-width buttons. At 245 wide they span 72.5 to 317.5 and 322.5 to
// 567.5, leaving a gap of 5 around the panel's middle at 320.
constexpr float kLeftX = 195.0f, kRightX = 445.0f;

Lib::SoundManager& sound() { return *Lib::SoundManager::getInstance(); }

// A language is named in itself, so a player who cannot read the current one still finds it. Only
// the system choice is worded in the panel's language.
const char* languageName(Lib::LanguageChoice choice, bool japanese) {
    switch (choice) {
        case Lib::LanguageChoice::Japanese: return "日本語";
        case Lib::LanguageChoice::English: return "English";
        case Lib::LanguageChoice::System: break;
    }
    return japanese ? "システムに合わせる" : "As the system";
}
}  // namespace

SettingsPanel* SettingsPanel::create(bool inJapanese) { return engine::createObject<SettingsPanel>(inJapanese); }

// The blank title is filled in later, by showValues or, for Close, by init. `buttons[row]` is set
// only on success, so code that uses it has to allow for a row without a button.
UIBtn* SettingsPanel::addButton(Row row, float x, float y, float width, DelegateMethod method) {
    UIBtn* made = UIBtn::create(" ", kDialogFontSize, kButtonPicture, kDialogInsets, this, method);
    if (!made) return nullptr;  // the engine has named the missing picture
    made->setPreferredSize({width, kRowHeight - 10.0f});
    made->setPosition({x, y});
    made->setTouchPriority(UIDialog::kButtonPriority);  // before the panel's own block
    addChild(made, 2);
    buttons[row] = made;
    return made;
}

bool SettingsPanel::init(bool inJapanese) {
    if (!Node::init()) return false;
    japanese = inJapanese;
    addModalPanel(this, kPanelColour, kPanelSize, kPanelCentre);
    // Layer 1 puts the highlight over the panel but under the texts, bars and buttons on layer 2.
    highlight = engine::LayerColor::create(kHighlightColour, kHighlightSize.width, kHighlightSize.height);
    addChild(highlight, 1);

    engine::Label* title = engine::Label::create(japanese ? "設定" : "Settings", kGameFont, 44.0f);
    title->setPosition({kPanelCentre.x, kTitleY});
    addChild(title, 2);
    const char* const volumeNames[2][2] = {{"音楽の音量", "Music volume"}, {"効果音の音量", "Effects volume"}};
    for (int i = 0; i < 2; ++i) {
        engine::Label* name = engine::Label::create(volumeNames[i][japanese ? 0 : 1], kGameFont, 26.0f);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({kVolumeLeft, kRowY[i] + kVolumeLabelGap});
        addChild(name, 2);
        // The unary plus turns each lambda into a plain function pointer; the two lambdas have
        // different types, which the conditional could not otherwise join. Neither can capture
        // `i`, so each volume needs its own.
        void (*apply)(int) = i == 0 ? +[](int percent) { sound().setMusicPercent(percent); }
                                    : +[](int percent) { sound().setEffectsPercent(percent); };
        volumes[i] = VolumeSlider::create(100, apply);
        // A missing bar fails the whole panel, because showValues uses both volumes without a
        // test. A missing button only leaves its row out.
        if (!volumes[i]) return false;  // the engine has named the missing picture
        volumes[i]->setScale(kVolumeScale);
        volumes[i]->setPosition({kVolumeLeft, kRowY[i]});
        addChild(volumes[i], 2);
    }
    addButton(kMusicSwitch, kLeftX, kRowY[kMusicSwitch], kHalfButton, delegateMethod(&SettingsPanel::toggleMusic));
    addButton(kEffectsSwitch, kRightX, kRowY[kEffectsSwitch], kHalfButton, delegateMethod(&SettingsPanel::toggleEffects));
    addButton(kLanguage, kPanelCentre.x, kRowY[kLanguage], kWideButton, delegateMethod(&SettingsPanel::nextLanguage));
    engine::Label* note = engine::Label::create(japanese ? "言語は次の画面から切り替わります" : "A new language shows from the next screen on",
                                                kGameFont, kNoteSize);
    note->setPosition({kPanelCentre.x, kRowY[kLanguage] - 55.0f});
    addChild(note, 2);
    // Where full screen cannot be switched the row has no button, and moveFocus steps over it.
    if (Lib::canSwitchFullScreen()) {
        addButton(kFullScreen, kPanelCentre.x, kRowY[kFullScreen], kWideButton, delegateMethod(&SettingsPanel::toggleFullScreen));
    }
    addButton(kTutorial, kPanelCentre.x, kRowY[kTutorial], kWideButton, delegateMethod(&SettingsPanel::tutorialAgain));
    // showValues never writes this caption, so it is set here.
    if (UIBtn* closing = addButton(kClose, kPanelCentre.x, kRowY[kClose], kHalfButton, delegateMethod(&SettingsPanel::close))) {
        closing->getTitle()->setString(japanese ? "閉じる" : "Close");
    }
    setVisible(false);
    return true;
}

// Each opening starts on the music volume with the tutorial row offering its action again. The
// values are refreshed before the panel shows, since settings may have changed while it was
// hidden.
void SettingsPanel::open() {
    tutorialReset = false;
    focus = kMusicVolume;
    showValues();
    setVisible(true);
}

// Only hides the panel: each change was applied when it was made, so there is nothing to confirm
// or undo.
void SettingsPanel::close(void*) { setVisible(false); }

void SettingsPanel::showValues() {
    volumes[kMusicVolume]->setPercent(sound().getMusicPercent());
    volumes[kEffectsVolume]->setPercent(sound().getEffectsPercent());
    auto say = [&](Row row, const std::string& words) {
        if (buttons[row]) buttons[row]->getTitle()->setString(words);
    };
    say(kMusicSwitch, std::string(japanese ? "音楽 " : "Music ") + (sound().isMusicMuted() ? "OFF" : "ON"));
    say(kEffectsSwitch, std::string(japanese ? "効果音 " : "Effects ") + (sound().areEffectsMuted() ? "OFF" : "ON"));
    say(kLanguage, std::string(japanese ? "言語: " : "Language: ") + languageName(Lib::savedLanguage(), japanese));
    say(kFullScreen, std::string(japanese ? "全画面 " : "Full screen ") + (Lib::isFullScreen() ? "ON" : "OFF"));
    say(kTutorial, tutorialReset ? (japanese ? "説明は次にまた出ます" : "The pages will come again")
                                 : (japanese ? "説明をもう一度見る" : "Show the tutorial again"));
    // A volume row's highlight also covers the name above the bar, so it is moved up by half the
    // gap and made taller by the whole gap. For the music volume the middle is 860 + 22.5 = 882.5
    // and the height 84 + 45 = 129, which spans 818 to 947.
    const float y = kRowY[focus] + (focus <= kEffectsVolume ? kVolumeLabelGap / 2 : 0.0f);
    const float x = focus == kMusicSwitch ? kLeftX : focus == kEffectsSwitch ? kRightX : kPanelCentre.x;
    const float width = focus == kMusicSwitch || focus == kEffectsSwitch ? kHalfButton + 10.0f : kHighlightSize.width;
    highlight->setContentSize({width, focus <= kEffectsVolume ? kHighlightSize.height + kVolumeLabelGap : kHighlightSize.height});
    // The layer is placed by its lower left corner, hence half the size is taken off; the size
    // must be set first.
    highlight->setPosition({x - width / 2, y - highlight->getContentSize().height / 2});
}

void SettingsPanel::toggleMusic(void*) {
    sound().setMusicMuted(!sound().isMusicMuted());
    showValues();
}

void SettingsPanel::toggleEffects(void*) {
    sound().setEffectsMuted(!sound().areEffectsMuted());
    showValues();
}

// Steps to the next choice and wraps after the last. `japanese` stays as it was at init, so the
// panel's own wording does not switch while it is open.
void SettingsPanel::nextLanguage(void*) {
    Lib::chooseLanguage(static_cast<Lib::LanguageChoice>((static_cast<int>(Lib::savedLanguage()) + 1) % Lib::kLanguageChoiceCount));
    showValues();
}

void SettingsPanel::toggleFullScreen(void*) {
    Lib::chooseFullScreen(!Lib::isFullScreen());
    showValues();
}

// The row's caption changes only if showAgain returns true, and open puts it back.
void SettingsPanel::tutorialAgain(void*) {
    tutorialReset = Tutorial::showAgain();
    showValues();
}

// The handlers ignore their argument, which is there for the buttons' delegate signature, so null
// will do.
void SettingsPanel::press(Row row) {
    switch (row) {
        case kMusicSwitch: toggleMusic(nullptr); break;
        case kEffectsSwitch: toggleEffects(nullptr); break;
        case kLanguage: nextLanguage(nullptr); break;
        case kFullScreen: toggleFullScreen(nullptr); break;
        case kTutorial: tutorialAgain(nullptr); break;
        default: close(); break;  // a volume row, or Close: Enter confirms what is set
    }
}

// `direction` is -1 for Left and 1 for Right. The tutorial and Close rows have no value to change,
// so arrows do nothing there.
void SettingsPanel::change(Row row, int direction) {
    if (row == kMusicVolume || row == kEffectsVolume) {
        volumes[row]->change(volumes[row]->getPercent() + direction * VolumeSlider::kStep);
    } else if (row == kLanguage) {
        // Adding the count keeps the remainder from going negative: from choice 0 a step of -1
        // gives the last choice.
        const int next = (static_cast<int>(Lib::savedLanguage()) + direction + Lib::kLanguageChoiceCount) % Lib::kLanguageChoiceCount;
        Lib::chooseLanguage(static_cast<Lib::LanguageChoice>(next));
        showValues();
    } else if (row == kMusicSwitch || row == kEffectsSwitch || row == kFullScreen) {
        press(row);  // a switch has two sides: either arrow turns it
    }
}

// Walks in one direction, wrapping at both ends, until it meets a row that can be used. Volume
// rows have no button and are accepted by number, which also guarantees that the loop ends.
void SettingsPanel::moveFocus(int direction) {
    int row = focus;
    do {
        row = (row + direction + kRowCount) % kRowCount;
    } while (row > kEffectsVolume && !buttons[row]);
    focus = static_cast<Row>(row);
    showValues();
}

bool SettingsPanel::handleKey(engine::Key key) {
    using engine::Key;
    // While hidden, the panel leaves the key to the caller.
    if (!isShown()) return false;
    switch (key) {
        case Key::Escape: close(); break;
        case Key::Enter:
        case Key::Space: press(focus); break;
        case Key::Up: moveFocus(-1); break;
        case Key::Down: moveFocus(1); break;
        case Key::Left: change(focus, -1); break;
        case Key::Right: change(focus, 1); break;
        default: break;
    }
    return true;  // nothing behind the panel answers a key either
}
