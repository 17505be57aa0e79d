/*
 * Sets the order of the drawing layers, then enters the decorator's types in the engine's
 * registry, each under a text name. RegisterTypes runs straight through without a branch or a
 * result, and keeps no state of its own: what it changes lives in SortingLayers and Registry. The
 * includes above it bring in the classes that the template arguments name, so a new component
 * needs both its header here and its own Add line.
 */
#include "decorator/register.h"

#include "decorator/background_maker_manager.h"
#include "decorator/background_manager.h"
#include "decorator/bar.h"
#include "decorator/catalogue.h"
#include "decorator/flat3d_plane.h"
#include "decorator/item.h"
#include "decorator/items_gui.h"
#include "decorator/items_manager.h"
#include "decorator/reset_popup.h"
#include "decorator/screenshot.h"
#include "decorator/snapshot.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "decorator/toolbar.h"
#include "decorator/world_interaction.h"
#include "engine/graphics/sorting.h"
#include "engine/scene/registry.h"

namespace BackgroundMaker {

void RegisterTypes() {
    // Back to front: items behind and in front, their helpers, the interface, and an item being dragged.
    engine::SortingLayers::Set({"Default", "BackItems", "FrontItems", "AboveItems", "UI", "AboveUI"});
    using engine::Registry;
    // The text repeats the type's qualified name by hand, and the compiler does not compare the
    // two. Renaming a class therefore leaves its registered name as it was until the string is
    // changed too.
    Registry::Add<ReorderableItemsListDictionary>("BackgroundMaker::ReorderableItemsListDictionary");
    Registry::Add<BackgroundMakerManager>("BackgroundMaker::BackgroundMakerManager");
    Registry::Add<DragDropItemBase>("BackgroundMaker::DragDropItemBase");
    // This base carries the static OnButtonClickAction event. The reset popup and the screenshot
    // manager both listen to it and pick out their own ButtonType.
    Registry::Add<AnimatedButtonBase>("BackgroundMaker::AnimatedButtonBase");
    Registry::Add<HamburgerMenuAnimatedButtonBase>("BackgroundMaker::HamburgerMenuAnimatedButtonBase");
    Registry::Add<BackgroundMakerItem>("BackgroundMaker::BackgroundMakerItem");
    Registry::Add<BackgroundMakerItemTrigger>("BackgroundMaker::BackgroundMakerItemTrigger");
    Registry::Add<BackgroundMakerItemsManager>("BackgroundMaker::BackgroundMakerItemsManager");
    Registry::Add<BackgroundMakerItemsGUIManager>("BackgroundMaker::BackgroundMakerItemsGUIManager");
    Registry::Add<BackgroundMakerItemHandle>("BackgroundMaker::BackgroundMakerItemHandle");
    Registry::Add<BackgroundMakerItemButton>("BackgroundMaker::BackgroundMakerItemButton");
    Registry::Add<BackgroundMakerWorldInteractionManager>("BackgroundMaker::BackgroundMakerWorldInteractionManager");
    Registry::Add<BackgroundMakerFingerTracker>("BackgroundMaker::BackgroundMakerFingerTracker");
    Registry::Add<BackgroundMakerMoveZone>("BackgroundMaker::BackgroundMakerMoveZone");
    Registry::Add<BackgroundMakerBin>("BackgroundMaker::BackgroundMakerBin");
    Registry::Add<BackgroundMakerBar>("BackgroundMaker::BackgroundMakerBar");
    Registry::Add<BackgroundMakerCategory>("BackgroundMaker::BackgroundMakerCategory");
    Registry::Add<BackgroundMakerCategoriesManager>("BackgroundMaker::BackgroundMakerCategoriesManager");
    // The thumbs manager asks each instantiated blueprint for this component by its type.
    Registry::Add<BackgroundMakerThumb>("BackgroundMaker::BackgroundMakerThumb");
    Registry::Add<BackgroundMakerThumbsManager>("BackgroundMaker::BackgroundMakerThumbsManager");
    Registry::Add<BackgroundMakerTool>("BackgroundMaker::BackgroundMakerTool");
    Registry::Add<BackgroundMakerBackgroundManager>("BackgroundMaker::BackgroundMakerBackgroundManager");
    Registry::Add<BackgroundMakerResetPopupManager>("BackgroundMaker::BackgroundMakerResetPopupManager");
    Registry::Add<BackgroundMakerScreenshotManager>("BackgroundMaker::BackgroundMakerScreenshotManager");
    Registry::Add<BackgroundMakerEditButton>("BackgroundMaker::BackgroundMakerEditButton");
    Registry::Add<BackgroundMakerCollapseButton>("BackgroundMaker::BackgroundMakerCollapseButton");
    Registry::Add<BackgroundMakerStoryButton>("BackgroundMaker::BackgroundMakerStoryButton");
    Registry::Add<BackgroundMakerHamburgerMenu>("BackgroundMaker::BackgroundMakerHamburgerMenu");
    Registry::Add<BackgroundMakerCameraButton>("BackgroundMaker::BackgroundMakerCameraButton");
    Registry::Add<BackgroundMakerResetButton>("BackgroundMaker::BackgroundMakerResetButton");
    Registry::Add<HomeButton>("BackgroundMaker::HomeButton");
    // This type lives outside the BackgroundMaker namespace, so its registered name starts with
    // Flat3D instead.
    Registry::Add<Flat3D::Flat3DPlane>("Flat3D::Flat3DPlane");
    // The end card's types have a namespace of their own, and their names keep that prefix. They
    // meet the decorator through the privately saved picture, which BMSnapshotManager loads.
    Registry::Add<BackgroundMakerSnapshot::BMSnapshotSpawner>("BackgroundMakerSnapshot::BMSnapshotSpawner");
    Registry::Add<BackgroundMakerSnapshot::BMSnapshotManager>("BackgroundMakerSnapshot::BMSnapshotManager");
    Registry::Add<BackgroundMakerSnapshot::BMSnapshotScreenshot>("BackgroundMakerSnapshot::BMSnapshotScreenshot");
}

}  // namespace BackgroundMaker
