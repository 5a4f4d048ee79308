#pragma once
// The explanation pages shown once in a player's life: three on the route map ("map_init0" to
// "map_init2") and six when a game first starts ("game_init0" to "game_init5"). A page is a text
// dialog with an OK button or a picture the player touches away; whether it has been shown is a
// saved value under the page's key (1 = shown).

#include <string>

class BaseScene;
class GameScene;
class TouchSprite;
class UIDialog;

class Tutorial {
public:
    enum Kind { kNoPage = 0, kDialogPage = 1, kPicturePage = 2 };
    struct Page {
        int kind;
        const char* key;
        const char* japanese;  // a picture page names its picture in both
        const char* english;
    };
    static constexpr int kPageCount = 9;
    static const Page s_pages[kPageCount];

    // Loads the seen flag of every page, in table order.
    static void init();
    // 0 when the page has been shown or the table has no such key, else its kind.
    static int getTutorial(const std::string& key);
    // Shows a dialog page in an OK dialog on `scene` (z 3) in `*out` and returns 1; the caller
    // watches its chosen button and closes it. 0 when the page was shown before, is unknown or is
    // a picture page. Asking counts the page as shown from then on.
    static int startDialog(const std::string& key, BaseScene* scene, UIDialog** out);
    // Shows a picture page on `scene` (z 3) in `*out` and returns 2; a tap anywhere calls the
    // scene's touchedTutorialPicture. 0 as for startDialog.
    static int startPicture(const std::string& key, GameScene* scene, TouchSprite** out);

    // Counts every page as not yet shown and saves that: each comes by itself once more. False
    // when the store could not be written (it has logged why).
    static bool showAgain();

    // Passes over the six pages of a game (they count as shown, but are not saved as shown): for
    // runs in which nobody can answer them.
    static void skipGamePages(bool skip);

    // The page of that key, or null.
    static const Page* find(const std::string& key);
    // The page's content in the device language.
    static const char* content(const Page& page, bool japanese) { return japanese ? page.japanese : page.english; }

private:
    // False when the page was shown before; otherwise marks it shown and saves at once, so that
    // it is never shown twice, also across a crash.
    static bool markShown(const std::string& key);
};
