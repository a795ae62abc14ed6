#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Marks the colliders of its object and of the objects below it as one moving body: their
// contacts with other colliders call OnContactBegin. No forces are simulated; a body moves only
// where its Transform is put, as a kinematic one does, whatever `isKinematic` says.
class Rigidbody : public Component {
public:
    bool isKinematic = true;

    Rigidbody();
    ~Rigidbody() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pelotrix
