/*
 * Builds the library's rows by instantiating the row template under `parent` for each card asset
 * and letting the row's CardCollectionPart fill itself. Null assets are skipped, and without a
 * template nothing is built.
 */
#include "nursery/LibraryContent.h"

#include "nursery/CardCollectionPart.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Pelotrix {

void LibraryContent::Start() {
    Init();
}

void LibraryContent::Init() {
    if (!cardCollectionPrefab)
        return;
    for (const CardSOPtr& cardSo : cards) {
        if (!cardSo)
            continue;
        GameObject& row = Object::Instantiate(cardCollectionPrefab, parent.Get());
        CardCollectionPart* part = row.GetComponent<CardCollectionPart>();
        if (part == nullptr) {
            Debug::LogWarning("A library row template has no CardCollectionPart");
            continue;
        }
        // Listed before its Init runs, so Rows() already includes the part by then.
        _rows.emplace_back(part);
        part->Init(cardSo);
    }
}

}  // namespace Pelotrix
