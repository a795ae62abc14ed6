#pragma once

#include <optional>

#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// The one-time hint of the mahjong board: shown until the first tap, never again after.
class MahjongTutor : public Component {
public:
    static constexpr const char* kKey = "tutorialMahjong";

    Ref<Transform> tutor;

    bool Dismissed() const { return _tutorial && _tutorial->Value(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::optional<Utils::SavableValue<bool>> _tutorial;
};

}  // namespace Pelotrix
