/*
 * Builds the library screen: a scrolling list of card rows below a panel with the five slots of
 * the mahjong team. BuildLibrary makes the canvas and hands its root first to BuildList and then
 * to BuildHeader, since creation order decides what is drawn on top. The list gets its cards from
 * Catalogue, which puts the pictures of LibraryPictures into the run's card assets; rows are made
 * by CardRow, which calls CardView three times. Both caches are static and are rebuilt when the
 * default texture registry changes its serial, so the registry must be in place before anything
 * here is built.
 */
#include "content/Library.h"

#include "content/ScreenHelpers.h"
#include "content/art/MonsterDesign.h"
#include "nursery/CardViewNames.h"
#include "nursery/RowStack.h"
#include "shell/HiddenWhile.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/Services.h"
#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "mahjong/LevelEnvSO.h"
#include "nursery/CardCollectionPart.h"
#include "nursery/CardInSlot.h"
#include "nursery/CardObject.h"
#include "nursery/CardSO.h"
#include "nursery/CardSlot.h"
#include "nursery/CardSlotsController.h"
#include "nursery/LibraryContent.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/PictureFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

namespace {

using namespace Ui;

constexpr Color kMutedInk = Color::FromRgb(0x5C6B8A);

// The card faces are painted at these same 310 by 470 pixels, and the offsets inside CardView and
// Slot are measured on this size, so a change here has to be carried through to them.
constexpr Vector2 kCardSize{310, 470};
constexpr Vector2 kRowSize{1020, 530};
constexpr float kRowSpacing = 24;
// Distance from the top of the canvas to the list. The header above ends at 728 + 60 = 788 with
// the legend, which leaves 12 units between the two.
constexpr float kListTop = 800;
constexpr float kAboveBar = 224;  // the list ends above the navigation bar
constexpr Vector2 kPortraitSize{200, 200};
constexpr int kSlots = 5;

// The accent serves twice: as the creature's second colour and, at 55% opacity, as the colour of
// its coat pattern.
struct MonsterLook {
    Color body;
    Color accent;
    int pattern;  // 0 plain, 1 spots, 2 stripes, 3 dots
};

// A body colour and a coat pattern per kind, so that rows tell their monsters apart at a glance.
MonsterLook LookOf(MobType type) {
    // Built on the first call and kept for the rest of the run. The star level plays no part here,
    // so a kind keeps its colours when its stars rise.
    static const std::map<MobType, MonsterLook> looks{
        {MobType::Armadil, {Color::FromRgb(0xA68A64), Color::FromRgb(0xEDE0D4), 2}},
        {MobType::Bizun, {Color::FromRgb(0x7F5539), Color::FromRgb(0xDDB892), 1}},
        {MobType::CrabRed, {Color::FromRgb(0xE63946), Color::FromRgb(0xFFB4A2), 0}},
        {MobType::CrabGreen, {Color::FromRgb(0x2A9D8F), Color::FromRgb(0xB7E4C7), 0}},
        {MobType::Owl, {Color::FromRgb(0x8D6E63), Color::FromRgb(0xFFE0B2), 3}},
        {MobType::Pincerdeer, {Color::FromRgb(0xBC6C25), Color::FromRgb(0xFEFAE0), 1}},
        {MobType::Blueberry, {Color::FromRgb(0x3A0CA3), Color::FromRgb(0xA0C4FF), 3}},
        {MobType::Cactus, {Color::FromRgb(0x40916C), Color::FromRgb(0xFFD6E0), 2}},
        {MobType::Spiderbat, {Color::FromRgb(0x3C096C), Color::FromRgb(0xE0AAFF), 0}},
        {MobType::Worm, {Color::FromRgb(0xFF8FAB), Color::FromRgb(0xFFE5EC), 2}},
        {MobType::BlueFlower, {Color::FromRgb(0x4361EE), Color::FromRgb(0xFFF3B0), 3}},
        {MobType::Bomb, {Color::FromRgb(0x343A40), Color::FromRgb(0xFF6B35), 0}},
        {MobType::CrabWithBlueShield, {Color::FromRgb(0xD62828), Color::FromRgb(0x4CC9F0), 1}},
        {MobType::DarkDragon, {Color::FromRgb(0x22223B), Color::FromRgb(0x9A8C98), 2}},
        {MobType::FireDragon, {Color::FromRgb(0xF3722C), Color::FromRgb(0xF9C74F), 2}},
        {MobType::Fairy, {Color::FromRgb(0xCDB4DB), Color::FromRgb(0xFFFFFF), 3}},
        {MobType::Flower, {Color::FromRgb(0xFFAFCC), Color::FromRgb(0xFFF3B0), 1}},
        {MobType::Ghost, {Color::FromRgb(0xE9ECEF), Color::FromRgb(0xADB5BD), 0}},
        {MobType::Mutant, {Color::FromRgb(0x80B918), Color::FromRgb(0xD4D700), 1}},
        {MobType::Rabbit, {Color::FromRgb(0xF8EDEB), Color::FromRgb(0xFFB5A7), 0}},
        {MobType::Scarecrow, {Color::FromRgb(0xDDA15E), Color::FromRgb(0x606C38), 2}},
        {MobType::Snake, {Color::FromRgb(0x55A630), Color::FromRgb(0xEEEF20), 3}},
        {MobType::Wolf, {Color::FromRgb(0x6C757D), Color::FromRgb(0xDEE2E6), 1}},
    };
    // A kind without an entry gets a plain purple look instead of an error, so LibraryPictures can
    // ask for any value it loops over.
    auto it = looks.find(type);
    return it != looks.end() ? it->second
                             : MonsterLook{Color::FromRgb(0x8E7DBE), Color::FromRgb(0xF2C6DE), 0};
}

// The ring behind a portrait grows richer with the star level.
Color StarBackdrop(Stars star) {
    // One star takes the default branch and gets the pale grey.
    switch (star) {
        case Stars::Two:
            return Color::FromRgb(0xBDE0FE);
        case Stars::Three:
            return Color::FromRgb(0xFFE8A3);
        default:
            return Color::FromRgb(0xF1F3F8);
    }
}

// Painted when first drawn: a run without a window never paints it.
Sprite Register(const std::string& name, std::function<Image()> paint, Vector2 size) {
    // The painter can run long after the caller has returned, so a lambda passed here must capture
    // by value. The size is the one on the interface, not the pixel size: a portrait is painted at
    // 192 pixels and shown at 200 units.
    return Sprite{name, TextureRegistry::Default().RegisterLater(std::move(paint)), size};
}

// Pictures are drawn once per texture registry (one a run) and shared by every visit.
struct LibraryArt {
    // CardView and BuildHeader read the bars with at(), which throws on an absent key, so all four
    // DNA types have to be filled in. The shirts and portraits are looked up with find() and may
    // have gaps.
    std::map<DNAType, ShirtSOPtr> shirts;
    std::map<DNAType, Sprite> bars;
    std::map<std::pair<MobType, Stars>, Sprite> portraits;
    Sprite silhouette;
    Sprite slotFrame;
    Sprite backdrop;
    TextureId star = kNoTexture;
    TextureId lock = kNoTexture;
    TextureId check = kNoTexture;
};

// Paints the creature on its own clear image first, lays the pattern over it, and only then puts
// the result on the ring. Were the ring painted first, the pattern would cover it too, because
// Atop marks whatever is already opaque.
Image DrawPortrait(MobType type, Stars star) {
    constexpr int kSize = 192;
    MonsterLook look = LookOf(type);
    PortraitColors colors;
    colors.background = Color::Clear();
    colors.body = look.body;
    colors.accent = look.accent;
    Image creature = PictureFactory::DrawPortrait(colors, kSize);
    Color mark = look.accent.WithAlpha(0.55f);
    switch (look.pattern) {
        case 1:
            // The last argument depends on the kind alone, so the one, two and three star
            // portraits of a kind are spotted with identical arguments.
            creature.Spots(mark, 7, 8, 16, static_cast<uint64_t>(type) * 7919, Image::Blend::Atop);
            break;
        case 2:
            creature.Stripes(mark, 9, 30, 35, Image::Blend::Atop);
            break;
        case 3:
            creature.Dots(mark, 5, 26, Image::Blend::Atop);
            break;
        default:
            break;
    }
    Image picture(kSize, kSize);
    // Here c is 96: the outer disc has radius 94 and the inner one 86, so an 8 pixel rim stays
    // visible. It is gold for three stars and white otherwise. The creature goes on last, over
    // both discs.
    float c = kSize * 0.5f;
    picture.FillCircle(c, c, c - 2, star == Stars::Three ? kGold : Color::White());
    picture.FillCircle(c, c, c - 10, StarBackdrop(star));
    picture.DrawImage(creature, 0, 0);
    return picture;
}

// Body, accent and eyes share one colour, so only the outline can be seen. There is no kind
// parameter: one silhouette stands for all locked monsters and gives no hint of which one it is.
Image DrawSilhouette() {
    constexpr int kSize = 192;
    PortraitColors colors;
    colors.background = Color::Clear();
    colors.body = Color::FromRgb(0x3D4660);
    colors.accent = Color::FromRgb(0x3D4660);
    colors.eyes = Color::FromRgb(0x3D4660);
    Image creature = PictureFactory::DrawPortrait(colors, kSize);
    Image picture(kSize, kSize);
    float c = kSize * 0.5f;
    picture.FillCircle(c, c, c - 2, Color(1, 1, 1, 0.18f));
    picture.DrawImage(creature, 0, 0);
    return picture;
}

// Painted at half of kRowSize, 510 by 265 pixels for 1020 by 530 units, which keeps the
// proportions. The rounded shape must come first: the gradient and the dots use Atop and so stay
// inside its corners.
Image DrawRowBackground(DNAType type) {
    Color tone = Content::Art::DnaColor(type);
    Image image(510, 265);
    image.FillRoundedRect(0, 0, 510, 265, 28, Color::Lerp(tone, Color::White(), 0.72f));
    image.LinearGradient(Color(1, 1, 1, 0.0f), Color::Lerp(tone, Color::White(), 0.45f).WithAlpha(0.6f), 90,
                         Image::Blend::Atop);
    image.Dots(Color(1, 1, 1, 0.35f), 4, 26, Image::Blend::Atop);
    return image;
}

// Painted as a full bar; how much of it shows is left to the Filled image in CardView. BuildHeader
// uses the same texture for its small legend squares, so both keep the same colour.
Image DrawBar(DNAType type) {
    Image image(240, 24);
    image.FillRoundedRect(0, 0, 240, 24, 12, Content::Art::DnaColor(type));
    image.LinearGradient(Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0), 90, Image::Blend::Atop);
    return image;
}

