#pragma once

namespace Pelotrix::MonsterClips {

// Names of the clips every monster model carries on its body.
inline constexpr const char* Idle = "Idle";        // a gentle bob, looping; played at start
inline constexpr const char* Walk = "Walk";        // a waddle, looping
inline constexpr const char* Attack = "Attack";    // a lunge forward and back, once
inline constexpr const char* Victory = "Victory";  // happy hops, looping
inline constexpr const char* Hit = "Hit";          // a recoil, once

}  // namespace Pelotrix::MonsterClips
