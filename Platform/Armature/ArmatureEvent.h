#pragma once
// What an armature reports while it plays.
#include <string>

namespace platform {

enum class ArmatureEventType {
    Start,        // an animation began playing (reported at the first frame it advances)
    LoopComplete, // one play ended and the next one begins
    Complete,     // the last play ended; the animation rests on its last frame
    FrameEvent,   // the play head reached a frame event of the animation
};

struct ArmatureEvent {
    ArmatureEventType type = ArmatureEventType::Start;
    std::string animation; // the animation's name
    std::string name;      // the frame event's name (FrameEvent only)
};

} // namespace platform
