#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;

// On the navigation bar's mahjong button: a click on the button while it is not
// interactable is passed on as OnMahjongPressed (an interactable button loads the mahjong
// location through its own click).
class MahjongButton : public Component {
public:
    static inline Event<> OnMahjongPressed;

    void OnPointerClick(const PointerEventData& eventData) override;
    bool HandlesPointerEvents() const override { return true; }

protected:
    void Awake() override;

private:
    Ref<Button> _button;
};

}  // namespace Pelotrix
