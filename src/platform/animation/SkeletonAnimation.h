#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// One animation of a skeleton: how long a pass lasts and, for each bone it moves, the
// tracks of that bone (a clip whose own length and looping are ignored).
struct SkeletonAnimationData {
    std::string name;
    float duration = 1;
    struct BoneTimeline {
        std::string bone;
        AnimationClip clip;
    };
    std::vector<BoneTimeline> bones;

    SkeletonAnimationData& AddBone(std::string bone, AnimationClip clip);
};

// A 2D skeletal animation player. The bones are the descendants of its object, named as the
// animations name them; one animation plays at a time, once or looping, and poses the bones
// each Update. Every pass that ends raises Complete with the animation's name: a looping one
// at the end of each pass, a one-shot one once, when it stops on its last pose.
class SkeletonAnimation : public Component {
public:
    // Handlers are plain callbacks of this player; listeners remove them when they go.
    Event<std::string> Complete;

    // Started when the component starts, if it names an animation.
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool useUnscaledTime = false;

    // Adding a name again replaces that animation (and stops it if it was playing).
    void AddAnimation(SkeletonAnimationData animation);
    bool HasAnimation(const std::string& name) const { return _animations.count(name) != 0; }
    // Starts the animation from its beginning; an unknown name is logged and changes nothing.
    bool SetAnimation(const std::string& name, bool loop);
    void Stop();

    const std::string& currentAnimation() const { return _current; }
    bool isPlaying() const { return _timeline.active() && !_timeline.finished(); }
    float normalizedTime() const { return _timeline.normalizedTime(); }

    void Step(float seconds);

protected:
    void Start() override;  // finds the bones, then plays the starting animation
    void Update() override;

private:
    struct Playing {
        Ref<GameObject> bone;
        ClipPlayback playback;
    };
    struct Stored {
        SkeletonAnimationData data;
        std::vector<AnimationClip> clips;  // the bone clips with the animation's length
    };

    void FindBones();
    GameObject* FindBone(const std::string& name) const;

    std::map<std::string, Stored> _animations;
    std::map<std::string, Ref<GameObject>> _bones;
    bool _bonesFound = false;
    std::string _current;
    AnimationClip _timelineClip;
    bool _loop = false;
    ClipPlayback _timeline;
    std::vector<Playing> _playing;
};

}  // namespace Pelotrix