// The two last rectangles form a plus sign. They span 92 to 104 by 120 to 172 and 72 to 124 by 140
// to 152, so both are centred on (98, 146), the middle of the 196 by 292 frame. Resizing the frame
// means moving them as well.
Image DrawSlotFrame() {
    Image image(196, 292);
    image.FillRoundedRect(0, 0, 196, 292, 22, Color(1, 1, 1, 0.55f));
    image.FillRoundedRect(8, 8, 180, 276, 16, Color::FromRgba(0xDCE3F2CC));
    image.FillRect(92, 120, 12, 52, Color::FromRgba(0x9AA8C4FF));
    image.FillRect(72, 140, 52, 12, Color::FromRgba(0x9AA8C4FF));
    return image;
}

Image DrawBackdrop() {
    Image image(64, 128);
    image.LinearGradient(Color::FromRgb(0xE8EEFB), Color::FromRgb(0xF9E8F2), 90);
    return image;
}

// Returns a reference to the one static set. When the registry changes, that set is overwritten in
// place, so texture ids copied from it earlier belong to the old registry and must be fetched
// again.
const LibraryArt& LibraryPictures() {
    // Zero stands for nothing drawn yet, so the serial of a real registry has to differ from 0.
    static uint64_t drawnFor = 0;
    static LibraryArt art;
    if (drawnFor == TextureRegistry::Default().Serial())
        return art;
    drawnFor = TextureRegistry::Default().Serial();
    // A whole new set is made and then assigned, so no entry from the previous registry can
    // survive in the maps.
    art = [] {
        LibraryArt made;
        PictureFactory& factory = PictureFactory::Default();
        for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
            auto shirt = std::make_shared<ShirtSO>();
            shirt->Type = type;
            std::string kind = ToString(type);
            Color tone = Content::Art::DnaColor(type);
            shirt->Background = Register(
                "row_" + kind, [type] { return DrawRowBackground(type); }, kRowSize);
            shirt->Card = {
                "card_" + kind,
                factory.CardFace(tone, Color::White(), Color::Lerp(tone, Color::White(), 0.8f), 310, 470),
                kCardSize};
            // The locked face takes no tone from the DNA type: all four shirts get the same grey
            // colours and the same sprite name.
            shirt->LockedCard = {"card_locked",
                                 factory.CardFace(Color::FromRgb(0x6B7794), Color::FromRgb(0x8792AD),
                                                  Color::FromRgb(0x5A6480), 310, 470),
                                 kCardSize};
            shirt->Shirt = {"shirt_" + kind,
                            factory.CardFace(tone, tone, Color::Lerp(tone, Color::Black(), 0.3f), 310, 470),
                            kCardSize};
            made.shirts[type] = shirt;
            made.bars[type] = Register("bar_" + kind, [type] { return DrawBar(type); }, {240, 24});
        }
        // Leaves out value 0 and the last value: with a count of 25, i runs from 1 to 23. A card
        // of a left-out kind finds no portrait in Catalogue and keeps the sprite it came with.
        for (int i = 1; i < EnumCount<MobType>() - 1; ++i) {
            auto type = static_cast<MobType>(i);
            for (Stars star : {Stars::One, Stars::Two, Stars::Three})
                made.portraits[{type, star}] = Register(
                    "monster_" + ToString(type) + ToString(star),
                    [type, star] { return DrawPortrait(type, star); }, kPortraitSize);
        }
        made.silhouette = Register("monster_locked", DrawSilhouette, kPortraitSize);
        made.slotFrame = Register("card_slot", DrawSlotFrame, {196, 292});
        made.backdrop = Register("library_backdrop", DrawBackdrop, {64, 128});
        made.star = factory.Star(kGold, 96);
        made.lock = factory.Lock(Color::White(), 128);
        made.check = factory.RoundIcon(Color::FromRgb(0x2EC4B6), PictureSymbol::Check, Color::White(), 128);
        return made;
    }();
    return art;
}

