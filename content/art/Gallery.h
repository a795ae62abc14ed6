#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content::Art {

// A development scene of every model: one shelf per monster kind pair, each kind shown as its
// egg and its one-, two- and three-star monsters, in front of a camera ("Main Camera"). The
// models are named "Gallery_<Kind>_<Stars>" and "Gallery_<EggType>".
void BuildGallery(Scene& scene);

}  // namespace Pelotrix::Content::Art
