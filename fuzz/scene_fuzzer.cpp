// Scenes and templates are data that the reader turns into object trees. The input is read as a scene file and as
// a template, among the game's own templates so that it can place and override them, and every tree read is
// copied as the game copies a template when it places one.
#include <memory>

#include "app/types.h"
#include "engine/scene/copier.h"
#include "engine/scene/reader.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "support.h"

namespace {

/// The game's templates, under their resource paths.
void CopyTemplates(const std::filesystem::path& assets, const std::filesystem::path& root) {
    for (const auto& area : std::filesystem::directory_iterator(assets)) {
        if (!area.is_directory()) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(area.path())) {
            if (file.path().extension() != ".template") continue;
            const auto target = root / std::filesystem::relative(file.path(), area.path());
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(file.path(), target, std::filesystem::copy_options::overwrite_existing);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    CopyTemplates(ZELU_ASSETS, fuzz::Scratch());
    engine::Resources::SetRoot(fuzz::Scratch());
    static const auto world = std::make_unique<engine::World>();  // registers the engine's classes and loaders
    app::RegisterTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    for (const auto& root : engine::SceneReader::ReadSceneRoots("Scenes/Fuzz", text)) engine::Copier::Copy(*root);
    if (const auto root = engine::SceneReader::ReadTemplateRoot("Fuzz/Template", text)) engine::Copier::Copy(*root);
    return 0;
}