// The card catalogue with its pictures; loaded once per texture registry and shared by every visit.
const std::vector<CardSOPtr>& Catalogue() {
    static uint64_t madeFor = 0;
    static std::vector<CardSOPtr> catalogue;
    if (madeFor == TextureRegistry::Default().Serial())
        return catalogue;
    madeFor = TextureRegistry::Default().Serial();
    catalogue = [] {
        const LibraryArt& art = LibraryPictures();
        // This copies the list of pointers, not the cards. The changes below therefore reach the
        // card assets of the whole run, and other users of those assets see the new shirts and
        // sprites too.
        std::vector<CardSOPtr> cards = GameAssets::Current().cards;
        for (const CardSOPtr& cardSo : cards) {
            // The shirt that came with the asset is read only for its type and is then replaced by
            // the shared one with the painted pictures. It must not be null. A type without a
            // painted shirt keeps its own.
            if (auto shirt = art.shirts.find(cardSo->Shirt->Type);
                shirt != art.shirts.end() && shirt->second) {
                cardSo->Shirt = shirt->second;
                cardSo->SetType();
            }
            // All three star cards must exist, as each is dereferenced without a test. The
            // portrait is chosen by the card's own Star value, not by its place in this list.
            for (const CardPtr& card : {cardSo->OneStar, cardSo->TwoStars, cardSo->ThreeStars}) {
                auto portrait = art.portraits.find({cardSo->Type, card->Star});
                if (portrait != art.portraits.end())
                    card->MonsterSprite = portrait->second;
                // Set outside the test above, so a card gets the silhouette even when its kind has
                // no portrait.
                card->LockedMonsterSprite = art.silhouette;
            }
        }
        return cards;
    }();
    return catalogue;
}

