#pragma once

#include <cstdint>
#include <string>

#include "foundation/Catalogue.h"
#include "foundation/EnumTraits.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;
class Text;

// Sells one kind of DNA strand. Clickable exactly while the balance covers `cost`, until the
// location screen closes purchases for the rest of the visit.
class DNAButton : public Component {
public:
    // The automation contract's name of the button that sells strands of `type`: "DNAButton_Atom".
    static std::string ObjectName(DNAType type) { return "DNAButton_" + ToString(type); }

    static inline Event<DNAType> OnDNABought;

    DNAType type = DNAType::Atom;  // set by the laboratory's builder
    int32_t cost = 0;
    bool canBeActive = true;

    void BuyDNA();
    void SetButtonInactive();
    void CounterOnOnCoinsAmountChanged(int32_t obj);
    void UpdateText();

protected:
    void Awake() override;     // takes the button and the price label among its children
    void OnEnable() override;  // listens to the coin counter and the location screen
    void OnDisable() override;
    void Start() override;  // binds the click and shows the price

private:
    Ref<Text> _costText;
    Ref<Button> _button;
    Subscription _coinsChanged;
    Subscription _actionMade;
};

}  // namespace Pelotrix
