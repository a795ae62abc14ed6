#pragma once

#include "platform/core/Component.h"

namespace Pelotrix::UI {

// An interface element that can be shown and hidden, animated or at once.
class UIElement : public Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowInstantly() = 0;
    virtual void HideInstantly() = 0;
};

}  // namespace Pelotrix::UI