// The mahjong level asset the slots write: the run's one copy.
LevelEnvSOPtr LevelAsset() {
    return SharedLevelEnv();
}

// Lays three stars in a row around the parent's centre line, at -step, 0 and +step, and returns
// them from left to right. With size 48 and step 54 they stand at -54, 0 and 54 with gaps of 6.
std::vector<Ref<GameObject>> StarIcons(Scene& scene, Transform& parent, float y, float size, float step) {
    std::vector<Ref<GameObject>> icons;
    for (int i = 0; i < 3; ++i) {
        UiImage& icon =
            Picture(scene, "Star" + std::to_string(i + 1), parent, kTop,
                    {(static_cast<float>(i) - 1) * step, y}, {size, size}, LibraryPictures().star);
        icons.emplace_back(&icon.gameObject());
    }
    return icons;
}

// One card view: face, portrait, stars, name and three stat bars, under the lock and the
// chosen overlay.
CardObject& CardView(Scene& scene, Transform& row, float x) {
    // Children are created from back to front: face, portrait, stars, chosen overlay, details,
    // lock. Moving a block changes what covers what. The pictures and texts of the card itself
    // start empty, and CardObject gets references to them so that they can be filled in later.
    const LibraryArt& art = LibraryPictures();
    RectTransform& rect = Placed(scene, "Card", row, kCentre, {x, 0}, kCardSize);
    GameObject& object = rect.gameObject();
    auto& view = object.AddComponent<CardObject>();

    view.main = &Picture(scene, "Face", rect.transform(), kCentre, {}, {}, kNoTexture, Color::White());
    view.main->raycastTarget = true;  // taps on the face reach the card's button
    Button& button = object.AddComponent<Button>();
    button.transition = Button::Transition::Scale;
    button.targetGraphic = view.main.Get();

    view.monster = &Picture(scene, "Monster", rect.transform(), kTop, {0, 62}, kPortraitSize);
    view.monster->preserveAspect = true;
    view.stars = StarIcons(scene, rect.transform(), 14, 48, 54);
    // A card in the team is dimmed beneath its name and bars, with a check and a word over the
    // portrait. A locked card of a kind in the team is not in the team itself: no mark on it.
    RectTransform& chosen = Element(scene, "Chosen", rect.transform());
    chosen.Stretch();
    auto& chosenHider = chosen.gameObject().AddComponent<UI::HiddenWhile>();
    chosenHider.group = &chosen.gameObject().AddComponent<CanvasGroup>();
    Picture(scene, "ChosenTint", chosen.transform(), kCentre, {}, {}, kNoTexture,
            Color(0.11f, 0.17f, 0.33f, 0.45f));
    Picture(scene, "ChosenCheck", chosen.transform(), kTop, {0, 78}, {110, 110}, art.check);
    Label(scene, "ChosenText", chosen.transform(), "In team", 36, Color::White(), kTop, {0, 196},
          {kPortraitSize.x - 10, 56})
        .wrap = false;
    // A new card starts without the team mark; the object is handed over as chosenObject at the
    // end.
    chosen.gameObject().SetActive(false);
    // The name and the bars say nothing of a locked card: they hide under its lock.
    RectTransform& details = Placed(scene, "CardDetails", rect.transform(), kCentre, {}, {});
    auto& detailsHider = details.gameObject().AddComponent<UI::HiddenWhile>();
    detailsHider.group = &details.gameObject().AddComponent<CanvasGroup>();
    view.nameTextMesh = &Label(scene, "Name", details.transform(), "", 34, kInk, kTop, {0, 266}, {300, 60});
    // The size may vary only between 33 and 36, and with wrapping off a long name stays on one
    // line instead of running into the bars.
    view.nameTextMesh->bestFit = true;
    view.nameTextMesh->minSize = 33;
    view.nameTextMesh->maxSize = 36;
    view.nameTextMesh->wrap = false;
    for (int i = 0; i < 3; ++i) {
        // The bars start at 336, 374 and 412 from the card's top. The last one ends at 436, inside
        // the card height of 470.
        float y = 336 + 38.0f * static_cast<float>(i);
        UiImage& track = Picture(scene, "BarTrack" + std::to_string(i), details.transform(), kTop, {0, y},
                                 {240, 24}, kNoTexture, Color(0.11f, 0.17f, 0.33f, 0.12f));
        UiImage& fill = Picture(scene, "Bar", track.transform(), kCentre, {}, {}, kNoTexture, Color::White());
        // Filled from the left, so a stat can be shown by changing the fill amount while the bar
        // keeps its size and the track behind it shows the rest.
        fill.type = UiImage::Type::Filled;
        fill.fillMethod = UiImage::FillMethod::Horizontal;
        fill.fillOrigin = UiImage::Left;
        view.bars.emplace_back(&fill);
    }
    // There are three bars but four DNA types, so the bars have no fixed texture and the view
    // holds one sprite for each type.
    view.atomBar = art.bars.at(DNAType::Atom);
    view.agilityBar = art.bars.at(DNAType::Agility);
    view.strengthBar = art.bars.at(DNAType::Strength);
    view.loveBar = art.bars.at(DNAType::Love);

    RectTransform& locked = Element(scene, "Locked", rect.transform());
    locked.Stretch();
    view.lockingObject = &locked.gameObject();
    // The details can be tied to the lock only now that the lock exists; they had to be built
    // earlier to lie beneath it.
    detailsHider.others.emplace_back(&locked.gameObject());
    view.blockedMain =
        &Picture(scene, "LockedFace", locked.transform(), kCentre, {}, {}, kNoTexture, Color::White());
    // Same place and size as the portrait, so the silhouette covers it exactly.
    view.blockedMonster = &Picture(scene, "LockedMonster", locked.transform(), kTop, {0, 62}, kPortraitSize);
    Picture(scene, "Lock", locked.transform(), kTop, {0, 248}, {76, 76}, art.lock);
    // Well clear of the card's bottom edge (and of a hint's hand on the card beside).
    Label(scene, "LockedHint", locked.transform(), "Merge to unlock", 34, Color::White(), kTop, {0, 330},
          {270, 84});
    // The chosen overlay is tied to the lock here for the same reason as the details: it was built
    // first, to lie below them.
    chosenHider.others.emplace_back(&locked.gameObject());

    view.chosenObject = &chosen.gameObject();
    return view;
}

