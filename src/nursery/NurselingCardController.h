#pragma once

#include <vector>

#include "foundation/Monster.h"
#include "nursery/CardSO.h"
#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix {

class CardObject;

// The card the nursery shows after a merge: the merged monster's card at its new star level.
class NurselingCardController : public Component {
public:
    // The automation contract's name of the card popup's close button.
    static constexpr const char* kCloseButtonName = "CardPopupClose";

    Ref<Button> button;  // close
    std::vector<CardSOPtr> cardSoList;

    // Initialises the child card view from every asset of the monster's kind, then shows the
    // popup. ArgumentOutOfRangeException("stars") for a star value outside the enumeration.
    void FindCard(const DNAMain::Monster& monster);
    void ShowCard();   // plays "CardAppear"
    void CloseCard();  // plays "CardClose"

    CardObject* cardObject() const { return _cardObject.Get(); }

protected:
    void Awake() override;  // its child card view, group and animation player
    void Start() override;  // binds the close button

private:
    Ref<CardObject> _cardObject;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Animation> _animation;
};

}  // namespace Pelotrix
