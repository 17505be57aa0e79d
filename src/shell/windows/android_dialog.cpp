#include "shell/windows/android_dialog.h"

#include "engine/scene/world.h"
#include "shell/settings/settings_manager.h"

namespace ZeluCore {

void AndroidDialog::Describe(engine::Type<AndroidDialog>& type) {
    type.Field("mTitle", &Self::mTitle)
        .Field("mMessage", &Self::mMessage)
        .Field("mYes", &Self::mYes)
        .Field("mNo", &Self::mNo)
        .Field("_title", &Self::_title)
        .Field("_message", &Self::_message)
        .Field("_yes", &Self::_yes)
        .Field("_no", &Self::_no)
        .Method("OnPositiveButton", &Self::OnPositiveButton)
        .Method("OnNegativeButton", &Self::OnNegativeButton);
}

void AndroidDialog::OnCreated() {
    if (localize) {
        const auto* settings = SettingsManager::instance;
        const std::string product = settings ? settings->MainSettings().productName : std::string();
        if (_title) localize(*_title, "android_dialog_title", {});
        if (_message) localize(*_message, "android_dialog_message", {product});
        if (_yes) localize(*_yes, "yes", {});
        if (_no) localize(*_no, "no", {});
        return;
    }
    if (_title) _title->SetText(mTitle);
    if (_message) _message->SetText(mMessage);
    if (_yes) _yes->SetText(mYes);
    if (_no) _no->SetText(mNo);
}

void AndroidDialog::CloseWindow() {
    Window::CloseWindow();
    CloseWindowEnd();
}

void AndroidDialog::OnPositiveButton() {
    engine::World::Current().Quit();
}

void AndroidDialog::OnNegativeButton() {
    CloseWindow();
}

}  // namespace ZeluCore