// Makes one row without a parent, as BuildList hands this function over as the prefab; whoever
// calls it has to attach the row.
GameObject& CardRow(Scene& scene) {
    GameObject& object = scene.CreateObject("CardRow");
    object.AddComponent<RectTransform>().Place(kTop, {}, kRowSize);
    auto& row = object.AddComponent<CardCollectionPart>();
    row.backGround =
        &Picture(scene, "RowBackground", object.transform(), kCentre, {}, {}, kNoTexture, Color::White());
    // Cards 310 wide at steps of 340 leave gaps of 30, and 15 at each end of the 1020 wide row.
    // The views are stored from left to right.
    for (float x : {-340.0f, 0.0f, 340.0f})
        row.cards.emplace_back(&CardView(scene, object.transform(), x));
    return object;
}

// Builds an empty slot: the frame with its button, and over it an invisible card picture that
// CardSlot can fill and show.
CardSlot& Slot(Scene& scene, Transform& parent, int index, const LevelEnvSOPtr& level) {
    const LibraryArt& art = LibraryPictures();
    // Index 2 is the middle, so five slots stand at -412, -206, 0, 206 and 412, with gaps of 10
    // between the 196 wide frames. Another number of slots needs another middle.
    float x = (static_cast<float>(index) - 2) * 206;
    RectTransform& rect =
        Placed(scene, "CardSlot" + std::to_string(index), parent, kCentre, {x, 0}, {196, 292});
    GameObject& object = rect.gameObject();
    object.AddComponent<UiImage>().texture = art.slotFrame.texture;
    Button& button = object.AddComponent<Button>();
    button.transition = Button::Transition::Scale;

    RectTransform& pictureRect = Placed(scene, "CardInSlot", rect.transform(), kCentre, {}, kCardSize);
    auto& group = pictureRect.gameObject().AddComponent<CanvasGroup>();
    // At alpha 0 the frame and its plus sign show through. With raycasts off, the picture does not
    // catch taps meant for the slot's button, even once it is visible.
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& picture = pictureRect.gameObject().AddComponent<CardInSlot>();
    picture.main =
        &Picture(scene, "Face", pictureRect.transform(), kCentre, {}, {}, kNoTexture, Color::White());
    picture.monster = &Picture(scene, "Monster", pictureRect.transform(), kTop, {0, 62}, kPortraitSize);
    picture.monster->preserveAspect = true;
    picture.stars = StarIcons(scene, pictureRect.transform(), 14, 48, 54);
    // Below the portrait, at the interface's own size whatever the card's scale in the slot.
    Text& hint = Label(scene, "SlotHint", pictureRect.transform(), "Tap to return", 34, kMutedInk, kTop,
                       {0, 290}, {186, 92});

    auto& slot = object.AddComponent<CardSlot>();
    slot.cardInSlot = &picture;
    slot.cardSlotIndex = index;
    slot.levelEnvSO = level;
    Vector3 shown = slot.PrefSize();
    // The inverse scale cancels that of the picture above it: at a card scale of 0.5 the hint gets
    // 2 and ends up at 1. PrefSize must not be 0 on any axis.
    hint.transform().localScale = {1 / shown.x, 1 / shown.y, 1 / shown.z};
    return slot;
}

