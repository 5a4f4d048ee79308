#pragma once
// A player without hands, for batches of games: a source of input actions laid on the same
// timeline as a script, so that every move reaches the slider through the game's own input path.
//   idle    touches nothing;
//   even    sets the three train shares equal, once;
//   greedy  every few seconds moves the handles toward the share of waiting passengers of each
//           colour (the whole bar shared out, so trains come as fast as the slider allows);
//   strong  plays as a watchful player: several times a second it finds the colour that the free
//           tracks whose gauges fill next need most (the crowd at their spots, weighted by how close
//           each spot is to overflowing, against the passengers a train lets off to change; see
//           StrongPlay.h) and gives that colour the largest share the slider allows, or the
//           no-train share when every train would bring more than it takes; so a rush is
//           answered as soon as it is seen walking in.

#include <string>

#include "engine/input/InputScript.h"

class Slider;

class PlayPolicy {
  public:
    enum class Kind { Idle, Even, Greedy, Strong };

    // False for a name that is not a policy.
    static bool parse(const std::string& name, Kind& kind);
    static const char* name(Kind kind);

    explicit PlayPolicy(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    // Lays this frame's moves onto `script` (to go out before frame `frame`), once the game is in play.
    void beforeFrame(int frame, engine::InputScript& script);

  private:
    // Drags each handle that stands off its wanted place there, one after another.
    void moveHandles(int frame, const Slider& slider, const float (&wanted)[3], engine::InputScript& script);
    // Drags one handle toward the places that favour `colour` (or, for kFewestTrains, no train),
    // taking one that pushes no neighbour; the next look sees where the handles settled.
    void favourColour(int frame, const Slider& slider, int colour, engine::InputScript& script);

    Kind kind_;
    bool evenDone_ = false;
    int nextLook_ = 0;   // the frame of the greedy or strong bot's next look
    int busyUntil_ = 0;  // the last frame of the drags under way
};

// Where handle `index` of the slider is on the screen, in design space.
engine::Vec2 sliderHandlePoint(const Slider& slider, int index);
