#include "kitchen/eating/pre_snapshot_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/graphics/screen_capture.h"
#include "engine/render/image.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "kitchen/eating/crumbs_burst.h"
#include "kitchen/eating/paintable_texture.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/scene_chef.h"
#include "phone/phone.h"
#include "shell/scenes/screen_loader.h"
#include "shell/utils/routines.h"
#include "shell/windows/window_manager.h"

namespace kitchen {
namespace {

using engine::Vec3;
namespace Utils = ZeluCore::Utils;

constexpr float kCrumbsSeconds = 0.6F;
constexpr float kPunch = 15;
constexpr float kPunchSeconds = 0.3F;
constexpr int kCrumbsSiblingIndex = 3;
// The fill origin of a radial image that starts at the top.
constexpr int kRadialTop = 2;

int ChefOfThisGame() {
    const int chef = GameData::CharacterIndex();
    return chef == static_cast<int>(CharacterKind::Random) ? Game::Utils::GetRandomCharacterIndex(false) : chef;
}

// Shows the picture as a round sweep from its top, anticlockwise, filled to `amount`.
void FillRoundFromTop(engine::ui::Image& image, float amount) {
    image.type = engine::ui::ImageType::Filled;
    image.fillMethod = engine::ui::FillMethod::Radial360;
    image.fillOrigin = kRadialTop;
    image.fillClockwise = false;
    image.SetFillAmount(amount);
}

// The pictures of the bite surface: the pizza's shape, and the tray that a bite reveals, which must lie exactly over
// the tray on the set, whatever size that was given (none: as it is).
PaintableTexture::PaintOnPictures BitePictures(engine::render::Image pad, engine::render::Image shape, int width,
                                               int height) {
    if (width > 0 && height > 0 && (width != pad.width || height != pad.height)) {
        // The tray is drawn smaller than its picture, as a rule: each pixel then takes the mean of those it covers,
        // which is quicker and truer than sampling between four.
        pad = width <= pad.width && height <= pad.height ? engine::render::Shrink(pad, width, height)
                                                         : PaintableTexture::ScaleTexture(pad, width, height);
    }
    return {std::move(shape), std::move(pad)};
}

}  // namespace

void PreSnapshotController::Describe(engine::Type<PreSnapshotController>& type) {
    type.Field("padParent", &Self::padParent)
        .Field("pizzaMask", &Self::pizzaMask)
        .Field("crumbsParticles", &Self::crumbsParticles)
        .Field("bitesPaintableTexture", &Self::bitesPaintableTexture)
        .Field("paintPad", &Self::paintPad)
        .Field("biteBrashs", &Self::biteBrashs)
        .Method("AnimateMasks", &Self::AnimateMasks);
}

void PreSnapshotController::OnCreated() {
    // The scene loader hands the carried tray over once its transition has ended.
    Listen(ZeluCore::ScreenLoader::OnEndLoadingScreenCallback,
           [this](engine::Object* carried) { OnEndLoadingScreen(carried); });
}

void PreSnapshotController::OnEndLoadingScreen(engine::Object* carried) {
    // The bite surface that waited for the tray is made now, whatever came, and only once.
    const bool awaited = std::exchange(awaitingTray_, false);
    if (PlaceTray(carried) || awaited) {
        if (started_) PrepareBiteSurface();
    }
}

bool PreSnapshotController::PlaceTray(engine::Object* carried) {
    // A later transition may hand nothing over; the set then simply has no pizza.
    if (!carried || !padParent) return false;
    carried->SetParent(padParent.Get());
    carried->SetSiblingIndex(0);
    carried->transform().SetLocalPosition(Vec3(0, 0, 0));
    const Vec3 scale(kPadScale, kPadScale, kPadScale);
    carried->transform().SetLocalScale(scale);
    if (auto* surface = padParent->Child(1)) surface->transform().SetLocalScale(scale);

    // The pizza lies on the tray: its second child, or its only one.
    engine::Object* pizza = carried->Child(1) ? carried->Child(1) : carried->Child(0);
    if (!pizza) return false;
    // The bite surface matches the tray; the pizza's shape goes where the pizza lies on it.
    const engine::Vec3 at = pizza->transform().localPosition();
    pizzaOffset_ = {at.x, at.y};
    if (const auto* trayRect = dynamic_cast<const engine::RectTransform*>(&carried->transform())) {
        traySize_ = trayRect->size();
    }
    engine::Object& clone = engine::Instantiate(*pizza, carried);
    clone.SetSiblingIndex(1);
    clone.Add<engine::ui::Mask>().showMaskGraphic = true;
    if (auto* image = clone.Get<engine::ui::Image>()) {
        FillRoundFromTop(*image, 1);
        pizzaCloneImage_ = image;
    }
    if (pizzaMask) {
        engine::Object& mask = engine::Instantiate(*pizzaMask, carried);
        mask.transform().SetPosition(pizza->transform().position());
        pizza->SetParent(&mask);
        if (auto* image = mask.Get<engine::ui::Image>()) {
            // The mask grows round from the top as the sharp copy shrinks.
            FillRoundFromTop(*image, 0);
            pizzaMaskImage_ = image;
        }
    }
    engine::Tween(object()).Value(0.0F, 1.0F, *this, "AnimateMasks").Over(kWipeSeconds).With(engine::Ease::Linear);
    return true;
}

void PreSnapshotController::AnimateMasks(float fill) {
    if (pizzaMaskImage_) pizzaMaskImage_->SetFillAmount(fill);
    if (pizzaCloneImage_) pizzaCloneImage_->SetFillAmount(1 - fill);
}

void PreSnapshotController::OnStart() {
    // The assembly scene's oven switched the back key off; eating may be left again.
    if (auto* windows = ZeluCore::WindowManager::instance) windows->IsBackButtonEnable = true;
    // A tray on its way decides the surface's size: it is made when the tray arrives, not twice.
    const auto* loader = ZeluCore::ScreenLoader::instance;
    awaitingTray_ = loader && loader->IsLoadingScreen() && loader->objectToMove();
    if (!awaitingTray_) PrepareBiteSurface();
    if (auto* bites = bitesPaintableTexture.Get()) {
        if (!biteBrashs.empty()) UseBrush(engine::World::Current().RandomRange(0, static_cast<int>(biteBrashs.size())));
        auto& trigger = bites->object().Add<BiteTrigger>();
        trigger.controller = this;
    }
    started_ = true;

    const int voice = Game::Utils::GetCharacterIndexForSound(ChefOfThisGame());
    sound::Play("Session End " + std::to_string(voice));
    StartRoutine(RecordFrame());
    Utils::SetTimer(*this, kEatingSeconds, [this] { Leave(); });
}

void PreSnapshotController::PrepareBiteSurface() {
    auto* bites = bitesPaintableTexture.Get();
    if (!bites || !paintPad) return;
    const std::string doughPath = BakedPicturesOf(GameData::CurrentShapeType).dough;
    const auto dough = engine::Resources::Load<engine::Sprite>(doughPath);
    if (!dough) engine::log::Error("LoadFromResources: no picture at path[" + doughPath + "]");
    // Both pictures are read whole, and the tray fitted, on workers: the scene's first frame does not wait for them.
    auto shape = dough ? dough->ImageLater() : engine::BackgroundJob<engine::render::Image>();
    const int width = static_cast<int>(std::lround(traySize_.x));
    const int height = static_cast<int>(std::lround(traySize_.y));
    auto fit = [pad = paintPad->ImageLater(), shape = std::move(shape), width, height]() mutable {
        return BitePictures(pad.Take(), shape.valid() ? shape.Take() : engine::render::Image(), width, height);
    };
    bites->PaintOnLater(engine::BackgroundJob<PaintableTexture::PaintOnPictures>(std::move(fit)), pizzaOffset_);
}

void PreSnapshotController::AddPizzaBite(engine::Vec2 press) {
    // The bite surface paints the press in its own step; look at what it did in the next frame.
    Utils::ExecuteNextFrame(*this, [this, press] { Bite(press); });
}

void PreSnapshotController::Bite(engine::Vec2 press) {
    auto* bites = bitesPaintableTexture.Get();
    if (bites && bites->IsEdited() && padParent && padParent->parent()) {
        engine::Object* holder = padParent->parent();
        if (crumbsParticles) {
            engine::Object& crumbs = engine::Instantiate(*crumbsParticles, holder);
            crumbs.transform().SetPosition(press);
            Vec3 local = crumbs.transform().localPosition();
            local.z = 0;
            crumbs.transform().SetLocalPosition(local);
            crumbs.SetSiblingIndex(kCrumbsSiblingIndex);
            if (auto* burst = crumbs.Get<CrumbsBurst>()) {
                const engine::Vec2 brush = bites->brushSize();
                burst->SetRadius(std::max(brush.x, brush.y) / 2);
            }
            engine::Ref<engine::Object> doomed = &crumbs;
            Utils::SetTimer(*this, kCrumbsSeconds, [doomed] {
                if (doomed) engine::Destroy(*doomed);
            });
            const Vec3 at = crumbs.transform().localPosition();
            const engine::Vec2 flat(at.x, at.y);
            const float length = glm::length(flat);
            const engine::Vec2 direction = length > 0 ? flat / length : engine::Vec2(0, 0);
            const Vec3 punch(direction.x * kPunch, direction.y * kPunch, 0);
            if (engine::Object* pizza = padParent->Child(0)) {
                for (std::size_t i = 0; i < 3; ++i) {
                    if (engine::Object* part = pizza->Child(i))
                        engine::Tween(*part).PunchPosition(punch).Over(kPunchSeconds);
                }
            }
            engine::Tween(bites->object()).PunchPosition(punch).Over(kPunchSeconds);
        }
        const std::string clip = "Bite " + std::to_string(engine::World::Current().RandomRange(1, kBiteClips + 1));
        sound::Play(clip);
        if (phone::Exists()) phone::Current().Vibrate();
        Utils::SetTimer(*this, sound::Length(clip), [] {
            if (engine::World::Current().RandomRange(0, 100) < 50) Game::Utils::PlayCheffMakingSound();
        });
    }
    NextBrush();
}

void PreSnapshotController::NextBrush() {
    if (biteBrashs.empty()) return;
    UseBrush((textureBiteIndex_ + 1) % static_cast<int>(biteBrashs.size()));
}

void PreSnapshotController::UseBrush(int index) {
    textureBiteIndex_ = index;
    const auto& brush = biteBrashs[static_cast<std::size_t>(index)];
    if (auto* bites = bitesPaintableTexture.Get(); bites && brush) bites->SetBrush(brush->image(), 1, 0);
}

engine::Routine PreSnapshotController::RecordFrame() {
    co_await engine::EndOfFrame();
    auto picture = engine::ScreenCapture::Take(engine::World::Current());
    if (!picture.Empty()) GameData::SnapshotScreenshot = std::make_shared<engine::render::Image>(std::move(picture));
}

void PreSnapshotController::Leave() {
    engine::Object* set = object().parent();
    if (!set) return;
    set->SetActive(false);
    for (auto* canvas : set->GetAll<engine::ui::Canvas>()) engine::Destroy(*canvas);
    for (auto* scaler : set->GetAll<engine::ui::CanvasScaler>()) engine::Destroy(*scaler);
    for (auto* crumbs : set->GetAllInChildren<CrumbsBurst>(true)) engine::Destroy(crumbs->object());
    GameData::PizzaPad = set;
    if (!set->parent()) engine::World::Current().scenes().KeepAcrossLoads(*set);
    engine::World::Current().scenes().Load("NewSnapshot");
}

void BiteTrigger::Describe(engine::Type<BiteTrigger>& type) {
    type.Field("controller", &Self::controller);
}

void BiteTrigger::OnPointerDown(engine::ui::PointerEvent& event) {
    if (controller) controller->AddPizzaBite(event.position);
}

}  // namespace kitchen
