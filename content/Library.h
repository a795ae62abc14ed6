#pragma once

#include <vector>

#include "nursery/CardSO.h"

namespace Pelotrix {
class CardObject;
class Scene;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The library (build index 5): the five card slots of the mahjong team above a scrolling list
// with one row of three cards per monster kind. The scene's common services
// (AddPersistentServices) are built before it.
void BuildLibrary(Scene& scene);

// The card catalogue with its pictures, read once and shared with the nursery's card popup.
const std::vector<CardSOPtr>& CardCatalogue();

// One card view as the library shows it, centred `x` to the right of the middle of `parent`.
CardObject& BuildCardView(Scene& scene, Transform& parent, float x = 0);

}  // namespace Pelotrix::Content