void BuildList(Scene& scene, Transform& root) {
    RectTransform& viewport = Element(scene, LibraryContent::kListName, root);
    viewport.anchorMin = {0, 0};
    viewport.anchorMax = {1, 1};
    viewport.pivot = {0.5f, 0};
    viewport.anchoredPosition = {0, kListTop};
    // The rectangle is stretched over the root and then shortened by 800 + 224 = 1024. On a root
    // 1920 high the list is 896 high and runs from 800 to 1696.
    viewport.sizeDelta = {0, -kListTop - kAboveBar};
    auto& hitArea = viewport.gameObject().AddComponent<UiImage>();
    hitArea.color = Color::Clear();  // drags between the cards still scroll
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();

    RectTransform& contentRect = Element(scene, "CardListContent", viewport.transform());
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 0};
    contentRect.pivot = {0.5f, 0};
    // The content starts with no height, since it has no rows yet. It is as wide as the viewport
    // and hangs from its top edge.
    contentRect.sizeDelta = {0, 0};
    contentRect.gameObject().AddComponent<RowStack>().spacing = kRowSpacing;
    scroll.content = &contentRect;
    scroll.viewport = &viewport;

    auto& library = scene.CreateObject("LibraryContent", &root).AddComponent<LibraryContent>();
    library.cards = Catalogue();
    // The function itself is the prefab, so a new row comes from a call and not from copying an
    // object in the scene.
    library.cardCollectionPrefab = CardRow;
    library.parent = &contentRect.transform();
    scene.CreateObject("CardViewNames", &root).AddComponent<CardViewNames>().content = &library;
}

