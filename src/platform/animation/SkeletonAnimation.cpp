/*
 * Plays named animations by giving each animated bone its own clip playback and keeping one more,
 * without tracks, as the clock. SetAnimation looks up the bones and starts all of these together.
 * Step advances them by the same time, poses the bones and only then raises Complete, counted from
 * the clock's passes.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <algorithm>
#include <functional>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Pelotrix {

SkeletonAnimationData& SkeletonAnimationData::AddBone(std::string bone, AnimationClip clip) {
    bones.push_back({std::move(bone), std::move(clip)});
    return *this;
}

void SkeletonAnimation::AddAnimation(SkeletonAnimationData animation) {
    std::string name = animation.name;
    // Stopped before the replacement because the bone playbacks were started on the stored clips
    // that are about to go.
    if (_current == name)
        Stop();
    Stored stored;
    for (const auto& timeline : animation.bones) {
        AnimationClip clip = timeline.clip;
        clip.name = timeline.bone;
        // With the animation's duration in each clip, the bones loop and end together with the
        // clock. Without events, a bone clip does nothing but pose its bone.
        clip.length = animation.duration;
        clip.events.clear();
        stored.clips.push_back(std::move(clip));
    }
    stored.data = std::move(animation);
    _animations[name] = std::move(stored);
}

bool SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        Debug::LogWarning("SkeletonAnimation on '" + gameObject().name + "': no animation named '" + name +
                          "'");
        return false;
    }
    FindBones();
    Stored& stored = it->second;
    _current = name;
    _loop = loop;
    _timelineClip = AnimationClip{};
    _timelineClip.name = name;
    _timelineClip.length = stored.data.duration;
    _timelineClip.loop = loop;
    _timeline.Start(&_timelineClip);
    _playing.clear();
    for (size_t i = 0; i < stored.clips.size(); ++i) {
        AnimationClip& clip = stored.clips[i];
        clip.loop = loop;
        Playing playing;
        // Clips and bone timelines share an index, as AddAnimation builds one clip per timeline in
        // order. A bone that is not found is logged and leaves an empty reference: Step skips its
        // pose and the other bones still play.
        playing.bone = FindBone(stored.data.bones[i].bone);
        playing.playback.Start(&clip);
        _playing.push_back(std::move(playing));
    }
    return true;
}

void SkeletonAnimation::Stop() {
    _timeline.Clear();
    _playing.clear();
    _current.clear();
}

void SkeletonAnimation::Start() {
    FindBones();
    if (!isPlaying() && !startingAnimation.empty())
        SetAnimation(startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * std::max(timeScale, 0.0f));
}

void SkeletonAnimation::Step(float seconds) {
    // A finished one-shot returns here, so its Complete is not raised again on later updates.
    if (!_timeline.active() || _timeline.finished())
        return;
    int passesBefore = _timeline.pass();
    _timeline.Advance(seconds);
    std::map<std::string, float> unusedFloats;
    for (Playing& playing : _playing) {
        playing.playback.Advance(seconds);
        if (GameObject* bone = playing.bone.Get())
            playing.playback.Apply(&bone->transform(), unusedFloats);
    }
    // Counted before any handler can change the clock. A 1 s loop at 0.9 s that advances by 2.2 s
    // reaches 3.1 s and ends three passes, so Complete is raised three times.
    int ended = _timeline.pass() - passesBefore + (_timeline.finished() ? 1 : 0);
    // A handler may start another animation or stop this one; the name is taken first.
    std::string name = _current;
    for (int i = 0; i < ended; ++i)
        Complete.Raise(name);
}

// Runs its search once, so bones are known by the names they had at that moment. The walk starts
// at the children: the object itself is not one of its bones.
void SkeletonAnimation::FindBones() {
    if (_bonesFound)
        return;
    _bonesFound = true;
    // Depth first in hierarchy order: the first bone of a name wins.
    std::function<void(const Transform&)> walk = [&](const Transform& node) {
        for (Transform* child : node.children()) {
            GameObject& object = child->gameObject();
            _bones.try_emplace(object.name, Ref<GameObject>(&object));
            walk(*child);
        }
    };
    walk(transform());
}

GameObject* SkeletonAnimation::FindBone(const std::string& name) const {
    auto it = _bones.find(name);
    if (it == _bones.end()) {
        Debug::LogWarning("SkeletonAnimation on '" + gameObject().name + "': no bone named '" + name + "'");
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace Pelotrix
