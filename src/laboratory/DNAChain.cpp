#include "laboratory/DNAChain.h"

#include <algorithm>
#include <exception>
#include <string>

#include "laboratory/Position.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

void DNAChain::Awake() {
    try {
        _chainCount.emplace(kChainCountKey, 0, false);
    } catch (const std::exception& e) {
        // An unreadable count is left as stored; without it the chain can neither be sized
        // nor counted, so none is built and strands are not taken this visit.
        Debug::LogError(std::string("DNAChain: ") + e.what());
        return;
    }
    BuildChain();
}

int32_t DNAChain::LengthFor(int32_t completedChains) const {
    if (completedChains <= 0)
        return _tutorLenght;
    if (completedChains < _maxLevelStableChain)
        return _lenghtAfterTutor;
    int64_t grown = int64_t{_lenghtAfterTutor} +
                    (int64_t{completedChains} - _maxLevelStableChain) * _increaseAmountPerLevel;
    return static_cast<int32_t>(std::min<int64_t>(grown, _maxAmount));
}

void DNAChain::BuildChain() {
    count = LengthFor(_chainCount->Value());
    if (!dnaPart)
        return;
    for (int32_t i = 0; i < count; ++i) {
        GameObject& rung = Object::Instantiate(dnaPart, &transform());
        rung.transform().localPosition = Vector3(0, offsetY * static_cast<float>(i), 0);
        rung.transform().localRotation = Quaternion::Euler(Vector3(0, static_cast<float>(i) * angle, 0));
        for (Position* position : rung.GetComponentsInChildren<Position>(true))
            _positions.emplace_back(position);
    }
}

Position* DNAChain::GetFreePosition() {
    for (const Ref<Position>& ref : _positions) {
        Position* position = ref.Get();
        if (position != nullptr && !position->IsFilled())
            return position;
    }
    // A completed chain is counted once; later look-ups in the same visit find it full
    // without counting it again.
    // The count and the judgement it starts are one group: a kill in between must not leave
    // a counted chain unjudged, whose strands a longer chain would then not fill.
    if (_chainCount && !_isFull) {
        _isFull = true;
        Prefs::Batch([this] {
            _chainCount->SetValue(_chainCount->Value() + 1);
            OnDNAFull.Raise();
        });
    }
    return nullptr;
}

void DNAChain::SpawnDNA(const Template& dnaOfType, const Material& dnaMaterial) {
    if (Position* position = GetFreePosition()) {
        GameObject& strand = Object::Instantiate(dnaOfType, position->transform().position(),
                                                 transform().rotation(), &position->transform());
        if (auto* renderer = strand.GetComponentInChildren<MeshRenderer>(true))
            renderer->material = dnaMaterial;
        position->GrowBar();
        position->SetBarMaterial(dnaMaterial);
    }
    GetFreePosition();
}

}  // namespace Pelotrix