void BuildHeader(Scene& scene, Transform& root) {
    const LibraryArt& art = LibraryPictures();
    // No title: the coin display holds the top centre, and the navigation bar marks the location.

    // What the bar colours stand for; below the slots, so a flying card passes over it.
    RectTransform& legend = Placed(scene, "DnaLegend", root, kTop, {0, 728}, {1040, 60});
    // The four entries are centred at -390, -130, 130 and 390. In each, the square ends at x - 65
    // and the name begins at x - 60, so they read as a pair.
    float x = -390;
    for (DNAType type : {DNAType::Agility, DNAType::Strength, DNAType::Atom, DNAType::Love}) {
        Picture(scene, "Legend" + ToString(type), legend.transform(), kCentre, {x - 82, 0}, {34, 34},
                art.bars.at(type).texture);
        Text& name = Label(scene, "LegendText" + ToString(type), legend.transform(), ToString(type), 36,
                           kMutedInk, kCentre, {x + 40, 0}, {200, 50});
        name.alignment = TextAlignment::MiddleLeft;
        name.wrap = false;
        x += 260;
    }
    // Below the coin display and the room a first-time hint's band takes.
    RectTransform& panel = Placed(scene, "TeamPanel", root, kTop, {0, 330}, {1060, 380});
    panel.gameObject().AddComponent<UiImage>().color = Color(1, 1, 1, 0.6f);
    // The panel is only a background; taps on it pass through instead of stopping here.
    panel.GetComponent<UiImage>()->raycastTarget = false;
    Label(scene, "TeamTitle", panel.transform(), "Your mahjong team", 44, kInk, kTop, {0, 12}, {900, 56});

    // With the panel at 330 the slots cover 404 to 696 on the canvas, clear of the legend at 728.
    RectTransform& slots = Placed(scene, "CardSlots", panel.transform(), kTop, {0, 74}, {1040, 292});
    auto& controller = slots.gameObject().AddComponent<CardSlotsController>();
    (void)controller;
    // All five slots share this one asset, so what one slot writes is seen by the others.
    LevelEnvSOPtr level = LevelAsset();
    for (int i = 0; i < kSlots; ++i)
        Slot(scene, slots.transform(), i, level);
}

}  // namespace

void BuildLibrary(Scene& scene) {
    // The save registry comes with the location's common services, created before this:
    // a fresh store gets its per-monster keys before any card view asks which cards may be
    // unlocked.
    scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();

    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<MainCanvas>().location = Location::Library;
    Transform& root = canvasObject.transform();

    // Created first so that it lies behind the list and the header.
    Picture(scene, "Backdrop", root, kCentre, {}, {}, LibraryPictures().backdrop.texture, Color::White());
    // The list comes before the slots: a card flying in from the list is drawn above it.
    BuildList(scene, root);
    BuildHeader(scene, root);
}

// The first call for a registry also paints and changes the card assets. The reference stays
// valid, but a change of registry replaces the contents, so iterators into it must not be kept
// across one.
const std::vector<CardSOPtr>& CardCatalogue() {
    return Catalogue();
}

// Gives other screens the same card as the list, without a row around it. The x is measured from
// the parent's centre, and the caller has to supply the card's data.
CardObject& BuildCardView(Scene& scene, Transform& parent, float x) {
    return CardView(scene, parent, x);
}

}  // namespace Pelotrix::Content
