#include "mahjong/FightCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mahjong/GridManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/CameraRig.h"
#include "platform/ui/RectTransform.h"
#include "round/GameManager.h"
#include "round/Unit.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

namespace {

// Near enough to the camera that nothing is framed closer.
constexpr float kNearest = 1;

}  // namespace

void FightCamera::OnEnable() {
    _stateChanged.Connect(GameManager::OnAfterStateChanged, [this](GameState state) {
        if (state == GameState::Fight && !_framing)
            StartRoutine(FrameWhenTheBoardIsGone());
    });
}

void FightCamera::OnDisable() {
    _stateChanged.Reset();
}

Routine FightCamera::FrameWhenTheBoardIsGone() {
    co_await WaitSeconds(GridManager::kRemovalDelay);
    CameraRig* fightRig = rig.Get();
    if (fightRig == nullptr || GameManager::CurrentState() != GameState::Fight)
        co_return;
    for (Units::Unit* unit : gameObject().scene().FindObjectsOfType<Units::Unit>())
        _units.emplace_back(*unit);
    if (CameraRig* play = lensFrom.Get())
        fightRig->fieldOfView = play->fieldOfView;
    fightRig->transform().SetPosition(Frame(UnitPoints(), CurrentView()));
    // The rig switch blends the camera over from the play rig's pose.
    fightRig->gameObject().SetActive(true);
    _framing = true;
}

void FightCamera::LateUpdate() {
    CameraRig* fightRig = rig.Get();
    if (!_framing || fightRig == nullptr || GameManager::CurrentState() != GameState::Fight)
        return;
    Vector3 wanted = Frame(UnitPoints(), CurrentView());
    float step = 1 - std::exp(-kFollowRate * Time::deltaTime());
    Transform& pose = fightRig->transform();
    pose.SetPosition(Vector3::Lerp(pose.position(), wanted, step));
}

FightCamera::View FightCamera::CurrentView() const {
    View view;
    CameraRig* fightRig = rig.Get();
    view.rotation = fightRig != nullptr ? fightRig->transform().rotation() : transform().rotation();
    view.fieldOfView = fightRig != nullptr ? fightRig->fieldOfView : 60;
    view.screen = Screen::size();
    float margin = kMargin * view.screen.x;
    float top = 0, bottom = view.screen.y;
    if (RectTransform* above = clearBelow.Get())
        top = above->ScreenRect().YMax();
    if (RectTransform* below = clearAbove.Get())
        bottom = below->ScreenRect().YMin();
    view.free = Rect::MinMax(margin, top + margin, view.screen.x - margin,
                             std::max(top + 2 * margin, bottom - margin));
    return view;
}

std::vector<Vector3> FightCamera::UnitPoints() const {
    std::vector<Vector3> points;
    Vector3 low{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
    Vector3 high{std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::lowest()};
    for (const Ref<Units::Unit>& handle : _units) {
        const Units::Unit* unit = handle.Get();
        if (unit == nullptr)
            continue;
        // On the ground, so that the victory hops do not shake the view.
        Vector3 feet = unit->transform().position();
        feet.y = 0;
        points.push_back(feet);
        points.push_back(feet + Vector3::Up() * kUnitHeight);
        low = Vector3::Min(low, feet);
        high = Vector3::Max(high, feet);
    }
    if (points.empty())
        return points;
    // A small field is framed as one of the least span, round its middle.
    Vector3 middle = (low + high) * 0.5f;
    float halfX = std::max(high.x - low.x, kMinimumWidth) * 0.5f;
    float halfZ = std::max(high.z - low.z, kMinimumDepth) * 0.5f;
    for (float x : {-halfX, halfX})
        for (float z : {-halfZ, halfZ})
            points.push_back(middle + Vector3(x, 0, z));
    return points;
}

Vector3 FightCamera::Frame(const std::vector<Vector3>& points, const View& view) {
    if (points.empty())
        return {};
    // In the camera's own axes the view is a pyramid: a point at depth d shows at
    // x / (d * tanX) across and y / (d * tanY) up, so for a chosen depth of the camera the
    // points fit when the ranges of camera positions each point allows overlap.
    Quaternion toCamera = view.rotation.Inverse();
    std::vector<Vector3> local;
    float nearestZ = std::numeric_limits<float>::max();
    for (const Vector3& p : points) {
        local.push_back(toCamera * p);
        nearestZ = std::min(nearestZ, local.back().z);
    }
    float tanY = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float tanX = tanY * view.screen.x / std::max(1.0f, view.screen.y);
    // The free rectangle as view-plane slopes (x right, y up).
    float left = (2 * view.free.XMin() / view.screen.x - 1) * tanX;
    float right = (2 * view.free.XMax() / view.screen.x - 1) * tanX;
    float up = (1 - 2 * view.free.YMin() / view.screen.y) * tanY;
    float down = (1 - 2 * view.free.YMax() / view.screen.y) * tanY;
    // For camera depth z: the camera's x must lie in [max(p.x - right * d), min(p.x - left * d)],
    // its y in [max(p.y - up * d), min(p.y - down * d)], with d = p.z - z.
    auto ranges = [&](float z, Vector2& xs, Vector2& ys) {
        xs = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
        ys = xs;
        for (const Vector3& p : local) {
            float d = p.z - z;
            xs.x = std::max(xs.x, p.x - right * d);
            xs.y = std::min(xs.y, p.x - left * d);
            ys.x = std::max(ys.x, p.y - up * d);
            ys.y = std::min(ys.y, p.y - down * d);
        }
        return xs.x <= xs.y && ys.x <= ys.y;
    };
    // Farther back always fits more: search the nearest depth that fits.
    float nearZ = nearestZ - kNearest, farZ = nearestZ - kNearest;
    Vector2 xs, ys;
    for (float reach = 1; !ranges(farZ, xs, ys) && reach < 1e5f; reach *= 2)
        farZ = nearestZ - kNearest - reach;
    if (ranges(nearZ, xs, ys))
        farZ = nearZ;
    for (int i = 0; i < 40 && nearZ - farZ > 1e-3f; ++i) {
        float z = (nearZ + farZ) * 0.5f;
        if (ranges(z, xs, ys))
            farZ = z;
        else
            nearZ = z;
    }
    ranges(farZ, xs, ys);
    Vector3 camera{(xs.x + xs.y) * 0.5f, (ys.x + ys.y) * 0.5f, farZ};
    return view.rotation * camera;
}

}  // namespace Pelotrix
